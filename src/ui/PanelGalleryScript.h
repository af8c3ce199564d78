#pragma once
// Buttons for level designers that open the common panels without playing up to them: each
// button of `noticeButtons` publishes a notice panel message of the kind in the same entry of
// `noticeKinds` (kind 8 with a sample hint and answer), `settingButton` opens the settings
// panel and `transitionButton` plays the level-entry transition and hides it again. Every
// continuation the panels call back is logged ("panel gallery: …"), so a scripted run can
// wait for it.
//
// Content: "noticeButtons", "noticeKinds" (int32 per button), "settingButton",
// "transitionButton" (each optional).
#include <cstdint>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace tx {

class PanelGalleryScript : public Component {
public:
    std::vector<Ref<Button>> noticeButtons;
    std::vector<std::int32_t> noticeKinds;
    Ref<Button> settingButton;
    Ref<Button> transitionButton;

    static void Reflect(TypeInfo<PanelGalleryScript>& t);

    // The messages the buttons send.
    static void OpenNotice(std::int32_t kind);
    static void OpenSettings();

protected:
    void Start() override;
};

}  // namespace tx
