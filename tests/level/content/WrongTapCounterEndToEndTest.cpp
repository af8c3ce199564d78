// The wrong-tap counter of the level HUD on the shipped content: a level entered from a fresh
// save shows it at the game configuration's count when play starts; every tap on the picture
// that finds nothing (and the decoy's) takes one off, and reaching zero asks the advertising
// host for the "LevelErrorClick" interstitial and starts again. Pictures go where
// TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GameConfig.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelTopUIScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneReferenceController.h"
#include "services/AdvertismentManager.h"
#include "stats/ErrorCounterScript.h"
#include "support/PlayedGameRun.h"

namespace tx {
namespace {

// The advertising host as a platform's advertising service plugs in: always ready, and every
// interstitial it is asked for recorded by placement.
struct InterstitialHost {
    InterstitialHost() {
        AdvertismentManager::FVReadyFunc().Add([] { return true; });
        AdvertismentManager::ShowFVAction().Add([this](const std::string& place) { shown.push_back(place); });
    }
    std::vector<std::string> shown;
};

class WrongTapCounterTest : public test::PlayedGameTest {};

std::string CounterText() {
    Transform* hud = SceneReferenceController::GameUiRoot()->Find("LevelHud");
    Transform* count = hud ? hud->Find("ErrorCounter/Count") : nullptr;
    const Text* text = count ? count->GetGameObject()->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : "<no counter>";
}

bool CounterShown() {
    const ErrorCounterScript* counter = ErrorCounterScript::Instance();
    return counter && counter->GetGameObject()->ActiveInHierarchy();
}

// A tap on the picture where nothing lies (the kitchen's empty wall, left of the window).
constexpr const char* kEmptyTap = "tap 160 700\nwait 5f\n";

TEST_F(WrongTapCounterTest, WrongTapsInALevelCountDownAndAskForTheInterstitialAtZero) {
    test::PlayedGameRun game(folder.Path(), Shots());
    ASSERT_TRUE(game.booted);
    InterstitialHost host;
    const int configured = GameConfig::Current()->InterstitalErrorCount;
    ASSERT_EQ(configured, 5) << "the shipped configuration changed; the taps below assume 5";

    LevelInfo* kitchen = LevelManager::FindLevel("Kitchen");
    ASSERT_NE(kitchen, nullptr);
    LevelManager::EnterLevel(kitchen);
    ASSERT_TRUE(game.StepUntil([] {
        return LevelManager::CurrentLevelState() == LevelState::QuestionPending && LevelRootScript::Instance() &&
               LevelTopUIScript::Instance();
    }));
    ASSERT_TRUE(game.StepUntil(CounterShown)) << "the counter is not shown when play starts";
    game.Frames(30);
    EXPECT_EQ(CounterText(), "5");
    ASSERT_EQ(game.Play("screenshot wrongtap-start\n"), "");

    const int step = LevelManager::CurrentLevelStep();
    for (const char* expected : {"4", "3", "2", "1"}) {
        ASSERT_EQ(game.Play(kEmptyTap), "");
        EXPECT_EQ(CounterText(), expected);
    }
    EXPECT_TRUE(host.shown.empty()) << "an interstitial before the count ran out";
    ASSERT_EQ(game.Play("screenshot wrongtap-one-left\n"), "");
    ASSERT_EQ(game.Play(kEmptyTap), "");
    EXPECT_EQ(host.shown, std::vector<std::string>{"LevelErrorClick"});
    EXPECT_EQ(CounterText(), "5") << "the count starts again";
    EXPECT_EQ(LevelManager::CurrentLevelStep(), step) << "wrong taps counted as answers";
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
}  // namespace tx
