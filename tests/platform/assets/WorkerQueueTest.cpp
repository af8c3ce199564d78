#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/assets/WorkerQueue.h"

namespace tx {
namespace {

// WaitIdle returns only once the running job and the jobs queued behind it are done; a
// stopped queue (or one never started) does not hold it.
TEST(WorkerQueueTest, WaitIdleReturnsOnceTheRunningAndQueuedJobsAreDone) {
    WorkerQueue queue("test");
    queue.WaitIdle();  // nothing posted yet
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    std::atomic<int> done{0};
    queue.Post([go, &done] {
        go.wait();
        ++done;
    });
    for (int i = 0; i < 3; ++i) queue.Post([&done] { ++done; });
    std::atomic<int> seen{-1};
    std::thread waiter([&] {
        queue.WaitIdle();
        seen = done.load();
    });
    release.set_value();
    waiter.join();
    EXPECT_EQ(seen.load(), 4);

    queue.Stop();
    queue.WaitIdle();
}

}  // namespace
}  // namespace tx
