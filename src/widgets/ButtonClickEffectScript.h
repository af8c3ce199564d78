#pragma once
// The press-and-release effect of buttons and of pressable scene objects: on a press the
// object grows to originScale × clickScaleModulus (0.15 s, back ease-out) and the common click
// sound plays; on the release that follows it springs back to originScale (0.4 s, elastic
// ease-out), starting from wherever the press tween had got to.
//
// When created, the object's rectangle pivot moves to its centre without moving the
// rectangle, so the effect scales around the middle. Needs a RectTransform (one is added
// when missing, with a log line).
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/input/PointerDownHandler.h"
#include "platform/input/PointerUpHandler.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace tx {

class ButtonClickEffectScript : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    ButtonClickEffectScript();

    bool playClickAnim = true;
    bool playClickSound = true;
    Vector3 originScale{1, 1, 1};
    float clickScaleModulus = 1.1f;

    static constexpr double kPressSeconds = 0.15;
    static constexpr double kReleaseSeconds = 0.4;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    static void Reflect(TypeInfo<ButtonClickEffectScript>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleaseWhenReady();

    Disposable press_;          // the press tween as a stream
    bool pressActive_ = false;  // a press waits for its release
    bool pressValue_ = false;   // the press stream has given its first value
    bool released_ = false;
};

}  // namespace tx
