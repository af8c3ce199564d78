/*
 * Prepares one fade in Initialize and reuses it for each transition: hiding restarts it, showing
 * plays it backwards. SetActive moves the tween at once and returns a separate timed stream, whose
 * ticket lets FinishHide tell whether the hide is still the latest transition.
 */
#include "widgets/CanvasActivationAnimation.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace tx {

void CanvasActivationAnimation::Reflect(TypeInfo<CanvasActivationAnimation>& t) {
    t.Field("duration", &CanvasActivationAnimation::duration);
}

void CanvasActivationAnimation::Initialize() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    canvasGroup = group;
    if (!group) {
        Log::Error("CanvasActivationAnimation on \"" + GetGameObject()->Name() +
                   "\": the object has no CanvasGroup; showing and hiding only switch the object");
        return;
    }
    const Ref<CanvasGroup> ref(group);
    // A zero, negative, infinite or NaN duration becomes 0.
    const double seconds = std::isfinite(duration) && duration > 0 ? duration : 0.0;
    group->SetAlpha(1);
    // Both callbacks go through a Ref, so a destroyed group reads as 0 and writes are dropped.
    twnr = Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                      [ref](float a) {
                          if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                      },
                      0.0f, seconds)
               .From(1.0f)
               .SetEase(Ease::OutCubic)
               .SetAutoKill(false)
               .SetTarget(group);
    twnr.Rewind();
}

Observable<Unit> CanvasActivationAnimation::SetActive(bool active) {
    if (!IsLive()) return Observable<Unit>::Empty();
    // Taken at the call, like the tween's start. Without a subscriber the fade still runs, but
    // FinishHide is not reached.
    const std::uint64_t ticket = TakeTicket();
    if (active) {
        GetGameObject()->SetActive(true);
        twnr.PlayBackwards();
    } else {
        twnr.Restart();
    }
    const Ref<CanvasActivationAnimation> self(this);
    return Wait(std::isfinite(duration) && duration > 0 ? duration : 0.0)
        .Do([self, active, ticket](const Unit&) {
            if (!active)
                if (CanvasActivationAnimation* me = self.Get()) me->FinishHide(ticket);
        })
        .TakeUntilDestroy(this);
}

// Auto-kill is off, so a completed fade stays until it is killed here.
void CanvasActivationAnimation::OnDestroy() { twnr.Kill(); }

}  // namespace tx
