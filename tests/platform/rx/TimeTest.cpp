/*
 * Pins down the frame and the phase in which time-based streams deliver. Record subscribes to a
 * stream and stamps its values and completion with the engine's current frame and phase, and the
 * tests compare those stamps after stepping a fixed number of frames. Simulated time advances by
 * the dt given to each step, so results do not depend on the machine's speed. Further tests cover
 * errors, disposal, subscribing in the middle of a frame, a worker thread, and engines that have
 * ended or never existed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/MainLoopDispatcher.h"
#include "platform/rx/Probe.h"
#include "platform/rx/Rx.h"
#include "platform/rx/RxTestSupport.h"
#include "platform/rx/Subject.h"

namespace tx {
namespace {

using rxtest::Lines;

const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Dispatch: return "Dispatch";
        case FramePhase::Frame: return "Frame";
        case FramePhase::Update: return "Update";
        case FramePhase::Timers: return "Timers";
        case FramePhase::Input: return "-";
        // Unlisted phases get a visible name, so a delivery in an unexpected phase shows up as a
        // mismatch in the log.
        default: return "other";
    }
}

// Records "value@frame/phase" (phase "-" outside a frame).
template <class T>
Disposable Record(Engine& engine, Lines& log, const Observable<T>& stream) {
    // Evaluated at delivery, not at subscription. Engine and log are held by reference, so both
    // must outlive any delivery.
    auto where = [&engine] {
        return "@" + std::to_string(engine.FrameCount()) + "/" +
               (engine.InFrame() ? PhaseName(engine.CurrentPhase()) : "-");
    };
    return stream.Subscribe([&log, where](const T& v) { log.push_back(rxtest::Text(v) + where()); },
                            [&log](std::exception_ptr e) { log.push_back(rxtest::ErrorText(e)); },
                            [&log, where] { log.push_back("C" + where()); });
}

TEST(RxTime, ArrivalFrameAndPhaseOfEachSource) {
    struct Case {
        const char* name;
        double dt;
        int frames;
        // A factory instead of a ready stream, because the table is built before any case has its
        // engine.
        std::function<Observable<std::string>()> make;  // subscribed before the first frame
        Lines expected;
        double timeScale = 1;
    };
    // Converts streams of different element types to text, so that all rows fit one Case type.
    auto text = [](auto stream) { return stream.Select([](const auto& v) { return rxtest::Text(v); }); };
    // Expected frames follow from seconds / dt: 0.5 s at 0.1 is frame 5, and an interval of 0.5 s
    // at 0.25 fires on frames 2, 4 and 6, where Take(3) also completes it. Frame-counting sources
    // ignore dt and arrive in the Frame phase. At time scale 0 the game-time timer never fires,
    // while the real-time one still counts the 0.1 s passed to each step.
    const std::vector<Case> cases = {
        {"Delay 0.5 s at dt 0.1",
         0.1,
         8,
         [&] { return text(Observable<int>::Return(1).Delay(0.5)); },
         {"1@5/Timers", "C@5/Timers"}},
        {"Timer 0.5 s at dt 0.1", 0.1, 8, [&] { return text(Rx::Timer(0.5)); }, {"U@5/Timers", "C@5/Timers"}},
        {"Timer stops with game time", 0.1, 8, [&] { return text(Rx::Timer(0.5)); }, {}, 0.0},
        {"Real-time Timer ignores the time scale",
         0.1,
         8,
         [&] { return text(Rx::Timer(0.5, TimeKind::Real)); },
         {"U@5/Timers", "C@5/Timers"},
         0.0},
        {"Interval",
         0.25,
         7,
         [&] { return text(Rx::Interval(0.5).Take(3)); },
         {"0@2/Timers", "1@4/Timers", "2@6/Timers", "C@6/Timers"}},
        {"TimerFrame(3)", 0.1, 5, [&] { return text(Rx::TimerFrame(3)); }, {"U@3/Frame", "C@3/Frame"}},
        {"TimerFrame(0) is immediate", 0.1, 2, [&] { return text(Rx::TimerFrame(0)); }, {"U@0/-", "C@0/-"}},
        {"NextFrame", 0.1, 3, [&] { return text(Rx::NextFrame()); }, {"U@1/Frame", "C@1/Frame"}},
        {"EveryUpdate", 0.1, 3, [&] { return text(Rx::EveryUpdate()); }, {"0@1/Frame", "1@2/Frame", "2@3/Frame"}},
        {"DelayFrame(2)",
         0.1,
         4,
         [&] { return text(Observable<int>::Return(7).DelayFrame(2)); },
         {"7@2/Frame", "C@2/Frame"}},
        {"ObserveOnMainLoop",
         0.1,
         2,
         [&] { return text(Observable<int>::Return(7).ObserveOnMainLoop()); },
         {"7@1/Dispatch", "C@1/Dispatch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row restarts the frame count at 0 and keeps rows from affecting
        // one another.
        Engine engine;
        engine.SetTimeScale(c.timeScale);
        Lines log;
        Record(engine, log, c.make());
        engine.StepFrames(c.frames, c.dt);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(RxTime, WaitUntilChecksAtOnceThenEveryFrame) {
    Engine engine;
    Lines log;
    Record(engine, log, Rx::WaitUntil([] { return true; }));
    // The predicate already holds, so delivery happens inside the subscription, before any frame.
    EXPECT_EQ(log, (Lines{"U@0/-", "C@0/-"}));
    log.clear();
    Record(engine, log, Rx::WaitUntil([&] { return engine.FrameCount() >= 3; }));
    engine.StepFrames(5);
    EXPECT_EQ(log, (Lines{"U@3/Frame", "C@3/Frame"}));
    log.clear();
    Record(engine, log, Rx::WaitUntil([&]() -> bool {
               // Five frames have passed already, so the predicate is false on frame 6 and throws
               // on frame 7. The throw ends the stream, and the third step adds nothing.
               if (engine.FrameCount() == 7) throw std::runtime_error("cannot tell");
               return false;
           }));
    engine.StepFrames(3);
    EXPECT_EQ(log, (Lines{"E:cannot tell"}));
}

TEST(RxTime, FrameSourcesSubscribedDuringAFrameStartWithTheNextFrame) {
    Engine engine;
    Lines log;
    rxtest::Probe* probe = rxtest::MakeProbe();
    auto named = [](const char* name, const Observable<Unit>& s) {
        return s.Select([name](Unit) { return std::string(name); });
    };
    probe->onUpdate = [&] {
        // The hook runs on each update, so the frame test limits it to one subscription; made in
        // frame 2, it is due in frame 3.
        if (engine.FrameCount() == 2) Record(engine, log, named("next", Rx::NextFrame()));  // in Update
    };
    // Subscribed in the Frame phase of frame 1, from a frame callback.
    Rx::EveryUpdate().Take(1).Subscribe([&](std::int64_t) {
        // Subscribed first but due in frame 1 + 2 = 3, so it arrives after the two one-frame waits
        // below, which are due in frame 2.
        Record(engine, log, named("two", Rx::TimerFrame(2)));
        Record(engine, log, named("one", Rx::NextFrame()));
        Record(engine, log, Observable<int>::Return(5).DelayFrame(1));
    });
    engine.StepFrames(4);
    EXPECT_EQ(log, (Lines{"one@2/Frame", "C@2/Frame", "5@2/Frame", "C@2/Frame",  // frame 1 + 1
                          "two@3/Frame", "C@3/Frame", "next@3/Frame", "C@3/Frame"}));
}

TEST(RxTime, DelayKeepsTheSpacingOfValues) {
    Engine engine;
    Subject<int> source;
    Lines log;
    Record(engine, log, source.Delay(0.5));
    source.OnNext(1);  // at time 0
    engine.StepFrames(2, 0.25);
    source.OnNext(2);  // at time 0.5: the first value arrives in this frame's Timers phase
    source.OnCompleted();
    engine.StepFrames(3, 0.25);
    // Value 1 is sent at time 0 and due at 0.5, frame 2; value 2 is sent at 0.5 and due at 1.0,
    // frame 4. Completion is delayed as well, otherwise it would overtake value 2.
    EXPECT_EQ(log, (Lines{"1@2/Timers", "2@4/Timers", "C@4/Timers"}));
}

TEST(RxTime, DelayPassesAnErrorAtOnceAndDropsWhatWaits) {
    Engine engine;
    Subject<int> source;
    Lines log;
    Record(engine, log, source.Delay(0.5));
    source.OnNext(1);
    source.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    // Runs 2.5 s, well past the 0.5 s delay, to show that the waiting value does not turn up after
    // the error.
    engine.StepFrames(10, 0.25);
    EXPECT_EQ(log, (Lines{"E:lost"}));
}

TEST(RxTime, DisposingCancelsPendingDeliveries) {
    Engine engine;
    Lines log;
    Record(engine, log, Rx::Timer(0.25)).Dispose();
    Record(engine, log, Observable<int>::Return(1).Delay(0.25)).Dispose();
    Record(engine, log, Rx::EveryUpdate()).Dispose();
    Record(engine, log, Observable<int>::Return(1).DelayFrame(1)).Dispose();
    // This one is kept as a control: it proves that the engine does deliver, so the silence of the
    // others comes from their disposal.
    Record(engine, log, Rx::Timer(0.5));
    engine.StepFrames(4, 0.25);
    EXPECT_EQ(log, (Lines{"U@2/Timers", "C@2/Timers"}));
}

TEST(RxTime, HandleFromAnEngineThatIsGoneCancelsNothingOnTheNextOne) {
    // Declared outside the scope so that the handle outlives the engine it was issued under.
    Disposable stale;
    {
        Engine first;
        stale = Rx::Timer(1).Subscribe([](Unit) {});
    }
    Engine second;
    Lines log;
    Record(second, log, Rx::Timer(0.5));  // likely the same callback number as the stale one
    // Disposed after the new timer is registered; if callbacks were matched by number alone, this
    // could cancel the wrong one.
    stale.Dispose();
    second.StepFrames(3, 0.25);
    EXPECT_EQ(log, (Lines{"U@2/Timers", "C@2/Timers"}));
}

TEST(RxTime, WorkerThreadResultReachesTheSubscriberOnTheMainLoop) {
    Engine engine;
    // Kept outside the lambda so that the test can join it.
    std::thread worker;
    auto download = Observable<int>::Create([&](const Observer<int>& o) {
        // The observer is copied into the thread, because the reference parameter may be gone
        // before the thread runs.
        worker = std::thread([o] {
            const int bytes = 42;  // the work done off the main thread
            // The observer is called only from the posted task, so the subscriber runs on the main
            // loop and never on the worker.
            MainLoopDispatcher::PostTask([o, bytes] {
                o.OnNext(bytes);
                o.OnCompleted();
            });
        });
    });
    Lines log;
    Record(engine, log, download);
    // Joining first guarantees that the task has been posted; the empty log then shows that
    // posting alone delivers nothing until a frame is stepped.
    worker.join();
    EXPECT_EQ(log, Lines{});
    engine.Step(0.1);
    EXPECT_EQ(log, (Lines{"42@1/Dispatch", "C@1/Dispatch"}));
}

TEST(RxTime, TimingWithoutAnEngineFailsTheStream) {
    Lines log;
    Rx::Timer(1).Subscribe([](Unit) {}, [&](std::exception_ptr e) { log.push_back(rxtest::ErrorText(e)); });
    // Nothing is ever stepped here, so the error has to arrive during Subscribe. The assertion
    // also protects the access to log[0] below.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("engine"), std::string::npos);
}

}  // namespace
}  // namespace tx
