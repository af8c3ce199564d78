#pragma once
// The running state of one started task tree (internal to the task layer).
//
// A record owns the root coroutine frame of a started task; the frames of awaited child tasks
// belong to the frames that await them. Every resumption goes through Resume(), so a record
// knows when its tree is running: a task cancelled while it runs is destroyed as soon as it
// next suspends (it is never resumed again). Settling ends a record: its root frame is
// destroyed (the locals' destructors run and every pending await disposes its subscription),
// then the finish report runs.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>

#include "platform/rx/Disposable.h"

namespace tx {

class Component;
class GameObject;

namespace detail {

class TaskRecord final : public DisposableBase, public std::enable_shared_from_this<TaskRecord> {
public:
    // A record for `root`, registered with the current engine (cancelled when it shuts down).
    // Throws std::runtime_error when no engine exists.
    static std::shared_ptr<TaskRecord> Create(std::coroutine_handle<> root, std::source_location where);

    TaskRecord(std::coroutine_handle<> root, std::source_location where) : root_(root), where_(where) {}
    ~TaskRecord() override;

    // Disposable: cancels. Reads as disposed once the task finished or was cancelled.
    void Dispose() override { Cancel(); }
    bool IsDisposed() const override { return finished_ || cancelled_ || settled_; }

    void Cancel();
    bool IsCancelled() const { return cancelled_; }

    // Cancel when `owner` is destroyed.
    void BindOwner(Component* owner);
    void BindOwner(GameObject* owner);

    // Errors escaping the root are logged unless someone else reports them.
    void SetLogErrors(bool log) { logErrors_ = log; }
    // Runs at the root's final suspension, while its frame still exists (to take the result).
    void SetOnFinal(std::function<void()> onFinal) { onFinal_ = std::move(onFinal); }
    // Runs after the root frame is gone; the argument tells whether the task was cancelled.
    void SetOnSettled(std::function<void(bool)> onSettled) { onSettled_ = std::move(onSettled); }

    // The root reached its end (called from its final suspension).
    void FinishRoot(std::exception_ptr error) noexcept;

    // Resumes `handle` (a frame of this record's tree) unless the task is over.
    static void Resume(std::shared_ptr<TaskRecord> record, std::coroutine_handle<> handle);

    std::uint64_t Id() const { return id_; }
    void SetId(std::uint64_t id) { id_ = id; }

private:
    void Settle();

    std::coroutine_handle<> root_;
    std::source_location where_;
    std::exception_ptr error_;
    std::function<void()> onFinal_;
    std::function<void(bool)> onSettled_;
    Disposable ownerBinding_;
    std::uint64_t id_ = 0;
    int running_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    bool settled_ = false;
    bool logErrors_ = true;
};

// Logs that a task was not started because its owner is gone.
void ReportOwnerGone(std::source_location where);
// Logs that a task could not start (no engine).
void ReportStartFailed(std::source_location where, std::exception_ptr error);

}  // namespace detail
}  // namespace tx
