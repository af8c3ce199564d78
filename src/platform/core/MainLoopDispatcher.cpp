/*
 * Keeps posted tasks in two lists: PostTask fills g_postTasks under g_lock, and Drain moves them
 * to g_executing and runs them there with the lock released. Both lists are file-level state, so
 * neither posting nor draining needs the component to exist. The component is tracked separately
 * through g_instance, which Instance and Awake set and OnDestroy and ResetQueues clear.
 */
#include "platform/core/MainLoopDispatcher.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

struct Posted {
    MainLoopDispatcher::Task task;
    std::string target;
};

std::mutex g_lock;                  // guards g_postTasks only
std::vector<Posted> g_postTasks;    // posted since the last drain
std::vector<Posted> g_executing;    // the drain in progress (main loop only)
Ref<MainLoopDispatcher> g_instance;

}  // namespace

void MainLoopDispatcher::PostTask(Task task, std::string target) {
    std::lock_guard lock(g_lock);
    g_postTasks.push_back({std::move(task), std::move(target)});
}

std::size_t MainLoopDispatcher::PendingCount() {
    std::lock_guard lock(g_lock);
    return g_postTasks.size();
}

void MainLoopDispatcher::Drain() {
    {
        std::lock_guard lock(g_lock);
        if (!g_postTasks.empty()) {
            // Moving the tasks out first lets a running task call PostTask without deadlock, and
            // what it posts stays out of the list being walked.
            for (auto& posted : g_postTasks) g_executing.push_back(std::move(posted));
            g_postTasks.clear();
        }
    }
    for (std::size_t i = 0; i < g_executing.size(); ++i) {
        Posted& posted = g_executing[i];
        try {
            // An empty task is skipped without a log line.
            if (posted.task) posted.task();
        } catch (const std::exception& e) {
            Log::Error("MainLoopDispatcher: task " + (posted.target.empty() ? std::string("<anonymous>") : posted.target) +
                       " failed: " + e.what());
        } catch (...) {
            Log::Error("MainLoopDispatcher: task " + (posted.target.empty() ? std::string("<anonymous>") : posted.target) +
                       " failed: unknown error");
        }
    }
    g_executing.clear();
}

void MainLoopDispatcher::ResetQueues() {
    {
        std::lock_guard lock(g_lock);
        g_postTasks.clear();
    }
    g_executing.clear();
    // Forgets the component too, so the next Instance call creates a new one.
    g_instance.Reset();
}

MainLoopDispatcher* MainLoopDispatcher::Instance() {
    if (MainLoopDispatcher* existing = g_instance.Get()) return existing;
    GameObject* object = GameObject::Create("MainLoopDispatcher");
    GameObject::DontDestroyOnLoad(object);
    g_instance = object->AddComponent<MainLoopDispatcher>();
    return g_instance.Get();
}

void MainLoopDispatcher::Awake() {
    GameObject::DontDestroyOnLoad(GetGameObject());
    // An instance that is already recorded is kept.
    if (!g_instance) g_instance = this;
}

void MainLoopDispatcher::OnDestroy() {
    {
        std::lock_guard lock(g_lock);
        g_postTasks.clear();
    }
    g_executing.clear();  // destruction is deferred to the end of a frame, never inside a drain
    // When another component is the recorded instance, it stays recorded.
    if (g_instance.Get() == this || !g_instance) g_instance.Reset();
}

}  // namespace tx
