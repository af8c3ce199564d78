/*
 * Hands tasks from any thread over to the main loop through two lists. Post appends to the first
 * under the lock; Drain moves that batch to the second and runs it in posting order with the lock
 * released. A task can therefore call Post without deadlocking on the mutex, and slow tasks do not
 * hold up posting threads.
 */
#include "platform/core/MainLoopQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace tx {
namespace {

struct Posted {
    MainLoopQueue::Task task;
    std::string target;
};

std::mutex g_lock;                // guards g_postTasks only
std::vector<Posted> g_postTasks;  // posted since the last drain
std::vector<Posted> g_executing;  // the drain in progress (main loop only)

void ReportFailure(const Posted& posted, const std::string& what) {
    Log::Error("MainLoopDispatcher: task " + (posted.target.empty() ? std::string("<anonymous>") : posted.target) +
               " failed: " + what);
}

}  // namespace

void MainLoopQueue::Post(Task task, std::string target) {
    std::lock_guard lock(g_lock);
    g_postTasks.push_back({std::move(task), std::move(target)});
}

std::size_t MainLoopQueue::PendingCount() {
    std::lock_guard lock(g_lock);
    return g_postTasks.size();
}

void MainLoopQueue::Drain() {
    {
        std::lock_guard lock(g_lock);
        if (!g_postTasks.empty()) {
            for (auto& posted : g_postTasks) g_executing.push_back(std::move(posted));
            g_postTasks.clear();
        }
    }
    for (std::size_t i = 0; i < g_executing.size(); ++i) {
        Posted& posted = g_executing[i];
        try {
            // An empty task is skipped here; calling it would throw std::bad_function_call and log
            // a failure.
            if (posted.task) posted.task();
        } catch (const std::exception& e) {
            ReportFailure(posted, e.what());
        } catch (...) {
            ReportFailure(posted, "unknown error");
        }
    }
    g_executing.clear();
}

void MainLoopQueue::Clear() {
    {
        std::lock_guard lock(g_lock);
        g_postTasks.clear();
    }
    // Done outside the lock, which covers only the posted list.
    g_executing.clear();
}

}  // namespace tx
