#pragma once
// Making and managing tweens: the facade over the engine's TweenManager.
//
//   float alpha = 1;
//   Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3)
//       .SetEase(Ease::OutCubic).SetTarget(owner).OnComplete([] { ... });
//   Tweens::LocalMove(transform, {0, 2, 0}, 0.5).SetEase(Ease::OutBack);
//
// A tween starts playing on its own (see TweenManager.h for the frame it first moves on), reads
// its start value through the getter when it starts, and sets the property through the setter on
// every step. Transform shortcuts target their transform. Without an engine every call gives an
// inactive handle.
#include <functional>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tx {

class Object;
class Transform;

class Tweens {
public:
    // Any property, through a getter and a setter, to `end` over `duration` seconds.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, double duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, double duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration);

    // An empty sequence, playing (add its parts in the same frame).
    static tx::Sequence Sequence();

    // Transform shortcuts; each tween targets the transform. Single-axis moves leave the other
    // axes free for other tweens.
    static Tween Move(Transform* transform, Vector3 end, double duration);  // world position
    static Tween MoveX(Transform* transform, float x, double duration);
    static Tween MoveY(Transform* transform, float y, double duration);
    static Tween LocalMove(Transform* transform, Vector3 end, double duration);
    static Tween LocalMoveX(Transform* transform, float x, double duration);
    static Tween LocalMoveY(Transform* transform, float y, double duration);
    static Tween Scale(Transform* transform, Vector3 end, double duration);  // local scale
    static Tween Scale(Transform* transform, float uniform, double duration);
    // Local Euler angles in degrees; an absolute end turns the short way round, a relative one
    // (SetRelative) turns by exactly that much.
    static Tween LocalRotate(Transform* transform, Vector3 endDegrees, double duration);

    // Top-level tweens; each returns how many it affected.
    static int Kill(Object* target, bool complete = false);  // every tween of the target, nested ones too
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();                    // resumes every paused tween in its direction
    static bool IsTweening(Object* target);  // a live tween of the target that has not finished
    static int TotalPlaying();
    static int TotalActive();
};

}  // namespace tx
