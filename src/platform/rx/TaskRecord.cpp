#include "platform/rx/TaskRecord.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rx/ObjectLifetime.h"
#include "platform/rx/Sink.h"

namespace tx::detail {
namespace {

// The started tasks of one engine, in start order; those left at shutdown are cancelled.
struct TaskList {
    explicit TaskList(Engine& engine) {
        engine.OnShutdown([this] { CancelAll(); });
    }
    ~TaskList() { CancelAll(); }

    void CancelAll() {
        // Cancelling runs destructors that may start or end other tasks: repeat until empty.
        while (!records.empty()) {
            std::vector<std::shared_ptr<TaskRecord>> running;
            running.reserve(records.size());
            for (auto& [id, record] : records) running.push_back(record);
            for (auto& record : running) record->Cancel();
            for (auto& record : running) records.erase(record->Id());
        }
    }

    std::map<std::uint64_t, std::shared_ptr<TaskRecord>> records;
    std::uint64_t nextId = 1;
};

// Only the list of the engine that exists is touched; a record outliving its engine is settled.
TaskList* CurrentList() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<TaskList>() : nullptr;
}

}  // namespace

std::shared_ptr<TaskRecord> TaskRecord::Create(std::coroutine_handle<> root, std::source_location where) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) throw std::runtime_error("a task needs a running engine, and none exists");
    TaskList& list = engine->Service<TaskList>();
    auto record = std::make_shared<TaskRecord>(root, where);
    record->SetId(list.nextId++);
    list.records.emplace(record->Id(), record);
    return record;
}

TaskRecord::~TaskRecord() {
    // Normally settled already; a frame never started through Resume still must go.
    if (root_) root_.destroy();
}

void TaskRecord::Cancel() {
    if (settled_ || cancelled_) return;
    if (finished_ && running_ == 0) return;  // about to settle with its result
    cancelled_ = true;
    if (running_ == 0) Settle();
}

void TaskRecord::BindOwner(Component* owner) {
    std::weak_ptr<TaskRecord> weak = weak_from_this();
    ownerBinding_ = ObjectLifetime::WhenDestroyed(owner, [weak] {
        if (auto record = weak.lock()) record->Cancel();
    });
}

void TaskRecord::BindOwner(GameObject* owner) {
    std::weak_ptr<TaskRecord> weak = weak_from_this();
    ownerBinding_ = ObjectLifetime::WhenDestroyed(owner, [weak] {
        if (auto record = weak.lock()) record->Cancel();
    });
}

void TaskRecord::FinishRoot(std::exception_ptr error) noexcept {
    finished_ = true;
    error_ = std::move(error);
    if (!onFinal_) return;
    auto onFinal = std::move(onFinal_);
    onFinal_ = nullptr;
    try {
        onFinal();
    } catch (...) {
        Log::Error("Task started at " + DescribeLocation(where_) +
                   ": its result could not be handed over: " + DescribeError(std::current_exception()));
    }
}

void TaskRecord::Resume(std::shared_ptr<TaskRecord> record, std::coroutine_handle<> handle) {
    if (!record || record->settled_ || record->cancelled_ || !handle) return;
    ++record->running_;
    handle.resume();
    --record->running_;
    if (record->running_ == 0 && (record->finished_ || record->cancelled_)) record->Settle();
}

void TaskRecord::Settle() {
    if (settled_) return;
    settled_ = true;
    auto self = shared_from_this();  // the list lets go of it below
    ownerBinding_.Dispose();
    ownerBinding_ = Disposable();
    // Destroying the frame runs the task's destructors, which may touch this record again.
    std::coroutine_handle<> root = root_;
    root_ = nullptr;
    if (root) root.destroy();
    if (TaskList* list = CurrentList()) {
        auto it = list->records.find(id_);
        if (it != list->records.end() && it->second.get() == this) list->records.erase(it);
    }
    onFinal_ = nullptr;
    const bool cancelled = cancelled_ && !finished_;
    if (error_ && logErrors_ && !cancelled)
        Log::Error("Task started at " + DescribeLocation(where_) + " failed: " + DescribeError(error_));
    if (auto onSettled = std::move(onSettled_)) {
        onSettled_ = nullptr;
        onSettled(cancelled);
    }
}

void ReportOwnerGone(std::source_location where) {
    Log::Warning("Task at " + DescribeLocation(where) + " not started: its owner is gone or being destroyed");
}

void ReportStartFailed(std::source_location where, std::exception_ptr error) {
    Log::Error("Task at " + DescribeLocation(where) + " could not start: " + DescribeError(error));
}

}  // namespace tx::detail
