/*
 * Drives the static entry points of AdvertismentManager with handlers that stand in for an
 * advertisement host, and checks which of them run, in what order and on which thread. Handlers
 * are added to events such as FVReadyFunc and ShowFVAction, and the static requests then reach
 * them. Rewarded callbacks are stored under a name and answered by later reports; a report from
 * another thread waits in MainLoopDispatcher until engine.Step drains it. This state is static, so
 * the tests rely on an engine's shutdown to clear it, which the last test checks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/MainLoopDispatcher.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AdvertismentManager.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using Ads = AdvertismentManager;

// GoogleTest builds a new fixture, and so a new engine, for each test, which keeps one test's
// handlers out of the next. Handlers capture locals of the test body by reference and stay
// registered until removed or until the engine goes, so nothing may raise the events after the
// body returns.
class AdvertismentManagerTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> calls;
    // The closure owns its copy of the text but points back to the fixture, so it must not run
    // after the fixture is gone.
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(AdvertismentManagerTest, ShowRVGrantsTheRewardThenClosesBeforeItReturns) {
    // A host that would show rewarded advertisements is neither asked nor used.
    int hostCalls = 0;
    // Answers false, so a ShowRV that consulted readiness would both raise the count and withhold
    // the reward.
    Ads::RVReadyFunc().Add([&] {
        ++hostCalls;
        return false;
    });
    Ads::ShowRVAction().Add([&](const std::string&) { ++hostCalls; });

    struct Case {
        bool reward, close;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, {"reward", "close"}},
        {true, false, {"reward"}},
        {false, true, {"close"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + std::to_string(c.close));
        calls.clear();
        // A false flag passes a null function, which must be skipped: {false, true} records just
        // "close". The check follows with no engine step between, so the callbacks have to run
        // inside the call.
        Ads::ShowRV(c.reward ? Record("reward") : nullptr, c.close ? Record("close") : nullptr, "tishi");
        EXPECT_EQ(calls, c.expected);
    }
    EXPECT_EQ(hostCalls, 0);
    EXPECT_EQ(MainLoopDispatcher::PendingCount(), 0u);
}

TEST_F(AdvertismentManagerTest, InterstitialsAndBannersNeedAReadyHostWithAShowAction) {
    // The events are held by reference, so handlers added through a row land in the manager's own
    // lists and one loop body serves both kinds.
    struct Kind {
        const char* name;
        Ads::ReadyEvent& ready;
        Ads::PlaceEvent& show;
        void (*request)(const std::string&);
    };
    const Kind kinds[] = {
        {"interstitial", Ads::FVReadyFunc(), Ads::ShowFVAction(), &Ads::ShowFV},
        {"banner", Ads::BannerReadyFunc(), Ads::ShowBannerAction(), &Ads::ShowBanner},
    };
    enum class Ready { None, No, Yes };
    struct Case {
        Ready ready;
        bool action;
        bool shown;
    };
    const Case cases[] = {
        {Ready::None, true, false},  // no host answering: nothing
        {Ready::No, true, false},
        {Ready::Yes, false, false},  // ready, but nothing to show with
        {Ready::Yes, true, true},
    };
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " ready=" + std::to_string(static_cast<int>(c.ready)) +
                         " action=" + std::to_string(c.action));
            int asked = 0;
            std::vector<std::string> shown;
            Ads::ReadyEvent::HandlerId readyId = 0;
            Ads::PlaceEvent::HandlerId showId = 0;
            // The answer is captured by value because it is computed here; the counter is captured
            // by reference so the test can read it afterwards.
            if (c.ready != Ready::None)
                readyId = kind.ready.Add([&, answer = c.ready == Ready::Yes] {
                    ++asked;
                    return answer;
                });
            if (c.action) showId = kind.show.Add([&](const std::string& place) { shown.push_back(place); });

            kind.request("LevelErrorClick");
            EXPECT_EQ(shown, c.shown ? std::vector<std::string>{"LevelErrorClick"} : std::vector<std::string>{});
            EXPECT_EQ(asked, c.ready == Ready::None ? 0 : 1) << "readiness is asked once per request";

            // Both handlers refer to locals of this iteration, so they must be gone before the
            // next case raises the same events. An id stays 0 where the case added nothing.
            kind.ready.Remove(readyId);
            kind.show.Remove(showId);
        }
    }
}

TEST_F(AdvertismentManagerTest, HideBannerCallsTheHostWithoutAskingReadiness) {
    Ads::HideBanner("EnterLevel");  // no host: nothing happens
    int asked = 0;
    // Answers false, so a hide that depended on readiness would leave the list below empty.
    Ads::BannerReadyFunc().Add([&] {
        ++asked;
        return false;
    });
    std::vector<std::string> hidden;
    Ads::HideBannerAction().Add([&](const std::string& place) { hidden.push_back(place); });
    Ads::HideBanner("EnterLevel");
    EXPECT_EQ(hidden, std::vector<std::string>{"EnterLevel"});
    EXPECT_EQ(asked, 0);
}

TEST_F(AdvertismentManagerTest, ReadyIsFalseWithoutAFunctionElseTheLastAnswer) {
    EXPECT_FALSE(Ads::RVReady());
    EXPECT_FALSE(Ads::FVReady());
    EXPECT_FALSE(Ads::BannerReady());
    bool answer = true;
    const auto first = Ads::RVReadyFunc().Add([] { return false; });
    // With the first function answering false and this one true, the result is true: the answers
    // are not combined, the one added last decides.
    Ads::RVReadyFunc().Add([&] { return answer; });
    EXPECT_TRUE(Ads::RVReady());
    answer = false;
    EXPECT_FALSE(Ads::RVReady()) << "asked again every time";
    Ads::RVReadyFunc().Remove(first);
    answer = true;
    EXPECT_TRUE(Ads::RVReady());
}

TEST_F(AdvertismentManagerTest, AFailingHostIsLoggedAndTheGameGoesOn) {
    test::LogCapture log({LogLevel::Error});
    Ads::FVReadyFunc().Add([]() -> bool { throw std::runtime_error("sdk not initialised"); });
    int shown = 0;
    Ads::ShowFVAction().Add([&](const std::string&) { ++shown; });
    Ads::ShowFV("LevelErrorClick");
    EXPECT_EQ(shown, 0) << "a ready function that fails counts as not ready";
    EXPECT_TRUE(log.Contains("sdk not initialised"));

    // Two show handlers follow, the throwing one first, so the second is reached only if the
    // exception is caught per handler.
    Ads::BannerReadyFunc().Add([] { return true; });
    Ads::ShowBannerAction().Add([](const std::string&) { throw std::runtime_error("no view"); });
    std::vector<std::string> second;
    Ads::ShowBannerAction().Add([&](const std::string& place) { second.push_back(place); });
    Ads::ShowBanner("EnterLevel");
    EXPECT_EQ(second, std::vector<std::string>{"EnterLevel"}) << "the next handler still runs";
    EXPECT_TRUE(log.Contains("no view"));
}

TEST_F(AdvertismentManagerTest, HandlersAddedAndRemovedFromManyThreadsAllCount) {
    constexpr int kThreads = 8, kPerThread = 200;
    std::atomic<int> shown{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            std::vector<Ads::PlaceEvent::HandlerId> mine;
            for (int i = 0; i < kPerThread; ++i)
                mine.push_back(Ads::ShowFVAction().Add([&](const std::string&) { ++shown; }));
            // Removes the even indexes, 0 to 198, which leaves 100 of each thread's 200 handlers.
            for (int i = 0; i < kPerThread; i += 2) EXPECT_TRUE(Ads::ShowFVAction().Remove(mine[i]));
            // Added after the thread's other list changes, so a count of 8 ready functions means
            // the adding and removing is over and the main loop can stop asking.
            Ads::FVReadyFunc().Add([] { return true; });
        });
    // The threads spin on this flag so that their changes overlap instead of running one after
    // another as they are created.
    go = true;
    // The main loop keeps asking while the lists change under it.
    while (Ads::FVReadyFunc().Count() < kThreads) Ads::ShowFV("LevelErrorClick");
    for (auto& t : threads) t.join();

    EXPECT_EQ(Ads::ShowFVAction().Count(), static_cast<std::size_t>(kThreads * kPerThread / 2));
    // The requests made during the race already raised the counter, so it restarts before the
    // exact check: 8 * 200 / 2 = 800.
    shown = 0;
    Ads::ShowFV("LevelErrorClick");
    EXPECT_EQ(shown, kThreads * kPerThread / 2) << "every remaining handler exactly once";
}

TEST_F(AdvertismentManagerTest, RewardReportFromAnotherThreadRunsInTheNextDrain) {
    int rewarded = 0;
    Ads::StoreRVCallbacks(
        "tili", [&] { ++rewarded; }, nullptr);
    std::thread host([] {
        Ads::OnRVReward("tili");
        Ads::OnRVReward("cishu");  // nothing stored for it
    });
    // Joining first means both reports have been made, so a count of 0 shows that they were
    // queued, not that they are late.
    host.join();
    EXPECT_EQ(rewarded, 0) << "nothing runs on the host's thread";
    // The report for "cishu" is queued too, although nothing is stored under that name; it simply
    // has no effect when drained.
    EXPECT_EQ(MainLoopDispatcher::PendingCount(), 2u);
    engine.Step(1.0 / 60);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(MainLoopDispatcher::PendingCount(), 0u);
    // A repeated report does not grant the same reward twice.
    Ads::OnRVReward("tili");
    engine.Step(1.0 / 60);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(AdvertismentManagerTest, RewardReportedBeforeTheCloseRunsAfterTheCloseCallback) {
    // Here a close callback is stored as well, which is what holds the reward back; in the test
    // above it was null and the reward ran in the drain.
    Ads::StoreRVCallbacks("yanshi", Record("reward"), Record("close"));
    Ads::OnRVReward("yanshi");
    engine.Step(0.5);
    EXPECT_TRUE(calls.empty()) << "the reward waits for the close";
    engine.Step(0.25);
    Ads::OnRVClose("yanshi");
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "reward"}));
    // The two steps add up to 0.5 + 0.25 = 0.75 seconds, the engine time at which the close was
    // reported.
    EXPECT_FLOAT_EQ(Ads::LastFVTime(), 0.75f);
    Ads::OnRVClose("yanshi");
    EXPECT_EQ(calls.size(), 2u) << "a second close report finds nothing";
}

TEST_F(AdvertismentManagerTest, RewardButtonRewardsOnlyWhenTheRewardedHostIsReady) {
    GameObject::Create("other root");
    auto* button = GameObject::Create("button")->AddComponent<Button>();
    int rewarded = 0;
    Ads::RegisterAsRVButton(
        button, [&] { ++rewarded; }, "tishi");
    engine.Step(1.0 / 60);
    button->Press();
    EXPECT_EQ(rewarded, 0) << "no host";
    bool ready = false;
    // Reads the flag by reference, so changing it below alters the answer without registering
    // again. Readiness is therefore taken at the press, not when the button was registered.
    Ads::RVReadyFunc().Add([&] { return ready; });
    button->Press();
    EXPECT_EQ(rewarded, 0);
    ready = true;
    button->Press();
    EXPECT_EQ(rewarded, 1);
}

// Uses no fixture because it needs two engines in turn, the first ending with the inner scope. The
// counter sits outside that scope since the stored close callback refers to it.
TEST(AdvertismentManagerLifetime, TheHostIsForgottenWhenTheEngineShutsDown) {
    int closed = 0;
    {
        Engine engine;
        Ads::FVReadyFunc().Add([] { return true; });
        Ads::ShowFVAction().Add([](const std::string&) {});
        Ads::StoreRVCallbacks(
            "tili", [] {}, [&closed] { ++closed; });
        engine.Step(0.5);
        // A close under another name leaves the "tili" callbacks stored, so they are still waiting
        // when the engine shuts down.
        Ads::OnRVClose("other");
    }
    Engine engine;
    EXPECT_FALSE(Ads::FVReady());
    EXPECT_TRUE(Ads::ShowFVAction().Empty());
    // Same name as stored under the first engine: had the callbacks survived, this would raise the
    // counter to 1.
    Ads::OnRVClose("tili");
    EXPECT_EQ(closed, 0);
    EXPECT_FLOAT_EQ(Ads::LastFVTime(), 0.0f);
}

}  // namespace
}  // namespace tx
