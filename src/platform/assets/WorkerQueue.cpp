/*
 * Runs posted jobs one at a time on a thread that the first Post starts. lock_ guards the queue,
 * running_ and the thread handle; wake_ tells the worker of jobs or a stop, and idle_ tells
 * WaitIdle that a job ended.
 */
#include "platform/assets/WorkerQueue.h"

#include <exception>

#include "platform/core/Log.h"

namespace tx {

WorkerQueue::WorkerQueue(std::string name, std::function<void()> onThreadExit)
    : name_(std::move(name)), onThreadExit_(std::move(onThreadExit)) {}

WorkerQueue::~WorkerQueue() { Stop(); }

void WorkerQueue::Post(std::function<void()> job) {
    std::lock_guard guard(lock_);
    if (stop_) return;
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void WorkerQueue::Stop() {
    std::thread thread;
    {
        std::lock_guard guard(lock_);
        stop_ = true;
        jobs_.clear();
        // Taking the thread out lets join() wait without lock_, which Run() needs to finish its
        // job. A later Stop() finds nothing to join. A job must not call this, as the worker
        // cannot join itself.
        thread = std::move(thread_);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread.joinable()) thread.join();
}

void WorkerQueue::WaitIdle() {
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return stop_ || (jobs_.empty() && !running_); });
}

void WorkerQueue::Run() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so WaitIdle cannot take an emptied queue for
            // finished work.
            running_ = true;
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("worker " + name_ + ": a job failed: " + e.what());
        } catch (...) {
            Log::Error("worker " + name_ + ": a job failed");
        }
        {
            std::lock_guard guard(lock_);
            running_ = false;
        }
        idle_.notify_all();
    }
    if (onThreadExit_) onThreadExit_();
}

}  // namespace tx
