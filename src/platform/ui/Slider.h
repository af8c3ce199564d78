#pragma once
// A value between minValue and maxValue set by pressing and dragging on the slider's
// rectangle: the pointer's place along the slider (its rectangle's own axis, so rotated and
// scaled sliders work) gives the value. Pressing on the handle keeps the handle where it was
// grabbed instead of jumping its centre to the pointer.
//
// The value is clamped to the range (and rounded with wholeNumbers); every change announces
// onValueChanged, except SetValueWithoutNotify. A range of one value (min = max) has
// normalised value 0. Value()/SetValue are a getter/setter pair for tweens.
//
// The fill and handle rectangles follow the value through their anchors: along the slider's
// axis the fill spans from the start edge to the value, and the handle's anchors sit at the
// value; across the axis both span the whole slider.
//
// Content: "fillRect", "handleRect" (RectTransforms in the same template), "direction"
// (LeftToRight, RightToLeft, BottomToTop, TopToBottom), "minValue", "maxValue" (default 0, 1),
// "wholeNumbers", "value", and the Selectable fields.
#include "platform/input/DragHandler.h"
#include "platform/input/InitializePotentialDragHandler.h"
#include "platform/rx/Subject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tx {


enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    Slider() = default;

    float MinValue() const { return minValue_; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    float Value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    Observable<float> OnValueChanged() const { return onValueChanged_.AsObservable(); }

    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void Reflect(TypeInfo<Slider>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;
    // The slider's rectangle's normalised position (0..1 along its axis) of a screen point.
    bool NormalizedAt(Vector2 screenPoint, float& out) const;
    void UpdateDrag(const PointerEventData& data);
    bool CanDrag(const PointerEventData& data) const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    float grabOffset_ = 0;  // along the axis, in the slider's local units: pointer − handle centre
    Subject<float> onValueChanged_;
};

}  // namespace tx
