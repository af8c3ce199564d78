#pragma once
// One worker thread running jobs in the order they were posted. Jobs must not touch engine
// state; they hand results to the main loop with MainLoopDispatcher::PostTask.
//
// Stop() (also run by the destructor) raises the stop flag, drops the jobs not yet started,
// waits for the running one and joins the thread. Long jobs poll StopRequested().
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tx {

class WorkerQueue {
public:
    // `onThreadExit` runs on the worker thread as it ends (per-thread clean-up of libraries).
    explicit WorkerQueue(std::string name, std::function<void()> onThreadExit = nullptr);
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Queues a job (from any thread); ignored once stopping. The thread starts on first use.
    void Post(std::function<void()> job);
    // Blocks until no job is queued or running (or the queue stops). For tests that step the
    // engine and need the work of the threads done before the next frame.
    void WaitIdle();
    void Stop();
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
    const std::atomic<bool>& StopFlag() const { return stop_; }
    const std::string& Name() const { return name_; }

private:
    void Run();

    std::string name_;
    std::function<void()> onThreadExit_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool running_ = false;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tx
