/*
 * Wraps an action's effect in a stream that a node can wait on. Each subscription clears
 * FinishActing, starts the effect after the delay and polls the flag; FinishWithTween lets a tween
 * set it. All runs of one component share that flag, so a second subscription during a run clears
 * it for both.
 */
#include "nodes/NodeCompleteAction.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/rx/ObjectLifetime.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace tx {
namespace {

std::string NameOf(const NodeCompleteAction* action) {
    const GameObject* object = action->GetGameObject();
    return object ? object->Name() : std::string("?");
}

}  // namespace

void NodeCompleteAction::Reflect(TypeInfo<NodeCompleteAction>& t) {
    t.Field("StartDelay", &NodeCompleteAction::StartDelay);
}

Observable<Unit> NodeCompleteAction::GetObservable() {
    // The stream can outlive the component, so each stage looks it up again through this Ref
    // instead of using `this`.
    const Ref<NodeCompleteAction> self(this);
    return Observable<Unit>::Create([self](const Observer<Unit>& observer) -> Disposable {
        NodeCompleteAction* action = self.Get();
        if (!action || ObjectLifetime::IsGone(action)) {
            observer.OnCompleted();
            return {};
        }
        action->FinishActing = false;
        const double delay = action->StartDelay;
        const Observable<Unit> wait = delay > 0 ? Rx::Timer(delay) : Observable<Unit>::Return(Unit{});
        const Observable<Unit> run = wait.ContinueWith([self]() -> Observable<Unit> {
            NodeCompleteAction* current = self.Get();
            if (!current || ObjectLifetime::IsGone(current)) return Observable<Unit>::Empty();
            try {
                current->OnComplete();
            } catch (const std::exception& e) {
                // A failing effect must not hold its node's run open for ever.
                Log::Error("node action on \"" + NameOf(current) + "\" failed to start: " + e.what() +
                           "; taken as finished");
                current->FinishActing = true;
            }
            // A destroyed action gives false here, so the poll does not end by itself;
            // TakeUntilDestroy below ends the stream.
            return Rx::WaitUntil([self] {
                const NodeCompleteAction* a = self.Get();
                return a && a->FinishActing;
            });
        });
        return run.TakeUntilDestroy(action).Subscribe(observer);
    });
}

void NodeCompleteAction::FinishWithTween(const Tween& tween, bool relative, bool from) {
    // Without an active tween there would be no kill to wait for, and the run would stay open.
    if (!tween.IsActive()) {
        FinishActing = true;  // nothing runs tweens here
        return;
    }
    if (relative) tween.SetRelative();
    if (from) tween.From();
    const Ref<NodeCompleteAction> self(this);
    // The tween may outlive the action, hence the lookup before the flag is set.
    tween.OnKill([self] {
        if (NodeCompleteAction* action = self.Get()) action->FinishActing = true;
    });
}

}  // namespace tx
