/*
 * Maps a pointer's place along a rectangle to a number in a range and shows it by moving anchors.
 * Pointer events pass CanDrag and reach UpdateDrag, where NormalizedAt yields 0..1 and
 * SetNormalizedValue scales it to the range. The value setters end in Set, which clamps, redraws
 * and then notifies. OnPointerDown has to come before OnDrag, since it sets the grabOffset_ that
 * NormalizedAt subtracts on later drags.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace tx {
namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAlong(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

// The base call supplies the RectTransform that NormalizedAt needs. A loaded value is then clamped
// silently, and the anchors wait for Start.
void Slider::Awake() {
    Selectable::Awake();
    value_ = ClampValue(value_);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::OnDestroy() { onValueChanged_.OnCompleted(); }

// The ends are sorted because std::clamp needs lo <= hi, and NaN becomes the lower end because
// clamp would let it through. Whole numbers round halves away from zero: 2.5 in 0..10 becomes 3.
float Slider::ClampValue(float v) const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == minValue_) return;
    minValue_ = v;
    // A new limit can push the value, and listeners hear of it: value 2 in 0..10 becomes 5 when
    // the minimum rises to 5.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::Value() const { return value_; }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// The near-zero check prevents a division by zero. A reversed range still works because both
// differences change sign: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const {
    if (std::fabs(maxValue_ - minValue_) < 1e-12f) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * v);
}

// The value and anchors are updated before OnNext, so a listener reads the new state, and one that
// sets the same value again causes no further notice.
void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged_.OnNext(value_);
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// At a normalised value of 0.3, LeftToRight spans the fill from 0 to 0.3 and puts the handle at
// 0.3; RightToLeft spans it from 0.7 to 1 and puts the handle at 0.7.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        if (Reversed())
            SetAlong(lo, axis, 1 - n);
        else
            SetAlong(hi, axis, n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        const float at = Reversed() ? 1 - n : n;
        SetAlong(lo, axis, at);
        SetAlong(hi, axis, at);
        handle->SetAnchors(lo, hi);
    }
}

bool Slider::NormalizedAt(Vector2 screenPoint, float& out) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return false;
    const auto local = UiGeometry::ScreenToCentred(*rect, screenPoint);
    const float length = Along(rect->Size(), Axis());
    if (!local || !(length > 0)) return false;
    // Local points are measured from the centre, hence the added half: on a length of 200 with no
    // grab offset, -50 gives -0.25 + 0.5 = 0.25, or 0.75 when reversed.
    float t = std::clamp((Along(*local, Axis()) - grabOffset_) / length + 0.5f, 0.0f, 1.0f);
    if (Reversed()) t = 1 - t;
    out = t;
    return true;
}

// Checked on each drag event as well as on the press, so a slider that loses interaction in
// mid-drag stops following the pointer.
bool Slider::CanDrag(const PointerEventData& data) const {
    return data.button == PointerButton::Left && IsActiveAndEnabled() && !IsDestroyPending() && IsInteractable();
}

void Slider::UpdateDrag(const PointerEventData& data) {
    float t = 0;
    if (NormalizedAt(data.position, t)) SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!CanDrag(data)) return;
    // Cleared first, so an offset from an earlier handle grab cannot shift a press on the track.
    grabOffset_ = 0;
    const RectTransform* rect = GetComponent<RectTransform>();
    const RectTransform* handle = handleRect_.Get();
    if (rect && handle && UiGeometry::Contains(*handle, data.position)) {
        // Grabbed by the handle: keep the handle under the pointer where it was taken.
        const auto pointer = UiGeometry::ScreenToCentred(*rect, data.position);
        const auto centre = UiGeometry::ScreenToCentred(*rect, UiGeometry::RectToScreen(*handle).origin);
        // Both points are in the slider's centred space, as NormalizedAt expects. A pointer at 30
        // on a handle centred at 24 stores 6, so dragging to 50 puts the centre at 44. The press
        // alone leaves the value unchanged.
        if (pointer && centre) grabOffset_ = Along(*pointer, Axis()) - Along(*centre, Axis());
        return;
    }
    UpdateDrag(data);
}

// Lets small adjustments count as drags instead of being held back until the pointer has moved the
// threshold distance.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (CanDrag(data)) UpdateDrag(data);
}

void Slider::Reflect(TypeInfo<Slider>& t) {
    t.Field("fillRect", &Slider::fillRect_);
    t.Field("handleRect", &Slider::handleRect_);
    t.Field("direction", &Slider::direction_);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
}

}  // namespace tx
