/*
 * Keeps numbered queues of commands and lets each queue drive itself through the end of its own
 * commands. ExecuteCommand wraps a stream so that its end calls Remove, inserts it, and starts it
 * if it is alone; Remove erases it and starts the next head. Suspend and Resume switch that chain
 * off and on through the queue's suspend flag, which both start paths test. Queues, replacements
 * and the id counter sit in one state object obtained from the current engine.
 */
#include "nodes/CommandHandler.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/Engine.h"

namespace tx {
namespace {

// The id identifies the entry on removal, since several queued commands may share a title.
struct Entry {
    std::uint64_t id = 0;
    std::string title;
    Observable<Unit> command;  // the wrapped command (it removes itself when it ends)
};

struct Queue {
    std::vector<Entry> list;  // position 0 is the head
    bool suspend = false;
    std::vector<Disposable> cd;  // subscriptions of the commands this queue started
    // Recursive because a command that completes while being subscribed calls Remove on the same
    // thread, inside the call that already holds this lock.
    std::recursive_mutex lock;
};

struct CommandState {
    explicit CommandState(Engine&) {}
    std::vector<std::pair<std::int32_t, std::shared_ptr<Queue>>> queues;  // creation order
    std::map<std::string, Observable<Unit>, std::less<>> replacements;
    std::uint64_t nextId = 1;

    std::shared_ptr<Queue> Find(std::int32_t number) const {
        for (const auto& [n, q] : queues)
            if (n == number) return q;
        return nullptr;
    }
};

CommandState& State() { return Engine::Current().Service<CommandState>(); }

void StartHead(Queue& q) {
    // A copy, not a reference: a command that ends during Subscribe erases its own entry from the
    // list, and may start the next head before this call returns.
    Observable<Unit> head = q.list.front().command;
    std::erase_if(q.cd, [](const Disposable& d) { return d.IsDisposed(); });
    Disposable subscription = head.Subscribe();
    if (!subscription.IsDisposed()) q.cd.push_back(subscription);
}

// After an insertion: start the command that became the only one.
void OnInserted(Queue& q) {
    if (!q.suspend && q.list.size() == 1) StartHead(q);
}

// After a removal: start the next one.
void OnRemoved(Queue& q) {
    if (!q.suspend && !q.list.empty()) StartHead(q);
}

// Holds the queue weakly, as the queue owns the entry whose stream owns this callback; a strong
// pointer would form a cycle. An id no longer in the list starts nothing.
void Remove(const std::weak_ptr<Queue>& weak, std::uint64_t id) {
    std::shared_ptr<Queue> q = weak.lock();
    if (!q) return;
    std::lock_guard guard(q->lock);
    auto it = std::find_if(q->list.begin(), q->list.end(), [id](const Entry& e) { return e.id == id; });
    if (it == q->list.end()) return;
    q->list.erase(it);
    OnRemoved(*q);
}

}  // namespace

void CommandHandler::CreateQueue(std::int32_t queueLine) {
    CommandState& s = State();
    if (s.Find(queueLine)) return;
    s.queues.emplace_back(queueLine, std::make_shared<Queue>());
}

bool CommandHandler::ExecuteCommand(Observable<Unit> observable, ExecuteType executeType,
                                    const std::string& commandTitle, std::int32_t queueLine,
                                    std::function<void()> onEnd) {
    CommandState& s = State();
    // The replacement is chosen on entry, before onEnd is attached, so onEnd follows the stream
    // that really runs. Commands already queued keep the stream they came with when a replacement
    // is added or dropped later.
    if (auto it = s.replacements.find(commandTitle); it != s.replacements.end()) observable = it->second;
    if (onEnd) observable = observable.Finally(onEnd);
    CreateQueue(queueLine);
    std::shared_ptr<Queue> q = s.Find(queueLine);
    if (executeType == ExecuteType::FreeAction) {
        // The subscription is not stored in the queue, so Suspend does not cancel a free action,
        // although the numbered queue has been created by now.
        observable.Subscribe();
        return true;
    }
    Entry entry;
    entry.id = s.nextId++;
    entry.title = commandTitle;
    std::weak_ptr<Queue> weak = q;
    const std::uint64_t id = entry.id;
    entry.command = observable.Finally([weak, id] { Remove(weak, id); });

    std::lock_guard guard(q->lock);
    switch (executeType) {
        case ExecuteType::AddToQueue: q->list.push_back(std::move(entry)); break;
        case ExecuteType::NotExecuteWhenActionExist:
            if (!q->list.empty()) {
                // The discarded stream is never subscribed, so its Finally cannot fire and onEnd
                // has to be called by hand.
                if (onEnd) onEnd();
                return false;
            }
            q->list.push_back(std::move(entry));
            break;
        case ExecuteType::CutInQueue:
            if (q->list.empty())
                q->list.push_back(std::move(entry));
            else
                q->list.insert(q->list.begin() + 1, std::move(entry));
            break;
        case ExecuteType::FreeAction: break;
    }
    OnInserted(*q);
    return true;
}

bool CommandHandler::ExecuteCommandInFreeQueue(Observable<Unit> observable, ExecuteType executeType,
                                               const std::string& commandTitle) {
    CommandState& s = State();
    std::int32_t chosen = 0;
    bool found = false;
    for (const auto& [n, q] : s.queues)
        if (q->list.empty() && !q->suspend) {
            chosen = n;
            found = true;
            break;
        }
    // With queues 0, 1 and 5 all busy or suspended, the choice is 6, which ExecuteCommand then
    // creates. Without queues, chosen stays 0.
    if (!found && !s.queues.empty()) {
        std::int32_t largest = s.queues.front().first;
        for (const auto& [n, q] : s.queues) largest = std::max(largest, n);
        chosen = largest + 1;
    }
    return ExecuteCommand(std::move(observable), executeType, commandTitle, chosen);
}

void CommandHandler::AddReplacementCommand(const std::string& id, Observable<Unit> observable) {
    CommandState& s = State();
    auto it = s.replacements.find(id);
    if (it == s.replacements.end()) {
        s.replacements.emplace(id, std::move(observable));
        return;
    }
    // A third registration pairs with the already combined stream, so all three run together.
    // Dropping the title removes the whole combination, not one part.
    it->second = it->second.Zip(observable, [](const Unit&, const Unit&) { return Unit{}; });
}

void CommandHandler::DropReplacementCommand(const std::string& id, Observable<Unit>) { State().replacements.erase(id); }

bool CommandHandler::HasReplacementCommand(const std::string& id) { return State().replacements.contains(id); }

bool CommandHandler::CheckExecutable(ExecuteType executeType, std::int32_t queueLine) {
    if (executeType != ExecuteType::NotExecuteWhenActionExist) return true;
    std::shared_ptr<Queue> q = State().Find(queueLine);
    // A queue that does not exist counts as empty and is not created by asking.
    return !q || q->list.empty();
}

void CommandHandler::Suspend(std::int32_t queueLine) {
    CreateQueue(queueLine);
    std::shared_ptr<Queue> q = State().Find(queueLine);
    std::lock_guard guard(q->lock);
    if (q->suspend) return;
    q->suspend = true;
    // Moved to a local list because disposing runs callbacks that may start commands and so change
    // the queue's own list during the loop.
    std::vector<Disposable> running = std::move(q->cd);
    q->cd.clear();
    for (const Disposable& d : running) d.Dispose();
}

void CommandHandler::Resume(std::int32_t queueLine) {
    CreateQueue(queueLine);
    std::shared_ptr<Queue> q = State().Find(queueLine);
    std::lock_guard guard(q->lock);
    if (!q->suspend) return;
    q->suspend = false;
    // The command that Suspend cancelled has left the list, so this head is one that was waiting
    // or was added during the suspension.
    if (!q->list.empty()) StartHead(*q);
}

std::size_t CommandHandler::QueueLength(std::int32_t queueLine) {
    std::shared_ptr<Queue> q = State().Find(queueLine);
    return q ? q->list.size() : 0;
}

bool CommandHandler::IsSuspended(std::int32_t queueLine) {
    std::shared_ptr<Queue> q = State().Find(queueLine);
    return q && q->suspend;
}

std::vector<std::string> CommandHandler::QueueTitles(std::int32_t queueLine) {
    std::vector<std::string> titles;
    if (std::shared_ptr<Queue> q = State().Find(queueLine))
        for (const Entry& e : q->list) titles.push_back(e.title);
    return titles;
}

std::vector<std::int32_t> CommandHandler::QueueNumbers() {
    std::vector<std::int32_t> numbers;
    for (const auto& [n, q] : State().queues) numbers.push_back(n);
    return numbers;
}

}  // namespace tx
