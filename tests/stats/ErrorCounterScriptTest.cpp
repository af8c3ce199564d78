/*
 * Checks a counter of wrong taps that asks for an interstitial when it runs out, then starts
 * again, and that can be faded in and hidden. The fixture puts a recording host behind
 * AdvertismentManager, so a request shows up as a new entry in interstitials. MakeCounter sets a
 * current configuration and then spawns the counter, while MakeBareCounter spawns it with whatever
 * configuration is current. The fade tests step real time with Advance and watch the alpha of the
 * CanvasGroup.
 */
#include <string>
#include <vector>

#include "base/GameConfig.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AdvertismentManager.h"
#include "stats/ErrorCounterScript.h"
#include "stats/StatsDisplayFixture.h"

namespace tx {
namespace {

class ErrorCounterScriptTest : public test::StatsDisplayFixture {
protected:
    ErrorCounterScriptTest() {
        // An advertising host that is always ready and records what it is asked to show.
        AdvertismentManager::FVReadyFunc().Add([] { return true; });
        AdvertismentManager::ShowFVAction().Add([this](const std::string& place) { interstitials.push_back(place); });
    }
    // The current configuration points at the member config, so it is cleared before that member
    // is destroyed.
    ~ErrorCounterScriptTest() override { GameConfig::SetCurrent(nullptr); }

    // A counter under a current configuration of `configured` wrong taps.
    ErrorCounterScript* MakeCounter(int configured, bool withGroup = true) {
        config.InterstitalErrorCount = configured;
        // Set before the counter is spawned, because its text already shows the configured number
        // when the test first reads it.
        GameConfig::SetCurrent(&config);
        return MakeBareCounter(withGroup);
    }
    ErrorCounterScript* MakeBareCounter(bool withGroup = true) {
        GameObject* object = Spawn("ErrorCounter", [withGroup](GameObject* o) {
            if (withGroup) o->AddComponent<CanvasGroup>();
            // The label's object is made in the template's own scene and placed under it, so that
            // the copy brings its label along.
            GameObject* child = GameObject::CreateIn("Count", *o->GetScene());
            child->GetTransform()->SetParent(o->GetTransform());
            o->AddComponent<ErrorCounterScript>()->counterText = child->AddComponent<Text>();
        });
        // Spawn returns the live copy, so this is the copy's counter and not the template's.
        return object->GetComponent<ErrorCounterScript>();
    }
    static std::string Shown(const ErrorCounterScript* counter) { return counter->counterText->GetText(); }

    std::vector<std::string> interstitials;
    GameConfig config;
};

TEST_F(ErrorCounterScriptTest, CountsDownThenRequestsAnInterstitialAndStartsAgain) {
    struct Case {
        int configured;
        std::vector<std::string> shown;   // after each call
        std::vector<int> requestedAfter;  // calls (1-based) that requested the interstitial
    };
    // With 3, the calls give 2, then 1, and the third reaches 0, which requests the interstitial
    // and shows 3 again. With 1, every call does so.
    const Case cases[] = {
        {3, {"2", "1", "3", "2", "1", "3"}, {3, 6}},
        {1, {"1", "1", "1"}, {1, 2, 3}},
        {0, {"0", "0", "0"}, {1, 2, 3}},  // the count goes below zero and is reset every time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        interstitials.clear();
        ErrorCounterScript* counter = MakeCounter(c.configured);
        EXPECT_EQ(ErrorCounterScript::Instance(), counter);
        EXPECT_FALSE(counter->GetGameObject()->ActiveSelf()) << "hidden until the level shows it";
        EXPECT_EQ(Shown(counter), std::to_string(c.configured));
        std::vector<int> requested;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            // A request is noticed by the list growing during this one call, which ties it to the
            // call's number.
            const std::size_t before = interstitials.size();
            counter->ChangeCount();
            EXPECT_EQ(Shown(counter), c.shown[i]) << "call " << i + 1;
            if (interstitials.size() > before) requested.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(requested, c.requestedAfter);
        for (const std::string& place : interstitials) EXPECT_EQ(place, "LevelErrorClick");
        Object::Destroy(counter->GetGameObject());
        // The frame lets the destruction take effect before the next case makes its counter and
        // checks Instance().
        engine.Step(1.0 / 60);
    }
}

TEST_F(ErrorCounterScriptTest, WithoutAConfigurationItCountsFromThree) {
    ErrorCounterScript* counter = MakeBareCounter();
    EXPECT_EQ(Shown(counter), "3");
    // Three calls use up the fallback count exactly once, hence a single request.
    for (int i = 0; i < 3; ++i) counter->ChangeCount();
    EXPECT_EQ(interstitials, std::vector<std::string>{"LevelErrorClick"});
    EXPECT_EQ(Shown(counter), "3") << "and starts again from three";
}

TEST_F(ErrorCounterScriptTest, ShowFadesInAndItsTaskEndsWithTheFade) {
    ErrorCounterScript* counter = MakeCounter(3);
    auto* group = counter->GetComponent<CanvasGroup>();
    bool shown = false;
    // The counter and the flag are passed as parameters because a coroutine keeps its parameters
    // in its own frame. Captures would live in the temporary lambda, which is gone before the fade
    // ends.
    Tasks::Start(counter, [](Ref<ErrorCounterScript> c, bool* done) -> Task<void> {
        co_await c->Show();
        *done = true;
    }(counter, &shown));
    EXPECT_TRUE(counter->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // The fade must still be running after 0.1 s and be over by 0.3 s; the awaiting task may
    // finish only with it.
    Advance(0.1);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_FALSE(shown);
    Advance(0.2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(shown);

    counter->Hide();
    EXPECT_FALSE(counter->GetGameObject()->ActiveSelf());
    // Shown again without anyone awaiting: the fade still plays.
    (void)counter->Show();
    Advance(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(ErrorCounterScriptTest, WithoutACanvasGroupShowIsImmediate) {
    ErrorCounterScript* counter = MakeCounter(2, false);
    bool shown = false;
    Tasks::Start(counter, [](Ref<ErrorCounterScript> c, bool* done) -> Task<void> {
        co_await c->Show();
        *done = true;
    }(counter, &shown));
    // No time has been stepped: with nothing to fade, Show completes at once and the await goes
    // straight on.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(counter->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tx
