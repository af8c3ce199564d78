/*
 * Posts closures to MainLoopDispatcher and steps an Engine to see when, in what order and on which
 * thread they run. A posted task waits in a queue until the next Step drains it, and what a task
 * posts itself waits for the drain after that. The queue goes with the dispatcher's GameObject, so
 * destroying that object loses what is still queued. The closures capture test locals by
 * reference, so they must run or be dropped before the test returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/MainLoopDispatcher.h"
#include "platform/scene/GameObject.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

TEST(MainLoopDispatcher, TasksRunInPostingOrderOnTheNextFrame) {
    Engine engine;
    std::vector<int> ran;
    MainLoopDispatcher::PostTask([&] { ran.push_back(1); });
    MainLoopDispatcher::PostTask([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    engine.Step(0.1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    engine.Step(0.1);  // a drain with nothing posted does nothing
    EXPECT_EQ(ran.size(), 2u);
}

TEST(MainLoopDispatcher, TaskPostedDuringADrainRunsOneFrameLater) {
    Engine engine;
    std::vector<std::uint64_t> frames;
    MainLoopDispatcher::PostTask([&] {
        frames.push_back(engine.FrameCount());
        // Frame 1 drains the outer task, which queues this one while the drain is under way, so it
        // records 2. The third step would add another entry if a task could run twice.
        MainLoopDispatcher::PostTask([&] { frames.push_back(engine.FrameCount()); });
    });
    engine.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(MainLoopDispatcher, FailingTaskIsLoggedAndTheDrainGoesOn) {
    Engine engine;
    test::LogCapture log;
    std::vector<int> ran;
    MainLoopDispatcher::PostTask([&] { ran.push_back(1); });
    // The second argument is the label shown in the log line. The throw is caught around this task
    // alone, so the one behind it still runs.
    MainLoopDispatcher::PostTask([] { throw std::runtime_error("boom"); }, "RewardCallback");
    MainLoopDispatcher::PostTask([&] { ran.push_back(3); });
    engine.Step(0.1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "MainLoopDispatcher: task RewardCallback failed: boom");
}

TEST(MainLoopDispatcher, PostsFromOtherThreadsAllRunOnTheMainLoop) {
    Engine engine;
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> wrongThread{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                MainLoopDispatcher::PostTask([&] {
                    if (std::this_thread::get_id() != mainThread) ++wrongThread;
                    ++ran;
                });
        });
    // Joining first puts all 4 * 250 = 1000 tasks in the queue before the single drain.
    // wrongThread is atomic because tasks run on the posting threads would increment it
    // concurrently.
    for (auto& t : threads) t.join();
    engine.Step(0.1);
    EXPECT_EQ(ran, 1000);
    EXPECT_EQ(wrongThread.load(), 0);
}

class PostInUpdate : public Component {
public:
    std::function<void()> task;

protected:
    void Update() override {
        // exchange empties the member as it hands the closure over, so one assignment is posted
        // once and not again on every frame.
        if (task) MainLoopDispatcher::PostTask(std::exchange(task, nullptr));
    }
};

TEST(MainLoopDispatcher, InstanceIsKeptAliveAndDestroyingItDropsQueuedTasks) {
    Engine engine;
    MainLoopDispatcher* dispatcher = MainLoopDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->GetGameObject()->Name(), "MainLoopDispatcher");
    EXPECT_TRUE(dispatcher->GetGameObject()->IsKeptAlive());
    EXPECT_EQ(MainLoopDispatcher::Instance(), dispatcher);

    int ran = 0;
    auto* poster = GameObject::Create("poster")->AddComponent<PostInUpdate>();
    engine.Step(0.1);  // poster starts
    poster->task = [&] { ++ran; };
    Object::Destroy(dispatcher->GetGameObject());
    engine.Step(0.1);  // posted in Update, dropped when the dispatcher goes at the end of the frame
    EXPECT_EQ(MainLoopDispatcher::PendingCount(), 0u);
    // Two more frames would run the closure if the dropped queue had been carried over to a later
    // dispatcher.
    engine.StepFrames(2);
    EXPECT_EQ(ran, 0);

    MainLoopDispatcher* again = MainLoopDispatcher::Instance();  // a new one on demand
    ASSERT_NE(again, nullptr);
    MainLoopDispatcher::PostTask([&] { ++ran; });
    engine.Step(0.1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace tx
