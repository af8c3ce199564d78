/*
 * Runs coroutine tasks on a short-lived Engine and compares the text lines they leave behind. A
 * task is started either with Tasks::Start, which gives a TaskHandle, or through ToObservable,
 * whose values, completion and errors an Events recorder writes down. Coroutines append to a Lines
 * log, usually held by shared_ptr so that frame and test can each keep it alive. Timed waits move
 * on only when the test calls Step or StepFrames, so arrival frames can be worked out exactly.
 * Tests that expect a task to run create the Engine before starting it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Probe.h"
#include "platform/rx/RxTestSupport.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Tasks.h"

namespace tx {
namespace {

using rxtest::Events;
using rxtest::Lines;
using rxtest::LogCapture;
using rxtest::MakeProbe;
using rxtest::Probe;

// Writes a line when the frame that holds it is destroyed.
struct Guard {
    explicit Guard(std::shared_ptr<Lines> log) : log(std::move(log)) {}
    // Runs both when the body finishes and when a suspended frame is destroyed, so "guard" without
    // the coroutine's last line means it was cut short.
    ~Guard() { log->push_back("guard"); }
    std::shared_ptr<Lines> log;
};

// The parameters are taken by value because they must live in the coroutine frame across the
// await; a reference could outlive what it refers to. The guard comes first, so a missing "guard"
// and "started" together show that the body was never entered.
Task<void> WaitThenMark(std::shared_ptr<Lines> log, double seconds) {
    Guard guard(log);
    log->push_back("started");
    co_await Tasks::Delay(seconds);
    log->push_back("after delay");
}

TEST(Task, OwnerDestroyedWhileWaitingDestroysTheFrameAndNeverResumes) {
    Engine engine;
    auto log = std::make_shared<Lines>();
    Probe* owner = MakeProbe();
    TaskHandle handle = Tasks::Start(owner, WaitThenMark(log, 1.0));
    // Three frames of 0.1 s reach about 0.3 s of the 1.0 s delay, so the task is still suspended.
    engine.StepFrames(3, 0.1);
    EXPECT_TRUE(handle.IsRunning());
    Object::Destroy(owner);
    // Destruction of the owner is deferred, so a frame has to pass before the task's frame is
    // destroyed with it.
    engine.Step(0.1);
    EXPECT_EQ(*log, (Lines{"started", "guard"}));
    EXPECT_FALSE(handle.IsRunning());
    engine.StepFrames(20, 0.1);  // well past the delay
    EXPECT_EQ(*log, (Lines{"started", "guard"}));
}

TEST(Task, RunsToTheEndAndResumesInThePhaseOfWhatItAwaited) {
    Engine engine;
    Lines log;
    auto phase = [&] {
        return engine.CurrentPhase() == FramePhase::Timers  ? "Timers"
               : engine.CurrentPhase() == FramePhase::Frame ? "Frame"
                                                            : "?";
    };
    // The lambda captures nothing and receives its state as parameters. Captures would live in the
    // closure object rather than in the coroutine frame, whereas parameters are copied into the
    // frame and survive suspension.
    auto flow = [](Engine* e, Lines* out, std::function<const char*()> where) -> Task<void> {
        out->push_back("start@" + std::to_string(e->FrameCount()));
        co_await Tasks::NextFrame();
        out->push_back(std::string("next frame@") + std::to_string(e->FrameCount()) + "/" + where());
        co_await Tasks::Delay(0.5);
        out->push_back(std::string("delay@") + std::to_string(e->FrameCount()) + "/" + where());
        co_await Tasks::WaitUntil([e] { return e->FrameCount() >= 9; });
        out->push_back(std::string("until@") + std::to_string(e->FrameCount()) + "/" + where());
    };
    TaskHandle handle = Tasks::Start(flow(&engine, &log, phase));
    engine.StepFrames(12, 0.125);
    // With 0.125 s frames, the first await ends on frame 1. The 0.5 s delay then takes 0.5 / 0.125
    // = 4 more frames, giving frame 5, and the predicate first holds on frame 9. The phase changes
    // with the awaited source: frame waits resume in Frame, time waits in Timers.
    EXPECT_EQ(log, (Lines{"start@0", "next frame@1/Frame", "delay@5/Timers", "until@9/Frame"}));
    EXPECT_FALSE(handle.IsRunning());
}

// Awaiting a stream yields its last value once the stream completes, so an endless source has to
// be bounded by the caller, as Sum does with Take(1).
Task<int> Double(Observable<int> source) {
    int v = co_await source;
    co_return v * 2;
}

// The awaits run one after the other: the task for b is not even created until a has delivered.
// With a = 1 and b = 10 this gives 2 + 20 = 22.
Task<int> Sum(Subject<int> a, Subject<int> b) {
    int x = co_await Double(a.Take(1));
    int y = co_await Double(b.Take(1));
    co_return x + y;
}

TEST(Task, AwaitsAnotherTask) {
    Engine engine;
    Subject<int> a, b;
    Events events;
    events.Watch(Sum(a, b).ToObservable());
    a.OnNext(1);
    EXPECT_EQ(events.list, Lines{});
    b.OnNext(10);
    EXPECT_EQ(events.list, (Lines{"22", "C"}));
}

// Waiting a frame before throwing makes the exception leave a resumed coroutine, not the call that
// started it.
Task<int> Fails() {
    co_await Tasks::NextFrame();
    throw std::runtime_error("child failed");
}

// The child's exception crosses the await and is caught here like one from an ordinary call, so
// the stream built from this task completes with a value instead of failing.
Task<std::string> Catches() {
    try {
        co_await Fails();
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "not reached";
}

TEST(Task, ErrorOfAnAwaitedTaskIsRethrownAtTheAwait) {
    Engine engine;
    Events events;
    events.Watch(Catches().ToObservable());
    engine.Step(0.1);
    EXPECT_EQ(events.list, (Lines{"caught child failed", "C"}));
}

TEST(Task, ErrorEscapingAStartedTaskIsLoggedWithItsStartingPlace) {
    Engine engine;
    LogCapture errors;
    // The returned handle is dropped, which does not cancel the task: it still runs on the next
    // frame and its error is logged.
    Tasks::Start(Fails());
    engine.Step(0.1);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.Contains("child failed"));
    // Only the file name and the colon are matched, so moving the Start call within the file does
    // not break the test, but renaming the file does.
    EXPECT_TRUE(errors.Contains("TaskTest.cpp:"));
}

// Turns success and failure alike into text, so that one table column can hold either outcome.
Task<std::string> AwaitOutcome(Observable<int> source) {
    try {
        int v = co_await source;
        co_return std::to_string(v);
    } catch (const std::exception& e) {
        co_return std::string("threw: ") + e.what();
    }
}

TEST(Task, AwaitingAStreamGivesItsLastValueOrThrows) {
    struct Case {
        const char* name;
        Observable<int> source;
        std::string expected;
    };
    Engine engine;
    for (const Case& c : {
             Case{"last value", rxtest::Ints({1, 2, 3}), "3"},
             Case{"error", Observable<int>::Throw(std::runtime_error("no data")), "threw: no data"},
             Case{"no value", rxtest::Ints({}), "threw: the awaited stream completed without a value"},
             Case{"later", Rx::Timer(0.25).Select([](Unit) { return 4; }), "4"},
         }) {
        SCOPED_TRACE(c.name);
        std::string got;
        AwaitOutcome(c.source).ToObservable().Subscribe([&](const std::string& s) { got = s; });
        // Three frames of 0.125 s cover 0.375 s, enough for the 0.25 s timer of the "later" case.
        engine.StepFrames(3, 0.125);
        EXPECT_EQ(got, c.expected);
    }
}

// The flag is written through a raw pointer, so it must outlive the task.
Task<void> AwaitEmptyUnit(bool* done) {
    co_await Observable<Unit>::Empty();  // "done" without a value is fine for Unit
    *done = true;
}

TEST(Task, SynchronousStreamsDoNotSuspend) {
    Engine engine;
    bool done = false;
    TaskHandle handle = Tasks::Start(AwaitEmptyUnit(&done));
    EXPECT_TRUE(done);  // within Start
    EXPECT_FALSE(handle.IsRunning());
}

// The Subject is passed by value, yet the copy refers to the same stream: the caller sees this
// coroutine's subscription through its own object.
Task<void> AwaitSubject(Subject<int> s, std::shared_ptr<Lines> log) {
    Guard guard(log);
    co_await s;
    log->push_back("after");
}

TEST(Task, CancelByHandleDisposesWhatItAwaited) {
    Engine engine;
    Subject<int> subject;
    auto log = std::make_shared<Lines>();
    TaskHandle handle = Tasks::Start(AwaitSubject(subject, log));
    EXPECT_TRUE(subject.HasObservers());
    handle.Cancel();
    // Cancelling twice must have no further effect; the log below holds a single "guard".
    handle.Cancel();
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_FALSE(handle.IsRunning());
    // Completion would normally resume the awaiting task and log "after"; once cancelled, it must
    // not.
    subject.OnCompleted();
    EXPECT_EQ(*log, (Lines{"guard"}));
}

// The handle exists only after Start returns, so it is passed in a shared box that the test fills
// afterwards. The first await gives the test time to do so; without it, Cancel would act on an
// empty handle.
Task<void> CancelsItself(std::shared_ptr<TaskHandle> self, std::shared_ptr<Lines> log) {
    Guard guard(log);
    co_await Tasks::NextFrame();
    // A running coroutine cannot be destroyed under its own feet, so this takes effect at the next
    // await, where the frame is destroyed and "guard" is logged last.
    self->Cancel();
    log->push_back("still running until the next await");
    co_await Observable<Unit>::Return({});  // even a stream that is done at once does not resume it
    log->push_back("not reached");
}

TEST(Task, TaskCancelledWhileRunningStopsAtItsNextAwait) {
    Engine engine;
    auto log = std::make_shared<Lines>();
    auto self = std::make_shared<TaskHandle>();
    *self = Tasks::Start(CancelsItself(self, log));
    engine.StepFrames(3);
    EXPECT_EQ(*log, (Lines{"still running until the next await", "guard"}));
}

TEST(Task, OwnerThatIsGoneOrNullDoesNotStartTheTask) {
    Engine engine;
    LogCapture warnings(LogLevel::Warning);
    auto log = std::make_shared<Lines>();
    Probe* going = MakeProbe();
    // No frame is stepped afterwards, so the object still exists and the pointer can be passed on,
    // but a pending destroy already counts as gone.
    Object::Destroy(going);
    EXPECT_FALSE(Tasks::Start(going, WaitThenMark(log, 0.1)).IsRunning());
    EXPECT_FALSE(Tasks::Start(static_cast<GameObject*>(nullptr), WaitThenMark(log, 0.1)).IsRunning());
    EXPECT_EQ(*log, Lines{});  // the body never ran (its guard was never made)
    EXPECT_EQ(warnings.lines.size(), 2u);
}

// Each round awaits a stream built from temporaries, whose string result is discarded. For frames
// = 3 the loop resumes on frames 1, 2 and 3 and returns 3, even though the test steps five frames.
Task<int> CountFrames(Engine* engine, int frames) {
    for (int i = 0; i < frames; ++i) co_await Rx::NextFrame().Select([](Unit) { return std::string("temporary"); });
    co_return static_cast<int>(engine->FrameCount());
}

TEST(Task, AwaitsInALoop) {
    Engine engine;
    Events events;
    events.Watch(CountFrames(&engine, 3).ToObservable());
    engine.StepFrames(5);
    EXPECT_EQ(events.list, (Lines{"3", "C"}));
}

TEST(Task, OwnedByAGameObject) {
    Engine engine;
    auto log = std::make_shared<Lines>();
    GameObject* owner = GameObject::Create("owner");
    Tasks::Start(owner, WaitThenMark(log, 0.25));
    // The 0.25 s delay ends on the second 0.125 s frame; the third is spare.
    engine.StepFrames(3, 0.125);
    EXPECT_EQ(*log, (Lines{"started", "after delay", "guard"}));
}

TEST(Task, ToObservableSharesOneRunAndCancelsWhenEveryoneLeaves) {
    Engine engine;
    auto log = std::make_shared<Lines>();
    Subject<int> feed;
    auto stream = AwaitSubject(feed, log).ToObservable();
    Events first, second;
    Disposable a = first.Watch(stream);
    Disposable b = second.Watch(stream);
    EXPECT_EQ(feed.ObserverCount(), 1u);  // one run
    a.Dispose();
    // One subscriber is still left, so the shared run goes on and no guard has fired.
    EXPECT_EQ(*log, Lines{});
    b.Dispose();  // the last one leaves: the task is cancelled
    EXPECT_EQ(*log, (Lines{"guard"}));
    EXPECT_FALSE(feed.HasObservers());
    Events late;
    // A subscriber arriving after cancellation gets an error, not a fresh run of the coroutine.
    late.Watch(stream);
    EXPECT_EQ(late.list, (Lines{"E:the task behind this stream was cancelled"}));
}

TEST(Task, ToObservableReplaysTheResultToLateSubscribers) {
    Engine engine;
    auto stream = Double(rxtest::Ints({4})).ToObservable();
    Events first, late;
    first.Watch(stream);
    // The source completes synchronously, so the task has finished by now and this subscriber
    // receives the stored result.
    late.Watch(stream);
    EXPECT_EQ(first.list, (Lines{"8", "C"}));
    EXPECT_EQ(late.list, (Lines{"8", "C"}));
}

TEST(Task, FromObservableAndBack) {
    Engine engine;
    Subject<int> feed;
    Events events;
    // Take(2) completes on the second value, so the task ends with 2, the last value, and not with
    // 1.
    events.Watch(Task<int>::FromObservable(feed.Take(2)).ToObservable());
    feed.OnNext(1);
    feed.OnNext(2);
    EXPECT_EQ(events.list, (Lines{"2", "C"}));
    Events unit;
    unit.Watch(Task<void>::FromObservable(Rx::NextFrame()).ToObservable());
    engine.Step(0.1);
    EXPECT_EQ(unit.list, (Lines{"U", "C"}));
}

TEST(Task, SuspendedTasksAreDestroyedWhenTheEngineShutsDown) {
    auto log = std::make_shared<Lines>();
    // Log and subject are declared outside the engine's scope so that they can be inspected after
    // it is gone.
    Subject<int> never;
    {
        Engine engine;
        Tasks::Start(WaitThenMark(log, 100));
        Tasks::Start(MakeProbe(), WaitThenMark(log, 100));
        Tasks::Start(AwaitSubject(never, log));
        engine.StepFrames(2);
    }
    // The first two tasks log "started" when started, the third logs nothing, and destroying the
    // engine releases all three frames.
    EXPECT_EQ(*log, (Lines{"started", "started", "guard", "guard", "guard"}));
    EXPECT_FALSE(never.HasObservers());
}

TEST(Task, StartWithoutAnEngineIsLoggedAndDoesNotRun) {
    LogCapture errors;
    auto log = std::make_shared<Lines>();
    // No Engine exists in this test, so Start must hand back a handle that is not running, without
    // entering the body.
    EXPECT_FALSE(Tasks::Start(WaitThenMark(log, 1)).IsRunning());
    EXPECT_EQ(*log, Lines{});
    EXPECT_TRUE(errors.Contains("could not start"));
}

}  // namespace
}  // namespace tx
