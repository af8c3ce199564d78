// The lyrics link game end to end on the shipped content: reached from the level selection's
// mini-game page on a fresh save (the locked level is unlocked through its notice), played by
// taps on screen (a wrong partner, then every link) to the level's finish, and completed after
// a restart; screenshots of every screen where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/GameSounds.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "minigames/lyricslink/LeftCell.h"
#include "minigames/lyricslink/LyricsLinkGameController.h"
#include "minigames/lyricslink/RightCell.h"
#include "panels/NoticePanelScript.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Seat.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/LineGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelCellScript.h"
#include "selection/LevelSelectionRootScript.h"
#include "support/PlayedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// What the game asks of the sounds (the sound manager is not part of these runs).
class SoundRecorder : public GameSounds {
public:
    void PlayClip(AudioClip* clip) override { played.push_back(clip ? clip->Name() : "<none>"); }
    void PauseMusic() override { ++pauses; }
    void ResumeMusic() override { ++resumes; }
    std::vector<std::string> played;
    int pauses = 0, resumes = 0;

private:
    // Declared last so that the seat is taken once the list and both counters are initialised; a
    // call arriving through the seat then finds a complete recorder.
    Seating seat_ = Seat<GameSounds>::Take(*this);
};

struct Pair {
    const char* left;
    const char* right;
};
// The order matters: the test compares it index by index with the left column and links the pairs
// in the same order, so the last pair here is the one expected to finish the level.
const Pair kPairs[] = {{"白日依山尽", "黄河入海流"},
                       {"举头望明月", "低头思故乡"},
                       {"春眠不觉晓", "处处闻啼鸟"},
                       {"谁知盘中餐", "粒粒皆辛苦"}};
// A right fragment with no left partner, which is why the right column holds 5 cells against 4 on
// the left. Tapping it after a left cell makes a wrong pair.
constexpr const char* kDecoy = "疑是地上霜";

class LyricsLinkRun : public test::PlayedGameRun {
public:
    LyricsLinkRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {
        // The callback captures this, so the id is kept and the destructor removes the listener;
        // otherwise a later log line would write into a dead run. The text comes as a view and is
        // copied into the list.
        logId_ = Log::AddListener([this](LogLevel, std::string_view text) {
            if (text.starts_with("LyricsLinkGame")) log.emplace_back(text);
        });
    }
    ~LyricsLinkRun() override { Log::RemoveListener(logId_); }
    // Gives null while the game's object is not under the UI root, which lets the entry steps poll
    // it. Left and Right use the result unchecked, so call them after EnterFromTheSelection has
    // succeeded.
    static LyricsLinkGameController* Game() {
        Transform* root = SceneReferenceController::GameUiRoot()->Find("LyricsLink");
        return root ? root->GetGameObject()->GetComponent<LyricsLinkGameController>() : nullptr;
    }
    // Matches the whole fragment text and passes over empty references. No match gives null, which
    // Tap turns into "no such cell", so a missing fragment fails with a message.
    static LeftCell* Left(const std::string& text) {
        for (const Ref<LeftCell>& cell : Game()->LeftCells())
            if (cell && cell->FragmentText() == text) return cell.Get();
        return nullptr;
    }
    static RightCell* Right(const std::string& text) {
        for (const Ref<RightCell>& cell : Game()->RightCells())
            if (cell && cell->FragmentText() == text) return cell.Get();
        return nullptr;
    }
    // An empty string means success and other text is the reason for failure, as with Play and
    // TapOn. The wait can be shortened, so that a test can look at the game right after the tap.
    std::string Tap(LyricsLinkCell* cell, const char* wait = "wait 2f\n") {
        return cell ? TapOn(cell->GetTransform(), wait) : "no such cell";
    }
    static Transform* FinishPanel() { return SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel"); }
    // A panel that does not exist yet counts as not shown, so this can be polled from the start.
    // Being active in the hierarchy also rules out a panel under a hidden parent.
    static bool FinishShown() {
        Transform* panel = FinishPanel();
        return panel && panel->GetGameObject()->ActiveInHierarchy();
    }
    static bool Shown(Transform* root, const char* path) {
        Transform* t = root ? root->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    // Compares complete lines, so an expected text has to match the logged one to the last
    // character, with the seconds rounded to one decimal.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    // From the selection's front panel to the game on a fresh save: the mini-game page (paged on
    // until the game's cell shows), the locked cell, its unlock notice; the game once its cells
    // stand in place.
    std::string EnterFromTheSelection() {
        // Each step returns its own reason on failure and the method returns an empty string at
        // the end, so the caller's single comparison with "" also prints where the path broke.
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return Selection() != nullptr; })) return "no selection";
        Frames(100);
        if (std::string f = Play("tap-object MiniGameButton\nwait 40f\n"); !f.empty()) return f;
        LevelInfo* level = LevelManager::FindLevel("LyricsLink");
        if (!level) return "no LyricsLink level";
        // A precondition of the route below: on an open level the tap would not lead through the
        // unlock notice, and the wait for it would fail with a misleading reason.
        if (level->Unlocked()) return "the lyrics link level is open on a fresh save";
        std::string why;
        LevelCellScript* cell = ShowLevelCell(Selection(), "LyricsLink", why, PageTurn::Swipe);
        if (!cell) return why;
        if (std::string f = Play("screenshot lyricslink-grid\n"); !f.empty()) return f;
        if (std::string f = TapOn(cell->GetTransform()); !f.empty()) return f;
        if (!StepUntil([] { return NoticeKind() == NoticePanelScript::kLockedLevel; })) return "no unlock notice";
        Frames(130);
        // The pieces of the wait-log command join into one script line. It waits for the game's
        // own report, so it also pins the content: 4 left and 5 right fragments make 4 links, the
        // fifth right one being the decoy.
        if (std::string f = Play("screenshot lyricslink-locked\ntap-object UnlockLevelButton\n"
                                 "wait-log \"LyricsLinkGame: 4 fragments on the left, 5 on the right, 4 links to "
                                 "make\" 30\n");
            !f.empty())
            return f;
        if (!level->Unlocked()) return "the notice did not unlock the level";
        if (!StepUntil([] { return Game() != nullptr; })) return "no game";
        Frames(150);  // the transition lifts
        return "";
    }

    // Members are built after the base class, so the recorder takes the sound seat once
    // PlayedGameRun's constructor is through.
    SoundRecorder sounds;
    std::vector<std::string> log;

private:
    std::uint64_t logId_ = 0;
};

class LyricsLinkEndToEndTest : public test::PlayedGameTest {};

TEST_F(LyricsLinkEndToEndTest, TheGameIsReachedFromTheMiniGamePageLinkedToItsFinishAndCompletedAfterARestart) {
    {
        // The inner block ends the first run, its log listener and its sound recorder before the
        // second run is built on the same folder.
        LyricsLinkRun run(folder.Path(), Shots());
        ASSERT_TRUE(run.booted);
        ASSERT_EQ(run.EnterFromTheSelection(), "");
        LyricsLinkGameController* game = LyricsLinkRun::Game();
        // The sizes are asserted, not just expected, because the code below indexes the columns.
        ASSERT_EQ(game->LeftCells().size(), 4u);
        ASSERT_EQ(game->RightCells().size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(game->LeftCells()[i]->FragmentText(), kPairs[i].left);
        EXPECT_EQ(run.sounds.pauses, 1) << "the music is not held while the recordings play";
        // The columns stand apart, each cell in its own row; every recording has loaded.
        for (const Ref<RightCell>& cell : game->RightCells()) {
            EXPECT_TRUE(cell->Ready());
            EXPECT_NE(cell->Clip(), nullptr) << cell->ClipKey();
            EXPECT_GT(cell->GetTransform()->Position().x, game->LeftCells()[0]->GetTransform()->Position().x);
        }
        const Transform* title = game->GetTransform()->Find("Title");
        EXPECT_EQ(title->GetGameObject()->GetComponent<Text>()->GetText(), "诗句连线");
        ASSERT_EQ(run.Play("screenshot lyricslink-columns\n"), "");

        // A wrong partner: the selection goes, nothing else changes.
        ASSERT_EQ(run.Tap(LyricsLinkRun::Left("举头望明月")), "");
        EXPECT_EQ(game->LastLeftCell(), LyricsLinkRun::Left("举头望明月"));
        EXPECT_EQ(run.sounds.played.back(), "2举头望明月");
        ASSERT_EQ(run.Play("wait 10f\nscreenshot lyricslink-selected\n"), "");
        ASSERT_EQ(run.Tap(LyricsLinkRun::Right(kDecoy)), "");
        EXPECT_EQ(game->LastLeftCell(), nullptr);
        EXPECT_TRUE(game->Lines().empty());
        // Still 4 colours: a selection shows the front colour without using it up, and a wrong
        // pair leaves the queue alone.
        EXPECT_EQ(game->ColorQueue().size(), 4u);
        EXPECT_EQ(LyricsLinkRun::Left("举头望明月")->Tint(), Color::White());
        EXPECT_TRUE(run.Logged("LyricsLinkGame: \"举头望明月\" and \"疑是地上霜\" are not a pair"));

        // The hint button opens the hint and answer notice.
        ASSERT_EQ(run.Play("tap-object TipButton\n"), "");
        ASSERT_TRUE(run.StepUntil([] { return LyricsLinkRun::NoticeKind() == NoticePanelScript::kHintAndAnswer; }));
        Transform* notice = SceneReferenceController::PanelUiRoot()->Find("NoticePanel/Card/Kinds/HintAndAnswer");
        ASSERT_NE(notice, nullptr);
        ASSERT_EQ(run.TapOn(notice->Find("TipButton"), "wait 40f\n"), "");
        const Text* tip = notice->Find("TipText")->GetGameObject()->GetComponent<Text>();
        EXPECT_NE(tip->GetText().find("上半句"), std::string::npos) << tip->GetText();
        ASSERT_EQ(run.Play("screenshot lyricslink-tip\n"), "");
        ASSERT_EQ(run.TapOn(notice->Find("AnswerButton"), "wait 40f\n"), "");
        ASSERT_EQ(run.Play("screenshot lyricslink-answer\n"), "");
        ASSERT_EQ(run.TapOn(notice->Find("Done"), "wait 40f\n"), "");
        // A kind of -1 means that no notice is open; one left open could take the taps on the
        // cells below.
        ASSERT_EQ(LyricsLinkRun::NoticeKind(), -1);

        // Every pair, each line drawn over its right recording; the last one finishes the level.
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(kPairs[i].left);
            LeftCell* left = LyricsLinkRun::Left(kPairs[i].left);
            RightCell* right = LyricsLinkRun::Right(kPairs[i].right);
            ASSERT_EQ(run.Tap(left), "");
            // Besides tapping, this guards the pointer: a null right cell gives "no such cell" and
            // ends the test before the clip is read. The single frame of waiting keeps the
            // Animating check close to the tap.
            ASSERT_EQ(run.Tap(right, "wait 1f\n"), "");
            ASSERT_TRUE(game->Animating());
            ASSERT_EQ(game->Lines().size(), i + 1);
            const double seconds = right->Clip()->Length();
            char line[200];
            // The tail of the expected log line, with the link counted from 1: for i = 0 and a
            // recording of 1.5 s it reads ", link 1 of 4 draws over 1.5 s".
            std::snprintf(line, sizeof line, ", link %zu of 4 draws over %.1f s", i + 1, seconds);
            EXPECT_TRUE(run.Logged("LyricsLinkGame: left \"" + std::string(kPairs[i].left) + "\" plays \"" +
                                   left->ClipKey() + "\""));
            EXPECT_TRUE(run.Logged("LyricsLinkGame: right \"" + std::string(kPairs[i].right) + "\" plays \"" +
                                   right->ClipKey() + "\"" + line))
                << run.log.back();
            if (i == 1) {
                // Half the recording in frames at 60 a second: 2 s gives 60 frames. The line is
                // then partly drawn, which the picture is meant to show.
                run.Frames(static_cast<int>(seconds * 60 / 2));
                ASSERT_EQ(run.Play("screenshot lyricslink-drawing\n"), "");
                EXPECT_TRUE(game->Animating());
            }
            ASSERT_TRUE(run.StepUntil([game] { return !game->Animating(); }));
            const LineGraphic* drawn = game->Lines()[i].Get();
            EXPECT_EQ(drawn->GetColor(), right->Tint());
            EXPECT_EQ(drawn->GetColor(), left->Tint());
            EXPECT_GT(drawn->Length(), 100) << "the line does not reach across";
            // The finish panel must be up as soon as the fourth line is drawn and not after the
            // first three, where i is 0 to 2.
            EXPECT_EQ(LyricsLinkRun::FinishShown(), i == 3);
            EXPECT_EQ(game->Finished(), i == 3);
        }
        EXPECT_TRUE(game->Finished());
        EXPECT_EQ(run.sounds.resumes, 1) << "the music does not go on after the game";
        ASSERT_EQ(run.Play("screenshot lyricslink-linked\n"), "");
        // This one is asserted because the panel is looked up and searched below.
        ASSERT_TRUE(run.StepUntil(LyricsLinkRun::FinishShown)) << "no finish panel";
        ASSERT_EQ(run.Play("wait 40f\nscreenshot lyricslink-finish\n"), "");
        Transform* finish = LyricsLinkRun::FinishPanel();
        EXPECT_TRUE(LyricsLinkRun::Shown(finish, "Success"));
        EXPECT_FALSE(LyricsLinkRun::Shown(finish, "Fail"));
        EXPECT_TRUE(LevelManager::FindLevel("LyricsLink")->Completed());
        // The wrong attempt plays its left recording and nothing for the decoy, then four links
        // play two each: 1 + 4 * 2 = 9.
        EXPECT_EQ(run.sounds.played.size(), 9u) << "a left recording and a right one per link, and the wrong pick's";
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        // Writes the progress out while the first run is still alive; the second run can learn of
        // it only through the save folder.
        SaveHandler::ApplyChangesToDatabase();
    }
    LyricsLinkRun again(folder.Path(), Shots());
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(LevelManager::FindLevel("LyricsLink")->Completed()) << "after the restart";
    EXPECT_TRUE(LevelManager::FindLevel("LyricsLink")->Unlocked());
}

}  // namespace
}  // namespace tx
