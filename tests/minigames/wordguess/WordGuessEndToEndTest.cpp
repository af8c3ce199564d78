// The word guess game end to end on the shipped content: reached from the level selection's
// mini-game page on a fresh save (the locked level is unlocked through its notice), played by
// taps on screen to its finish (a wrong answer, a character given back, the advert, the hint)
// and to its failure, with screenshots of every screen where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/GameSounds.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "minigames/wordguess/AnswerCell.h"
#include "minigames/wordguess/CharacterCell.h"
#include "minigames/wordguess/WordGuessGameController.h"
#include "panels/NoticePanelScript.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Seat.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelCellScript.h"
#include "selection/LevelSelectionRootScript.h"
#include "stats/StatsManager.h"
#include "support/PlayedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {


// The music the game asks for by clip (the sound manager is not part of these runs).
class MusicRecorder : public GameSounds {
public:
    void SwitchMusicClip(AudioClip* clip, double) override { clips.push_back(clip ? clip->Name() : "<none>"); }
    std::vector<std::string> clips;

private:
    // Declared after clips on purpose: the list exists before the seat is taken, and the seating
    // is destroyed before the list.
    Seating seat_ = Seat<GameSounds>::Take(*this);
};

// The answer is kept as one string per character, since each takes several bytes in UTF-8 and is
// compared whole with a cell's Character().
struct Question {
    std::vector<std::string> answer;
    const char* picture;  // the sprite's name
};
// In the order in which the game asks them: QuestionIndex() is used directly as an index into this
// table, so a reordering of the shipped questions has to be repeated here.
const Question kQuestions[] = {
    {{"画", "蛇", "添", "足"}, "Snake"}, {{"向", "日", "葵"}, "Sunflower"},   {{"井", "底", "之", "蛙"}, "Well"},
    {{"守", "株", "待", "兔"}, "Stump"}, {{"一", "箭", "双", "雕"}, "Arrow"}, {{"鸡", "飞", "蛋", "打"}, "Chicken"},
};

// Drives the shipped game for the tests below. The helpers that act on the screen return "" when
// they succeed and otherwise a text saying what went wrong, which is why the tests compare their
// results with "". Those that only read the state look the game up again on each call; several of
// them need a game to be present.
class WordGuessRun : public test::PlayedGameRun {
public:
    WordGuessRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {}
    // Null while no game stands under the game's UI root. Looking it up each time matters after a
    // restart, which puts another controller in place of the old one.
    static WordGuessGameController* Game() {
        Transform* root = SceneReferenceController::GameUiRoot()->Find("WordGuess");
        return root ? root->GetGameObject()->GetComponent<WordGuessGameController>() : nullptr;
    }
    // A missing game, object or text component gives "<no path>" with the path filled in, so a
    // comparison fails with a readable text instead of a crash.
    static std::string Label(const char* path) {
        WordGuessGameController* game = Game();
        Transform* t = game ? game->GetTransform()->Find(path) : nullptr;
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no " + std::string(path) + ">";
    }
    // The qualified call is needed: this method hides the inherited one, and an unqualified call
    // would come back here without end.
    std::string TapOn(const Transform* t, const char* wait = "wait 15f\n") { return ShippedGameRun::TapOn(t, wait); }
    // Taps the tile of a pool character that sits in no slot.
    std::string TapCharacter(const std::string& character, const char* wait = "wait 15f\n") {
        WordGuessGameController* game = Game();
        if (!game) return "no game";
        // The first match is tapped and the loop ends there. Cells already in a slot are passed
        // over, so a character that occurs twice in a pool can be tapped twice, a different cell
        // each time.
        for (const Ref<CharacterCell>& cell : game->CharacterCells())
            if (cell && cell->GetGameObject()->ActiveInHierarchy() && cell->Character() == character &&
                !cell->SelectedCell())
                return TapOn(cell->Tile(), wait);
        return "no free " + character + " in the pool";
    }
    // Taps in the order given, which is also the order of the slots when the row is empty, as a
    // tapped character goes to the leftmost empty slot. Stops at the first character that cannot
    // be tapped.
    std::string Spell(const std::vector<std::string>& characters) {
        for (const std::string& c : characters)
            if (std::string failure = TapCharacter(c); !failure.empty()) return failure;
        return "";
    }
    // Four decoys of the current question (characters of the pool not in the answer).
    static std::vector<std::string> Decoys(std::size_t count) {
        std::vector<std::string> out;
        WordGuessGameController* game = Game();
        const Question& q = kQuestions[game->QuestionIndex()];
        // Gives fewer than count when the pool has fewer decoys, so a caller that indexes the
        // result has to check its size. Hidden cells are skipped, because they cannot be tapped.
        for (const Ref<CharacterCell>& cell : game->CharacterCells())
            if (cell && cell->GetGameObject()->ActiveSelf() && out.size() < count &&
                std::find(q.answer.begin(), q.answer.end(), cell->Character()) == q.answer.end())
                out.push_back(cell->Character());
        return out;
    }
    // One entry for each shown slot, from the left, with "_" for an empty one: after 画 alone in a
    // row of four this gives 画, _, _, _.
    static std::vector<std::string> Placed() {
        std::vector<std::string> out;
        for (AnswerCell* slot : Game()->ShownSlots())
            out.push_back(slot->IsEmpty() ? "_" : slot->CurrentCell()->Character());
        return out;
    }
    // Home means in no slot, not moving, and with the tile exactly at its recorded start. The
    // positions are compared without a tolerance, so a return move has to end on the start
    // position itself.
    static bool AllHome() {
        for (const Ref<CharacterCell>& cell : Game()->CharacterCells())
            if (cell && cell->GetGameObject()->ActiveSelf() &&
                (cell->SelectedCell() || cell->Moving() || cell->Tile()->Position() != cell->StartPos()))
                return false;
        return true;
    }
    // The name of the picture on show ("" for none).
    static std::string Picture() {
        const Image* image = Game()->questionImage.Get();
        const Sprite* sprite = image ? image->GetSprite() : nullptr;
        return sprite ? sprite->Name() : "";
    }
    static Transform* FinishPanel() { return SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel"); }
    // A panel that exists but is hidden, itself or through a parent, does not count as shown.
    static bool FinishShown() {
        Transform* panel = FinishPanel();
        return panel && panel->GetGameObject()->ActiveInHierarchy();
    }
    static bool Shown(Transform* root, const char* path) {
        Transform* t = root ? root->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }

    // From the selection's front panel to the first question on a fresh save: the mini-game
    // page, the locked cell, its unlock notice; the game once its cells stand in place.
    std::string EnterFromTheSelection(bool shots) {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return Selection() != nullptr; })) return "no selection";
        Frames(100);
        // The steps after the tap wait for the log line of the level's cell, so the cell is known
        // to be there before it is looked for. Without shots the last step is an empty string and
        // the script simply ends earlier.
        if (std::string f = Play("tap-object MiniGameButton\nwait-log \"level cell: WordGuess shown\" 30\nwait 30f\n" +
                                 std::string(shots ? "screenshot wordguess-grid\n" : ""));
            !f.empty())
            return f;
        LevelInfo* level = LevelManager::FindLevel("WordGuess");
        std::string why;
        LevelCellScript* cell = ShowLevelCell(Selection(), "WordGuess", why);
        if (!cell) return why;
        // Checked before the tap: with an open level the run would not go through the unlock
        // notice, which is part of what it is to show.
        if (level->Unlocked()) return "the word guess level is open on a fresh save";
        if (std::string f = TapOn(cell->GetTransform()); !f.empty()) return f;
        if (!StepUntil([] { return NoticeKind() == NoticePanelScript::kLockedLevel; })) return "no unlock notice";
        Frames(130);
        // The log line of question 1 shows that unlocking leads straight into the game, with no
        // second tap on the cell.
        if (std::string f = Play(std::string(shots ? "screenshot wordguess-locked\n" : "") +
                                 "tap-object UnlockLevelButton\nwait-log \"word guess: question 1 of 6\" 30\n");
            !f.empty())
            return f;
        if (!level->Unlocked()) return "the notice did not unlock the level";
        if (!StepUntil([] { return Game() != nullptr; })) return "no game";
        Frames(150);  // the transition lifts
        return "";
    }

    // As a member it is built after the base class part of the run and destroyed before it, so it
    // records only what is asked for once the base constructor is done.
    MusicRecorder music;
};

class WordGuessEndToEndTest : public test::PlayedGameTest {};

// The retries are followed through the whole run: 3 at the start, 2 after the wrong answer, 5
// after the advert, and still 5 at the finish, since right answers cost nothing.
TEST_F(WordGuessEndToEndTest, TheGameIsReachedFromTheMiniGamePagePlayedToItsFinishAndCompletedAfterARestart) {
    {
        // The first run has a block of its own so that it is destroyed before the second one
        // starts on the same save folder.
        WordGuessRun run(folder.Path(), Shots());
        ASSERT_TRUE(run.booted);
        ASSERT_EQ(run.EnterFromTheSelection(true), "");
        WordGuessGameController* game = WordGuessRun::Game();
        EXPECT_EQ(WordGuessRun::Label("Progress"), "（题目数量 1/6）");
        EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:3");
        EXPECT_EQ(WordGuessRun::Label("Title"), "看图猜词");
        // The whole list is compared, so a second request for the same music would fail here as
        // well.
        EXPECT_EQ(run.music.clips, std::vector<std::string>{"WordGuessMusic"});
        EXPECT_EQ(WordGuessRun::Picture(), "Snake");
        ASSERT_EQ(run.Play("screenshot wordguess-question1\n"), "");

        // A wrong answer: the characters go back, a retry is gone.
        const std::vector<std::string> decoys = WordGuessRun::Decoys(4);
        ASSERT_EQ(decoys.size(), 4u);
        // Three of the four decoys first, so that the screenshot shows a row that is partly filled
        // and not yet judged; the fourth one below completes the wrong answer.
        ASSERT_EQ(run.Spell({decoys[0], decoys[1], decoys[2]}), "");
        ASSERT_EQ(run.Play("screenshot wordguess-filling\n"), "");
        ASSERT_EQ(run.TapCharacter(decoys[3], "wait 12f\n"), "");
        EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:2");
        // Both conditions are needed before the next taps: while the characters go back or an
        // answer is being judged, a tap places nothing and the following Spell would leave gaps.
        ASSERT_TRUE(run.StepUntil([] { return WordGuessRun::AllHome() && !WordGuessRun::Game()->Judging(); }));
        EXPECT_EQ(WordGuessRun::Placed(), (std::vector<std::string>{"_", "_", "_", "_"}));

        // A character given back by a tap on its slot.
        ASSERT_EQ(run.Spell({"画", "龙"}), "");
        // The second slot holds 龙, a decoy. Only that slot empties; 画 stays where it is, and the
        // next character tapped, 蛇, fills the gap, so the row ends as 画蛇添足.
        ASSERT_EQ(run.TapOn(game->ShownSlots()[1]->GetTransform()), "");
        EXPECT_EQ(WordGuessRun::Placed(), (std::vector<std::string>{"画", "_", "_", "_"}));
        ASSERT_EQ(run.Spell({"蛇", "添", "足"}), "");
        ASSERT_EQ(run.Play("wait 5f\nscreenshot wordguess-right\n"), "");
        EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:2");

        // The advert adds three retries; the hint button opens the hint and answer notice.
        ASSERT_TRUE(run.StepUntil(
            [] { return WordGuessRun::Game()->QuestionIndex() == 1 && !WordGuessRun::Game()->Judging(); }));
        // The wrong answer left 2 retries, so the advert's three make 5.
        ASSERT_EQ(run.Play("tap-object AdButton\nwait 10f\n"), "");
        EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:5");
        EXPECT_EQ(WordGuessRun::Label("Progress"), "（题目数量 2/6）");
        ASSERT_EQ(run.Play("screenshot wordguess-question2\ntap-object TipButton\n"), "");
        ASSERT_TRUE(run.StepUntil([] { return WordGuessRun::NoticeKind() == NoticePanelScript::kHintAndAnswer; }));
        Transform* notice = SceneReferenceController::PanelUiRoot()->Find("NoticePanel/Card/Kinds/HintAndAnswer");
        ASSERT_NE(notice, nullptr);
        ASSERT_EQ(run.TapOn(notice->Find("TipButton"), "wait 40f\n"), "");
        const Text* tip = notice->Find("TipText")->GetGameObject()->GetComponent<Text>();
        EXPECT_NE(tip->GetText().find("常见的词语或成语"), std::string::npos) << tip->GetText();
        ASSERT_EQ(run.Play("screenshot wordguess-tip\n"), "");
        ASSERT_EQ(run.TapOn(notice->Find("AnswerButton"), "wait 40f\n"), "");
        ASSERT_EQ(run.Play("screenshot wordguess-answer\n"), "");
        ASSERT_EQ(run.TapOn(notice->Find("Done"), "wait 40f\n"), "");
        // The notice has to be gone before the loop below taps characters on the screen; -1 stands
        // for no notice.
        ASSERT_EQ(WordGuessRun::NoticeKind(), -1);

        // The other questions, each answered right; the last one finishes the level.
        for (std::size_t q = 1; q < 6; ++q) {
            SCOPED_TRACE(q);
            // The index alone is not enough: it already moves on when a right answer is judged,
            // while the old question stays on show until the judging ends.
            ASSERT_TRUE(run.StepUntil(
                [q] { return WordGuessRun::Game()->QuestionIndex() == q && !WordGuessRun::Game()->Judging(); }));
            // The number of slots follows the answer: three for 向日葵, four for the others.
            EXPECT_EQ(game->ShownSlots().size(), kQuestions[q].answer.size());
            EXPECT_EQ(WordGuessRun::Picture(), kQuestions[q].picture) << "the picture came after its question";
            // Question 2 already has its screenshot from before the hint. The file names count
            // from 1, so q = 2 gives wordguess-question3.
            if (q > 1) {
                ASSERT_EQ(run.Play("screenshot wordguess-question" + std::to_string(q + 1) + "\n"), "");
            }
            ASSERT_EQ(run.Spell(kQuestions[q].answer), "");
        }
        ASSERT_TRUE(run.StepUntil(WordGuessRun::FinishShown)) << "no finish panel";
        ASSERT_EQ(run.Play("wait 30f\nscreenshot wordguess-finish\n"), "");
        Transform* finish = WordGuessRun::FinishPanel();
        EXPECT_TRUE(WordGuessRun::Shown(finish, "Success"));
        EXPECT_FALSE(WordGuessRun::Shown(finish, "Fail"));
        EXPECT_TRUE(LevelManager::FindLevel("WordGuess")->Completed());
        EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:5");
        // The message after << is only evaluated when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        // Called while the first run is still alive, so that the completed level is in the save
        // folder when the second run reads it.
        SaveHandler::ApplyChangesToDatabase();
    }
    WordGuessRun again(folder.Path(), Shots());
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(LevelManager::FindLevel("WordGuess")->Completed()) << "after the restart";
    EXPECT_TRUE(LevelManager::FindLevel("WordGuess")->Unlocked());
}

// The advert comes first this time, so six wrong answers are needed to fail. None of them moves
// the game off its first question, so the same pool supplies the four decoys each time.
TEST_F(WordGuessEndToEndTest, RetriesRunOutAfterTheAdvertsThreeAndTheFailurePageStartsTheGameAgain) {
    WordGuessRun run(folder.Path(), Shots());
    ASSERT_TRUE(run.booted);
    ASSERT_EQ(run.EnterFromTheSelection(false), "");
    WordGuessGameController* game = WordGuessRun::Game();
    ASSERT_EQ(run.Play("tap-object AdButton\nwait 10f\n"), "");
    EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:6");
    // left is the count expected after the wrong answer of that round: from 6 down to 5 in the
    // first, to 0 in the sixth. The finish panel may appear only in that last round, not earlier.
    for (int left = 5; left >= 0; --left) {
        SCOPED_TRACE(left);
        // The characters of the round before have to be home, or Decoys would name cells that
        // still sit in a slot and Spell would find no free one.
        ASSERT_TRUE(run.StepUntil([] { return WordGuessRun::AllHome() && !WordGuessRun::Game()->Judging(); }));
        ASSERT_EQ(run.Spell(WordGuessRun::Decoys(4)), "");
        EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:" + std::to_string(left));
        EXPECT_EQ(WordGuessRun::FinishShown(), left == 0);
    }
    ASSERT_TRUE(run.StepUntil(WordGuessRun::FinishShown));
    ASSERT_EQ(run.Play("wait 40f\nscreenshot wordguess-failure\n"), "");
    Transform* finish = WordGuessRun::FinishPanel();
    EXPECT_TRUE(WordGuessRun::Shown(finish, "Fail"));
    EXPECT_TRUE(WordGuessRun::Shown(finish, "Fail/RestartButton"));
    EXPECT_TRUE(WordGuessRun::Shown(finish, "Fail/HomeButton"));
    EXPECT_FALSE(WordGuessRun::Shown(finish, "Fail/ResumeButton")) << "an extra-time offer without a countdown";
    EXPECT_FALSE(LevelManager::FindLevel("WordGuess")->Completed());
    // No revive: the game's advert takes no tap now.
    EXPECT_TRUE(game->Failed());
    // Checked in both ways: the button reports itself unavailable, and a press made directly in
    // code is refused too. The label below then shows that no retries were added.
    EXPECT_FALSE(game->adButton->IsInteractable());
    EXPECT_FALSE(game->adButton->Press());
    EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:0");

    // The failure page's retry starts the game again from its first question.
    const std::int32_t stamina = StatsManager::GetIntStatsCount(StatsType::Stamina);
    ASSERT_EQ(run.TapOn(finish->Find("Fail/RestartButton"), "wait 10f\n"), "");
    // A game that is merely present could still be the failed one, so the wait asks for a
    // different controller. From here on the old pointer is only compared, and the checks below
    // fetch the new game through Game().
    ASSERT_TRUE(run.StepUntil([game] {
        WordGuessGameController* now = WordGuessRun::Game();
        return now && now != game && !WordGuessRun::FinishShown();
    }));
    run.Frames(150);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), stamina - 1);
    EXPECT_EQ(WordGuessRun::Game()->QuestionIndex(), 0u);
    // Back to 3 and not 6: the advert's extra retries belong to the failed attempt and are not
    // carried over.
    EXPECT_EQ(WordGuessRun::Label("Retries"), "剩余重试次数:3");
    EXPECT_EQ(WordGuessRun::Label("Progress"), "（题目数量 1/6）");
    ASSERT_EQ(run.Play("screenshot wordguess-retried\n"), "");

    // The back button returns to the selection.
    ASSERT_EQ(run.Play("tap-object BackButton\n"), "");
    // Waits for both halves of the change: the selection is there again and the game is gone.
    ASSERT_TRUE(run.StepUntil([] { return WordGuessRun::Selection() != nullptr && WordGuessRun::Game() == nullptr; }));
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
}  // namespace tx
