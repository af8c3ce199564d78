#pragma once
// An operation that reports its end through a callback, as a stream (to await it in a task):
//
//   co_await WhenCalled([target](std::function<void()> done) { controller->DoFocus(target, done); });
//
// `start(done)` runs at each subscription; the stream yields one Unit and completes when
// `done` is first called (at once when that happens during `start`). Calls after the end, or
// after the subscriber left, do nothing.
#include <functional>
#include <memory>

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace tx {

inline Observable<Unit> WhenCalled(std::function<void(std::function<void()> done)> start) {
    return Observable<Unit>::Create([start](const Observer<Unit>& observer) -> Disposable {
        auto listening = std::make_shared<bool>(true);
        start([observer, listening] {
            if (!*listening) return;
            *listening = false;
            observer.OnNext(Unit{});
            observer.OnCompleted();
        });
        return Disposable::Create([listening] { *listening = false; });
    });
}

}  // namespace tx
