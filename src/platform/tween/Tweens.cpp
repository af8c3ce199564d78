/*
 * Turns static calls into requests to the engine's TweenManager, holding no state of its own.
 * Calls that make something go through a helper that may create the manager, then pack the end
 * value, and for property tweens the accessors, into the manager's general form; the returned
 * handle is what the caller configures further. Calls that manage existing tweens only look the
 * manager up, so asking for a count or a kill never brings one into being. Without a manager,
 * making something logs an error and gives a default handle, while managing quietly gives 0 or
 * false.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace tx {
namespace {

// Get() creates the manager on first use, so null here means it cannot exist now. Callers must
// still test the result, since the error is only logged; `what` puts the name of the facade call
// into that message.
TweenManager* Manager(const char* what) {
    TweenManager* manager = TweenManager::Get();
    if (!manager)
        Log::Error(std::string("Tweens::") + what +
                   ": no engine is running (or it is shutting down); nothing was made");
    return manager;
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration) {
    TweenManager* m = Manager("To");
    if (!m) return {};
    return m->NewTween(TweenManager::Kind::Float, TweenManager::Binding::Functions,
                       TweenManager::Access<float>{std::move(getter), std::move(setter)}, {{end, 0, 0, 0}}, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, double duration) {
    TweenManager* m = Manager("To");
    if (!m) return {};
    return m->NewTween(TweenManager::Kind::Vector2, TweenManager::Binding::Functions,
                       TweenManager::Access<Vector2>{std::move(getter), std::move(setter)}, {{end.x, end.y, 0, 0}},
                       duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, double duration) {
    TweenManager* m = Manager("To");
    if (!m) return {};
    return m->NewTween(TweenManager::Kind::Vector3, TweenManager::Binding::Functions,
                       TweenManager::Access<Vector3>{std::move(getter), std::move(setter)}, {{end.x, end.y, end.z, 0}},
                       duration);
}

// Colour is the one kind that fills all four components, with alpha last, so alpha is tweened
// along with the rest.
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration) {
    TweenManager* m = Manager("To");
    if (!m) return {};
    return m->NewTween(TweenManager::Kind::Color, TweenManager::Binding::Functions,
                       TweenManager::Access<Color>{std::move(getter), std::move(setter)},
                       {{end.r, end.g, end.b, end.a}}, duration);
}

// The type is written tx::Sequence because inside the class the function of the same name hides
// it.
tx::Sequence Tweens::Sequence() {
    TweenManager* m = Manager("Sequence");
    if (!m) return {};
    return m->NewSequence();
}

// Transform shortcuts -------------------------------------------------------------------------

Tween Tweens::Move(Transform* transform, Vector3 end, double duration) {
    TweenManager* m = Manager("Move");
    return m ? m->NewTransformTween("Move", transform, TweenManager::Binding::Position, 0, end, duration) : Tween{};
}

Tween Tweens::MoveX(Transform* transform, float x, double duration) {
    TweenManager* m = Manager("MoveX");
    return m ? m->NewTransformTween("MoveX", transform, TweenManager::Binding::PositionAxis, 0, {x, 0, 0}, duration)
             : Tween{};
}

// The end value of a single-axis move sits in the first component whichever axis is meant; the
// axis index alone selects it. MoveY to 5 passes axis 1 with {5, 0, 0}, not {0, 5, 0}.
Tween Tweens::MoveY(Transform* transform, float y, double duration) {
    TweenManager* m = Manager("MoveY");
    return m ? m->NewTransformTween("MoveY", transform, TweenManager::Binding::PositionAxis, 1, {y, 0, 0}, duration)
             : Tween{};
}

Tween Tweens::LocalMove(Transform* transform, Vector3 end, double duration) {
    TweenManager* m = Manager("LocalMove");
    return m ? m->NewTransformTween("LocalMove", transform, TweenManager::Binding::LocalPosition, 0, end, duration)
             : Tween{};
}

Tween Tweens::LocalMoveX(Transform* transform, float x, double duration) {
    TweenManager* m = Manager("LocalMoveX");
    return m ? m->NewTransformTween("LocalMoveX", transform, TweenManager::Binding::LocalPositionAxis, 0, {x, 0, 0},
                                    duration)
             : Tween{};
}

Tween Tweens::LocalMoveY(Transform* transform, float y, double duration) {
    TweenManager* m = Manager("LocalMoveY");
    return m ? m->NewTransformTween("LocalMoveY", transform, TweenManager::Binding::LocalPositionAxis, 1, {y, 0, 0},
                                    duration)
             : Tween{};
}

Tween Tweens::Scale(Transform* transform, Vector3 end, double duration) {
    TweenManager* m = Manager("Scale");
    return m ? m->NewTransformTween("Scale", transform, TweenManager::Binding::LocalScale, 0, end, duration) : Tween{};
}

// Goes through the vector overload, so 2 becomes {2, 2, 2} and a missing manager is reported once,
// under "Scale".
Tween Tweens::Scale(Transform* transform, float uniform, double duration) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

// The angles are handed on unwrapped: whether they are absolute or relative is only settled by a
// later SetRelative on the returned handle.
Tween Tweens::LocalRotate(Transform* transform, Vector3 endDegrees, double duration) {
    TweenManager* m = Manager("LocalRotate");
    return m ? m->NewTransformTween("LocalRotate", transform, TweenManager::Binding::LocalEuler, 0, endDegrees,
                                    duration)
             : Tween{};
}

// Management ----------------------------------------------------------------------------------

int Tweens::Kill(Object* target, bool complete) {
    // Active() rather than Get(): with no manager there are no tweens to kill, so 0 is the true
    // answer and no error is logged.
    TweenManager* m = TweenManager::Active();
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::KillById(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::Active();
    return m ? m->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Active();
    return m ? m->KillAll(complete) : 0;
}

int Tweens::PauseAll() {
    TweenManager* m = TweenManager::Active();
    return m ? m->PauseAll() : 0;
}

int Tweens::PlayAll() {
    TweenManager* m = TweenManager::Active();
    return m ? m->PlayAll() : 0;
}

bool Tweens::IsTweening(Object* target) {
    TweenManager* m = TweenManager::Active();
    return m && m->IsTweening(target);
}

int Tweens::TotalPlaying() {
    TweenManager* m = TweenManager::Active();
    return m ? m->TotalPlaying() : 0;
}

int Tweens::TotalActive() {
    TweenManager* m = TweenManager::Active();
    return m ? m->TotalActive() : 0;
}

}  // namespace tx
