#pragma once
// The sending end of one subscription, handed to a stream's subscribe function.
//
// Call OnNext any number of times, then at most one of OnError / OnCompleted. Calls after the
// terminal signal, or after the subscriber disposed its subscription, are ignored, so a source
// never needs to check. IsStopped() tells a source that it may stop producing.
//
// Observer is a cheap shared handle. Keep a copy for as long as the source may still deliver
// and drop it when it will not: when every copy is gone, the subscription lets go of its
// handlers (its cleanup still runs if it is disposed later).
//
// Threads: signal only on the main thread. A worker may carry a copy into the task it posts
// with MainLoopDispatcher::PostTask (copying is thread-safe), but the last copy must be
// dropped on the main thread: hand it back in the posted task rather than dropping it on the
// worker.
#include <exception>
#include <memory>
#include <utility>

#include "platform/rx/Sink.h"

namespace tx {

template <class T>
class Observer {
public:
    Observer() = default;
    explicit Observer(std::shared_ptr<detail::Sink<T>> sink) : sink_(std::move(sink)) {
        if (sink_) sink_->AddSourceRef();
    }
    Observer(const Observer& other) : sink_(other.sink_) {
        if (sink_) sink_->AddSourceRef();
    }
    Observer(Observer&& other) noexcept : sink_(std::move(other.sink_)) {}
    Observer& operator=(Observer other) noexcept {
        std::swap(sink_, other.sink_);
        return *this;
    }
    ~Observer() { Reset(); }

    // Each call keeps the sink alive for its own duration: a handler may drop this very handle.
    void OnNext(const T& value) const {
        if (auto sink = sink_) sink->OnNext(value);
    }
    void OnError(std::exception_ptr error) const {
        if (auto sink = sink_) sink->OnError(std::move(error));
    }
    void OnCompleted() const {
        if (auto sink = sink_) sink->OnCompleted();
    }
    bool IsStopped() const { return !sink_ || sink_->IsStopped(); }
    // Holds no subscription (default-constructed, moved from or reset).
    bool IsEmpty() const { return !sink_; }

    void Reset() {
        if (!sink_) return;
        std::shared_ptr<detail::Sink<T>> sink = std::move(sink_);
        sink_.reset();
        sink->ReleaseSourceRef();
    }

private:
    std::shared_ptr<detail::Sink<T>> sink_;
};

}  // namespace tx
