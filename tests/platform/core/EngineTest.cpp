/*
 * Drives an Engine by hand and checks what runs in which frame, and in what order. Time moves only
 * through Step and StepFrames, so results don't depend on the wall clock. Callbacks, timers and
 * phase hooks append to local logs or counters that are compared after the steps. The service
 * tests instead watch constructors and destructors, to see how long objects owned by an engine
 * live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace tx {
namespace {

TEST(Engine, ClocksAdvanceByStep) {
    Engine engine;
    engine.Step(0.5);
    engine.SetTimeScale(0.5);
    engine.Step(1.0);
    // The scale affects only steps taken after it is set: 0.5 × 1 + 1.0 × 0.5 = 1.0 of game time,
    // against 0.5 + 1.0 = 1.5 of real time.
    EXPECT_DOUBLE_EQ(engine.Time(), 1.0);
    EXPECT_DOUBLE_EQ(engine.RealtimeSinceStartup(), 1.5);
    EXPECT_DOUBLE_EQ(engine.DeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(engine.UnscaledDeltaTime(), 1.0);
    EXPECT_EQ(engine.FrameCount(), 2u);
}

TEST(Engine, FrameCallbacksRunInSubscriptionOrderFromTheNextFrame) {
    Engine engine;
    std::vector<std::string> log;
    engine.EveryFrame([&] { log.push_back("a"); });
    engine.NextFrame([&] {
        log.push_back("once");
        engine.NextFrame([&] { log.push_back("nested"); });  // next frame, not this one
    });
    const CallbackId b = engine.EveryFrame([&] { log.push_back("b"); });
    engine.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "once", "b"}));
    log.clear();
    // Cancel reports whether the id was still live, so the second call with the same id below
    // returns false.
    EXPECT_TRUE(engine.Cancel(b));
    engine.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "nested"}));
    EXPECT_FALSE(engine.Cancel(b));
}

TEST(Engine, OneShotTimerFiresOnTheFrameItIsDue) {
    Engine engine;
    int fired = 0;
    std::uint64_t frame = 0;
    engine.After(0.5, [&] {
        ++fired;
        frame = engine.FrameCount();
    });
    // 0.125 is exact in binary, so rounding plays no part here. The six steps after the due frame
    // show that the timer doesn't fire again.
    for (int i = 0; i < 10; ++i) engine.Step(0.125);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(frame, 4u);  // 0.125 * 4 = 0.5
}

TEST(Engine, TimersFollowGameTimeUnlessAskedForRealTime) {
    Engine engine;
    engine.SetTimeScale(0);
    int game = 0, real = 0;
    engine.After(0.2, [&] { ++game; });
    engine.After(
        0.2, [&] { ++real; }, TimeKind::Real);
    // Real time reaches 0.5 and passes the 0.2 delay, while game time stays at 0. The game timer
    // isn't lost: it becomes due once the scale is 1 and two more frames add 0.2.
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine.SetTimeScale(1);
    engine.StepFrames(2, 0.1);
    EXPECT_EQ(game, 1);
}

TEST(Engine, PeriodicTimerCatchesUpAndCanCancelItself) {
    Engine engine;
    int ticks = 0;
    CallbackId id = 0;
    // The callback captures id by reference because Every returns the id only after the lambda is
    // made. The variable must therefore be declared first and outlive the timer's last call.
    id = engine.Every(0.25, [&] {
        if (++ticks == 5) engine.Cancel(id);
    });
    engine.Step(0.5);  // two periods in one frame
    EXPECT_EQ(ticks, 2);
    // Ten more periods pass, but the timer cancels itself on the third of them, at tick 5.
    engine.StepFrames(10, 0.25);
    EXPECT_EQ(ticks, 5);
}

TEST(Engine, TimerMadeDuringTimersWaitsForTheNextFrame) {
    Engine engine;
    std::vector<std::uint64_t> frames;
    engine.After(0.1, [&] {
        frames.push_back(engine.FrameCount());
        // A zero delay is already due when it is set. Were it run in the same pass, a callback
        // that keeps re-arming itself this way would never let the frame end.
        engine.After(0, [&] { frames.push_back(engine.FrameCount()); });
    });
    engine.StepFrames(3, 0.1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(Engine, PhaseHooksRunInFrameOrder) {
    Engine engine;
    std::vector<std::string> log;
    // Hooks are added out of order, so the log proves that the phase decides and not the order of
    // registration. Frame callbacks and then timers run between Input and Tweens.
    engine.AddPhaseHook(FramePhase::Render, [&] { log.push_back("render"); });
    engine.AddPhaseHook(FramePhase::Input, [&] { log.push_back("input"); });
    engine.AddPhaseHook(FramePhase::Tweens, [&] { log.push_back("tweens"); });
    engine.EveryFrame([&] { log.push_back("frame"); });
    engine.After(0, [&] { log.push_back("timer"); });
    engine.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "frame", "timer", "tweens", "render"}));
}

// Counts living instances, to show when the engine builds and destroys a service. Service
// constructs its type from the Engine, hence the constructor's parameter.
struct Counter {
    explicit Counter(Engine&) { ++alive; }
    ~Counter() { --alive; }
    static inline int alive = 0;
    int value = 0;
};

TEST(Engine, ServicesAreCreatedOnceAndDieWithTheEngine) {
    {
        Engine engine;
        engine.Service<Counter>().value = 3;
        EXPECT_EQ(engine.Service<Counter>().value, 3);
        EXPECT_EQ(Counter::alive, 1);
    }
    EXPECT_EQ(Counter::alive, 0);
    Engine next;
    // FindService only looks: it returns null instead of creating the service, and a new engine
    // inherits nothing from the previous one.
    EXPECT_EQ(next.FindService<Counter>(), nullptr);
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

std::vector<std::string> g_order;
struct First {
    explicit First(Engine&) {}
    ~First() { g_order.push_back("first"); }
};
struct Second {
    // Asking for First here finishes it before Second is finished, so First is destroyed later and
    // a service can still rely on what it requested while being constructed.
    explicit Second(Engine& e) { e.Service<First>(); }
    ~Second() { g_order.push_back("second"); }
};

TEST(Engine, ServicesGoInReverseOrderOfCreation) {
    g_order.clear();
    {
        Engine engine;
        engine.Service<Second>();  // makes First while being made: First is older
        engine.Service<First>();
    }
    EXPECT_EQ(g_order, (std::vector<std::string>{"second", "first"}));
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

// The due time and the clock are sums built by different additions, so the clock may fall a hair
// short of the due time on the fourth step. A strict comparison would then delay the timer by a
// whole frame.
TEST(Engine, TimersToleratePiledUpRoundingOfFrameTimes) {
    Engine engine;
    engine.StepFrames(3, 0.1);
    int fired = 0;
    engine.After(0.4, [&] { ++fired; });
    engine.StepFrames(4, 0.1);  // 0.3 + 4 × 0.1 is not exactly 0.7 in floating point
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

TEST(Engine, RepeatingCallbacksKeepTheirCapturedState) {
    Engine engine;
    std::vector<int> frames, ticks;
    // The counter lives inside the lambda, so the engine must call the same stored object each
    // time. Calling a fresh copy per frame would log 0, 0, 0.
    engine.EveryFrame([&frames, n = 0]() mutable { frames.push_back(n++); });
    engine.Every(0.1, [&ticks, n = 0]() mutable { ticks.push_back(n++); });
    engine.StepFrames(3, 0.1);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace tx
