#pragma once
// Buttons for level designers that open the common panels without playing up to them: each
// button of `noticeButtons` publishes a notice panel message of the kind in the same entry of
// `noticeKinds` (kind 8 with a sample hint and answer), `settingButton` opens the settings
// panel and `transitionButton` plays the level-entry transition and hides it again. Every
// continuation the panels call back is logged ("panel gallery: …"), so a scripted run can
// wait for it.
//
// From its start until it goes, the gallery lends the notice panel a sample level of its own
// (nothing unlocked at first; the hint and answer buttons unlock it) by taking the
// PanelLevelFlags seat, so the whole hint-then-answer road can be tried although the game's
// player of those flags has no current level here; when the gallery goes, the seat gives the
// flags back to whoever held them before.
//
// The buttons sit on `menu`, which `openButton` shows and `backButton` hides (the panels
// themselves draw above it).
//
// Content: "noticeButtons", "noticeKinds" (int32 per button), "settingButton",
// "transitionButton", "menu", "openButton", "backButton" (each optional).
#include <cstdint>
#include <vector>

#include "panels/PanelLevelFlags.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Seat.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace tx {

class PanelGalleryScript : public Component {
public:
    std::vector<Ref<Button>> noticeButtons;
    std::vector<std::int32_t> noticeKinds;
    Ref<Button> settingButton;
    Ref<Button> transitionButton;
    Ref<GameObject> menu;
    Ref<Button> openButton;
    Ref<Button> backButton;

    static void Reflect(TypeInfo<PanelGalleryScript>& t);

    // The messages the buttons send.
    static void OpenNotice(std::int32_t kind);
    static void OpenSettings();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The sample level's flags (each unlock is logged).
    class SampleLevel : public PanelLevelFlags {
    public:
        bool TipUnlocked() override { return tip_; }
        bool AnswerUnlocked() override { return answer_; }
        void MarkTipUnlock() override;
        void MarkAnswerUnlock() override;

    private:
        bool tip_ = false, answer_ = false;
    };

    SampleLevel sampleLevel_;
    Seating sampleLevelSeat_;
};

}  // namespace tx
