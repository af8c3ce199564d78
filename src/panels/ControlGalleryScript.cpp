/*
 * Start links each control to its text and to the log, and the subscriptions end with the
 * component. The slider and toggle texts are filled from the controls' present values before
 * listening starts, while the status text keeps its authored words until the first click. A
 * control or text that is not set is skipped, and the rest still work.
 */
#include "panels/ControlGalleryScript.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tx {

// Everything here runs from control events, so no per-frame update is needed.
ControlGalleryScript::ControlGalleryScript() { SetReceivesUpdates(false); }

void ControlGalleryScript::Start() {
    if (Button* b = button.Get()) {
        b->OnClickAsObservable().TakeUntilDestroy(this).Subscribe([this](const Unit&) {
            // Counted before the text is looked up, so Clicks() and the log stay right without a
            // status text.
            ++clicks_;
            if (Text* t = status.Get()) t->SetText(TextFormat::Format("按钮点击 {0} 次", clicks_));
            Log::Info(TextFormat::Format("gallery: button clicked {0}", clicks_));
        });
    }
    if (Slider* s = slider.Get()) {
        ShowSlider(s->Value());
        s->OnValueChanged().TakeUntilDestroy(this).Subscribe([this](const float& v) {
            ShowSlider(v);
            Log::Info(TextFormat::Format("gallery: slider {0:0.00}", v));
        });
    }
    if (Toggle* t = toggle.Get()) {
        ShowToggle(t->IsOn());
        t->OnValueChanged().TakeUntilDestroy(this).Subscribe([this](const bool& on) {
            ShowToggle(on);
            Log::Info(std::string("gallery: toggle ") + (on ? "on" : "off"));
        });
    }
}

void ControlGalleryScript::ShowSlider(float value) {
    // Rounds to the nearest whole percent: 0.456 gives 45.6 and shows 46, where a bare cast would
    // show 45.
    if (Text* t = sliderLabel.Get())
        t->SetText(TextFormat::Format("数值 {0}%", static_cast<int>(std::lround(value * 100))));
}

void ControlGalleryScript::ShowToggle(bool on) {
    if (Text* t = toggleLabel.Get()) t->SetText(on ? "振动：开" : "振动：关");
}

void ControlGalleryScript::Reflect(TypeInfo<ControlGalleryScript>& t) {
    t.Field("button", &ControlGalleryScript::button);
    t.Field("slider", &ControlGalleryScript::slider);
    t.Field("toggle", &ControlGalleryScript::toggle);
    t.Field("status", &ControlGalleryScript::status);
    t.Field("sliderLabel", &ControlGalleryScript::sliderLabel);
    t.Field("toggleLabel", &ControlGalleryScript::toggleLabel);
}

}  // namespace tx
