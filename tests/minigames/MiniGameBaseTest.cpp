// The pieces every mini-game shares: the first tap of a set of choices, and the hint button of
// a game's own screen.
#include <gtest/gtest.h>

#include <vector>

#include "level/core/LevelTestStage.h"
#include "minigames/MiniGameTaps.h"
#include "minigames/MiniGameTipButton.h"
#include "platform/ui/Button.h"

namespace tx::test {
namespace {

// Presses a hidden button, then B, then A, and expects a single index followed by completion.
TEST(MiniGameTaps, OnlyTheFirstTapOfAnyChoiceCounts) {
    LevelStage stage;
    std::vector<Button*> buttons;
    for (const char* name : {"A", "B", "C"}) buttons.push_back(GameObject::Create(name)->AddComponent<Button>());
    buttons[2]->GetGameObject()->SetActive(false);
    std::vector<std::size_t> taps;
    bool done = false;
    // The null entry moves B from place 1 in buttons to place 2 in this list, which is why the
    // expected tap is 2.
    MiniGameTaps::FirstOf({buttons[0], nullptr, buttons[1], buttons[2]})
        .Subscribe([&](const std::size_t& i) { taps.push_back(i); }, [&] { done = true; });
    EXPECT_FALSE(buttons[2]->Press()) << "a hidden choice takes no tap";
    ASSERT_TRUE(buttons[1]->Press());
    // Press still succeeds, because the button itself remains active; it is the stream from
    // FirstOf that has ended and passes nothing on.
    ASSERT_TRUE(buttons[0]->Press());  // too late: the choice is made
    EXPECT_EQ(taps, std::vector<std::size_t>{2}) << "the index into the list given, null entries included";
    EXPECT_TRUE(done);
}

TEST(MiniGameTipButton, ATapOpensTheHintAndAnswerNoticeOfTheCurrentLevel) {
    LevelStage stage;
    stage.Level(1)->targetSceneName = "GuessGameScene";
    // The level has to be entered before the tap, since the notice is about the level current at
    // that moment.
    LevelManager::EnterLevel(stage.Level(1));
    GameObject* go = GameObject::Create("Tip");
    auto* button = go->AddComponent<Button>();
    go->AddComponent<MiniGameTipButton>();
    ASSERT_TRUE(button->Press());
    ASSERT_EQ(stage.notices.size(), 1u);
    EXPECT_EQ(stage.notices[0].kind, Notices::kHintAndAnswer);
    // Compared through the same id lookup, so the test does not depend on the wording of the
    // texts.
    EXPECT_EQ(stage.notices[0].text, MLSID("err1").ToLocalizeString());
    EXPECT_EQ(stage.notices[0].text2, MLSID("err2").ToLocalizeString());
}

}  // namespace
}  // namespace tx::test
