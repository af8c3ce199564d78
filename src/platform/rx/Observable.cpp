/*
 * Runs a stream's end action at most once by emptying the caller's function before the call, and
 * logs what it throws.
 */
#include "platform/rx/Observable.h"

#include "platform/core/Log.h"

namespace tx::detail {

void RunFinally(std::function<void()>& action) {
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (!run) return;
    try {
        run();
    } catch (...) {
        Log::Error("Stream: a Finally action failed: " + DescribeError(std::current_exception()));
    }
}

}  // namespace tx::detail
