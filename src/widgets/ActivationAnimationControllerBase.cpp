#include "widgets/ActivationAnimationControllerBase.h"

#include <algorithm>

#include "platform/rx/Rx.h"
#include "platform/rx/Scheduler.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// Times are 32-bit floats (0.4f is a little over 0.4 s): a wait ends within a microsecond of
// its time, the tween manager's rounding tolerance, so that it ends on the same frame as a
// tween of that length started with it.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

Observable<Unit> ActivationAnimationControllerBase::SetActiveOnce(bool active) {
    const Observable<Unit> transition = SetActive(active);
    return Observable<Unit>::Create([transition](const Observer<Unit>& o) {
        return transition.Subscribe([](const Unit&) {}, [o](std::exception_ptr e) { o.OnError(std::move(e)); },
                                    [o] {
                                        o.OnNext(Unit{});
                                        o.OnCompleted();
                                    });
    });
}

ActivationAnimationControllerBase* ActivationAnimationControllerBase::Of(const GameObject* object) {
    return object ? object->GetComponent<ActivationAnimationControllerBase>() : nullptr;
}

Observable<Unit> ActivationAnimationControllerBase::Wait(double seconds) {
    return Observable<Unit>::Defer([seconds] {
        const std::uint64_t started = Scheduler::FrameCount();
        // A timer made inside a frame, before its Timers phase, may be due in that same frame.
        return Rx::Timer(std::max(0.0, seconds - kWaitTolerance)).ContinueWith([started] {
            return Scheduler::FrameCount() != started ? Observable<Unit>::Return(Unit{}) : Rx::NextFrame();
        });
    });
}

bool ActivationAnimationControllerBase::IsLive() const {
    const GameObject* object = GetGameObject();
    return !IsDestroyPending() && object && !object->IsDestroyPending();
}

void ActivationAnimationControllerBase::FinishHide(std::uint64_t ticket) {
    if (IsLive() && IsLatest(ticket)) GetGameObject()->SetActive(false);
}

}  // namespace tx
