/*
 * Moves a content rectangle under a viewport by drag, wheel, code or its own momentum, measuring
 * in the viewport's local space. The pointer handlers place the content through
 * SetContentPosition, which leaves a switched-off axis alone. CalculateOffset is the shared
 * measure of how far the content has left its range; drag, wheel and LateUpdate each turn it into
 * a clamp or a stretch. LateUpdate settles the layout first, samples velocity_ during a drag,
 * spends it afterwards as inertia or an elastic return, and finally notifies listeners if anything
 * differs from the remembered state.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

// Slack for edge comparisons, so that float rounding is not taken for a gap.
constexpr float kEdgeTolerance = 0.001f;
// An elastic return this close to the edge lands on it.
constexpr float kSettleDistance = 0.01f;

float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an over-stretched content shows: approaches the view size, never reaches it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Pulling 100 past the edge of a view 200 wide gives 1 - 1 / 1.275, about 0.216, so the
    // content shows about 43 of the 100.
    const float pulled = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return pulled * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

ScrollRect::ScrollRect() = default;

void ScrollRect::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

// Forgetting the previous state makes the next LateUpdate with content notify listeners, and keeps
// a drag from deriving speed out of a position stored before the object was disabled.
void ScrollRect::OnEnable() { hasPrevious_ = false; }

void ScrollRect::OnDisable() {
    // Ends the drag here, so later OnDrag calls are ignored until a new OnBeginDrag.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return {};
    const Transform* viewTransform = view->GetTransform();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = viewTransform->InverseTransformPoint(corner);
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    // Smaller than the view: as large as the view, grown around the content's pivot.
    const Rect viewRect = ViewBounds();
    const Vector2 viewSize = viewRect.Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf(viewSize, axis) - AxisOf(size, axis);
        if (excess > 0) {
            // Keeps the edge at the pivot in place. Content 100 high with pivot y 1 in a view 200
            // high has an excess of 100: the centre drops by 50 and the height becomes 200, so the
            // top stays and the bounds grow downwards only.
            AxisRef(centre, axis) -= excess * (AxisOf(content->Pivot(), axis) - 0.5f);
            AxisRef(size, axis) = AxisOf(viewSize, axis);
        }
    }
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Vector2 ScrollRect::ContentPosition() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return {};
    return view->GetTransform()->InverseTransformPoint(content->GetTransform()->Position()).XY();
}

void ScrollRect::SetContentPosition(Vector2 position) {
    const Vector2 current = ContentPosition();
    // A switched-off axis keeps its present position, so callers may pass a move on both axes.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return;
    Transform* contentTransform = content->GetTransform();
    const Transform* viewTransform = view->GetTransform();
    const float z = viewTransform->InverseTransformPoint(contentTransform->Position()).z;
    contentTransform->SetPosition(viewTransform->TransformPoint({position.x, position.y, z}));
}

float ScrollRect::GetNormalizedPosition(int axis) const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const float viewSize = AxisOf(view.Size(), axis);
    const float contentSize = AxisOf(content.Size(), axis);
    const float viewMin = AxisOf(view.Min(), axis);
    const float contentMin = AxisOf(content.Min(), axis);
    // With nothing to scroll the division below would be by zero or nearly so; the answer is then
    // 1 if the content starts below the view's minimum, otherwise 0.
    if (contentSize - viewSize <= kEdgeTolerance) return viewMin > contentMin + kEdgeTolerance ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    // Rows added this frame must be laid out before the bounds are read, or the hidden length
    // would be the old one.
    SettleLayout();
    RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return;
    const Rect viewRect = ViewBounds();
    const Rect contentRect = ContentBounds();
    const float hidden = std::max(0.0f, AxisOf(contentRect.Size(), axis) - AxisOf(viewRect.Size(), axis));
    // Content 500 long in a view 200 long hides 300; with the view's minimum at 0, a value of 0.25
    // puts the content's minimum at -75. The value is not clamped, so one outside 0..1 moves past
    // the edge.
    const float targetMin = AxisOf(viewRect.Min(), axis) - value * hidden;
    const float delta = targetMin - AxisOf(contentRect.Min(), axis);
    if (std::fabs(delta) <= 0.01f) return;
    // Moves on the axis whether or not dragging is allowed along it.
    Vector2 position = ContentPosition();
    AxisRef(position, axis) += delta;
    Transform* contentTransform = content->GetTransform();
    const Transform* viewTransform = view->GetTransform();
    const float z = viewTransform->InverseTransformPoint(contentTransform->Position()).z;
    contentTransform->SetPosition(viewTransform->TransformPoint({position.x, position.y, z}));
    // Momentum from before would carry the content away from the position just set.
    AxisRef(velocity_, axis) = 0;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == ScrollMovementType::Unrestricted) return offset;
    // The result is what must be added, after moving by `delta`, to close a gap at an edge.
    // ContentBounds widens short content to the view size, so opposite edges do not both show a
    // gap and one correction per axis is enough.
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 lo = content.Min(), hi = content.Max();
    if (horizontal_) {
        lo.x += delta.x;
        hi.x += delta.x;
        if (lo.x > view.Min().x + kEdgeTolerance)
            offset.x = view.Min().x - lo.x;
        else if (hi.x < view.Max().x - kEdgeTolerance)
            offset.x = view.Max().x - hi.x;
    }
    if (vertical_) {
        lo.y += delta.y;
        hi.y += delta.y;
        // The top edge first: a list is read from its top.
        if (hi.y < view.Max().y - kEdgeTolerance)
            offset.y = view.Max().y - hi.y;
        else if (lo.y > view.Min().y + kEdgeTolerance)
            offset.y = view.Min().y - lo.y;
    }
    return offset;
}

Vector2 ScrollRect::ScreenToView(Vector2 screenPoint) const {
    const RectTransform* view = Viewport();
    if (!view) return screenPoint;
    return view->GetTransform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0}).XY();
}

void ScrollRect::SettleLayout() const {
    // Without a current engine there is no rebuilder to ask, so the bounds are used as they stand.
    if (Engine::TryCurrent()) LayoutRebuilder::Get().RebuildDirtyLayouts();
}

bool ScrollRect::ReadyToMove() const { return IsActiveAndEnabled() && content_.Get() != nullptr; }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Pressing on coasting content stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !ReadyToMove()) return;
    pointerStart_ = ScreenToView(data.position);
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !ReadyToMove()) return;
    const Vector2 cursor = ScreenToView(data.position);
    // Measured from where the drag began, not added up event by event, so the stretch applied
    // below does not build up and the content returns to the pointer when it comes back in range.
    Vector2 position = contentStart_ + (cursor - pointerStart_);
    const Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (movementType_ == ScrollMovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        // `position` is at the edge by now, and the offset points back inside. Pulled 100 too far
        // right, the offset is -100 and RubberDelta about -43 in a view 200 wide, so subtracting
        // it shows the content 43 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!ReadyToMove()) return;
    // The wheel turned away from the player shows what is above: the content moves down.
    Vector2 delta = data.scrollDelta;
    delta.y = -delta.y;
    if (vertical_ && !horizontal_) {
        // With one direction to scroll, the stronger wheel axis drives it: (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Read by the next LateUpdate, which triples the spring's smoothing time for that frame and
    // then clears the flag.
    scrolling_ = true;
    const Vector2 current = ContentPosition();
    Vector2 position = current + delta * scrollSensitivity_;
    if (movementType_ == ScrollMovementType::Clamped) position += CalculateOffset(position - current);
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content_.Get()) return;
    SettleLayout();
    const float dt = static_cast<float>(Engine::Current().UnscaledDeltaTime());
    if (dt > 0) {
        const Vector2 offset = CalculateOffset({});
        // While the pointer holds the content neither spring nor inertia may act, or they would
        // pull against OnDrag.
        if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
            const Vector2 current = ContentPosition();
            Vector2 position = current;
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = AxisRef(velocity_, axis);
                if (movementType_ == ScrollMovementType::Elastic && AxisOf(offset, axis) != 0) {
                    const float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
                    const float target = AxisOf(current, axis) + AxisOf(offset, axis);
                    if (std::fabs(AxisOf(offset, axis)) < kSettleDistance) {
                        // The spring's last steps are below what a float position can show: settle.
                        AxisRef(position, axis) = target;
                        speed = 0;
                    } else {
                        AxisRef(position, axis) = SmoothDamp(AxisOf(current, axis), target, speed, smoothTime, dt);
                        // Dropping a small speed does not end the return: the remaining offset
                        // keeps this branch running until the settle distance is reached.
                        if (std::fabs(speed) < 1) speed = 0;
                    }
                } else if (inertia_) {
                    // Raising the rate to dt makes the slowing independent of the frame rate: at a
                    // rate of 0.25, a speed of 800 is 400 after half a second, however many frames
                    // that took.
                    speed *= std::pow(decelerationRate_, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    AxisRef(position, axis) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            // The clamped type has no spring, so inertia that ran past an edge, or content that
            // shrank, is corrected in this one step.
            if (movementType_ == ScrollMovementType::Clamped) position += CalculateOffset(position - current);
            SetContentPosition(position);
        }
        if (dragging_ && inertia_ && hasPrevious_) {
            const Vector2 frameVelocity = (ContentPosition() - prevPosition_) / dt;
            // Blends a tenth of a second's worth of movement: a frame of 0.02 s moves the velocity
            // 0.2 of the way, and the cap stops long frames from overshooting. One jerky frame
            // thus does not decide the throw.
            velocity_ = Vector2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
        }
    }
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const Vector2 position = ContentPosition();
    if (!hasPrevious_ || !(view == prevView_) || !(content == prevContent_) || !(position == prevPosition_)) {
        // Stored before listeners run, so if one of them moves the content, the next LateUpdate
        // sees a change and notifies again.
        RememberState();
        onValueChanged_.OnNext(NormalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::RememberState() {
    hasPrevious_ = true;
    prevView_ = ViewBounds();
    prevContent_ = ContentBounds();
    prevPosition_ = ContentPosition();
}

// Only settings are bound; velocity, drag state and the remembered bounds exist at run time alone.
void ScrollRect::Reflect(TypeInfo<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content_);
    t.Field("viewport", &ScrollRect::viewport_);
    t.Field("horizontal", &ScrollRect::horizontal_);
    t.Field("vertical", &ScrollRect::vertical_);
    t.Field("movementType", &ScrollRect::movementType_);
    t.Field("elasticity", &ScrollRect::elasticity_);
    t.Field("inertia", &ScrollRect::inertia_);
    t.Field("decelerationRate", &ScrollRect::decelerationRate_);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

}  // namespace tx
