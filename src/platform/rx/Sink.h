#pragma once
// The receiving end of one subscription (internal to the stream layer).
//
// A sink holds the subscriber's three handlers and enforces the grammar
// OnNext* (OnError | OnCompleted)?: nothing is delivered after a terminal signal or after
// disposal. After the terminal handler has run, the sink disposes its upstream (the source's
// side of the subscription) and drops its handlers.
//
// Ownership: the source keeps the sink alive through its Observer handles; the sink keeps its
// upstream alive. When the last Observer handle goes (the source is gone without ending the
// stream), nothing can reach the sink any more, so it drops its handlers; that ends the chain
// of references a never-ending subscription would otherwise keep in a cycle.
#include <atomic>
#include <exception>
#include <functional>
#include <source_location>
#include <string>

#include "platform/rx/Disposable.h"

namespace tx::detail {

// "what()" of the error, or a fallback for errors that are not std::exception.
std::string DescribeError(std::exception_ptr error);
// "File.cpp:42" of a subscription or a task start.
std::string DescribeLocation(const std::source_location& where);

class SinkBase : public DisposableBase {
public:
    explicit SinkBase(std::source_location where) : where_(where) {}

    void Dispose() override;
    bool IsDisposed() const override { return stopped_; }
    bool IsStopped() const { return stopped_; }

    // The source's side of the subscription; disposed at once when the sink is stopped already.
    void SetUpstream(Disposable upstream);

    // Counting of the Observer handles that can still deliver to this sink. Atomic: a worker
    // thread may hold a copy inside the task it posts to the main loop.
    void AddSourceRef() { sourceRefs_.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseSourceRef() {
        if (sourceRefs_.fetch_sub(1, std::memory_order_acq_rel) == 1) RequestRelease();
    }

protected:
    void Enter() { ++depth_; }
    void Leave() {
        if (--depth_ == 0 && releasePending_) ReleaseNow();
    }
    void MarkStopped() { stopped_ = true; }
    // After a terminal signal: end the upstream and let the handlers go.
    void Finish();
    // The handler of `signal` threw: log it and dispose this subscription.
    void HandlerFailed(const char* signal);
    void LogUnhandledError(const std::exception_ptr& error) const;
    virtual void ReleaseHandlers() = 0;

private:
    void DisposeUpstream();
    // Handlers are dropped only when no handler of this sink is running.
    void RequestRelease() {
        if (depth_ > 0)
            releasePending_ = true;
        else
            ReleaseNow();
    }
    void ReleaseNow() {
        releasePending_ = false;
        if (released_) return;
        released_ = true;
        ReleaseHandlers();
    }

    Disposable upstream_;
    std::source_location where_;
    int depth_ = 0;
    std::atomic<int> sourceRefs_{0};
    bool stopped_ = false;
    bool released_ = false;
    bool releasePending_ = false;
};

template <class T>
class Sink final : public SinkBase {
public:
    using NextHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CompletedHandler = std::function<void()>;

    Sink(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted, std::source_location where)
        : SinkBase(where),
          onNext_(std::move(onNext)),
          onError_(std::move(onError)),
          onCompleted_(std::move(onCompleted)) {}

    void OnNext(const T& value) {
        if (IsStopped() || !onNext_) return;
        Enter();
        try {
            onNext_(value);
        } catch (...) {
            HandlerFailed("OnNext");
        }
        Leave();
    }

    void OnError(std::exception_ptr error) {
        if (IsStopped()) return;
        MarkStopped();
        Enter();
        if (onError_) {
            try {
                onError_(error);
            } catch (...) {
                HandlerFailed("OnError");
            }
        } else {
            LogUnhandledError(error);
        }
        Leave();
        Finish();
    }

    void OnCompleted() {
        if (IsStopped()) return;
        MarkStopped();
        Enter();
        if (onCompleted_) {
            try {
                onCompleted_();
            } catch (...) {
                HandlerFailed("OnCompleted");
            }
        }
        Leave();
        Finish();
    }

protected:
    void ReleaseHandlers() override {
        // Moved out first: destroying a handler may reach this sink again.
        NextHandler next = std::move(onNext_);
        ErrorHandler error = std::move(onError_);
        CompletedHandler completed = std::move(onCompleted_);
        onNext_ = nullptr;
        onError_ = nullptr;
        onCompleted_ = nullptr;
    }

private:
    NextHandler onNext_;
    ErrorHandler onError_;
    CompletedHandler onCompleted_;
};

}  // namespace tx::detail
