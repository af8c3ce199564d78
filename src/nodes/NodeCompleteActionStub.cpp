// TEMPORARY stand-in for src/nodes/NodeCompleteAction.cpp, which comes with the node actions.
// It exists only so the game, the tools and the tests link before that file is in; delete
// this whole file when src/nodes/NodeCompleteAction.cpp arrives (both define the same functions).
#include "nodes/NodeCompleteAction.h"

#include "platform/rx/ObjectLifetime.h"
#include "platform/rx/Rx.h"

namespace tx {

void NodeCompleteAction::Reflect(TypeInfo<NodeCompleteAction>& t) { t.Field("StartDelay", &NodeCompleteAction::StartDelay); }

Observable<Unit> NodeCompleteAction::GetObservable() {
    Ref<NodeCompleteAction> self(this);
    return Observable<Unit>::Create([self](const Observer<Unit>& o) -> Disposable {
        NodeCompleteAction* action = self.Get();
        if (!action || ObjectLifetime::IsGone(action)) {
            o.OnCompleted();
            return {};
        }
        action->FinishActing = false;
        Observable<Unit> wait = action->StartDelay > 0 ? Rx::Timer(action->StartDelay) : Observable<Unit>::Return(Unit{});
        return wait
            .ContinueWith([self]() -> Observable<Unit> {
                NodeCompleteAction* a = self.Get();
                if (!a) return Observable<Unit>::Empty();
                a->OnComplete();
                if (a->FinishActing) return Observable<Unit>::Empty();
                return Rx::WaitUntil([self] {
                    NodeCompleteAction* now = self.Get();
                    return !now || now->FinishActing;
                });
            })
            .TakeUntilDestroy(action)
            .Subscribe(o);
    });
}

}  // namespace tx
