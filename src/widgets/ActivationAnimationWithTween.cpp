/*
 * Shows or hides an object by playing tween animations chosen by id and waiting out the longest of
 * them. Initialize measures the two waits once and stores them; SetActive only builds a stream,
 * and the work starts when somebody subscribes. The ticket taken at that moment decides whether a
 * hide may still switch the object off when its wait ends.
 */
#include "widgets/ActivationAnimationWithTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {

void ActivationAnimationWithTween::Reflect(TypeInfo<ActivationAnimationWithTween>& t) {
    t.Field("targetController", &ActivationAnimationWithTween::targetController);
}

namespace {

// Delay counts towards the total: 0.2 s delay plus 0.5 s duration gives 0.7, which outlasts an
// undelayed 0.6. With no matching animation the result is 0.
float LongestOf(const GameObject* object, std::string_view id) {
    double longest = 0;
    for (const TweenAnimation* a : TweenAnimation::FindById(object, id)) {
        double total = a->Duration();
        // An endless animation has no finite total, so one loop's duration stands in; a negative
        // or non-finite duration counts as 0.
        if (!std::isfinite(total)) total = std::isfinite(a->duration) && a->duration > 0 ? a->duration : 0.0;
        longest = std::max(longest, a->Delay() + total);
    }
    return static_cast<float>(longest);
}

}  // namespace

void ActivationAnimationWithTween::Initialize() {
    const GameObject* controller = targetController.Get();
    if (!controller) {
        Log::Warning("ActivationAnimationWithTween on \"" + GetGameObject()->Name() +
                     "\": targetController is empty; showing and hiding only switch the object");
        anim = nullptr;
        openMaxTime = closeMaxTime = 0;
        return;
    }
    const auto all = controller->GetComponents<TweenAnimation>();
    anim = all.empty() ? nullptr : all.front();
    closeMaxTime = LongestOf(controller, "close");
    openMaxTime = LongestOf(controller, "open");
}

Observable<Unit> ActivationAnimationWithTween::SetActive(bool active) {
    const Ref<ActivationAnimationWithTween> self(this);
    return Observable<Unit>::Create([self, active](const Observer<Unit>& o) -> Disposable {
               ActivationAnimationWithTween* me = self.Get();
               // Completes without a value, since there is no object left to switch.
               if (!me || !me->IsLive()) {
                   o.OnCompleted();
                   return {};
               }
               // Taken on subscription, so a stream that nobody subscribes to does not overtake a
               // running hide.
               const std::uint64_t ticket = me->TakeTicket();
               if (active) me->GetGameObject()->SetActive(true);
               TweenAnimation::PlayById(me->targetController.Get(), active ? "open" : "close");
               return Wait(active ? me->openMaxTime : me->closeMaxTime)
                   .Subscribe(
                       [self, active, ticket, o](const Unit&) {
                           // The reference is looked up again because the controller may have gone
                           // during the wait. The object is switched off before the value is sent,
                           // so subscribers already find it hidden.
                           if (!active)
                               if (ActivationAnimationWithTween* now = self.Get()) now->FinishHide(ticket);
                           o.OnNext(Unit{});
                       },
                       [o](std::exception_ptr e) { o.OnError(std::move(e)); }, [o] { o.OnCompleted(); });
           })
        .TakeUntilDestroy(this);
}

}  // namespace tx
