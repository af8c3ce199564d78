// The guess game end to end on the shipped content: reached from the level selection's page of
// mini-games on a fresh save (its lock opened through the unlock notice), played by taps on
// screen to its finish (straight, and through the conclusion), and to its failure and the
// more-chances revival; a restart on the same save finds the level completed. Pictures of every
// screen go where TANXUN_LEVEL_SHOTS says (else a folder removed afterwards).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/GameConfig.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "minigames/guess/GuessGameController.h"
#include "panels/NoticePanelScript.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelCellScript.h"
#include "services/AdvertismentManager.h"
#include "selection/LevelSelectionRootScript.h"
#include "stats/StatsManager.h"
#include "support/PlayedGameRun.h"
#include "support/RoleFakes.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Phase = GuessGameController::Phase;


// The statements of the shipped game's questions, the true one first.
const std::vector<std::vector<std::string>> kStatements = {
    {"城外山上的小村子", "隔壁城市的大商场", "海边的渔港", "她一直待在家里"},
    {"一位年纪很大的老奶奶", "她读书时的老同学", "给她看病的医生", "面粉厂的老板"},
    {"一篮刚出炉的面包", "一束新摘的鲜花", "一封没寄出的信", "一把修好的雨伞"},
    {"坐在院子里喝茶聊天", "一起上山采蘑菇", "去镇上赶集买菜", "在厨房里学做新菜"},
    {"当年教她做面包的师傅", "她的亲奶奶", "她从前的房东", "只是一位陌生人"},
};

// Drives the guess game on top of PlayedGameRun. Steps that can fail return a string, empty on
// success and otherwise saying what went wrong, so a test compares it with "" and a failure prints
// its own reason. Objects are looked up anew on each call instead of being kept, since entering a
// scene or a new run would leave a kept pointer stale.
class GuessRun : public test::PlayedGameRun {
public:
    explicit GuessRun(const std::filesystem::path& saveFolder, const std::filesystem::path& shots)
        : PlayedGameRun(saveFolder, shots) {}
    static GuessGameController* Game() { return GuessGameController::Instance(); }
    bool WaitFor(Phase phase) {
        // The wait may begin before the game's scene is up, as it does right after the tap on the
        // cell, so a null instance counts as not there yet.
        return StepUntil([phase] { return Game() && Game()->GamePhase() == phase; });
    }
    std::string Shot(const std::string& name) { return Play("screenshot " + name + "\n"); }

    // Null both when the game is not under the UI root and when the path is not found, so Shown
    // and Label can take the result without a further check.
    static Transform* InGame(const char* path) {
        Transform* root = SceneReferenceController::GameUiRoot()->Find("GuessGame");
        return root ? root->Find(path) : nullptr;
    }
    static Transform* InFinishPanel(const char* path) {
        Transform* root = SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel");
        return root ? root->Find(path) : nullptr;
    }
    // A null transform counts as not shown. ActiveInHierarchy also takes the parents into account,
    // so an active child of a hidden screen is not shown either.
    static bool Shown(const Transform* t) { return t && t->GetGameObject()->ActiveInHierarchy(); }
    // A missing label comes back as text naming its path, so a failed comparison tells which
    // object was not found.
    static std::string Label(const char* path) {
        const Transform* t = InGame(path);
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no " + std::string(path) + ">";
    }

    static Transform* InNotice(const char* path) {
        Transform* panel = SceneReferenceController::PanelUiRoot()->Find("NoticePanel");
        return panel ? panel->Find(path) : nullptr;
    }

    // From the selection's front panel to the game's introduction: the page of mini-games, the
    // game's cell, and (when locked) the unlock notice.
    std::string EnterFromSelection(const std::string& shotPrefix) {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return Selection() != nullptr; })) return "no level selection";
        Frames(100);
        // The cell is looked for only after the log says it was shown, plus 30 frames; before that
        // the page of mini-games may not have built it.
        if (std::string f = Play("tap-object MiniGameButton\nwait-log \"level cell: GuessGame shown\" 20\nwait 30f\n");
            !f.empty())
            return f;
        LevelInfo* level = LevelManager::FindLevel("GuessGame");
        std::string why;
        const LevelCellScript* cell = ShowLevelCell(Selection(), "GuessGame", why);
        if (!cell) return why;
        // An empty prefix skips the pictures, for tests that only pass through here.
        if (!shotPrefix.empty()) Shot(shotPrefix + "-selection");
        // Read before the tap, because the notice itself opens the lock. A level that was unlocked
        // beforehand brings no notice, and waiting for one would fail.
        const bool locked = !level->Unlocked();
        if (std::string f = TapOn(cell->GetTransform()); !f.empty()) return f;
        if (locked) {
            if (!StepUntil([] { return NoticeKind() == NoticePanelScript::kLockedLevel; }))
                return "the locked game opened no unlock notice";
            Frames(30);
            if (!shotPrefix.empty()) Shot(shotPrefix + "-locked");
            // The button in the notice both unlocks the level and leads on into the game, so the
            // cell is not tapped a second time.
            if (std::string f = TapOn(InNotice("Card/Kinds/UnlockLevel/UnlockLevelButton")); !f.empty()) return f;
        }
        if (!WaitFor(Phase::Introduction)) return "the game did not start";
        return "";
    }
    // Past the typed introduction with a tap on its screen.
    std::string ThroughIntroduction(const std::string& shotPrefix) {
        Frames(120);
        if (!shotPrefix.empty()) Shot(shotPrefix + "-intro-typing");
        // Continue shows only when the typing is over, so this waits for the whole text whatever
        // its length.
        if (!StepUntil([] { return Shown(InGame("IntroScreen/Card/Continue")); }))
            return "the introduction never ended";
        Frames(10);
        if (!shotPrefix.empty()) Shot(shotPrefix + "-intro");
        // Taps a point on the screen instead of an object: the introduction takes a tap anywhere
        // on it, not only on the Continue label.
        if (std::string f = Play("tap 540 1300\n"); !f.empty()) return f;
        if (!WaitFor(Phase::Armed)) return "no question after the introduction";
        return "";
    }
    // Taps the choice reading `statement`, then waits until the game waits for a pick again or
    // has gone on to its finish or failure. `answerShot`: a picture while the character answers.
    std::string Pick(const std::string& statement, const std::string& answerShot = "") {
        // Choices take a pick only while the game is Armed; a tap during the presentation or an
        // answer would be lost.
        if (!WaitFor(Phase::Armed)) return "no question waits for a pick";
        Frames(20);
        const Transform* choice = nullptr;
        // The choices are shuffled, so the button is found by its text and not by its number.
        // Hidden choices are passed over whatever their label says. Four is the number of
        // statements each shipped question has.
        for (int k = 1; k <= 4; ++k) {
            const std::string path = "QuestionScreen/Card/Choices/Choice" + std::to_string(k);
            const Transform* t = InGame(path.c_str());
            const Text* label = t ? t->GetGameObject()->GetComponentInChildren<Text>(true) : nullptr;
            if (Shown(t) && label && label->GetText() == statement) choice = t;
        }
        if (!choice) return "no choice reads " + statement;
        if (std::string f = TapOn(choice); !f.empty()) return f;
        // Waits for the game to leave Armed first. Without this the wait below could look before
        // the tap was handled, find the game still Armed and take the answer for finished.
        if (!StepUntil([] { return Game()->GamePhase() != Phase::Armed; })) return statement + " was not taken";
        if (!answerShot.empty()) {
            Frames(30);
            Shot(answerShot);
        }
        // Passes over both the answer and the presentation of the next question, so on return the
        // game is Armed again, at its finish or out of chances.
        if (!StepUntil(
                [] { return Game()->GamePhase() != Phase::Picking && Game()->GamePhase() != Phase::Presenting; }))
            return "the answer to " + statement + " never ended";
        return "";
    }
    // The finish panel's page once it shows ("Success", "Fail" or "").
    std::string FinishPage() {
        Transform* panel = SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel");
        // A panel that is missing or never shows gives "", as does one with neither page active,
        // so a comparison with "Success" or "Fail" fails in each of these cases.
        if (!panel || !StepUntil([&] { return panel->GetGameObject()->ActiveInHierarchy(); })) return "";
        Frames(30);
        if (panel->Find("Success")->GetGameObject()->ActiveSelf()) return "Success";
        if (panel->Find("Fail")->GetGameObject()->ActiveSelf()) return "Fail";
        return "";
    }
};

// Adds nothing of its own: the save folder and the Shots() the tests use come from PlayedGameTest.
class GuessGameEndToEndTest : public test::PlayedGameTest {};

TEST_F(GuessGameEndToEndTest, AFreshSaveUnlocksItFromTheMiniGamePageItIsPlayedToItsFinishAndARestartKeepsIt) {
    // Declared outside the block below, so the folder outlives the first run. The first GuessRun
    // ends with the block, and the second then boots from what was saved.
    test::TempFolder save;
    {
        GuessRun game(save.Path(), Shots());
        ASSERT_TRUE(game.booted);
        LevelInfo* level = LevelManager::FindLevel("GuessGame");
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->Unlocked()) << "the guess game is open on a fresh save";
        EXPECT_EQ(level->pageIndex, 2);
        // Taken before entering, so the check after the start sees exactly the cost of one level.
        const std::int32_t stamina = StatsManager::GetIntStatsCount(StatsType::Stamina);
        ASSERT_EQ(game.EnterFromSelection("guess"), "");
        EXPECT_TRUE(level->Unlocked());
        EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina),
                  stamina - GameConfig::Current()->LevelStaminaCost);
        EXPECT_EQ(LevelManager::CurrentLevel(), level);
        ASSERT_EQ(game.ThroughIntroduction("guess"), "");
        EXPECT_EQ(GuessRun::Label("TopBar/ChanceCounter/Label"), "剩余次数：10");
        EXPECT_EQ(GuessRun::Label("QuestionScreen/Card/Title"), "林阿姨星期三去了哪里？");
        ASSERT_EQ(game.Shot("guess-question"), "");

        // A wrong pick: the baker shakes her head; the statement is gone from the question.
        ASSERT_EQ(game.Pick(kStatements[0][3], "guess-answer-wrong"), "");
        EXPECT_EQ(GuessRun::Game()->CurrentChance(), 9);
        EXPECT_EQ(GuessRun::Label("TopBar/ChanceCounter/Label"), "剩余次数：9");
        ASSERT_EQ(game.Shot("guess-question-again"), "");
        // The hint and the answer (notice kind 8), each for an advert.
        ASSERT_EQ(game.TapOn(GuessRun::InGame("AdGroup/TipButton")), "");
        ASSERT_TRUE(game.StepUntil([] { return GuessRun::NoticeKind() == NoticePanelScript::kHintAndAnswer; }));
        ASSERT_EQ(game.TapOn(GuessRun::InNotice("Card/Kinds/HintAndAnswer/TipButton")), "");
        ASSERT_EQ(game.TapOn(GuessRun::InNotice("Card/Kinds/HintAndAnswer/AnswerButton")), "");
        game.Frames(30);
        ASSERT_EQ(game.Shot("guess-hint"), "");
        ASSERT_EQ(game.TapOn(GuessRun::InNotice("Card/Kinds/HintAndAnswer/Done")), "");
        ASSERT_TRUE(game.StepUntil([] { return GuessRun::NoticeKind() == -1; }));

        ASSERT_EQ(game.Pick(kStatements[0][0], "guess-answer-right"), "");
        // The detail panel: the introduction and both picks.
        ASSERT_EQ(game.TapOn(GuessRun::InGame("DetailButton")), "");
        game.Frames(10);
        EXPECT_TRUE(GuessRun::Shown(GuessRun::InGame("DetailPanel")));
        ASSERT_EQ(game.Shot("guess-detail"), "");
        ASSERT_EQ(game.TapOn(GuessRun::InGame("DetailPanel/Card/CloseButton")), "");
        EXPECT_FALSE(GuessRun::Shown(GuessRun::InGame("DetailPanel")));

        // Starts at 1 because the first question was answered above. The index is checked before
        // each pick, so a question that was skipped or counted twice is caught where it happens.
        for (std::size_t q = 1; q < kStatements.size(); ++q) {
            SCOPED_TRACE(q);
            EXPECT_EQ(GuessRun::Game()->QuestionIndex(), static_cast<std::int32_t>(q));
            ASSERT_EQ(game.Pick(kStatements[q][0]), "");
        }
        ASSERT_TRUE(game.WaitFor(Phase::Finish));
        game.Frames(30);
        ASSERT_EQ(game.Shot("guess-finish"), "");
        // Six picks from ten chances, one wrong and five right: 10 - 6 = 4. The hint and the
        // answer cost none.
        EXPECT_EQ(GuessRun::Game()->CurrentChance(), 4);
        EXPECT_FALSE(GuessRun::Shown(GuessRun::InGame("AdGroup")));
        ASSERT_EQ(game.TapOn(GuessRun::InGame("FinishScreen/Card/FinishButton")), "");
        ASSERT_EQ(game.FinishPage(), "Success");
        ASSERT_EQ(game.Shot("guess-success"), "");
        EXPECT_TRUE(level->Completed());
        // Fails only when the button shows while there is no next level; a hidden button passes
        // either way.
        EXPECT_FALSE(GuessRun::Shown(GuessRun::InFinishPanel("Success/NextLevelButton")) &&
                     !LevelManager::HasNextLevel())
            << "a next-level button without a next level";
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(game.errors.empty()) << game.errors.front();
        // Writes the changes to the save before the run ends; the restart below reads them back
        // from the same folder.
        SaveHandler::ApplyChangesToDatabase();
    }
    GuessRun again(save.Path(), Shots());
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(LevelManager::FindLevel("GuessGame")->Completed()) << "after the restart";
    EXPECT_TRUE(LevelManager::FindLevel("GuessGame")->Unlocked()) << "after the restart";
}

TEST_F(GuessGameEndToEndTest, TheConclusionOpensAfterItsAdvertAndItsTapFinishesTheLevel) {
    GuessRun game(folder.Path(), Shots());
    ASSERT_TRUE(game.booted);
    // Every advert is still the game's bridge's to grant; the placements asked for are noted.
    test::FakeAdverts adverts;
    adverts.onShow = [](Adverts::Callback reward, Adverts::Callback close, const std::string& place) {
        AdvertismentManager::ShowRV(reward, close, place);
    };
    // Unlocked up front, so EnterFromSelection goes straight from the cell to the game without the
    // unlock notice.
    LevelManager::FindLevel("GuessGame")->Unlock();
    ASSERT_EQ(game.EnterFromSelection(""), "");
    ASSERT_EQ(game.ThroughIntroduction(""), "");
    // Five right picks out of ten chances, so the finish is reached with chances to spare.
    for (const auto& statements : kStatements) ASSERT_EQ(game.Pick(statements[0]), "");
    ASSERT_TRUE(game.WaitFor(Phase::Finish));
    game.Frames(30);
    ASSERT_EQ(game.TapOn(GuessRun::InGame("FinishScreen/Card/ShowConclusionButton")), "");
    // Stops the test here if no advert was asked for, since back() below needs at least one
    // request.
    ASSERT_FALSE(adverts.requests.empty());
    EXPECT_EQ(adverts.requests.back().placement, "lumora");
    ASSERT_TRUE(game.WaitFor(Phase::Conclusion));
    ASSERT_TRUE(game.StepUntil([] { return GuessRun::Shown(GuessRun::InGame("ConclusionScreen")); }));
    game.Frames(40);
    EXPECT_FALSE(GuessRun::Shown(GuessRun::InGame("FinishScreen")));
    // Compared with the game's own string, so the test holds when the wording of the shipped
    // conclusion changes.
    EXPECT_EQ(GuessRun::Label("ConclusionScreen/Card/Text"), GuessRun::Game()->ConclusionString());
    ASSERT_EQ(game.Shot("guess-conclusion"), "");
    // Reading the conclusion comes before the success: only the tap that follows may complete the
    // level.
    EXPECT_FALSE(LevelManager::FindLevel("GuessGame")->Completed()) << "finished before the conclusion was read";
    ASSERT_EQ(game.Play("tap 540 960\n"), "");
    ASSERT_EQ(game.FinishPage(), "Success");
    EXPECT_TRUE(LevelManager::FindLevel("GuessGame")->Completed());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST_F(GuessGameEndToEndTest, RunningOutOfChancesShowsTheFailurePageWhoseMoreChancesOfferPlaysOn) {
    GuessRun game(folder.Path(), Shots());
    ASSERT_TRUE(game.booted);
    LevelManager::FindLevel("GuessGame")->Unlock();
    ASSERT_EQ(game.EnterFromSelection(""), "");
    ASSERT_EQ(game.ThroughIntroduction(""), "");
    // Ten chances: every false statement of the first two questions, then two of the third.
    for (std::size_t q = 0; q < 2; ++q) {
        // The true statement must come last, since picking it moves on to the next question. Three
        // false and one true make four picks a question, eight for the two, and the two wrong ones
        // below use up the ten chances.
        for (std::size_t s = 1; s < 4; ++s) ASSERT_EQ(game.Pick(kStatements[q][s]), "");
        ASSERT_EQ(game.Pick(kStatements[q][0]), "");
    }
    ASSERT_EQ(game.Pick(kStatements[2][1]), "");
    ASSERT_EQ(game.Pick(kStatements[2][2]), "");
    ASSERT_TRUE(game.WaitFor(Phase::OutOfChances));
    // The third question is still open when the count reaches 0, so the panel has to show its
    // failure page.
    ASSERT_EQ(game.FinishPage(), "Fail");
    EXPECT_TRUE(GuessRun::Shown(GuessRun::InFinishPanel("Fail/ChanceButton")));
    EXPECT_TRUE(GuessRun::Shown(GuessRun::InFinishPanel("Fail/RestartButton")));
    ASSERT_EQ(game.Shot("guess-failure"), "");
    EXPECT_FALSE(LevelManager::FindLevel("GuessGame")->Completed());

    ASSERT_EQ(game.TapOn(GuessRun::InFinishPanel("Fail/ChanceButton")), "");
    // The phase returns to Armed only after the advert has paid and the question has been
    // presented again, so this wait covers the whole way back.
    ASSERT_TRUE(game.WaitFor(Phase::Armed)) << "the more-chances offer did not play on";
    EXPECT_FALSE(GuessRun::Shown(SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel")));
    // The count was 0, so the offer's ten chances are all there is, and the index stays on the
    // third question.
    EXPECT_EQ(GuessRun::Game()->CurrentChance(), 10);
    EXPECT_EQ(GuessRun::Game()->QuestionIndex(), 2);
    game.Frames(30);
    ASSERT_EQ(game.Shot("guess-revived"), "");
    EXPECT_EQ(GuessRun::Label("TopBar/ChanceCounter/Label"), "剩余次数：10");
    // Counts the choices on screen: four statements less the two wrong picks made before the
    // failure leaves two.
    int choices = 0;
    for (int k = 1; k <= 4; ++k)
        choices += GuessRun::Shown(
            GuessRun::InGame(("QuestionScreen/Card/Choices/Choice" + std::to_string(k)).c_str()));
    EXPECT_EQ(choices, 2) << "the wrong picks of the question came back";
    // Goes on from the third question, whose true statement is among the two left; three right
    // picks fit well within the ten new chances.
    for (std::size_t q = 2; q < kStatements.size(); ++q) ASSERT_EQ(game.Pick(kStatements[q][0]), "");
    ASSERT_TRUE(game.WaitFor(Phase::Finish));
    ASSERT_EQ(game.TapOn(GuessRun::InGame("FinishScreen/Card/FinishButton")), "");
    ASSERT_EQ(game.FinishPage(), "Success");
    // The failure before the revival must not keep the level from being completed.
    EXPECT_TRUE(LevelManager::FindLevel("GuessGame")->Completed());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
}  // namespace tx
