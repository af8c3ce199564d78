#pragma once
// The control gallery's own behaviour: it shows and logs what its controls report, so a
// designer (or a scripted run) can see that taps, drags and switches arrive.
//   button  → "按钮点击 N 次" in `status`, log "gallery: button clicked N"
//   slider  → "数值 NN%" in `sliderLabel`, log "gallery: slider 0.NN"
//   toggle  → "开" / "关" in `toggleLabel`, log "gallery: toggle on|off"
// Content: "button", "slider", "toggle", "status", "sliderLabel", "toggleLabel" (objects of
// the gallery's template).
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class Button;
class Slider;
class Text;
class Toggle;

class ControlGalleryScript : public Component {
public:
    ControlGalleryScript();

    Ref<Button> button;
    Ref<Slider> slider;
    Ref<Toggle> toggle;
    Ref<Text> status;
    Ref<Text> sliderLabel;
    Ref<Text> toggleLabel;

    int Clicks() const { return clicks_; }

    static void Reflect(TypeInfo<ControlGalleryScript>& t);

protected:
    void Start() override;

private:
    void ShowSlider(float value);
    void ShowToggle(bool on);

    int clicks_ = 0;
};

}  // namespace tx
