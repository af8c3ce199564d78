/*
 * Checks how GameAnalysisManager hands events to the handlers registered on OnEventSend. One
 * SendEvent call should reach each registered handler with type, name and an optional parameter
 * dictionary. A handler that throws must not keep the event from the others, and handlers may be
 * added and removed on other threads during sending. The fixture's Listen registers a recorder
 * that copies each event into sent, and a test must call it before the events it wants to see.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "services/GameAnalysisManager.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using Analytics = GameAnalysisManager;

// A copy of one event, kept so that it can be examined after the handler has returned and its
// parameter pointer may no longer be valid.
struct Sent {
    std::int32_t type;
    std::string name;
    // Tells a null dictionary from an empty one, since both leave params empty.
    bool hasParams;
    AnalyticsParams params;
};

class GameAnalysisManagerTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<Sent> sent;
    void Listen() {
        Analytics::OnEventSend().Add([this](std::int32_t type, const std::string& name, const AnalyticsParams* params) {
            sent.push_back({type, name, params != nullptr, params ? *params : AnalyticsParams{}});
        });
    }
};

TEST_F(GameAnalysisManagerTest, HandlersGetTheEventWithOrWithoutParameters) {
    // Sent before Listen, so it must neither fail nor turn up later: three records are expected
    // below, not four.
    Analytics::SendEvent(Analytics::KEY_DOUYIN, "kq_start", {{"wenxin", std::string()}});  // no host: nothing
    Listen();
    Analytics::SendEvent(Analytics::KEY_DOUYIN, "kq_level_enter", {{"enter_lv12", std::string()}});
    // The same event is sent twice on purpose, to show that repeats are delivered and not merged.
    Analytics::SendEvent(Analytics::KEY_DOUYIN, "kq_level_enter", {{"enter_lv12", std::string()}});
    Analytics::SendEvent(7, "bare");
    ASSERT_EQ(sent.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(sent[i].type, 1);
        EXPECT_EQ(sent[i].name, "kq_level_enter");
        ASSERT_TRUE(sent[i].hasParams);
        EXPECT_EQ(sent[i].params, (AnalyticsParams{{"enter_lv12", std::string()}}));
    }
    EXPECT_EQ(sent[2].type, 7);
    EXPECT_FALSE(sent[2].hasParams) << "the two-argument form passes no dictionary";
}

TEST_F(GameAnalysisManagerTest, AThrowingHandlerIsPrintedOnceAndTheOthersStillRun) {
    test::LogCapture log({LogLevel::Stdout});
    // Registered ahead of the recorder, so a throw that ended the round of handlers early would
    // show up as missing records.
    Analytics::OnEventSend().Add([](std::int32_t, const std::string&, const AnalyticsParams*) {
        throw std::runtime_error("collector offline");
    });
    Listen();
    for (int i = 0; i < 3; ++i)
        Analytics::SendEvent(Analytics::KEY_DOUYIN, "kq_level_pass", {{"pass_lv3", std::string()}});
    EXPECT_EQ(sent.size(), 3u);
    // The handler throws three times with the same message, but the message is printed once. The
    // event name must be in the output too, so the reader can tell what was being sent.
    EXPECT_EQ(log.Count(LogLevel::Stdout, "collector offline"), 1);
    EXPECT_TRUE(log.Contains("kq_level_pass"));
}

TEST_F(GameAnalysisManagerTest, RegistrationFromSeveralThreadsWhileTheGameSends) {
    // Each thread adds 150 handlers and removes those at 1, 4, 7 up to 148, which is 50. That
    // leaves 100 per thread and 600 in all.
    constexpr int kThreads = 6, kPerThread = 150;
    std::atomic<int> received{0};
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            std::vector<Analytics::EventSendHandlers::HandlerId> mine;
            for (int i = 0; i < kPerThread; ++i)
                mine.push_back(Analytics::OnEventSend().Add(
                    [&](std::int32_t, const std::string&, const AnalyticsParams*) { ++received; }));
            for (int i = 1; i < kPerThread; i += 3) Analytics::OnEventSend().Remove(mine[i]);
            // Counted after the thread's last change, so the main thread keeps sending for as long
            // as handlers can still come and go.
            ++done;
        });
    while (done < kThreads) Analytics::SendEvent(Analytics::KEY_DOUYIN, "kq_start");
    // Joining first guarantees that the count below sees every addition and removal finished.
    for (auto& t : threads) t.join();
    const int remaining = kThreads * (kPerThread - kPerThread / 3);
    EXPECT_EQ(Analytics::OnEventSend().Count(), static_cast<std::size_t>(remaining));
    // How many handlers ran during the race depends on timing, so the counter starts afresh and
    // one more event must reach exactly the 600 that remain.
    received = 0;
    Analytics::SendEvent(Analytics::KEY_DOUYIN, "kq_start");
    EXPECT_EQ(received, remaining);
}

}  // namespace
}  // namespace tx
