#pragma once
// The notice panel as other screens ask for it: the messages that open and close it, and
// whether a notice is showing. The panel itself (panels/NoticePanelScript) answers the
// messages and reports when it shows and hides.
//
// The opening message is a PanelMessageType.NoticePanel message whose passingInt is the notice
// kind, callback2 the reward continuation and passingString / passingString2 the two texts of
// kind 8 (hint and answer); the closing one has passingBool set and its continuation in callback.
#include <cstdint>
#include <functional>
#include <string>

namespace tx {

class Notices {
public:
    // Notice kinds the game sends.
    static constexpr std::int32_t kStamina = 0;
    static constexpr std::int32_t kInfinityStamina = 3;
    static constexpr std::int32_t kLockedLevel = 5;
    static constexpr std::int32_t kUnlockAllLevel = 6;
    static constexpr std::int32_t kGift = 7;
    static constexpr std::int32_t kHintAndAnswer = 8;

    // Opens the notice of `kind`; `reward` runs on its reward.
    static void Open(std::int32_t kind, std::function<void()> reward = {}, std::string text = {},
                     std::string text2 = {});
    // Closes the notice; `closed` runs once it is hidden.
    static void Close(std::function<void()> closed);

    // A notice is showing (the level's countdown waits meanwhile). Every engine starts with none.
    static bool IsOpen();
    // The panel reports that it shows or hides.
    static void SetOpen(bool open);
};

}  // namespace tx
