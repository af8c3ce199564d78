#pragma once
// A tween configured in content: one component, one tween of its object (or of `target`).
//
//   {"$type": "TweenAnimation", "id": "open", "animationType": "Scale", "endValue": [1, 1, 1],
//    "useFrom": true, "fromValue": [0, 0, 1], "duration": 0.3, "ease": "OutBack", "autoPlay": false}
//
// Kinds: Move (world position), LocalMove, Scale (local scale) take the vector values; Fade takes
// the float values and fades, in this order of preference, a CanvasGroup, a Graphic or a
// SpriteRenderer on the target object; Color takes the colour values and tints a Graphic or a
// SpriteRenderer. Transform kinds target the transform, the others the faded or tinted
// component (Tweens::Kill on that target kills this tween too).
//
// The tween is made on first use: with autoPlay on, on the component's first frame (Start, so
// that fields set in code right after AddComponent count) and again from its start on every
// later enable; or by PlayForward, Play, Restart, Complete or PlayById.
// Its start value is read when it starts (after its delay), unless `useFrom` gives one, which
// is set at once. With autoKill on (the default) a finished tween is gone: PlayBackwards and
// Rewind have nothing to act on until it is played again, which makes a new one (reading the
// start value anew). With autoKill off it stays at its end and can be played backwards.
//
// Everything is stepped by the engine's TweenManager in the Tweens phase (see TweenManager.h
// for the frame on which a tween moves and completes). The tween is killed when the component
// or its object is destroyed, and when the animated component goes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tx {

enum class TweenAnimationType : std::uint8_t { Move, LocalMove, Scale, Fade, Color };

class TweenAnimation : public Component {
public:
    // --- Content ---
    std::string id;  // what PlayById looks for ("open", "close", …)
    TweenAnimationType animationType = TweenAnimationType::Move;
    Ref<GameObject> target;           // the animated object; empty: this component's object
    Vector3 endValue{};               // Move, LocalMove, Scale
    float endAlpha = 0;               // Fade
    Color endColor = Color::White();  // Color
    bool useFrom = false;             // start from the from value instead of the current one
    Vector3 fromValue{};
    float fromAlpha = 0;
    Color fromColor = Color::White();
    bool isRelative = false;  // the end value is an offset from the start value
    float duration = 1;       // seconds of one loop
    float delay = 0;          // seconds before the first loop
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool autoKill = true;

    static void Reflect(TypeInfo<TweenAnimation>& t);

    // --- Control ---
    void PlayForward();    // forwards from where it stands (a new tween when there is none)
    void PlayBackwards();  // towards the start from where it stands (nothing without a tween)
    void Play();           // resume in its direction (a new tween when there is none)
    void Pause();
    void Rewind();    // back to the start value, paused, delay to wait again
    void Restart();   // from the start, delay included (a new tween when there is none)
    void Complete();  // to the end at once, completion included
    void Kill();      // stops where it stands; the next play makes a new tween

    // Restarts every TweenAnimation on `object` (not its children) whose id is `id`, in
    // component order; returns how many. Null object: 0.
    static int PlayById(GameObject* object, std::string_view id);
    // Every TweenAnimation on `object` with that id.
    static std::vector<TweenAnimation*> FindById(const GameObject* object, std::string_view id);

    // --- Queries (from the configuration, whether or not the tween exists) ---
    double Delay() const;
    double Duration() const;  // all loops; infinity when it loops for ever
    bool IsPlaying() const { return tween_.IsPlaying(); }
    Tween GetTween() const { return tween_; }
    // One value each time the tween completes (all loops done, or Complete). Ends when the
    // component is destroyed.
    Observable<Unit> Completed() const { return completed_.AsObservable(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Build();  // makes tween_ (playing); false, with one error line per cause, when it cannot
    std::string Where() const;

    Tween tween_;
    Subject<Unit> completed_;
    bool hadTarget_ = false;  // `target` was set (seen when created or when a tween was made)
    std::string reported_;    // the last build problem logged, so that a loop of plays logs it once
};

}  // namespace tx
