// The lyrics game end to end on the shipped content: reached from the level selection's
// mini-game page on a fresh save (the locked level is unlocked through its notice), every line
// traced by drags on screen (and a trace out of order, which is undone) to the level's finish,
// each recording played; a restart on the save shows the level completed. Screenshots of every
// screen go where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/GameSounds.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "minigames/lyrics/LyricsCellController.h"
#include "minigames/lyrics/LyricsGameController.h"
#include "minigames/lyrics/LyricsGrid.h"
#include "panels/NoticePanelScript.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Seat.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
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

// The clips the game hands to the effect sounds (the sound manager is not part of these runs).
class ClipRecorder : public GameSounds {
public:
    void PlayClip(AudioClip* clip) override { clips.push_back(clip ? clip->Name() : "<none>"); }
    std::vector<std::string> clips;

private:
    Seating seat_ = Seat<GameSounds>::Take(*this);
};

const std::vector<std::string> kLines = {"床前明月光", "疑是地上霜", "举头望明月", "低头思故乡"};

class LyricsRun : public test::PlayedGameRun {
public:
    LyricsRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {}
    static LyricsGameController* Game() {
        Transform* root = SceneReferenceController::GameUiRoot()->Find("Lyrics");
        return root ? root->GetGameObject()->GetComponent<LyricsGameController>() : nullptr;
    }
    static std::string Label(const char* path) {
        LyricsGameController* game = Game();
        Transform* t = game ? game->GetTransform()->Find(path) : nullptr;
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no " + std::string(path) + ">";
    }
    // The centre of a cell in script (canvas) points.
    static Vector2 Centre(const LyricsCellController* cell) {
        const auto corners = cell->GetGameObject()->GetComponent<RectTransform>()->GetWorldCorners();
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const float canvasPerPixel = 1080.0f / kScreenWidth;
        return {centre.x * canvasPerPixel, centre.y * canvasPerPixel};
    }
    // A drag from the centre of the first cell to the centre of the last (a straight trace).
    static std::string DragLine(const LyricsCellController* from, const LyricsCellController* to) {
        const Vector2 a = Centre(from), b = Centre(to);
        char line[96];
        std::snprintf(line, sizeof line, "drag %.0f %.0f %.0f %.0f 0.5s\n", a.x, a.y, b.x, b.y);
        return line;
    }
    // The cells of each shipped line, as the grid lays them out.
    static std::vector<std::vector<std::size_t>> Solution() {
        LyricsGameController* game = Game();
        auto solved = LyricsGrid::Solve(LyricsGrid::Cells(game->lyricsCharacters), game->charactersInLine, kLines);
        return solved ? *solved : std::vector<std::vector<std::size_t>>{};
    }
    static std::string Coloured() {
        std::string out;
        for (const Ref<LyricsCellController>& cell : Game()->Cells())
            if (cell && cell->IsSelected()) out += cell->Char();
        return out;
    }
    static Transform* FinishPanel() { return SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel"); }
    static bool FinishShown() {
        Transform* panel = FinishPanel();
        return panel && panel->GetGameObject()->ActiveInHierarchy();
    }
    static bool Shown(Transform* root, const char* path) {
        Transform* t = root ? root->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }

    // From the selection's front panel to the grid on a fresh save: the mini-game page, the
    // locked cell, its unlock notice; the game once its cells stand in place.
    std::string EnterFromTheSelection() {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return Selection() != nullptr; })) return "no selection";
        Frames(100);
        if (std::string f = Play(
                "tap-object MiniGameButton\nwait-log \"level cell: Lyrics shown\" 30\nwait 30f\nscreenshot lyrics-page\n");
            !f.empty())
            return f;
        LevelInfo* level = LevelManager::FindLevel("Lyrics");
        if (!level) return "no level Lyrics";
        std::string why;
        LevelCellScript* cell = ShowLevelCell(Selection(), "Lyrics", why);
        if (!cell) return why;
        if (level->Unlocked()) return "the lyrics level is open on a fresh save";
        if (std::string f = TapOn(cell->GetTransform()); !f.empty()) return f;
        if (!StepUntil([] { return NoticeKind() == NoticePanelScript::kLockedLevel; })) return "no unlock notice";
        Frames(130);
        if (std::string f = Play(
                "screenshot lyrics-locked\ntap-object UnlockLevelButton\nwait-log \"LyricsGame: 49 cells\" 30\n");
            !f.empty())
            return f;
        if (!level->Unlocked()) return "the notice did not unlock the level";
        if (!StepUntil([] { return Game() != nullptr; })) return "no game";
        Frames(150);  // the transition lifts
        return "";
    }

    ClipRecorder sounds;
};

class LyricsEndToEndTest : public test::PlayedGameTest {};

TEST_F(LyricsEndToEndTest, EveryLineIsTracedByDragsToTheLevelsFinishAndTheLevelStaysCompletedAfterARestart) {
    {
        LyricsRun run(folder.Path(), Shots());
        ASSERT_TRUE(run.booted);
        ASSERT_EQ(run.EnterFromTheSelection(), "");
        LyricsGameController* game = LyricsRun::Game();
        ASSERT_EQ(game->LineCount(), 4u);
        EXPECT_EQ(LyricsRun::Label("Title"), "静夜思");
        EXPECT_EQ(LyricsRun::Label("Progress"), "已找到 0/4 句");
        const std::vector<std::vector<std::size_t>> solution = LyricsRun::Solution();
        ASSERT_EQ(solution.size(), 4u) << "the shipped grid has no way through its lines";
        ASSERT_EQ(run.Play("screenshot lyrics-grid\n"), "");

        // The second line traced first: right characters, wrong order of lines; undone.
        const auto cell = [game](std::size_t i) { return game->Cell(i); };
        ASSERT_EQ(run.Play(LyricsRun::DragLine(cell(solution[1].front()), cell(solution[1].back())) +
                           "wait-log \"is not line 1\" 5\n"),
                  "");
        EXPECT_TRUE(game->Animating()) << "the wrong trace is being undone";
        ASSERT_TRUE(run.StepUntil([game] { return !game->Animating(); }));
        EXPECT_EQ(LyricsRun::Coloured(), "");
        EXPECT_TRUE(game->SelectedStack().empty());

        // The hint button opens the hint and the answer of the level.
        ASSERT_EQ(run.Play("tap-object TipButton\n"), "");
        ASSERT_TRUE(run.StepUntil([] { return LyricsRun::NoticeKind() == NoticePanelScript::kHintAndAnswer; }));
        Transform* notice = SceneReferenceController::PanelUiRoot()->Find("NoticePanel/Card/Kinds/HintAndAnswer");
        ASSERT_NE(notice, nullptr);
        ASSERT_EQ(run.TapOn(notice->Find("TipButton"), "wait 40f\n"), "");
        const Text* tip = notice->Find("TipText")->GetGameObject()->GetComponent<Text>();
        EXPECT_NE(tip->GetText().find("李白"), std::string::npos) << tip->GetText();
        ASSERT_EQ(run.Play("screenshot lyrics-tip\n"), "");
        ASSERT_EQ(run.TapOn(notice->Find("Done"), "wait 40f\n"), "");
        ASSERT_EQ(LyricsRun::NoticeKind(), -1);

        for (std::size_t line = 0; line < 4; ++line) {
            SCOPED_TRACE(line);
            const std::string number = std::to_string(line + 1);
            const std::string drag = LyricsRun::DragLine(cell(solution[line].front()), cell(solution[line].back()));
            if (line == 0) {
                // A trace in progress: the press and the first cells, held still for a picture.
                const Vector2 a = LyricsRun::Centre(cell(solution[0][0])), b = LyricsRun::Centre(cell(solution[0][2]));
                InputQueue::Feed(InputEvent::MouseMove(a * 0.5f));
                InputQueue::Feed(InputEvent::MouseDown(a * 0.5f));
                run.Frames(2);
                // The pressed cell shows its colour at once (no blank frame while it loads).
                const Sprite* shown = cell(solution[0][0])->Img()->GetSprite();
                EXPECT_EQ(shown ? shown->Name() : "<nothing>", "CellFound1");
                for (int step = 1; step <= 10; ++step) {
                    InputQueue::Feed(InputEvent::MouseMove(Vector2::Lerp(a, b, step / 10.0f) * 0.5f));
                    run.Frames(1);
                }
                ASSERT_EQ(run.Play("screenshot lyrics-tracing\n"), "");
                EXPECT_EQ(game->SelectedStack().size(), 3u);
                InputQueue::Feed(InputEvent::MouseUp(b * 0.5f));
                run.Frames(2);
                ASSERT_TRUE(run.StepUntil([game] { return !game->Animating(); }));
                EXPECT_EQ(LyricsRun::Coloured(), "") << "half a line is undone";
            }
            ASSERT_EQ(run.Play(drag + "wait-log \"LyricsGame: line " + number + " of 4\" 5\nwait 20f\n"), "");
            EXPECT_EQ(game->LyricsIndex(), line + 1);
            EXPECT_EQ(LyricsRun::Label("Progress"), "已找到 " + number + "/4 句");
            if (line == 1) {
                ASSERT_EQ(run.Play("screenshot lyrics-found\n"), "");
            }
            ASSERT_TRUE(run.StepUntil([game] { return !game->Animating() || LyricsRun::FinishShown(); }));
        }
        std::string found;
        for (const std::string& line : kLines) found += line;
        EXPECT_EQ(LyricsRun::Coloured().size(), found.size()) << "every found line stays coloured";
        EXPECT_EQ(run.sounds.clips, kLines) << "each line's recording, in order";

        ASSERT_TRUE(run.StepUntil(LyricsRun::FinishShown)) << "no finish panel";
        ASSERT_EQ(run.Play("wait 90f\nscreenshot lyrics-finish\n"), "");
        Transform* finish = LyricsRun::FinishPanel();
        EXPECT_TRUE(LyricsRun::Shown(finish, "Success"));
        EXPECT_FALSE(LyricsRun::Shown(finish, "Fail"));
        EXPECT_TRUE(LevelManager::FindLevel("Lyrics")->Completed());
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        SaveHandler::ApplyChangesToDatabase();
    }
    LyricsRun again(folder.Path(), Shots());
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(LevelManager::FindLevel("Lyrics")->Completed()) << "after the restart";
    EXPECT_TRUE(LevelManager::FindLevel("Lyrics")->Unlocked());
}

}  // namespace
}  // namespace tx
