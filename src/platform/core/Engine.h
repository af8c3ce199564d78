#pragma once
// The frame loop. One Engine exists at a time; tests make one per case and step it by hand.
//
// Step(dt) runs one frame in this order:
//   Input → Dispatch (main-loop dispatcher drain) → Frame (per-frame and next-frame callbacks,
//   in subscription order) → Start (first-frame calls) → Update → Timers → Tweens → LateUpdate
//   → Destroy (deferred destruction) → Render.
// Engine modules (the scene world, tweens, back-ends) hook into the phases; game code uses
// the callbacks and timers below. Only the window back-end reads the wall clock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tx {

enum class FramePhase { Input, Dispatch, Frame, Start, Update, Timers, Tweens, LateUpdate, Destroy, Render, Count };

// Which clock a timer follows: game time (scaled, paused by a time scale of 0) or real time.
enum class TimeKind { Game, Real };

using CallbackId = std::uint64_t;

class Engine {
public:
    using Callback = std::function<void()>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();     // the engine that exists; aborts when there is none
    static Engine* TryCurrent();  // null when there is none

    // Runs one frame; dt is the real time in seconds since the previous frame.
    void Step(double dt);
    // Runs `frames` frames of 1/60 s (or of `dt`).
    void StepFrames(int frames, double dt = 1.0 / 60.0);

    // Clocks.
    double Time() const { return time_; }                    // game time since start
    double DeltaTime() const { return deltaTime_; }          // game time of this frame
    double UnscaledDeltaTime() const { return realDelta_; }  // real time of this frame
    double RealtimeSinceStartup() const { return realtime_; }
    std::uint64_t FrameCount() const { return frameCount_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool InFrame() const { return inFrame_; }
    FramePhase CurrentPhase() const { return phase_; }

    // Called every frame in the Frame phase, from the next frame on, until cancelled.
    CallbackId EveryFrame(Callback callback);
    // Called once, in the next frame's Frame phase.
    CallbackId NextFrame(Callback callback);
    // Called once when `seconds` of the given clock have passed (checked in the Timers phase).
    CallbackId After(double seconds, Callback callback, TimeKind kind = TimeKind::Game);
    // Called every `period` seconds (first after `period`), catching up at most a few periods per frame.
    CallbackId Every(double period, Callback callback, TimeKind kind = TimeKind::Game);
    // Stops a callback or timer; false when it was not pending.
    bool Cancel(CallbackId id);

    // Engine modules: run `hook` in `phase` of every frame, in registration order.
    void AddPhaseHook(FramePhase phase, Callback hook);

    // Per-engine services (class-level state of engine modules): created on first use with
    // T(Engine&), destroyed with the engine in reverse order of creation.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(it->second);
        auto holder = std::shared_ptr<void>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
        T* raw = static_cast<T*>(holder.get());
        services_.emplace(std::type_index(typeid(T)), raw);
        serviceOrder_.push_back(std::move(holder));
        return *raw;
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Runs when this engine shuts down, before its services are destroyed, in registration order.
    void OnShutdown(Callback callback);
    bool ShuttingDown() const { return shuttingDown_; }

    // Process-wide state (static fields of game classes) registers a reset here once; every
    // engine's shutdown runs all of them, so one process can run many games one after another.
    static void AddStaticReset(Callback reset);

private:
    // Callbacks are shared so that a repeating one runs as the same object every time (its
    // captured state persists) and may cancel itself while it runs.
    using SharedCallback = std::shared_ptr<Callback>;
    struct FrameCallback {
        CallbackId id;
        SharedCallback callback;
        bool once;
    };
    struct Timer {
        SharedCallback callback;
        double period;
        bool periodic;
    };
    using TimerKey = std::pair<double, CallbackId>;

    void RunFrameCallbacks();
    void RunTimers();
    void RunTimersOf(TimeKind kind, double now);

    double time_ = 0, deltaTime_ = 0, realDelta_ = 0, realtime_ = 0, timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
    FramePhase phase_ = FramePhase::Input;
    CallbackId nextId_ = 1;

    std::vector<FrameCallback> frameCallbacks_;
    std::map<TimerKey, Timer> gameTimers_, realTimers_;
    std::unordered_map<CallbackId, std::pair<TimeKind, double>> timerIndex_;
    std::vector<Callback> hooks_[static_cast<int>(FramePhase::Count)];
    std::unordered_map<std::type_index, void*> services_;  // lookup
    std::vector<std::shared_ptr<void>> serviceOrder_;      // owners, in order of creation
    std::vector<Callback> shutdown_;
};

}  // namespace tx
