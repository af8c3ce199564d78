#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/MainLoopQueue.h"

namespace tx {
namespace {

Engine* g_current = nullptr;

std::vector<Engine::Callback>& StaticResets() {
    static std::vector<Engine::Callback> resets;
    return resets;
}

constexpr int kMaxCatchUp = 8;  // periods a periodic timer may fire in one frame
// Clocks add up frame times in floating point; a timer due within this margin counts as due,
// so that ten steps of 0.1 s fire a 1 s timer on the tenth step.
constexpr double kDueTolerance = 1e-9;

}  // namespace

Engine::Engine() {
    if (g_current) {
        std::fputs("tanxun: a second Engine was created while one exists\n", stderr);
        std::abort();
    }
    g_current = this;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Shutdown callbacks may register more of themselves; run until none is left.
    for (std::size_t i = 0; i < shutdown_.size(); ++i) {
        Callback callback = shutdown_[i];
        callback();
    }
    shutdown_.clear();
    frameCallbacks_.clear();
    gameTimers_.clear();
    realTimers_.clear();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();  // the newest first
    for (auto& reset : StaticResets()) reset();
    MainLoopQueue::Clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fputs("tanxun: no Engine exists\n", stderr);
        std::abort();
    }
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::AddStaticReset(Callback reset) { StaticResets().push_back(std::move(reset)); }

void Engine::OnShutdown(Callback callback) { shutdown_.push_back(std::move(callback)); }

void Engine::AddPhaseHook(FramePhase phase, Callback hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::Step(double dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    ++frameCount_;
    realDelta_ = dt;
    realtime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;

    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        phase_ = static_cast<FramePhase>(p);
        if (phase_ == FramePhase::Dispatch) MainLoopQueue::Drain();
        if (phase_ == FramePhase::Frame) RunFrameCallbacks();
        if (phase_ == FramePhase::Timers) RunTimers();
        // Hooks registered during a phase run from the next frame on.
        auto& hooks = hooks_[p];
        const std::size_t count = hooks.size();
        for (std::size_t i = 0; i < count; ++i) hooks[i]();
    }
    phase_ = FramePhase::Input;
    inFrame_ = false;
}

void Engine::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

CallbackId Engine::EveryFrame(Callback callback) {
    const CallbackId id = nextId_++;
    frameCallbacks_.push_back({id, std::make_shared<Callback>(std::move(callback)), false});
    return id;
}

CallbackId Engine::NextFrame(Callback callback) {
    const CallbackId id = nextId_++;
    frameCallbacks_.push_back({id, std::make_shared<Callback>(std::move(callback)), true});
    return id;
}

CallbackId Engine::After(double seconds, Callback callback, TimeKind kind) {
    const CallbackId id = nextId_++;
    const double now = kind == TimeKind::Game ? time_ : realtime_;
    const double due = now + std::max(0.0, seconds);
    auto& timers = kind == TimeKind::Game ? gameTimers_ : realTimers_;
    timers.emplace(TimerKey{due, id}, Timer{std::make_shared<Callback>(std::move(callback)), 0.0, false});
    timerIndex_[id] = {kind, due};
    return id;
}

CallbackId Engine::Every(double period, Callback callback, TimeKind kind) {
    const CallbackId id = nextId_++;
    const double now = kind == TimeKind::Game ? time_ : realtime_;
    const double step = std::max(period, 0.0);
    auto& timers = kind == TimeKind::Game ? gameTimers_ : realTimers_;
    timers.emplace(TimerKey{now + step, id}, Timer{std::make_shared<Callback>(std::move(callback)), step, true});
    timerIndex_[id] = {kind, now + step};
    return id;
}

bool Engine::Cancel(CallbackId id) {
    if (auto it = timerIndex_.find(id); it != timerIndex_.end()) {
        auto& timers = it->second.first == TimeKind::Game ? gameTimers_ : realTimers_;
        timers.erase(TimerKey{it->second.second, id});
        timerIndex_.erase(it);
        return true;
    }
    for (auto& entry : frameCallbacks_) {
        if (entry.id == id && entry.callback) {
            entry.callback = nullptr;
            return true;
        }
    }
    return false;
}

void Engine::RunFrameCallbacks() {
    // Callbacks added while this runs land at the end and wait for the next frame.
    const std::size_t count = frameCallbacks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SharedCallback callback = frameCallbacks_[i].callback;  // keeps it alive if it cancels itself
        if (!callback) continue;
        if (frameCallbacks_[i].once) frameCallbacks_[i].callback = nullptr;
        (*callback)();
    }
    std::erase_if(frameCallbacks_, [](const FrameCallback& entry) { return !entry.callback; });
}

void Engine::RunTimers() {
    RunTimersOf(TimeKind::Game, time_);
    RunTimersOf(TimeKind::Real, realtime_);
}

void Engine::RunTimersOf(TimeKind kind, double clock) {
    const double now = clock + kDueTolerance;
    auto& timers = kind == TimeKind::Game ? gameTimers_ : realTimers_;
    // Timers made during this phase wait for the next frame, even when already due; a periodic
    // timer fires at most kMaxCatchUp times a frame (once for a period of 0) and then drops its backlog.
    const CallbackId limit = nextId_;
    std::unordered_map<CallbackId, int> fired;
    auto blocked = [&](CallbackId id) {
        if (id >= limit) return true;
        auto f = fired.find(id);
        return f != fired.end() && f->second < 0;
    };
    for (;;) {
        auto it = timers.begin();
        while (it != timers.end() && it->first.first <= now && blocked(it->first.second)) ++it;
        if (it == timers.end() || it->first.first > now) break;
        const CallbackId id = it->first.second;
        const double due = it->first.first;
        Timer timer = std::move(it->second);
        timers.erase(it);
        timerIndex_.erase(id);
        SharedCallback callback = timer.callback;
        if (timer.periodic) {
            // Rescheduled before the callback runs, so the callback may cancel it.
            int& count = fired[id];
            ++count;
            double next = due + timer.period;
            if (timer.period <= 0 || count >= kMaxCatchUp) {
                if (next <= now) next = timer.period <= 0 ? now : now + timer.period;
                count = -1;
            }
            timers.emplace(TimerKey{next, id}, std::move(timer));
            timerIndex_[id] = {kind, next};
        }
        (*callback)();
    }
}

}  // namespace tx
