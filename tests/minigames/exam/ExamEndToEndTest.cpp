// The exam game end to end on the shipped content: reached from the level selection's mini-game
// page on a fresh save (the locked level is unlocked through its notice), the paper graded by
// taps on screen (scrolling it by drags to reach every answer) and handed in, to the finish and
// to the failure page, with screenshots of every screen where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "minigames/exam/ExamGameCellScript.h"
#include "minigames/exam/ExamGameController.h"
#include "panels/NoticePanelScript.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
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

using State = ExamGameCellScript::State;

// The shipped paper: four groups of five answers; these are the right ones.
const bool kRight[4][5] = {
    {true, false, false, true, true},
    {true, false, true, true, false},
    {true, true, false, true, false},
    {true, false, true, true, false},
};

class ExamRun : public test::PlayedGameRun {
public:
    ExamRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {}
    static ExamGameController* Game() {
        Transform* root = SceneReferenceController::GameUiRoot()->Find("Exam");
        return root ? root->GetGameObject()->GetComponent<ExamGameController>() : nullptr;
    }
    static ExamGameCellScript* Answer(int group, int row) {
        Transform* t = Game()->GetTransform()->Find("Paper/Sheet/A" + std::to_string(group + 1) + "_" +
                                                    std::to_string(row + 1));
        return t ? t->GetGameObject()->GetComponent<ExamGameCellScript>() : nullptr;
    }
    static std::string Label(const Ref<Text>& text) { return text ? text->GetText() : "<none>"; }
    static Transform* FinishPanel() { return SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel"); }
    static bool FinishShown() {
        Transform* panel = FinishPanel();
        return panel && panel->GetGameObject()->ActiveInHierarchy();
    }
    static bool Shown(Transform* root, const char* path) {
        Transform* t = root ? root->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    static std::string TextOf(Transform* root, const char* path) {
        Transform* t = root ? root->Find(path) : nullptr;
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no " + std::string(path) + ">";
    }
    // Screen bounds (y up) of an interface object.
    static std::pair<float, float> Span(const Transform* t) {
        const auto corners = t->GetGameObject()->GetComponent<RectTransform>()->GetWorldCorners();
        return {corners[0].y, corners[2].y};
    }

    // Drags the paper until `t` lies inside its view (the way a player scrolls), letting each
    // fling slow down to a crawl (a tap then stops it); a failure text, or "".
    std::string Reveal(const Transform* t) {
        ScrollRect* paper = Game()->sr.Get();
        const float canvasPerPixel = 1080.0f / kScreenWidth;
        for (int attempt = 0; attempt < 12; ++attempt) {
            const auto [viewLow, viewHigh] = Span(paper->GetTransform());
            const auto [low, high] = Span(t);
            const float margin = 10;
            if (low >= viewLow + margin && high <= viewHigh - margin) return "";
            // Content below the view moves up with a drag upwards, and the other way round.
            const float middle = (viewLow + viewHigh) / 2 * canvasPerPixel;
            const float step = low < viewLow + margin ? 700.0f : -700.0f;
            const std::string drag = "drag 540 " + std::to_string(static_cast<int>(middle - step / 2)) + " 540 " +
                                     std::to_string(static_cast<int>(middle + step / 2)) + " 0.6s\n";
            if (std::string f = Play(drag); !f.empty()) return f;
            if (!StepUntil([paper] { return std::abs(paper->Velocity().y) < 20 && !paper->IsDragging(); }))
                return "the paper keeps moving";
        }
        return "could not scroll to " + t->Path();
    }
    // Selects the answer by a tap on it and marks it by a tap on its ✓ or ✗ button.
    std::string Mark(int group, int row, State mark, const char* shot = nullptr) {
        ExamGameCellScript* cell = Answer(group, row);
        if (!cell) return "no answer " + std::to_string(group) + "/" + std::to_string(row);
        if (std::string f = Reveal(cell->GetTransform()); !f.empty()) return f;
        if (std::string f = TapOn(cell->clickArea->GetTransform(), "wait 6f\n"); !f.empty()) return f;
        if (Game()->CurrentSelected() != cell) return "the tap did not select " + cell->GetTransform()->Path();
        if (shot)
            if (std::string f = Play(std::string("screenshot ") + shot + "\n"); !f.empty()) return f;
        Button* button = mark == State::MarkedCorrect ? cell->correctButton.Get() : cell->wrongButton.Get();
        if (std::string f = TapOn(button->GetTransform(), "wait 6f\n"); !f.empty()) return f;
        if (cell->CurrentState() != mark) return "the tap did not mark " + cell->GetTransform()->Path();
        return "";
    }
    // Marks every answer as it really is, except the one at `wrong` (group * 5 + row).
    std::string MarkAll(int wrong = -1, bool shots = false) {
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 5; ++r) {
                const bool right = kRight[g][r] != (g * 5 + r == wrong);
                const char* shot = shots && g == 0 && r == 0 ? "exam-selected" : nullptr;
                if (std::string f = Mark(g, r, right ? State::MarkedCorrect : State::MarkedWrong, shot); !f.empty())
                    return f;
                if (shots && g == 1 && r == 4)
                    if (std::string f = Play("screenshot exam-subtotals\n"); !f.empty()) return f;
            }
        return "";
    }

    // From the selection's front panel to the paper on a fresh save: the mini-game page (paged
    // on until the exam's cell shows), the locked cell, its unlock notice; the game once the
    // transition has lifted.
    std::string EnterFromTheSelection(bool shots) {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return Selection() != nullptr; })) return "no selection";
        Frames(100);
        if (std::string f = Play("tap-object MiniGameButton\nwait 60f\n"); !f.empty()) return f;
        LevelInfo* level = LevelManager::FindLevel("Exam");
        if (!level) return "no exam level";
        std::string why;
        LevelCellScript* cell = ShowLevelCell(Selection(), "Exam", why);
        if (!cell) return why;
        if (shots)
            if (std::string f = Play("screenshot exam-selection\n"); !f.empty()) return f;
        if (level->Unlocked()) return "the exam is open on a fresh save";
        if (std::string f = TapOn(cell->GetTransform()); !f.empty()) return f;
        if (!StepUntil([] { return NoticeKind() == NoticePanelScript::kLockedLevel; })) return "no unlock notice";
        Frames(130);
        if (std::string f = Play(std::string(shots ? "screenshot exam-locked\n" : "") +
                                 "tap-object UnlockLevelButton\n");
            !f.empty())
            return f;
        if (!StepUntil([level] { return level->Unlocked(); })) return "the notice did not unlock the level";
        if (!StepUntil([] { return Game() != nullptr; })) return "no game";
        Frames(150);  // the transition lifts
        return "";
    }
};

class ExamEndToEndTest : public test::PlayedGameTest {};

TEST_F(ExamEndToEndTest, ThePaperGradedRightFinishesTheLevelAndARestartShowsItCompleted) {
    {
        ExamRun run(folder.Path(), Shots());
        ASSERT_TRUE(run.booted);
        ASSERT_EQ(run.EnterFromTheSelection(true), "");
        ExamGameController* game = ExamRun::Game();
        ASSERT_EQ(game->Cells().size(), 20u);
        EXPECT_EQ(ExamRun::TextOf(game->GetTransform(), "Title"), "批改试卷");
        EXPECT_EQ(ExamRun::Label(game->totalText), "");
        EXPECT_FALSE(game->submitButton->IsInteractable());
        ASSERT_EQ(run.Play("screenshot exam-top\n"), "");

        // A tap on the paper between the answers clears a selection.
        ASSERT_EQ(run.TapOn(ExamRun::Answer(0, 1)->clickArea->GetTransform(), "wait 6f\n"), "");
        ASSERT_NE(game->CurrentSelected(), nullptr);
        ASSERT_EQ(run.TapOn(game->GetTransform()->Find("Paper/Sheet/Student"), "wait 6f\n"), "");
        EXPECT_EQ(game->CurrentSelected(), nullptr);

        ASSERT_EQ(run.MarkAll(-1, true), "");
        for (std::size_t g = 0; g < 4; ++g) EXPECT_EQ(ExamRun::Label(game->scoreText[g]), "15") << g;
        EXPECT_EQ(ExamRun::Label(game->totalText), "60");
        EXPECT_TRUE(game->submitButton->IsInteractable());
        ASSERT_EQ(run.Play("screenshot exam-bottom\n"), "");

        // Handed in: every verdict shows while the paper runs through (from its top, where the total
        // shows); then the finish.
        ASSERT_EQ(run.TapOn(game->submitButton->GetTransform(), "wait 30f\n"), "");
        EXPECT_TRUE(game->Submitted());
        for (const Ref<ExamGameCellScript>& cell : game->Cells())
            EXPECT_EQ(cell->conclusionImage->SpriteKey().key, cell->conclusionCorrectSp.key)
                << cell->GetTransform()->Path();
        ASSERT_EQ(run.Play("screenshot exam-totals\nwait 1.2s\nscreenshot exam-verdicts\n"), "");
        EXPECT_FALSE(ExamRun::FinishShown()) << "finished before the paper ran through";
        ASSERT_TRUE(run.StepUntil(ExamRun::FinishShown)) << "no finish panel";
        EXPECT_NEAR(game->sr->VerticalNormalizedPosition(), 0, 0.001f) << "the paper ends at its bottom";
        ASSERT_EQ(run.Play("wait 30f\nscreenshot exam-finish\n"), "");
        Transform* finish = ExamRun::FinishPanel();
        EXPECT_TRUE(ExamRun::Shown(finish, "Success"));
        EXPECT_FALSE(ExamRun::Shown(finish, "Fail"));
        EXPECT_EQ(ExamRun::TextOf(finish, "Success/Subtitle"), "试卷批改全对") << "the level's own success line";
        EXPECT_TRUE(LevelManager::FindLevel("Exam")->Completed());
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        SaveHandler::ApplyChangesToDatabase();
    }
    ExamRun again(folder.Path(), Shots());
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(LevelManager::FindLevel("Exam")->Completed()) << "after the restart";
    EXPECT_TRUE(LevelManager::FindLevel("Exam")->Unlocked());
}

TEST_F(ExamEndToEndTest, OneAnswerMisjudgedShowsTheFailurePageWithoutOffersAndTheRetryStartsAFreshPaper) {
    ExamRun run(folder.Path(), Shots());
    ASSERT_TRUE(run.booted);
    ASSERT_EQ(run.EnterFromTheSelection(false), "");
    ExamGameController* game = ExamRun::Game();

    // The hint opens the level's hint and answer.
    ASSERT_EQ(run.TapOn(game->tipButton->GetTransform(), "wait 40f\n"), "");
    ASSERT_EQ(ExamRun::NoticeKind(), NoticePanelScript::kHintAndAnswer);
    Transform* notice = SceneReferenceController::PanelUiRoot()->Find("NoticePanel/Card/Kinds/HintAndAnswer");
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(run.TapOn(notice->Find("TipButton"), "wait 40f\n"), "");
    EXPECT_NE(ExamRun::TextOf(notice, "TipText").find("验算"), std::string::npos);
    ASSERT_EQ(run.Play("screenshot exam-tip\n"), "");
    ASSERT_EQ(run.TapOn(notice->Find("AnswerButton"), "wait 40f\n"), "");
    EXPECT_NE(ExamRun::TextOf(notice, "AnswerText").find("其余打×"), std::string::npos);
    ASSERT_EQ(run.Play("screenshot exam-answer\n"), "");
    ASSERT_EQ(run.TapOn(notice->Find("Done"), "wait 40f\n"), "");
    ASSERT_EQ(ExamRun::NoticeKind(), -1);

    // The third sentence (a wrong one) marked ✓: 5 more points, and a failure.
    ASSERT_EQ(run.MarkAll(2 * 5 + 2), "");
    EXPECT_EQ(ExamRun::Label(game->scoreText[2]), "20");
    EXPECT_EQ(ExamRun::Label(game->totalText), "65");
    ASSERT_EQ(run.TapOn(game->submitButton->GetTransform(), "wait 30f\n"), "");
    EXPECT_EQ(ExamRun::Answer(2, 2)->conclusionImage->SpriteKey().key, ExamRun::Answer(2, 2)->conclusionWrongSp.key);
    ASSERT_EQ(run.Play("wait 1.6s\nscreenshot exam-misjudged\n"), "");
    ASSERT_TRUE(run.StepUntil(ExamRun::FinishShown));
    ASSERT_EQ(run.Play("wait 40f\nscreenshot exam-failure\n"), "");
    Transform* finish = ExamRun::FinishPanel();
    EXPECT_TRUE(ExamRun::Shown(finish, "Fail"));
    EXPECT_EQ(ExamRun::TextOf(finish, "Fail/Title"), "批改有误");
    EXPECT_EQ(ExamRun::TextOf(finish, "Fail/Subtitle"), "有的答案判错了，再仔细检查一遍吧");
    EXPECT_TRUE(ExamRun::Shown(finish, "Fail/RestartButton"));
    EXPECT_TRUE(ExamRun::Shown(finish, "Fail/HomeButton"));
    for (const char* offer : {"Fail/ResumeButton", "Fail/ChanceButton", "Fail/ReviveButton"})
        EXPECT_FALSE(ExamRun::Shown(finish, offer)) << offer;
    EXPECT_FALSE(LevelManager::FindLevel("Exam")->Completed());

    // The retry: a fresh paper, nothing marked or selected.
    ASSERT_EQ(run.TapOn(finish->Find("Fail/RestartButton"), "wait 10f\n"), "");
    ASSERT_TRUE(run.StepUntil([game] {
        ExamGameController* now = ExamRun::Game();
        return now && now != game && !ExamRun::FinishShown();
    }));
    run.Frames(150);
    game = ExamRun::Game();
    EXPECT_EQ(game->CurrentSelected(), nullptr);
    EXPECT_FALSE(game->Submitted());
    EXPECT_FALSE(game->AllMarked());
    EXPECT_EQ(ExamRun::Label(game->totalText), "");
    ASSERT_EQ(run.Mark(0, 0, State::MarkedCorrect), "");
    EXPECT_EQ(ExamRun::Answer(0, 0)->CurrentState(), State::MarkedCorrect);

    // Back to the selection.
    ASSERT_EQ(run.TapOn(game->backButton->GetTransform()), "");
    ASSERT_TRUE(run.StepUntil([] { return ExamRun::Selection() != nullptr && ExamRun::Game() == nullptr; }));
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
}  // namespace tx
