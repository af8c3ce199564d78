#include "platform/tween/TweenAsObservable.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"

namespace tx {

Observable<Unit> TweenAsObservable::AsObservable(const Tween& tween) {
    tween.Pause();
    return Observable<Unit>::Create([tween](const Observer<Unit>& observer) {
        observer.OnNext(Unit{});
        tween.Play();
        const double remaining = tween.Delay() + tween.Duration(true) - tween.Elapsed(true);
        if (!std::isfinite(remaining)) return Disposable::Create([tween] { tween.Kill(false); });
        // The end is timed in game time rather than by the tween's own completion callback,
        // so the caller's callbacks on the tween stay as they are.
        const CallbackId timer = Engine::Current().After(std::max(0.0, remaining), [tween, observer] {
            if (tween.IsActive() && !tween.IsComplete()) tween.Complete();
            tween.Kill(false);
            observer.OnNext(Unit{});
            observer.OnCompleted();
        });
        return Disposable::Create([tween, timer] {
            if (Engine* engine = Engine::TryCurrent()) engine->Cancel(timer);
            tween.Kill(false);
        });
    });
}

}  // namespace tx
