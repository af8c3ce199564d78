/*
 * Shows or hides an object by playing one clip in either direction and waiting for its length.
 * SetActive measures the clip when called, but switching, playing and taking the ticket happen on
 * subscription. After the wait, a hide goes through FinishHide, which does nothing if a later
 * transition has begun.
 */
#include "widgets/BuildInAnimActivationAnimation.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {

void BuildInAnimActivationAnimation::Reflect(TypeInfo<BuildInAnimActivationAnimation>& t) {
    t.Field("anim", &BuildInAnimActivationAnimation::anim);
}

Observable<Unit> BuildInAnimActivationAnimation::SetActive(bool active) {
    ClipAnimation* clip = anim.Get();
    // Logged by the call itself, even if the returned stream is never subscribed to.
    if (!clip && GetGameObject())
        Log::Warning("BuildInAnimActivationAnimation on \"" + GetGameObject()->Name() +
                     "\": no clip animation; the object is switched without one");
    const double wait = clip ? clip->Length() : 0.0;
    const Ref<BuildInAnimActivationAnimation> self(this);
    return Observable<Unit>::Create([self, active, wait](const Observer<Unit>& o) -> Disposable {
               BuildInAnimActivationAnimation* me = self.Get();
               if (!me || !me->IsLive()) {
                   o.OnCompleted();
                   return {};
               }
               const std::uint64_t ticket = me->TakeTicket();
               if (active) me->GetGameObject()->SetActive(true);
               // The clip is looked up again here, while the wait keeps the length measured
               // earlier: a 0.5 s clip lost in between still means a 0.5 s wait.
               if (ClipAnimation* c = me->anim.Get()) {
                   if (active)
                       c->Play();
                   else
                       c->PlayBackward();
               }
               return Wait(wait).Subscribe(
                   [self, active, ticket, o](const Unit&) {
                       // Hiding comes before the value is sent, so a subscriber's continuation
                       // runs with the object already off.
                       if (!active)
                           if (BuildInAnimActivationAnimation* now = self.Get()) now->FinishHide(ticket);
                       o.OnNext(Unit{});
                   },
                   [o](std::exception_ptr e) { o.OnError(std::move(e)); }, [o] { o.OnCompleted(); });
           })
        .TakeUntilDestroy(this);
}

}  // namespace tx
