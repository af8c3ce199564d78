/*
 * Turns engine callbacks into Disposables. After, Every, EveryFrame and NextFrame find the current
 * engine, or throw, and pass Make a small lambda that does the actual scheduling; Make ties the
 * resulting id to an EngineCallback that can cancel it. Post goes to the main-loop dispatcher
 * instead and gives back no handle.
 */
#include "platform/rx/Scheduler.h"

#include <memory>
#include <stdexcept>

#include "platform/scene/MainLoopDispatcher.h"

namespace tx {
namespace {

// Lives as long as its engine: callbacks scheduled on an engine that is gone are never cancelled
// on another one (engines number their callbacks from 1 each).
struct EngineLife {
    explicit EngineLife(Engine&) {}
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

// The cancelling side of one scheduled callback. It holds the engine's token weakly, so keeping a
// handle does not prolong the token's life. done_ is set by disposal or by a one-shot's run,
// whichever comes first, and turns later Dispose calls into no-ops.
class EngineCallback final : public detail::DisposableBase {
public:
    explicit EngineCallback(std::weak_ptr<int> engine) : engine_(std::move(engine)) {}

    void Dispose() override {
        if (done_) return;
        // Set before Cancel, so that a nested Dispose returns at the check above.
        done_ = true;
        if (engine_.expired()) return;
        Engine* engine = Engine::TryCurrent();
        // During shutdown nothing runs any more, and the engine is clearing its lists.
        if (engine && !engine->ShuttingDown()) engine->Cancel(id_);
    }
    bool IsDisposed() const override { return done_; }

    void SetId(CallbackId id) { id_ = id; }
    void MarkDone() { done_ = true; }

private:
    std::weak_ptr<int> engine_;
    CallbackId id_ = 0;
    bool done_ = false;
};

Engine& RequireEngine() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) throw std::runtime_error("the stream needs a running engine for its timing, and none exists");
    return *engine;
}

template <class Schedule>
Disposable Make(Engine& engine, std::function<void()> callback, bool once, Schedule schedule) {
    // Created before scheduling because the one-shot wrapper captures it; the id exists only once
    // the engine has accepted the callback, hence SetId afterwards.
    auto handle = std::make_shared<EngineCallback>(engine.Service<EngineLife>().token);
    std::function<void()> run;
    if (once) {
        run = [handle, callback = std::move(callback)] {
            // Marked before the callback runs: a callback that completes its stream makes the sink
            // dispose this handle, which then returns early instead of cancelling a callback that
            // is already running.
            handle->MarkDone();
            callback();
        };
    } else {
        // Repeating callbacks are never marked done by running, so Dispose still cancels them,
        // even from inside their own call.
        run = std::move(callback);
    }
    handle->SetId(schedule(std::move(run)));
    return Disposable(handle);
}

}  // namespace

Disposable Scheduler::After(double seconds, std::function<void()> callback, TimeKind kind) {
    Engine& engine = RequireEngine();
    return Make(engine, std::move(callback), true,
                [&](std::function<void()> run) { return engine.After(seconds, std::move(run), kind); });
}

Disposable Scheduler::Every(double period, std::function<void()> callback, TimeKind kind) {
    Engine& engine = RequireEngine();
    return Make(engine, std::move(callback), false,
                [&](std::function<void()> run) { return engine.Every(period, std::move(run), kind); });
}

Disposable Scheduler::EveryFrame(std::function<void()> callback) {
    Engine& engine = RequireEngine();
    return Make(engine, std::move(callback), false,
                [&](std::function<void()> run) { return engine.EveryFrame(std::move(run)); });
}

Disposable Scheduler::NextFrame(std::function<void()> callback) {
    Engine& engine = RequireEngine();
    return Make(engine, std::move(callback), true,
                [&](std::function<void()> run) { return engine.NextFrame(std::move(run)); });
}

void Scheduler::Post(std::function<void()> callback) {
    MainLoopDispatcher::PostTask(std::move(callback), "stream delivery");
}

std::uint64_t Scheduler::FrameCount() { return RequireEngine().FrameCount(); }

}  // namespace tx
