/*
 * Gives a read-only view of a shared download state, as plain getters and as observables. A handle
 * without state counts as a finished, successful run, which is why the getters test the pointer
 * first. The observables settle a finished run at once and otherwise forward the state's progress
 * stream.
 */
#include "platform/assets/DownloadOperation.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/AssetLoadState.h"

namespace tx {
namespace {
// Error returns a reference, so a handle without state needs a string that outlives the call.
const std::string kEmpty;
}

using detail::DownloadPhase;

bool DownloadOperation::IsDone() const { return !state_ || state_->phase != DownloadPhase::Running; }

bool DownloadOperation::Succeeded() const { return !state_ || state_->phase == DownloadPhase::Succeeded; }

const std::string& DownloadOperation::Error() const { return state_ ? state_->error : kEmpty; }

std::int64_t DownloadOperation::DownloadedBytes() const {
    if (!state_) return 0;
    if (state_->phase == DownloadPhase::Succeeded) return state_->total;
    // Relaxed order is enough for a mere count that guards no other data. The minimum keeps the
    // result from exceeding the total.
    return std::min(state_->downloaded->load(std::memory_order_relaxed), state_->total);
}

std::int64_t DownloadOperation::TotalBytes() const { return state_ ? state_->total : 0; }

double DownloadOperation::Progress() const {
    if (Succeeded() && IsDone()) return 1.0;
    // Avoids a division by zero when the total is zero but the run has not succeeded.
    if (!state_ || state_->total <= 0) return 0.0;
    const double fraction = static_cast<double>(DownloadedBytes()) / static_cast<double>(state_->total);
    // With 50 of 200 bytes this is 0.25; with 200 of 200 and no success yet it is 0.999999.
    return fraction < 1.0 ? fraction : 0.999999;  // exactly 1 only once it succeeded
}

Observable<double> DownloadOperation::AsObservable() const {
    auto state = state_;
    const DownloadOperation self = *this;
    // The phase is read at subscription, not when the observable is made. The captured shared
    // state keeps the stream usable after the handle is gone.
    return Observable<double>::Create([state, self](const Observer<double>& o) -> Disposable {
        o.OnNext(self.Progress());
        if (!state || state->phase == DownloadPhase::Succeeded) {
            o.OnCompleted();
            return {};
        }
        if (state->phase == DownloadPhase::Failed) {
            o.OnError(std::make_exception_ptr(std::runtime_error(state->error)));
            return {};
        }
        return state->progress.Subscribe(o);
    });
}

Observable<Unit> DownloadOperation::Completed() const {
    auto state = state_;
    return Observable<Unit>::Create([state](const Observer<Unit>& o) -> Disposable {
        if (!state || state->phase == DownloadPhase::Succeeded) {
            o.OnNext(Unit{});
            o.OnCompleted();
            return {};
        }
        if (state->phase == DownloadPhase::Failed) {
            o.OnError(std::make_exception_ptr(std::runtime_error(state->error)));
            return {};
        }
        // Drops the progress values and turns the stream's completion into one Unit followed by
        // completion; errors pass through.
        return state->progress.Subscribe([](double) {}, [o](std::exception_ptr e) { o.OnError(std::move(e)); },
                                         [o] {
                                             o.OnNext(Unit{});
                                             o.OnCompleted();
                                         });
    });
}

}  // namespace tx
