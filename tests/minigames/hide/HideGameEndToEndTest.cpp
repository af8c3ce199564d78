// The hide game end to end on the shipped content: reached from the level selection's
// mini-game page on a fresh save (the locked level is unlocked through its notice), played by
// drags and taps on screen through every phase to its finish (poses, a stack, the tip), and
// caught once (the failure page), with screenshots of every screen where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "minigames/hide/HideGameCharacterController.h"
#include "minigames/hide/HideGameController.h"
#include "panels/NoticePanelScript.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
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

// A point of the world (camera at the origin, 100 canvas points a unit) on the script's canvas.
std::string Canvas(Vector2 world) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", world.x * 100 + 540, world.y * 100 + 960);
    return text;
}
// The same point in screen pixels of the run's 540 × 960 screen.
Vector2 Pixels(Vector2 world) { return {world.x * 50 + 270, world.y * 50 + 480}; }

class HideRun : public test::PlayedGameRun {
public:
    HideRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {}
    static HideGameController* Game() {
        Transform* root = SceneReferenceController::GameRoot()->Find("Hide");
        return root ? root->GetGameObject()->GetComponent<HideGameController>() : nullptr;
    }
    static HideGameCharacterController* Kid(int n) {
        HideGameController* game = Game();
        Transform* t = game ? game->GetTransform()->Find("Kids/Kid" + std::to_string(n)) : nullptr;
        return t ? t->GetGameObject()->GetComponent<HideGameCharacterController>() : nullptr;
    }
    static Vector2 Feet(int n) {
        const Vector3 p = Kid(n)->GetTransform()->Position();
        return {p.x, p.y};
    }
    static std::string Counter() {
        HideGameController* game = Game();
        const Text* text = game ? game->counterText.Get() : nullptr;
        return text ? text->GetText() : "<no counter>";
    }
    static Transform* FinishPanel() { return SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel"); }
    static bool Shown(Transform* root, const char* path) {
        Transform* t = root ? root->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    static bool FinishShown() {
        Transform* panel = FinishPanel();
        return panel && panel->GetGameObject()->ActiveInHierarchy();
    }

    // A tap on a kid (a little above its feet, inside every pose).
    std::string TapKid(int n) { return Play("tap " + Canvas(Feet(n) + Vector2{0, 0.3f}) + "\nwait 6f\n"); }
    // A kid dragged by the same point so that its feet end at `to`.
    std::string DragKid(int n, Vector2 to) {
        const Vector2 grip{0, 0.3f};
        return Play("drag " + Canvas(Feet(n) + grip) + " " + Canvas(to + grip) + " 0.4s\nwait 6f\n");
    }

    // From the selection's front panel to the first phase on a fresh save: the mini-game page
    // (paged on until the hide cell shows), the locked cell, its unlock notice.
    std::string EnterFromTheSelection(bool shots) {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return Selection() != nullptr; })) return "no selection";
        Frames(100);
        if (std::string f = Play("tap-object MiniGameButton\nwait 60f\n"); !f.empty()) return f;
        LevelInfo* level = LevelManager::FindLevel("Hide");
        if (!level) return "no level Hide";
        std::string why;
        LevelCellScript* cell = ShowLevelCell(Selection(), "Hide", why, PageTurn::Swipe);
        if (!cell) return why;
        Frames(30);
        if (shots)
            if (std::string f = Play("screenshot hide-grid\n"); !f.empty()) return f;
        if (level->Unlocked()) return "the hide level is open on a fresh save";
        if (std::string f = TapOn(cell->GetTransform()); !f.empty()) return f;
        if (!StepUntil([] { return NoticeKind() == NoticePanelScript::kLockedLevel; })) return "no unlock notice";
        Frames(130);
        if (std::string f = Play(std::string(shots ? "screenshot hide-locked\n" : "") +
                                 "tap-object UnlockLevelButton\nwait-log \"hide: phase 1 of 3\" 30\n");
            !f.empty())
            return f;
        if (!level->Unlocked()) return "the notice did not unlock the level";
        if (!StepUntil([] { return Game() != nullptr; })) return "no game";
        Frames(150);  // the transition lifts
        return "";
    }
};

class HideGameEndToEndTest : public test::PlayedGameTest {};

TEST_F(HideGameEndToEndTest, EveryPhaseIsWonByDragsAndTapsAndTheLevelIsCompleted) {
    {
        HideRun run(folder.Path(), Shots());
        ASSERT_TRUE(run.booted);
        ASSERT_EQ(run.EnterFromTheSelection(true), "");
        HideGameController* game = HideRun::Game();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->CurrentPhaseIndex(), 0u);
        ASSERT_EQ(run.Play("screenshot hide-phase1\n"), "");

        // The tip: an advert opens it and the countdown holds while it is open.
        ASSERT_EQ(run.Play("tap-object TipButton\nwait 10f\n"), "");
        ASSERT_TRUE(game->GamePause());
        const std::string held = HideRun::Counter();
        ASSERT_EQ(run.Play("wait 3s\nscreenshot hide-tip\n"), "");
        EXPECT_EQ(HideRun::Counter(), held);
        const Text* tip = game->tipText.Get();
        ASSERT_NE(tip, nullptr);
        EXPECT_NE(tip->GetText().find("灌木丛"), std::string::npos) << tip->GetText();
        ASSERT_EQ(run.Play("tap-object CloseButton\nwait 10f\n"), "");
        EXPECT_FALSE(game->GamePause());

        // Phase 1, the garden: two crouch behind the bush, one stands behind the tree. A drag
        // held half-way shows the hiding places over the kids.
        ASSERT_EQ(run.TapKid(1), "");
        EXPECT_EQ(HideRun::Kid(1)->PoseIndex(), 1);
        const Vector2 from = Pixels(HideRun::Feet(1) + Vector2{0, 0.3f});
        InputQueue::Feed(InputEvent::MouseDown(from));
        run.Frames(2);
        for (int i = 1; i <= 10; ++i) {
            InputQueue::Feed(InputEvent::MouseMove(from + Vector2{0, 8.0f * i}));
            run.Frames(1);
        }
        EXPECT_TRUE(HideRun::Kid(1)->IsDragging());
        ASSERT_EQ(run.Play("screenshot hide-drag\n"), "");
        InputQueue::Feed(InputEvent::MouseUp(from + Vector2{0, 80}));
        run.Frames(3);
        const SpriteRenderer* bush =
            game->GetTransform()->Find("Phases/Garden/Bush")->GetGameObject()->GetComponent<SpriteRenderer>();
        EXPECT_EQ(bush->SortingLayer(), *SortingLayers::ValueOf("GameUi"));
        EXPECT_FLOAT_EQ(bush->GetColor().a, 0.6f);
        ASSERT_EQ(run.DragKid(1, {-2.6f, 0.1f}), "");
        ASSERT_EQ(run.TapKid(2), "");
        ASSERT_EQ(run.DragKid(2, {-1.0f, 0.1f}), "");
        ASSERT_EQ(run.DragKid(3, {2.2f, 1.1f}), "");
        EXPECT_TRUE(game->Judge());
        ASSERT_EQ(run.Play("screenshot hide-phase1-hidden\nwait-log \"hide: the seeker comes\" 20\nwait 1.6s\n"
                           "screenshot hide-seeker\nwait-log \"hide: phase 1 passed\" 5\n"
                           "wait-log \"hide: phase 2 of 3\" 5\nwait 5f\nscreenshot hide-phase2\n"),
                  "");

        // Phase 2, the classroom: one lies under the desk, one behind the curtain, one in the
        // cupboard. The kids are back at their places, standing.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(HideRun::Kid(n)->PoseIndex(), 0) << n;
            EXPECT_EQ(HideRun::Kid(n)->GetTransform()->LocalPosition(), HideRun::Kid(n)->InitPos()) << n;
        }
        ASSERT_EQ(run.TapKid(1), "");
        ASSERT_EQ(run.TapKid(1), "");
        EXPECT_EQ(HideRun::Kid(1)->PoseIndex(), 2);
        ASSERT_EQ(run.DragKid(1, {-1.7f, -0.95f}), "");
        ASSERT_EQ(run.DragKid(2, {0.9f, 0.5f}), "");
        ASSERT_EQ(run.DragKid(3, {2.6f, -0.9f}), "");
        EXPECT_TRUE(game->Judge());
        ASSERT_EQ(run.Play("screenshot hide-phase2-hidden\nwait-log \"hide: phase 2 passed\" 25\n"
                           "wait-log \"hide: phase 3 of 3\" 5\nwait 5f\nscreenshot hide-phase3\n"),
                  "");

        // Phase 3, the kitchen: the pantry holds two only when one crouches on the other's
        // shoulders; the third lies under the table.
        ASSERT_EQ(run.DragKid(1, {-2.1f, -0.95f}), "");
        ASSERT_EQ(run.TapKid(2), "");
        ASSERT_EQ(run.DragKid(2, {-1.95f, -0.1f}), "");
        ASSERT_EQ(HideRun::Kid(2)->StackTo(), HideRun::Kid(1)) << "not stacked";
        EXPECT_EQ(HideRun::Kid(2)->Group()->SortingOrder(), HideRun::Kid(1)->Group()->SortingOrder() - 1);
        const Vector3 shoulders = HideRun::Kid(1)->GetTransform()->Find("Shoulders")->Position();
        EXPECT_FLOAT_EQ(HideRun::Kid(2)->GetTransform()->Position().x, shoulders.x);
        ASSERT_EQ(run.TapKid(2), "");
        EXPECT_EQ(HideRun::Kid(2)->PoseIndex(), 1) << "a stacked kid changes no pose";
        ASSERT_EQ(run.TapKid(3), "");
        ASSERT_EQ(run.TapKid(3), "");
        ASSERT_EQ(run.DragKid(3, {1.35f, -0.95f}), "");
        EXPECT_TRUE(game->Judge());
        ASSERT_EQ(run.Play("screenshot hide-stack\nwait-log \"hide: phase 3 passed\" 30\n"
                           "wait-log \"hide: every phase passed\" 5\n"),
                  "");
        ASSERT_TRUE(run.StepUntil(HideRun::FinishShown)) << "no finish panel";
        ASSERT_EQ(run.Play("wait 30f\nscreenshot hide-finish\n"), "");
        Transform* finish = HideRun::FinishPanel();
        EXPECT_TRUE(HideRun::Shown(finish, "Success"));
        EXPECT_FALSE(HideRun::Shown(finish, "Fail"));
        EXPECT_TRUE(LevelManager::FindLevel("Hide")->Completed());
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        SaveHandler::ApplyChangesToDatabase();
    }
    HideRun again(folder.Path(), Shots());
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(LevelManager::FindLevel("Hide")->Completed()) << "after the restart";
}

TEST_F(HideGameEndToEndTest, KidsLeftInTheOpenAreCaughtAndTheFailurePageSaysSo) {
    HideRun run(folder.Path(), Shots());
    ASSERT_TRUE(run.booted);
    ASSERT_EQ(run.EnterFromTheSelection(false), "");
    HideGameController* game = HideRun::Game();
    // One kid hidden, one half out of the bush (crouching, its right edge past the bush's end).
    ASSERT_EQ(run.TapKid(1), "");
    ASSERT_EQ(run.DragKid(1, {-2.6f, 0.1f}), "");
    ASSERT_EQ(run.TapKid(2), "");
    ASSERT_EQ(run.DragKid(2, {0.1f, 0.1f}), "");
    EXPECT_FALSE(game->Judge());
    ASSERT_EQ(run.Play("wait-log \"hide: caught in phase 1\" 20\nwait 0.4s\nscreenshot hide-caught\n"), "");
    EXPECT_TRUE(HideRun::Kid(3)->failGo->ActiveSelf());
    EXPECT_FALSE(HideRun::Kid(3)->stateGoList[0]->ActiveSelf());
    const Sprite* seeker = game->animItem->GetSprite();
    ASSERT_NE(seeker, nullptr);
    EXPECT_EQ(seeker->Name(), "SeekerFound");
    ASSERT_TRUE(run.StepUntil(HideRun::FinishShown));
    ASSERT_EQ(run.Play("wait 40f\nscreenshot hide-failure\n"), "");
    Transform* finish = HideRun::FinishPanel();
    EXPECT_TRUE(HideRun::Shown(finish, "Fail"));
    EXPECT_FALSE(HideRun::Shown(finish, "Success"));
    EXPECT_FALSE(HideRun::Shown(finish, "Fail/ReviveButton")) << "the game offers no revival";
    Transform* title = finish->Find("Fail/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetGameObject()->GetComponent<Text>()->GetText(), "被发现了");
    EXPECT_FALSE(LevelManager::FindLevel("Hide")->Completed());
    EXPECT_EQ(game->CurrentStage(), HideGameController::Stage::Caught);
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
}  // namespace tx
