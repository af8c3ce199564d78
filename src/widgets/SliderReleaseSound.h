#pragma once
// Plays the common click sound (ClickSound) when a press on its slider ends with the pointer
// over the slider (its own object or anything below it, such as the handle). A release
// elsewhere is silent. Put it on the slider's object; the settings panel adds one to each of
// its sliders.
#include "platform/input/PointerUpHandler.h"
#include "platform/scene/Component.h"

namespace tx {

class SliderReleaseSound : public Component, public PointerUpHandler {
public:
    SliderReleaseSound() = default;

    void OnPointerUp(PointerEventData& data) override;
};

}  // namespace tx
