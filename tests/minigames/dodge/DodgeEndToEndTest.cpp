// The dodge game end to end on the shipped content: reached from the level selection's
// mini-game page on a fresh save (the locked level is unlocked through its notice), survived to
// its finish by drags on screen along a path that dodges every wave, and a run that is hit,
// revived for an advert and goes on; screenshots of every screen where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "minigames/dodge/DodgeGameController.h"
#include "panels/NoticePanelScript.h"
#include "platform/core/TextFormat.h"
#include "platform/render/RenderService.h"
#include "platform/render/WorldText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "save/SaveHandler.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelCellScript.h"
#include "selection/LevelSelectionRootScript.h"
#include "support/PlayedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// 100 canvas units (of the script's 1080 × 1920) a world unit on the shipped camera.
constexpr float kCanvasPerUnit = 100;

// The distance of `p` from the segment from `a` to `b`.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

class DodgeRun : public test::PlayedGameRun {
public:
    DodgeRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {}
    static DodgeGameController* Game() { return DodgeGameController::Instance(); }
    static Transform* FinishPanel() { return SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel"); }
    static bool Shown(const char* path) {
        Transform* panel = FinishPanel();
        Transform* t = panel ? (*path ? panel->Find(path) : panel) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    static std::string TimerLabel() {
        DodgeGameController* game = Game();
        return game && game->timerText ? game->timerText->GetText() : "<no timer>";
    }

    std::string Shot(const std::string& name) { return Play("screenshot " + name + "\n"); }
    // Where the chasers are.
    static std::vector<Vector2> Chasers() {
        std::vector<Vector2> out;
        for (Transform* t : Game()->GetTransform()->Find("Threats")->Children())
            if (t->GetGameObject()->Name() == "Chaser" && t->GetGameObject()->ActiveSelf())
                out.push_back({t->Position().x, t->Position().y});
        return out;
    }
    // Waits until the game's clock reads `t` seconds.
    std::string WaitUntil(double t) {
        const double left = t - Game()->TimerCounter();
        if (left <= 0) return "";
        return Play("wait " + TextFormat::Format("{0:0.000}", left) + "s\n");
    }
    // Moves the player by (dx, dy) world units with one drag of `seconds`, from a press point
    // chosen so the pointer stays on screen.
    std::string Move(float dx, float dy, double seconds) {
        const float cx = dx * kCanvasPerUnit, cy = dy * kCanvasPerUnit;
        const float x1 = 540 - cx / 2, y1 = 960 - cy / 2;
        std::ostringstream line;
        line << "drag " << x1 << " " << y1 << " " << x1 + cx << " " << y1 + cy << " "
             << TextFormat::Format("{0:0.00}", seconds) << "s\n";
        return Play(line.str());
    }
    // Moves the player to `to` (from where it stands).
    std::string MoveTo(Vector2 to, double seconds) {
        const Vector2 at = Game()->PlayerPosition();
        return Move(to.x - at.x, to.y - at.y, seconds);
    }

    // From the selection's front panel into the game on a fresh save: the mini-game page, the
    // locked cell, its unlock notice; the game once the transition has lifted.
    std::string EnterFromTheSelection(bool shots) {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return Selection() != nullptr; })) return "no selection";
        Frames(100);
        if (std::string f = Play("tap-object MiniGameButton\nwait 60f\n" +
                                 std::string(shots ? "screenshot dodge-grid\n" : ""));
            !f.empty())
            return f;
        LevelInfo* level = LevelManager::FindLevel("Dodge");
        std::string why;
        LevelCellScript* cell = ShowLevelCell(Selection(), "Dodge", why);
        if (!cell) return why;
        if (level->Unlocked()) return "the dodge level is open on a fresh save";
        if (std::string f = TapOn(cell->GetTransform()); !f.empty()) return f;
        if (!StepUntil([] { return NoticeKind() == NoticePanelScript::kLockedLevel; })) return "no unlock notice";
        Frames(130);
        if (std::string f = Play(
                std::string(shots ? "screenshot dodge-locked\n" : "") +
                "tap-object UnlockLevelButton\nwait-log \"DodgeGameController: the game starts\" 30\n");
            !f.empty())
            return f;
        if (!level->Unlocked()) return "the notice did not unlock the level";
        if (!StepUntil([] { return Game() != nullptr; })) return "no game";
        Frames(120);  // the transition lifts
        return "";
    }
};

class DodgeEndToEndTest : public test::PlayedGameTest {};

TEST_F(DodgeEndToEndTest, TheGameIsReachedFromTheMiniGamePageAndSurvivedToItsFinishByDragging) {
    {
        DodgeRun run(folder.Path(), Shots());
        ASSERT_TRUE(run.booted);
        ASSERT_EQ(run.EnterFromTheSelection(true), "");
        DodgeGameController* game = DodgeRun::Game();
        ASSERT_LT(game->TimerCounter(), 5.0) << "the path below starts before the low lanes";
        ASSERT_EQ(run.Shot("dodge-field"), "");
        // Down to the bottom strip, below every lane.
        ASSERT_EQ(run.MoveTo({0, -8}, 0.3), "");
        EXPECT_NEAR(game->PlayerPosition().y, -8.0f, 0.01f) << "held at the field's margin";
        ASSERT_EQ(run.WaitUntil(8.5), "");
        EXPECT_GT(game->RunnerCount(), 2);
        ASSERT_EQ(run.Shot("dodge-lanes"), "");
        // Once the lanes are clear, up the left to the top corner, outside the alarm clock's fans.
        ASSERT_EQ(run.WaitUntil(16.3), "");
        EXPECT_EQ(game->RunnerCount(), 0);
        ASSERT_EQ(run.MoveTo({-2.5f, -1.5f}, 0.3), "");
        ASSERT_EQ(run.MoveTo({-4.5f, 5.6f}, 0.35), "");
        ASSERT_EQ(run.WaitUntil(19.5), "");
        EXPECT_GT(game->FiredCount(), 3);
        ASSERT_EQ(run.Shot("dodge-fans"), "");
        ASSERT_EQ(run.WaitUntil(27.5), "");
        ASSERT_EQ(run.Shot("dodge-jams"), "");
        // The chasers: away from them about the upper half, faster than they are. Each leg goes
        // to the place of a grid whose way there passes farthest from every chaser.
        bool shotChasers = false;
        ASSERT_EQ(run.WaitUntil(28.05), "");
        EXPECT_EQ(game->ChaserCount(), 2);
        while (!game->Finished() && !game->Failed() && game->TimerCounter() < 41) {
            const std::vector<Vector2> chasers = DodgeRun::Chasers();
            const Vector2 at = game->PlayerPosition();
            Vector2 best = at;
            float bestScore = -1;
            for (float x : {-4.3f, -1.5f, 1.5f, 4.3f})
                for (float y : {-0.7f, 2.4f, 5.6f}) {
                    const Vector2 to{x, y};
                    if (Vector2::Distance(at, to) < 1) continue;
                    float score = 100;
                    for (const Vector2& c : chasers) score = std::min(score, SegmentDistance(c, at, to));
                    if (score > bestScore) bestScore = score, best = to;
                }
            const float leg = std::min(1.6f, Vector2::Distance(at, best));  // a short leg, then look again
            ASSERT_EQ(run.MoveTo(at + (best - at) * (leg / Vector2::Distance(at, best)), leg / 3.5), "");
            if (!shotChasers && game->ChaserCount() >= 3) {
                ASSERT_EQ(run.Shot("dodge-chasers"), "");
                shotChasers = true;
            }
        }
        ASSERT_FALSE(game->Failed()) << "caught at " << game->TimerCounter() << " s at " << game->PlayerPosition().x
                                     << "," << game->PlayerPosition().y;
        ASSERT_TRUE(run.StepUntil([&] { return game->Finished(); }));
        EXPECT_EQ(DodgeRun::TimerLabel(), "过关倒计时：<color=red>00秒</color>");
        ASSERT_TRUE(run.StepUntil([] { return DodgeRun::Shown("Success"); })) << "no success page";
        ASSERT_EQ(run.Play("wait 30f\nscreenshot dodge-finish\n"), "");
        EXPECT_TRUE(LevelManager::FindLevel("Dodge")->Completed());
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        SaveHandler::ApplyChangesToDatabase();
    }
    DodgeRun again(folder.Path(), Shots());
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(LevelManager::FindLevel("Dodge")->Completed()) << "after the restart";
}

TEST_F(DodgeEndToEndTest, APlayerWhoIsHitIsRevivedForAnAdvertBlinksAndPlaysOn) {
    DodgeRun run(folder.Path(), Shots());
    ASSERT_TRUE(run.booted);
    ASSERT_EQ(run.EnterFromTheSelection(false), "");
    DodgeGameController* game = DodgeRun::Game();
    // Standing on the lower lanes: a runner comes by.
    ASSERT_EQ(run.MoveTo({0, -6.4f}, 0.2), "");
    ASSERT_TRUE(run.StepUntil([&] { return game->Failed(); })) << "never hit";
    const double hitAt = game->TimerCounter();
    ASSERT_EQ(run.Shot("dodge-hit"), "");
    ASSERT_TRUE(run.StepUntil([] { return DodgeRun::Shown("Fail"); }));
    ASSERT_EQ(run.Play("wait 40f\nscreenshot dodge-revive-offer\n"), "");
    EXPECT_TRUE(DodgeRun::Shown("Fail/ReviveButton"));
    EXPECT_FALSE(DodgeRun::Shown("Fail/ResumeButton"));
    EXPECT_EQ(game->TimerCounter(), hitAt) << "the game stands still behind the panel";
    const Text* title = DodgeRun::FinishPanel()->Find("Fail/Title")->GetGameObject()->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "被击中了");

    ASSERT_EQ(run.TapOn(DodgeRun::FinishPanel()->Find("Fail/ReviveButton"), "wait 5f\n"), "");
    ASSERT_TRUE(run.StepUntil([&] { return !game->Failed(); })) << "not revived";
    EXPECT_FALSE(DodgeRun::Shown(""));
    EXPECT_TRUE(game->Invulnerable());
    // Off the lane while blinking.
    ASSERT_EQ(run.MoveTo({0, -8}, 0.2), "");
    ASSERT_EQ(run.Play("wait 8f\nscreenshot dodge-blinking\n"), "");
    ASSERT_TRUE(run.StepUntil([&] { return !game->Invulnerable(); }));
    ASSERT_EQ(run.WaitUntil(hitAt + 3), "");
    EXPECT_FALSE(game->Failed()) << "plays on";
    EXPECT_GT(game->TimerCounter(), hitAt + 2.9);
    EXPECT_NE(DodgeRun::TimerLabel().find("秒"), std::string::npos);
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
}  // namespace tx
