#pragma once
// When a fired node actually runs. A command is a cold stream of Unit (each subscription is
// one run; it completes when the run is over). Commands go into numbered queues; a queue runs
// its commands one after the other, each starting when the one before it has ended. A
// FreeAction command bypasses the queues and starts at once.
//
// How a command enters its queue (ExecuteType):
//   AddToQueue                 appended at the end;
//   NotExecuteWhenActionExist  appended only when the queue holds no command at all (none
//                              running, none waiting); otherwise it is discarded;
//   CutInQueue                 appended when the queue is empty, else put directly behind the
//                              head, ahead of every waiting command (so the latest cut-in runs
//                              next);
//   FreeAction                 started at once, beside whatever runs; never queued.
//
// A queued command removes itself from its queue when it completes, fails or is disposed.
// The queue starts its head (position 0) when a command is inserted into a queue that was
// empty, after every removal that leaves commands behind, and when a suspended queue resumes,
// unless it is suspended. All of this happens synchronously: a command queued behind another
// starts inside the removal of its predecessor, in the call chain where that one completed,
// and a command that completes as it starts leaves its queue idle before ExecuteCommand returns.
// A failing command is removed like a completed one; the failure itself is not handled here
// (it is logged as an unhandled stream error).
//
// A replacement registered under a command title runs instead of every later command with
// that title (the given stream is not used at all); registering a second one under the same
// title runs both together, paired value by value.
//
// Decisions of this implementation:
// - Suspend holds the queue before it cancels the running command, so the removal caused by
//   the cancellation starts nothing: the next waiting command becomes the head and waits for
//   Resume. A suspension therefore never lets another command start.
// - ExecuteCommandInFreeQueue with no queue at all uses queue 0.
// - ExecuteCommand tells whether the command was run or queued (false: it was discarded), and
//   takes an optional `onEnd` that runs once when the command that actually runs (the given
//   one or its replacement) ends for any reason, or at once when the command is discarded.
//   Callers that take locks for a command release them there, so a discarded or replaced
//   command never leaves anything locked.
//
// State belongs to the running engine (one set of queues for the whole game, shared by all
// scenes; a new engine starts with none). Everything runs on the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rx/Observable.h"

namespace tx {

class CommandHandler {
public:
    enum class ExecuteType : std::int32_t {
        AddToQueue = 0,
        NotExecuteWhenActionExist = 1,
        CutInQueue = 2,
        FreeAction = 3,
    };

    // Runs or queues one command; false when it was discarded (NotExecuteWhenActionExist on a
    // queue that holds a command).
    static bool ExecuteCommand(Observable<Unit> observable, ExecuteType executeType, const std::string& commandTitle,
                               std::int32_t queueLine, std::function<void()> onEnd = {});
    // The same on the first queue (in creation order) that holds no command and is not
    // suspended; when there is none, on the largest queue number plus one (0 without queues).
    static bool ExecuteCommandInFreeQueue(Observable<Unit> observable, ExecuteType executeType,
                                          const std::string& commandTitle);

    // Registers a command that runs instead of every later command titled `id`.
    static void AddReplacementCommand(const std::string& id, Observable<Unit> observable);
    // Removes the replacement registered under `id` (the stream given is not looked at).
    static void DropReplacementCommand(const std::string& id, Observable<Unit> observable = {});
    static bool HasReplacementCommand(const std::string& id);

    // Whether ExecuteCommand with these arguments would run or queue the command.
    static bool CheckExecutable(ExecuteType executeType, std::int32_t queueLine);

    static void CreateQueue(std::int32_t queueLine);
    // Holds a queue: the running command is cancelled (and leaves the queue); nothing starts
    // until Resume. Commands may still be added meanwhile.
    static void Suspend(std::int32_t queueLine);
    // Releases a held queue and starts its head; nothing when the queue is not suspended.
    static void Resume(std::int32_t queueLine);

    // What a queue holds now (running head and waiting commands); 0 for a queue never used.
    static std::size_t QueueLength(std::int32_t queueLine);
    static bool IsSuspended(std::int32_t queueLine);
    // The titles of the commands in a queue, head first.
    static std::vector<std::string> QueueTitles(std::int32_t queueLine);
    // Every queue number, in creation order.
    static std::vector<std::int32_t> QueueNumbers();
};

}  // namespace tx
