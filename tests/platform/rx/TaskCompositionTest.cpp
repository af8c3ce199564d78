// Tasks::Done, WhenAll and WhenAny: side by side, the first to end, errors and cancellation.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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

using rxtest::Lines;
using rxtest::LogCapture;
using rxtest::MakeProbe;
using rxtest::Probe;

// What the children and the awaiting tasks write, with the frame (and phase) of each line.
struct Journal {
    // Keeps only a reference to the engine, so Add may not be called once the engine is gone.
    // Tasks share the Journal by shared_ptr because their frames may outlive the statement that
    // started them.
    explicit Journal(Engine& engine) : engine(engine) {}
    void Add(const std::string& line, const char* suffix = "") {
        lines.push_back(line + "@" + std::to_string(engine.FrameCount()) + suffix);
    }
    // The phase shows what resumed the awaiting task: "/Timers" after a delay, "/Frame" after
    // NextFrame, "/other" when it went on outside a step, as within Start.
    void AddWithPhase(const std::string& line) {
        const FramePhase phase = engine.CurrentPhase();
        Add(line, phase == FramePhase::Timers ? "/Timers" : phase == FramePhase::Frame ? "/Frame" : "/other");
    }
    Engine& engine;
    Lines lines;
};

// Writes "<name> gone" when the frame holding it is destroyed (finished or cancelled).
struct Guard {
    // The destructor writes the line, so its place in the journal shows exactly when a coroutine
    // frame was destroyed in relation to the other tasks.
    Guard(std::shared_ptr<Journal> journal, std::string name) : journal(std::move(journal)), name(std::move(name)) {}
    ~Guard() { journal->Add(name + " gone"); }
    std::shared_ptr<Journal> journal;
    std::string name;
};

// A child: starts, waits for `until`, then ends (or fails with `failure`, when given).
Task<void> Child(std::shared_ptr<Journal> journal, std::string name, Observable<Unit> until, std::string failure = "") {
    // Created first in the body, so "gone" follows a normal end, a failure and a cancellation
    // alike. "done" appears only on a normal end, and a child that never started writes neither.
    Guard guard(journal, name);
    journal->Add(name + " started");
    co_await until;
    if (!failure.empty()) throw std::runtime_error(failure);
    journal->Add(name + " done");
}

Task<void> Fails(std::string failure) {
    throw std::runtime_error(failure);
    // Never reached, but it makes this function a coroutine. Without it the throw would leave the
    // call itself while the test builds its list, instead of failing the task once it runs.
    co_return;
}

// Awaits `task` and writes how it ended: "all", "first N" or "caught <what>".
Task<void> AwaitAll(std::shared_ptr<Journal> journal, Task<void> task) {
    try {
        co_await task;
        journal->AddWithPhase("all");
    } catch (const std::exception& e) {
        journal->AddWithPhase(std::string("caught ") + e.what());
    }
}

Task<void> AwaitAny(std::shared_ptr<Journal> journal, Task<std::size_t> task) {
    try {
        // The index is the zero-based place in the list given to WhenAny, not the order of ending.
        const std::size_t index = co_await task;
        journal->AddWithPhase("first " + std::to_string(index));
    } catch (const std::exception& e) {
        journal->AddWithPhase(std::string("caught ") + e.what());
    }
}

// Awaiting a finished task must not cost a frame: both lines carry frame 0 although the engine is
// never stepped, and the handle has already stopped running when Start returns. As a stream, Done
// gives one Unit and then completes.
TEST(TaskComposition, DoneGoesOnWithoutWaiting) {
    Engine engine;
    auto journal = std::make_shared<Journal>(engine);
    // The journal is passed as a parameter, so the coroutine frame owns its copy. A captured one
    // would live in the lambda object, which a suspended coroutine does not keep alive.
    auto flow = [](std::shared_ptr<Journal> j) -> Task<void> {
        j->Add("before");
        co_await Tasks::Done();
        j->Add("after");
    };
    TaskHandle handle = Tasks::Start(flow(journal));
    EXPECT_EQ(journal->lines, (Lines{"before@0", "after@0"}));  // within Start
    EXPECT_FALSE(handle.IsRunning());
    rxtest::Events events;
    events.Watch(Tasks::Done().ToObservable());
    EXPECT_EQ(events.list, (Lines{"U", "C"}));
}

// With steps of 0.125 the delay of 0.25 ends in frame 2 and the one of 0.5 in frame 4. Run one
// after the other they would need six frames; here both start in frame 0 and the awaiting task
// goes on in frame 4, after the slower child is gone.
TEST(TaskComposition, WhenAllRunsTheTasksSideBySideAndResumesWithTheLastOne) {
    Engine engine;
    auto journal = std::make_shared<Journal>(engine);
    Tasks::Start(AwaitAll(
        journal, Tasks::WhenAll(Child(journal, "a", Tasks::Delay(0.5)), Child(journal, "b", Tasks::Delay(0.25)))));
    engine.StepFrames(8, 0.125);
    EXPECT_EQ(journal->lines,
              (Lines{"a started@0", "b started@0", "b done@2", "b gone@2", "a done@4", "a gone@4", "all@4/Timers"}));
}

// No step is taken, so whatever is expected must happen within the two Start calls. An empty list
// counts as finished, and so does one whose tasks end while they start.
TEST(TaskComposition, WhenAllOfNothingOrOfFinishedTasksGoesOnAtOnce) {
    Engine engine;
    auto journal = std::make_shared<Journal>(engine);
    Tasks::Start(AwaitAll(journal, Tasks::WhenAll({})));
    std::vector<Task<void>> finished;
    finished.push_back(Tasks::Done());
    finished.push_back(Child(journal, "quick", Observable<Unit>::Return(Unit{})));
    Tasks::Start(AwaitAll(journal, Tasks::WhenAll(std::move(finished))));
    EXPECT_EQ(journal->lines, (Lines{"all@0/other", "quick started@0", "quick done@0", "quick gone@0", "all@0/other"}));
}

// A failure does not cut WhenAll short: the other children run to their end, and only then does
// the await throw. One error can be rethrown, so a second one goes to the log.
TEST(TaskComposition, WhenAllLetsTheOthersEndThenRethrowsTheFirstError) {
    struct Case {
        const char* name;
        // A function instead of a ready list, because the children need the journal of their own
        // case, which exists only once that case's engine does.
        std::function<std::vector<Task<void>>(std::shared_ptr<Journal>)> children;
        Lines expected;
        std::size_t loggedErrors;
    };
    const std::vector<Case> cases = {
        {"one fails early",
         [](std::shared_ptr<Journal> j) {
             // "bad" fails in frame 1, yet the error is caught in frame 4, when "slow" has ended.
             std::vector<Task<void>> t;
             t.push_back(Child(j, "slow", Tasks::Delay(0.5)));
             t.push_back(Child(j, "bad", Tasks::Delay(0.125), "bad failed"));
             return t;
         },
         {"slow started@0", "bad started@0", "bad gone@1", "slow done@4", "slow gone@4", "caught bad failed@4/Timers"},
         0},
        {"two fail: the first in time is rethrown, the other logged",
         [](std::shared_ptr<Journal> j) {
             // The order in time decides, not the place in the list: "early" is second in the list
             // but fails in frame 1, so its error is rethrown and the one from "late" in frame 2
             // is logged.
             std::vector<Task<void>> t;
             t.push_back(Child(j, "late", Tasks::Delay(0.25), "late failed"));
             t.push_back(Child(j, "early", Tasks::Delay(0.125), "early failed"));
             return t;
         },
         {"late started@0", "early started@0", "early gone@1", "late gone@2", "caught early failed@2/Timers"},
         1},
        {"one fails while it starts",
         [](std::shared_ptr<Journal> j) {
             // The first task fails before the second has started. The second must still be
             // started and waited for, so the error arrives in frame 1.
             std::vector<Task<void>> t;
             t.push_back(Fails("failed at once"));
             t.push_back(Child(j, "next", Tasks::NextFrame()));
             return t;
         },
         {"next started@0", "next done@1", "next gone@1", "caught failed at once@1/Frame"},
         0},
        {"an empty task in the list",
         [](std::shared_ptr<Journal>) {
             // A default-constructed Task has nothing to run. The error comes out of the await,
             // where AwaitAll catches it, and not out of the WhenAll call in the test body.
             std::vector<Task<void>> t;
             t.push_back(Task<void>());
             return t;
         },
         {"caught ToObservable of an empty Task@0/other"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LogCapture errors;
        auto journal = std::make_shared<Journal>(engine);
        Tasks::Start(AwaitAll(journal, Tasks::WhenAll(c.children(journal))));
        engine.StepFrames(8, 0.125);
        EXPECT_EQ(journal->lines, c.expected);
        EXPECT_EQ(errors.lines.size(), c.loggedErrors);
        // Only the case with two failures logs anything, and the logged error has to be the one
        // that was not rethrown.
        if (c.loggedErrors) {
            EXPECT_TRUE(errors.Contains("late failed"));
        }
    }
}

// "next frame" ends first, in frame 1, and has index 1. The other two must be destroyed, in list
// order, before the awaiting task writes its line, so code after the await can rely on the losers
// being gone. The subject losing its observer shows that the wait itself was cancelled too.
TEST(TaskComposition, WhenAnyGivesTheFirstAndCancelsTheOthersBeforeItGoesOn) {
    Engine engine;
    auto journal = std::make_shared<Journal>(engine);
    Subject<Unit> never;
    Tasks::Start(AwaitAny(journal, Tasks::WhenAny(Child(journal, "slow", Tasks::Delay(0.5)),
                                                  Child(journal, "next frame", Tasks::NextFrame()),
                                                  Child(journal, "never", never))));
    EXPECT_TRUE(never.HasObservers());
    engine.StepFrames(8, 0.125);
    EXPECT_EQ(journal->lines, (Lines{"slow started@0", "next frame started@0", "never started@0", "next frame done@1",
                                     "next frame gone@1", "slow gone@1", "never gone@1", "first 1@1/Frame"}));
    EXPECT_FALSE(never.HasObservers());
}

// Unlike WhenAll, the first end decides whatever its kind: a failure is rethrown at once and a
// success gives the index. A losing child is destroyed while suspended, so its own failure never
// happens and nothing is logged.
TEST(TaskComposition, WhenAnyEndsWithTheFirstToEndEvenWhenItFails) {
    struct Case {
        const char* name;
        std::function<std::vector<Task<void>>(std::shared_ptr<Journal>)> children;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"the first to end fails",
         [](std::shared_ptr<Journal> j) {
             std::vector<Task<void>> t;
             t.push_back(Child(j, "slow", Tasks::Delay(0.5)));
             t.push_back(Child(j, "bad", Tasks::Delay(0.125), "bad failed"));
             return t;
         },
         {"slow started@0", "bad started@0", "bad gone@1", "slow gone@1", "caught bad failed@1/Timers"}},
        {"one that would fail later is cancelled first",
         [](std::shared_ptr<Journal> j) {
             // "bad" would fail in frame 4, but "good" wins in frame 1 with index 1 and "bad" is
             // destroyed before it gets to throw.
             std::vector<Task<void>> t;
             t.push_back(Child(j, "bad", Tasks::Delay(0.5), "bad failed"));
             t.push_back(Child(j, "good", Tasks::Delay(0.125)));
             return t;
         },
         {"bad started@0", "good started@0", "good done@1", "good gone@1", "bad gone@1", "first 1@1/Timers"}},
        {"one ends while it starts: the later ones never start",
         [](std::shared_ptr<Journal> j) {
             // Children are started in list order. Done ends during its start, so "waiting" is
             // cancelled still in frame 0 and "unstarted" never runs its body; with no Guard
             // created, it does not even write "gone".
             std::vector<Task<void>> t;
             t.push_back(Child(j, "waiting", Tasks::NextFrame()));
             t.push_back(Tasks::Done());
             t.push_back(Child(j, "unstarted", Tasks::NextFrame()));
             return t;
         },
         {"waiting started@0", "waiting gone@0", "first 1@0/other"}},
        {"no tasks",
         [](std::shared_ptr<Journal>) { return std::vector<Task<void>>(); },
         {"caught Tasks::WhenAny needs at least one task@0/other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LogCapture errors;
        auto journal = std::make_shared<Journal>(engine);
        Tasks::Start(AwaitAny(journal, Tasks::WhenAny(c.children(journal))));
        engine.StepFrames(8, 0.125);
        EXPECT_EQ(journal->lines, c.expected);
        EXPECT_TRUE(errors.lines.empty());
    }
}

// With no tasks nothing could ever end first, so waiting would last forever. The error arrives
// both ways a task can be used: as the error of its stream and as an exception from co_await that
// can be caught as std::logic_error.
TEST(TaskComposition, WhenAnyOfNothingIsALogicError) {
    Engine engine;
    rxtest::Events events;
    // Events turns values into texts with Text, which has no overload for std::size_t; the call
    // would be ambiguous between the int, std::int64_t and bool ones, hence the cast to int.
    events.Watch(Tasks::WhenAny({}).ToObservable().Select([](std::size_t i) { return static_cast<int>(i); }));
    EXPECT_EQ(events.list, (Lines{"E:Tasks::WhenAny needs at least one task"}));
    bool isLogicError = false;
    auto flow = [](bool* out) -> Task<void> {
        try {
            (void)co_await Tasks::WhenAny({});
        } catch (const std::logic_error&) {
            *out = true;
        }
    };
    Tasks::Start(flow(&isLogicError));
    EXPECT_TRUE(isLogicError);
}

// Cancelling the task that awaits the composition cancels the children that still run; one that
// finished before is not touched again.
TEST(TaskComposition, CancellingTheAwaitingTaskCancelsTheRunningChildren) {
    enum class Way { OwnerDestroyed, HandleCancelled, EngineShutDown };
    enum class Kind { All, Any };
    struct Case {
        const char* name;
        Way way;
        Kind kind;
    };
    for (const Case& c : {Case{"all: owner destroyed", Way::OwnerDestroyed, Kind::All},
                          Case{"all: handle cancelled", Way::HandleCancelled, Kind::All},
                          Case{"all: engine shut down", Way::EngineShutDown, Kind::All},
                          Case{"any: owner destroyed", Way::OwnerDestroyed, Kind::Any},
                          Case{"any: engine shut down", Way::EngineShutDown, Kind::Any}}) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_unique<Engine>();
        auto journal = std::make_shared<Journal>(*engine);
        Subject<Unit> never;
        Probe* owner = MakeProbe();
        TaskHandle handle;
        // "quick" ends in the first of the three steps, so in the All cases a finished child sits
        // beside the two running ones when the cancellation comes.
        if (c.kind == Kind::All) {
            handle = Tasks::Start(owner, AwaitAll(journal, Tasks::WhenAll(Child(journal, "quick", Tasks::NextFrame()),
                                                                          Child(journal, "never", never),
                                                                          Child(journal, "slow", Tasks::Delay(10)))));
        } else {
            handle = Tasks::Start(owner, AwaitAny(journal, Tasks::WhenAny(Child(journal, "never", never),
                                                                          Child(journal, "slow", Tasks::Delay(10)))));
        }
        engine->StepFrames(3, 0.125);
        ASSERT_TRUE(handle.IsRunning());
        // Drops the lines about starting and about "quick", so that what follows was written by
        // the cancellation alone. A second "quick gone" would break the comparison below.
        journal->lines.clear();
        switch (c.way) {
            case Way::OwnerDestroyed:
                Object::Destroy(owner);
                engine->Step(0.125);
                break;
            case Way::HandleCancelled: handle.Cancel(); break;
            // The children end inside the engine's destructor, where their Guards still read the
            // frame count through the Journal. Nothing may write to the journal after this line.
            case Way::EngineShutDown: engine.reset(); break;
        }
        EXPECT_EQ(journal->lines.size(), 2u);
        // The frame depends on the way of cancelling, since destroying the owner takes one more
        // step. The suffix is therefore taken from the first line, and both lines must share it.
        // The empty check is needed because the EXPECT above does not stop the test.
        const std::string at = journal->lines.empty() ? "" : journal->lines[0].substr(journal->lines[0].find('@'));
        EXPECT_EQ(journal->lines, (Lines{"never gone" + at, "slow gone" + at}));
        EXPECT_FALSE(never.HasObservers());
        EXPECT_FALSE(handle.IsRunning());
        if (engine) {
            // 100 steps of 0.125 make 12.5 seconds, more than the delay of 10, so a timer left
            // behind by "slow" would fire and add a line.
            engine->StepFrames(100, 0.125);  // past the slow child's end
            EXPECT_EQ(journal->lines.size(), 2u);
        }
    }
}

// A composition awaited by a child task, itself awaited: the whole tree ends with its root.
TEST(TaskComposition, NestedCompositionsAreCancelledWithTheirRoot) {
    // Nothing is stepped, so all lines carry frame 0 and the cancellation must reach the innermost
    // children within Cancel itself. The outer task writes neither "first" nor "caught":
    // cancelling destroys its frame and does not throw into it.
    Engine engine;
    auto journal = std::make_shared<Journal>(engine);
    Subject<Unit> never;
    // The subject is passed by value, yet the count of 2 is read from never: copies of a Subject
    // share their observers.
    auto inner = [](std::shared_ptr<Journal> j, Subject<Unit> s) -> Task<void> {
        Task<void> both = Tasks::WhenAll(Child(j, "inner a", s), Child(j, "inner b", s));
        co_await both;
    };
    TaskHandle handle = Tasks::Start(
        AwaitAny(journal, Tasks::WhenAny(inner(journal, never), Child(journal, "outer", Tasks::Delay(10)))));
    EXPECT_EQ(never.ObserverCount(), 2u);
    handle.Cancel();
    EXPECT_FALSE(never.HasObservers());
    EXPECT_EQ(journal->lines, (Lines{"inner a started@0", "inner b started@0", "outer started@0", "inner a gone@0",
                                     "inner b gone@0", "outer gone@0"}));
}

}  // namespace
}  // namespace tx
