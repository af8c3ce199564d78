// Command queues: order of start, the four ways in, replacements, suspension.
#include "nodes/CommandHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Subject.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using Type = CommandHandler::ExecuteType;

// A command that records its starts and ends in a shared journal and ends when told.
struct Journal {
    std::vector<std::string> lines;
};

// The stream's callbacks hold a plain pointer to the command, so it must neither move nor be
// copied once Stream() has been called.
struct Command {
    std::string name;
    std::shared_ptr<Journal> journal;
    // All runs of a command listen to this one subject, so a value or an end sent here reaches
    // each run that is active at that time.
    Subject<Unit> end;
    int starts = 0;
    // Counts runs that are over for whatever reason, completed or cancelled. A stop without an
    // "end" line in the journal therefore means that the run was cancelled.
    int stops = 0;

    Observable<Unit> Stream() {
        // Defer puts the counting off until somebody subscribes. Merely building the stream and
        // queueing it leaves starts at 0, and the tests rely on this to tell waiting commands from
        // running ones.
        return Observable<Unit>::Defer([this] {
                   ++starts;
                   journal->lines.push_back(name + " start");
                   return end.AsObservable();
               })
            .DoOnCompleted([this] { journal->lines.push_back(name + " end"); })
            .Finally([this] { ++stops; });
    }
    // The value goes out before the completion because some receivers act on the value, such as
    // two replacements that are joined. A completed subject sends nothing more, so a command can
    // be finished only once.
    void Finish() {
        end.OnNext(Unit{});
        end.OnCompleted();
    }
};

class CommandHandlerTest : public ::testing::Test {
protected:
    // The command is held through a pointer so that the returned reference stays valid when later
    // calls make the vector grow.
    Command& Make(const std::string& name) {
        commands.push_back(std::make_unique<Command>(Command{name, journal, {}, 0, 0}));
        return *commands.back();
    }
    // Takes the lines and leaves the journal empty, so each expectation covers only what happened
    // since the previous call.
    std::vector<std::string> Lines() { return std::exchange(journal->lines, {}); }

    Engine engine;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::vector<std::unique_ptr<Command>> commands;
};

TEST_F(CommandHandlerTest, QueuedCommandsRunOneAfterAnotherAndTheNextStartsInsideThePredecessorsEnd) {
    Command& a = Make("A");
    Command& b = Make("B");
    CommandHandler::ExecuteCommand(a.Stream(), Type::AddToQueue, "a", 0);
    CommandHandler::ExecuteCommand(b.Stream(), Type::AddToQueue, "b", 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A start"}));
    // A running command stays in its queue as the head until it ends, so the length counts A,
    // which runs, and B, which waits.
    EXPECT_EQ(CommandHandler::QueueLength(0), 2u);

    a.Finish();  // no frame passes: B starts within A's completion
    // The order matters: A's end is recorded before B starts, so the two never overlap.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A end", "B start"}));
    EXPECT_EQ(CommandHandler::QueueTitles(0), (std::vector<std::string>{"b"}));
    b.Finish();
    EXPECT_EQ(CommandHandler::QueueLength(0), 0u);
}

TEST_F(CommandHandlerTest, QueuesAreIndependent) {
    Command& a = Make("A");
    Command& b = Make("B");
    CommandHandler::ExecuteCommand(a.Stream(), Type::AddToQueue, "a", 0);
    CommandHandler::ExecuteCommand(b.Stream(), Type::AddToQueue, "b", 7);
    // Both run at the same time, as a command waits only for those ahead of it in its own queue.
    // Queue 7 comes into being by being used.
    EXPECT_EQ(a.starts, 1);
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(CommandHandler::QueueNumbers(), (std::vector<std::int32_t>{0, 7}));
}

TEST_F(CommandHandlerTest, CutInsGoDirectlyBehindTheHeadLatestFirst) {
    Command& head = Make("H");
    Command& w1 = Make("W1");
    Command& w2 = Make("W2");
    Command& c1 = Make("C1");
    Command& c2 = Make("C2");
    CommandHandler::ExecuteCommand(head.Stream(), Type::AddToQueue, "H", 0);
    CommandHandler::ExecuteCommand(w1.Stream(), Type::AddToQueue, "W1", 0);
    CommandHandler::ExecuteCommand(w2.Stream(), Type::AddToQueue, "W2", 0);
    CommandHandler::ExecuteCommand(c1.Stream(), Type::CutInQueue, "C1", 0);
    CommandHandler::ExecuteCommand(c2.Stream(), Type::CutInQueue, "C2", 0);
    // Each cut-in goes to position 1. From H, W1, W2 the first gives H, C1, W1, W2, and the second
    // then gives H, C2, C1, W1, W2, so later cut-ins overtake earlier ones.
    EXPECT_EQ(CommandHandler::QueueTitles(0), (std::vector<std::string>{"H", "C2", "C1", "W1", "W2"}));
    EXPECT_EQ(c1.starts + c2.starts, 0) << "a cut-in never displaces the running head";

    // The commands are finished in queue order, so each one is the running head when its turn
    // comes. W2 is left running, which is why the journal stops at "W2 start".
    for (Command* c : {&head, &c2, &c1, &w1}) c->Finish();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H start", "H end", "C2 start", "C2 end", "C1 start", "C1 end",
                                                 "W1 start", "W1 end", "W2 start"}));
}

TEST_F(CommandHandlerTest, CutInOnAnIdleQueueStartsAtOnce) {
    Command& c = Make("C");
    // With no head to go behind, the cut-in becomes the head itself and starts within the call.
    CommandHandler::ExecuteCommand(c.Stream(), Type::CutInQueue, "C", 3);
    EXPECT_EQ(c.starts, 1);
}

TEST_F(CommandHandlerTest, NotExecuteWhenActionExistIsLostWhileTheQueueHoldsAnything) {
    Command& busy = Make("Busy");
    Command& lost = Make("Lost");
    Command& kept = Make("Kept");
    EXPECT_TRUE(CommandHandler::CheckExecutable(Type::NotExecuteWhenActionExist, 42))
        << "a queue never used counts as empty";
    // The check and the execution follow the same rule: queue 0 is empty, so the command is
    // accepted, and from here on it keeps others of this type out.
    EXPECT_TRUE(CommandHandler::ExecuteCommand(busy.Stream(), Type::NotExecuteWhenActionExist, "busy", 0));
    EXPECT_FALSE(CommandHandler::CheckExecutable(Type::NotExecuteWhenActionExist, 0));
    for (Type other : {Type::AddToQueue, Type::CutInQueue, Type::FreeAction})
        EXPECT_TRUE(CommandHandler::CheckExecutable(other, 0)) << static_cast<int>(other);

    int ended = 0;
    EXPECT_FALSE(
        CommandHandler::ExecuteCommand(lost.Stream(), Type::NotExecuteWhenActionExist, "lost", 0, [&] { ++ended; }));
    // The callback for the end runs although the command never started. A caller that locks
    // something before the call and unlocks it in the callback is therefore not left locked.
    EXPECT_EQ(ended, 1) << "what was taken for a discarded command is given back at once";
    busy.Finish();
    // One frame passes after the queue has become empty, so a start that was merely put off would
    // show up here.
    engine.Step(1.0 / 60);
    EXPECT_EQ(lost.starts, 0) << "nothing retries a discarded command";

    // Being turned away earlier leaves no trace: the queue is empty again and takes a command of
    // the same type.
    EXPECT_TRUE(CommandHandler::ExecuteCommand(kept.Stream(), Type::NotExecuteWhenActionExist, "kept", 0));
    EXPECT_EQ(kept.starts, 1);
}

TEST_F(CommandHandlerTest, NotExecuteWhenActionExistIsLostBehindAWaitingCommandOfASuspendedQueue) {
    Command& waiting = Make("Waiting");
    Command& lost = Make("Lost");
    // The queue is suspended before it has any command, so the next one enters it but does not
    // start.
    CommandHandler::Suspend(0);
    CommandHandler::ExecuteCommand(waiting.Stream(), Type::AddToQueue, "waiting", 0);
    EXPECT_EQ(waiting.starts, 0);
    // What counts is whether the queue holds a command, not whether one is running. The waiting
    // command alone is enough to have this one discarded.
    EXPECT_FALSE(CommandHandler::ExecuteCommand(lost.Stream(), Type::NotExecuteWhenActionExist, "lost", 0));
    CommandHandler::Resume(0);
    EXPECT_EQ(waiting.starts, 1);
    waiting.Finish();
    EXPECT_EQ(lost.starts, 0);
}

TEST_F(CommandHandlerTest, FreeActionRunsBesideTheQueueEvenWhenItIsSuspended) {
    Command& head = Make("Head");
    Command& free = Make("Free");
    CommandHandler::ExecuteCommand(head.Stream(), Type::AddToQueue, "head", 0);
    CommandHandler::Suspend(0);
    // A free action starts although the queue named in the call is suspended, because it never
    // waits for that queue's head.
    CommandHandler::ExecuteCommand(free.Stream(), Type::FreeAction, "free", 0);
    EXPECT_EQ(free.starts, 1);
    EXPECT_EQ(CommandHandler::QueueLength(0), 0u)
        << "the suspension cancelled the head; the free command is never queued";
    // The first run has not ended, so this is a second run of the same command beside it. Queue 5
    // is listed afterwards, though nothing was put in it.
    CommandHandler::ExecuteCommand(free.Stream(), Type::FreeAction, "free", 5);
    EXPECT_EQ(CommandHandler::QueueNumbers(), (std::vector<std::int32_t>{0, 5}))
        << "its queue number is created all the same";
}

TEST_F(CommandHandlerTest, ACommandThatEndsAsItStartsLeavesTheQueueIdleBeforeTheCallReturns) {
    int runs = 0;
    // The value and the completion both arrive during the subscription, so the command ends while
    // ExecuteCommand is still busy starting it.
    auto quick = Observable<Unit>::Defer([&] {
        ++runs;
        return Observable<Unit>::Return(Unit{});
    });
    CommandHandler::ExecuteCommand(quick, Type::AddToQueue, "quick", 0);
    EXPECT_EQ(runs, 1);
    // The entry has to be gone by now. If the early end were missed, the finished command would
    // remain the head and block everything behind it.
    EXPECT_EQ(CommandHandler::QueueLength(0), 0u);
    EXPECT_TRUE(CommandHandler::CheckExecutable(Type::NotExecuteWhenActionExist, 0));
    Command& next = Make("Next");
    CommandHandler::ExecuteCommand(next.Stream(), Type::AddToQueue, "next", 0);
    EXPECT_EQ(next.starts, 1);
}

TEST_F(CommandHandlerTest, AFailingCommandIsRemovedAndTheQueueGoesOn) {
    test::LogCapture log({LogLevel::Error});
    Subject<Unit> failing;
    Command& next = Make("Next");
    CommandHandler::ExecuteCommand(failing.AsObservable(), Type::AddToQueue, "failing", 0);
    CommandHandler::ExecuteCommand(next.Stream(), Type::AddToQueue, "next", 0);
    // The error ends the head as a completion would: without a frame in between, the next command
    // starts and becomes the only entry of the queue.
    failing.OnError(std::make_exception_ptr(std::runtime_error("broken command")));
    EXPECT_EQ(next.starts, 1);
    EXPECT_EQ(CommandHandler::QueueTitles(0), (std::vector<std::string>{"next"}));
    EXPECT_TRUE(log.Contains("broken command")) << "the failure surfaces as an unhandled stream error";
}

TEST_F(CommandHandlerTest, SuspendCancelsTheHeadAndHoldsTheRestUntilResume) {
    Command& head = Make("Head");
    Command& next = Make("Next");
    CommandHandler::ExecuteCommand(head.Stream(), Type::AddToQueue, "head", 0);
    CommandHandler::ExecuteCommand(next.Stream(), Type::AddToQueue, "next", 0);
    CommandHandler::Suspend(0);
    EXPECT_TRUE(CommandHandler::IsSuspended(0));
    // Finish was never called, so this stop comes from the cancellation. The head is dropped for
    // good and is not run again by Resume.
    EXPECT_EQ(head.stops, 1);
    EXPECT_EQ(next.starts, 0) << "a suspension does not let the next command start";
    EXPECT_EQ(CommandHandler::QueueTitles(0), (std::vector<std::string>{"next"}));

    CommandHandler::Suspend(0);  // again: nothing more to cancel
    CommandHandler::Resume(0);
    EXPECT_EQ(next.starts, 1);
    CommandHandler::Resume(0);  // not suspended: the head is not started again
    EXPECT_EQ(next.starts, 1);
    next.Finish();
    // The cancelled head left no entry behind, so the end of the remaining command empties the
    // queue.
    EXPECT_EQ(CommandHandler::QueueLength(0), 0u);
}

TEST_F(CommandHandlerTest, ResumeOfAnEmptyQueueStartsNothingAndLaterCommandsRunAtOnce) {
    CommandHandler::Suspend(2);
    // Resuming has to lift the suspension even when there is nothing to start; otherwise the
    // command below would wait in the queue.
    CommandHandler::Resume(2);
    Command& c = Make("C");
    CommandHandler::ExecuteCommand(c.Stream(), Type::AddToQueue, "c", 2);
    EXPECT_EQ(c.starts, 1);
}

TEST_F(CommandHandlerTest, AReplacementRunsInsteadOfEveryCommandWithItsTitleUntilDropped) {
    Command& original = Make("Original");
    Command& replacement = Make("Replacement");
    // The replacement is found by title alone, and it has to be registered before the command is
    // handed in, since a command in an idle queue starts within that call.
    CommandHandler::AddReplacementCommand("NA-Door", replacement.Stream());
    int ended = 0;
    // The original is only handed over and never subscribed to, so its starts stay at 0. Its
    // callback still fires, once the replacement has ended.
    CommandHandler::ExecuteCommand(original.Stream(), Type::AddToQueue, "NA-Door", 0, [&] { ++ended; });
    EXPECT_EQ(original.starts, 0);
    EXPECT_EQ(replacement.starts, 1);
    replacement.Finish();
    EXPECT_EQ(ended, 1) << "the end of the replacement counts as the command's end";
    EXPECT_EQ(CommandHandler::QueueLength(0), 0u);

    // The original has not been finished, so its subject is still open and it can start normally.
    // Run as a free action it needs no queue.
    CommandHandler::ExecuteCommand(original.Stream(), Type::FreeAction, "NA-Other", 0);
    EXPECT_EQ(original.starts, 1) << "other titles are not replaced";

    CommandHandler::DropReplacementCommand("NA-Door");
    CommandHandler::ExecuteCommand(original.Stream(), Type::FreeAction, "NA-Door", 0);
    // One start came under the other title and one came now. The first run is still going, which
    // does not hinder a free action.
    EXPECT_EQ(original.starts, 2);
}

TEST_F(CommandHandlerTest, TwoReplacementsUnderOneTitleRunTogetherAndEndWhenBothHaveGivenTheirValue) {
    Command& first = Make("First");
    Command& second = Make("Second");
    CommandHandler::AddReplacementCommand("NA-Door", first.Stream());
    CommandHandler::AddReplacementCommand("NA-Door", second.Stream());
    // The original would never end by itself, so an empty queue at the end can only be due to the
    // replacements.
    CommandHandler::ExecuteCommand(Observable<Unit>::Never(), Type::AddToQueue, "NA-Door", 0);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 1);
    first.end.OnNext(Unit{});
    // One value is not enough: the command keeps its place until the second replacement has given
    // its value as well.
    EXPECT_EQ(CommandHandler::QueueLength(0), 1u);
    second.end.OnNext(Unit{});
    second.end.OnCompleted();
    // The first replacement gave a value but never completed, so the queue must not wait for both
    // completions.
    EXPECT_EQ(CommandHandler::QueueLength(0), 0u);
}

TEST_F(CommandHandlerTest, ExecuteCommandInFreeQueueTakesTheFirstIdleQueueElseANewNumber) {
    Command& a = Make("A");
    // No queue exists yet, so the call has to create one, and it takes number 0.
    CommandHandler::ExecuteCommandInFreeQueue(a.Stream(), Type::AddToQueue, "a");
    EXPECT_EQ(CommandHandler::QueueTitles(0), (std::vector<std::string>{"a"})) << "without queues, queue 0 is used";

    CommandHandler::CreateQueue(5);
    CommandHandler::CreateQueue(3);
    CommandHandler::Suspend(5);
    Command& b = Make("B");
    // Queue 0 holds A, which is still running, and queue 5 is empty but suspended. Queue 3 is the
    // only one both empty and free to start a command.
    CommandHandler::ExecuteCommandInFreeQueue(b.Stream(), Type::AddToQueue, "b");
    EXPECT_EQ(CommandHandler::QueueTitles(3), (std::vector<std::string>{"b"})) << "0 is busy and 5 suspended";

    Command& c = Make("C");
    CommandHandler::ExecuteCommandInFreeQueue(c.Stream(), Type::AddToQueue, "c");
    // Queues 0 and 3 are now busy and 5 is still suspended. The new number is the highest one plus
    // one, 5 + 1 = 6, and not the lowest unused one, which would be 1.
    EXPECT_EQ(CommandHandler::QueueTitles(6), (std::vector<std::string>{"c"}));
    EXPECT_EQ(c.starts, 1);
}

}  // namespace
}  // namespace tx
