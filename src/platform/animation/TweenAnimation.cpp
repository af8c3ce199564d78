/*
 * Turns the configured fields into one tween and passes the control calls on to it. Build is the
 * only place that makes the tween; PlayForward, Play, Restart and Complete fall back on it when
 * tween_ holds none, while the other calls act on what is there. Completion travels from the
 * tween's callback into completed_. The fields are read when the tween is made, so changing them
 * does not alter a tween that already exists.
 */
#include "platform/animation/TweenAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace tx {

void TweenAnimation::Reflect(TypeInfo<TweenAnimation>& t) {
    t.Field("id", &TweenAnimation::id);
    t.Field("animationType", &TweenAnimation::animationType);
    t.Field("target", &TweenAnimation::target);
    t.Field("endValue", &TweenAnimation::endValue);
    t.Field("endAlpha", &TweenAnimation::endAlpha);
    t.Field("endColor", &TweenAnimation::endColor);
    t.Field("useFrom", &TweenAnimation::useFrom);
    t.Field("fromValue", &TweenAnimation::fromValue);
    t.Field("fromAlpha", &TweenAnimation::fromAlpha);
    t.Field("fromColor", &TweenAnimation::fromColor);
    t.Field("isRelative", &TweenAnimation::isRelative);
    t.Field("duration", &TweenAnimation::duration);
    t.Field("delay", &TweenAnimation::delay);
    t.Field("ease", &TweenAnimation::ease);
    t.Field("loops", &TweenAnimation::loops);
    t.Field("loopType", &TweenAnimation::loopType);
    t.Field("autoPlay", &TweenAnimation::autoPlay);
    t.Field("autoKill", &TweenAnimation::autoKill);
}

namespace {

const char* KindName(TweenAnimationType type) {
    switch (type) {
        case TweenAnimationType::Move: return "Move";
        case TweenAnimationType::LocalMove: return "LocalMove";
        case TweenAnimationType::Scale: return "Scale";
        case TweenAnimationType::Fade: return "Fade";
        case TweenAnimationType::Color: return "Color";
    }
    return "?";
}

// Getter and setter of an alpha or a colour on a component that may go away meanwhile.
template <class C>
Tween FadeOf(C* component, float end, double duration) {
    // Both lambdas outlive this call and look the component up again each time; once it is gone
    // the getter gives 0 and the setter does nothing.
    Ref<C> ref(component);
    return Tweens::To(
               [ref]() -> float {
                   if constexpr (std::is_same_v<C, CanvasGroup>)
                       return ref ? ref->Alpha() : 0.0f;
                   else
                       return ref ? ref->GetColor().a : 0.0f;
               },
               [ref](float a) {
                   C* c = ref.Get();
                   if (!c) return;
                   if constexpr (std::is_same_v<C, CanvasGroup>) {
                       c->SetAlpha(a);
                   } else {
                       // Reads the current colour and replaces its alpha alone, so a tint running
                       // at the same time keeps its other channels.
                       Color color = c->GetColor();
                       color.a = a;
                       c->SetColor(color);
                   }
               },
               end, duration)
        .SetTarget(component);
}

template <class C>
Tween TintOf(C* component, Color end, double duration) {
    // Writes the whole colour, so unlike FadeOf this also moves the alpha to the one in `end`.
    Ref<C> ref(component);
    return Tweens::To([ref]() { return ref ? ref->GetColor() : Color::White(); },
                      [ref](Color c) {
                          if (C* x = ref.Get()) x->SetColor(c);
                      },
                      end, duration)
        .SetTarget(component);
}

}  // namespace

std::string TweenAnimation::Where() const {
    const GameObject* go = GetGameObject();
    return "TweenAnimation \"" + id + "\" (" + KindName(animationType) + ") on \"" + (go ? go->Name() : "") + "\"";
}

bool TweenAnimation::Build() {
    // Callers test tween_ first, because a successful build overwrites the handle without killing
    // the tween behind it. tween_ is assigned last, so a failure leaves it as it was. A component
    // or object that is about to be destroyed fails without a log line.
    if (IsDestroyPending() || !GetGameObject() || GetGameObject()->IsDestroyPending()) return false;
    auto fail = [this](const std::string& problem) {
        const std::string line = Where() + ": " + problem + "; nothing is played";
        // Only the last line is remembered: the same fault repeated is logged once, but two faults
        // taking turns are logged each time.
        if (line != reported_) Log::Error(line);
        reported_ = line;
        return false;
    };
    // A destroyed target makes `target` test false, just like one that was never set, and the flag
    // tells them apart. Clearing the field in code after it was seen therefore also counts as
    // gone.
    if (target) hadTarget_ = true;
    // A target that was set and has gone is not replaced by the own object.
    GameObject* object = target ? target.Get() : hadTarget_ ? nullptr : GetGameObject();
    if (!object || object->IsDestroyPending()) return fail("its target object is gone");
    const double seconds = std::isfinite(duration) && duration > 0 ? duration : 0.0;

    Tween made;
    switch (animationType) {
        case TweenAnimationType::Move:
        case TweenAnimationType::LocalMove:
        case TweenAnimationType::Scale: {
            Transform* transform = object->GetTransform();
            if (animationType == TweenAnimationType::Move)
                made = Tweens::Move(transform, endValue, seconds);
            else if (animationType == TweenAnimationType::LocalMove)
                made = Tweens::LocalMove(transform, endValue, seconds);
            else
                made = Tweens::Scale(transform, endValue, seconds);
            made.SetRelative(isRelative);
            if (useFrom) made.From(fromValue);
            break;
        }
        case TweenAnimationType::Fade:
            if (auto* group = object->GetComponent<CanvasGroup>())
                made = FadeOf(group, endAlpha, seconds);
            else if (auto* graphic = object->GetComponent<Graphic>())
                made = FadeOf(graphic, endAlpha, seconds);
            else if (auto* sprite = object->GetComponent<SpriteRenderer>())
                made = FadeOf(sprite, endAlpha, seconds);
            else
                return fail("\"" + object->Name() + "\" has no CanvasGroup, Graphic or SpriteRenderer to fade");
            made.SetRelative(isRelative);
            if (useFrom) made.From(fromAlpha);
            break;
        case TweenAnimationType::Color:
            if (auto* graphic = object->GetComponent<Graphic>())
                made = TintOf(graphic, endColor, seconds);
            else if (auto* sprite = object->GetComponent<SpriteRenderer>())
                made = TintOf(sprite, endColor, seconds);
            else
                return fail("\"" + object->Name() + "\" has no Graphic or SpriteRenderer to tint");
            made.SetRelative(isRelative);
            if (useFrom) made.From(fromColor);
            break;
    }
    if (!made) return fail("the tween could not be made");
    // The callback holds a Ref instead of `this`, so it does nothing if it runs once the component
    // is gone.
    Ref<TweenAnimation> self(this);
    made.SetEase(ease).SetDelay(Delay()).SetLoops(loops, loopType).SetAutoKill(autoKill).SetId(id).OnComplete([self] {
        if (TweenAnimation* me = self.Get()) me->completed_.OnNext(Unit{});
    });
    reported_.clear();
    tween_ = made;
    return true;
}

// Build already starts the new tween, so no further call is needed after it.
void TweenAnimation::PlayForward() {
    if (tween_)
        tween_.PlayForward();
    else
        Build();
}

void TweenAnimation::PlayBackwards() { tween_.PlayBackwards(); }

void TweenAnimation::Play() {
    if (tween_)
        tween_.Play();
    else
        Build();
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Rewind() { tween_.Rewind(true); }

void TweenAnimation::Restart() {
    if (tween_)
        tween_.Restart(true);
    else
        Build();
}

// A tween that was never played is built first and then completed at once; if Build fails, nothing
// is completed.
void TweenAnimation::Complete() {
    if (tween_ || Build()) tween_.Complete();
}

// Resetting the handle sends the next play through Build, which reads the fields again.
void TweenAnimation::Kill() {
    tween_.Kill(false);
    tween_ = Tween();
}

std::vector<TweenAnimation*> TweenAnimation::FindById(const GameObject* object, std::string_view id) {
    std::vector<TweenAnimation*> found;
    if (!object) return found;
    for (TweenAnimation* a : object->GetComponents<TweenAnimation>())
        if (a->id == id) found.push_back(a);
    return found;
}

// Counts matches, not successful plays: one whose Build fails is included.
int TweenAnimation::PlayById(GameObject* object, std::string_view id) {
    int count = 0;
    for (TweenAnimation* a : FindById(object, id)) {
        a->Restart();
        ++count;
    }
    return count;
}

double TweenAnimation::Delay() const { return std::isfinite(delay) && delay > 0 ? delay : 0.0; }

// Three loops of 0.5 seconds give 1.5, and 0 loops count as one. A negative loop count gives
// infinity unless a loop takes no time. The delay is not included.
double TweenAnimation::Duration() const {
    const double one = std::isfinite(duration) && duration > 0 ? duration : 0.0;
    if (loops < 0) return one > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return one * std::max(1, loops);
}

void TweenAnimation::Awake() {
    // Noted this early so that a target destroyed before the first play is reported as gone.
    if (target) hadTarget_ = true;
}

void TweenAnimation::OnEnable() {
    if (autoPlay && HasStarted()) Restart();  // the first play waits for Start
}

void TweenAnimation::Start() {
    // A tween already made by code before Start is kept and not started over.
    if (autoPlay && !tween_) Restart();
}

void TweenAnimation::OnDestroy() {
    // Killed first, so that no value follows the completion of the stream.
    Kill();
    completed_.OnCompleted();
}

}  // namespace tx
