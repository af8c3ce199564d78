/*
 * Plays a timeline and waits for whichever comes first, its stop or the player's destruction. Both
 * become one stream of bool, true for a stop, and the serial ties each notice to the run that
 * subscribed.
 */
#include "nodes/actions/PlayTimelineAction.h"

#include "platform/core/Log.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"

namespace tx {

void PlayTimelineAction::Reflect(TypeInfo<PlayTimelineAction>& t) { t.Field("target", &PlayTimelineAction::target); }

void PlayTimelineAction::OnComplete() {
    TimelinePlayer* player = target.Get();
    if (!player) {
        Log::Error("PlayTimelineAction on \"" + GetGameObject()->Name() + "\": no timeline player; taken as finished");
        FinishActing = true;
        return;
    }
    const Ref<PlayTimelineAction> self(this);
    // If the node completes again during run 1, serial_ becomes 2, and a late notice that captured
    // 1 is ignored instead of finishing run 2.
    const std::uint64_t serial = ++serial_;
    // Listening before the play starts, so that a play that ends at once is not missed.
    const Observable<bool> stopped = player->Stopped().Take(1).Select([](const Unit&) { return true; });
    const Observable<bool> destroyed = Rx::OnDestroyAsObservable(player).Select([](const Unit&) { return false; });
    // The first notice settles the run, so a player destroyed after a normal stop is not logged as
    // an error.
    stopped.Merge(destroyed)
        .Take(1)
        .Subscribe([self, serial](bool stoppedByItself) {
            PlayTimelineAction* action = self.Get();
            if (!action || action->serial_ != serial) return;
            if (!stoppedByItself)
                Log::Error("PlayTimelineAction on \"" + action->GetGameObject()->Name() +
                           "\": the timeline player was destroyed before it stopped; taken as finished");
            action->FinishActing = true;
        })
        .AddTo(this);
    player->Play();
}

}  // namespace tx
