/*
 * Turns two points and a thickness into a placed, sized and rotated rectangle. The setters store
 * their values and then go through one placement routine, which writes the RectTransform and the
 * Transform. The tween moves the end point through the same setter, so the rectangle follows at
 * every step.
 */
#include "platform/ui/LineGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Quaternion.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace tx {

LineGraphic::LineGraphic() { SetRaycastTarget(false); }

void LineGraphic::Awake() {
    // The base class wakes first; then the points and thickness, which content writes straight
    // into the fields without the setters, are placed for the first time.
    Graphic::Awake();
    Place();
}

void LineGraphic::SetStart(Vector2 start) { SetPoints(start, end_); }
void LineGraphic::SetEnd(Vector2 end) { SetPoints(start_, end); }

void LineGraphic::SetPoints(Vector2 start, Vector2 end) {
    start_ = start;
    end_ = end;
    Place();
}

void LineGraphic::SetThickness(float thickness) {
    thickness_ = std::max(thickness, 0.0f);
    Place();
}

float LineGraphic::Length() const { return Vector2::Distance(start_, end_); }

float LineGraphic::AngleDegrees() const {
    const Vector2 d = end_ - start_;
    // Two equal points have no direction, so the angle is fixed at 0. Otherwise a line from (0, 0)
    // to (0, 10) gives 90.
    if (d.x == 0 && d.y == 0) return 0;
    return static_cast<float>(std::atan2(d.y, d.x) * 180.0 / std::numbers::pi);
}

// For points (0, 0) and (30, 40) with thickness 8 the rectangle is 50 by 8, centred on (15, 20)
// and turned about 53.13 degrees.
void LineGraphic::Place() {
    RectTransform* rect = GetRectTransform();
    Transform* t = GetTransform();
    if (!rect || !t) return;  // before Awake: placed once the line is created
    const Transform* parent = t->Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Anchoring at the parent's pivot puts the reference point at the parent's local origin,
    // whatever the parent's size.
    const Vector2 pin = parentRect ? parentRect->Pivot() : Vector2{0.5f, 0.5f};
    rect->SetAnchors(pin, pin);
    rect->SetPivot({0.5f, 0.5f});
    // Clamped again because a thickness from content does not pass through SetThickness.
    rect->SetSizeDelta({Length(), std::max(thickness_, 0.0f)});
    const Vector2 middle = (start_ + end_) * 0.5f;
    // Must follow SetAnchors, since the reference point is computed from the anchors.
    rect->SetAnchoredPosition(middle - rect->AnchorReferencePoint());
    t->SetLocalRotation(Quaternion::Euler(0, 0, AngleDegrees()));
}

Tween LineGraphic::TweenEnd(Vector2 end, double duration) {
    // Both callbacks test this reference, so a step without the line reads (0, 0) and writes
    // nothing.
    Ref<LineGraphic> self(this);
    return Tweens::To([self] { return self ? self->End() : Vector2{}; },
                      [self](Vector2 v) {
                          if (LineGraphic* line = self.Get()) line->SetEnd(v);
                      },
                      end, duration)
        .SetTarget(this);
}

void LineGraphic::Reflect(TypeInfo<LineGraphic>& t) {
    t.Field("start", &LineGraphic::start_);
    t.Field("end", &LineGraphic::end_);
    t.Field("thickness", &LineGraphic::thickness_);
}

}  // namespace tx
