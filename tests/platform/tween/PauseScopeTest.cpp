// The pause of one part of the scene: a game's tweens and timers stop while the rest of the
// screen (a panel's fade, a transition, a tween without a target) goes on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/PauseScope.h"
#include "platform/tween/Tweens.h"

namespace tx {
namespace {

constexpr double kFrame = 1.0 / 60;

class PauseScopeTest : public ::testing::Test {
protected:
    PauseScopeTest() {
        game = GameObject::Create("Game");
        scope = game->AddComponent<PauseScope>();
        threat = GameObject::Create("Threat", game->GetTransform());
        panel = GameObject::Create("Panel");
    }
    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }

    // A float that a tween of `target` moves from 0 to 1 over a second.
    Tween Move(float& value, Object* target, double seconds = 1.0) {
        value = 0;
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, seconds)
            .SetEase(Ease::Linear)
            .SetTarget(target);
    }

    Engine engine;
    GameObject* game;
    PauseScope* scope;
    GameObject* threat;
    GameObject* panel;
};

TEST_F(PauseScopeTest, OnlyTheTweensUnderTheScopeStopAndResumeBringsBackOnlyWhatThePausePaused) {
    float own = 0, child = 0, component = 0, panelFade = 0, transition = 0, pausedElsewhere = 0;
    Move(own, game);
    Move(child, threat);
    Move(component, scope);  // a component of the scope's object
    Tween shortcut = Tweens::LocalMoveX(threat->GetTransform(), 5, 1.0).SetEase(Ease::Linear);
    Move(panelFade, panel);
    Move(transition, nullptr);  // a tween with no target: a transition, a music fade
    Tween other = Move(pausedElsewhere, threat);
    Step(6);
    other.Pause();  // someone else's pause
    Step(6);

    EXPECT_EQ(scope->Pause(), 4);
    const float ownAt = own, childAt = child, componentAt = component, xAt = threat->GetTransform()->LocalPosition().x;
    const float panelAt = panelFade, transitionAt = transition;
    Step(12);
    EXPECT_EQ(own, ownAt);
    EXPECT_EQ(child, childAt);
    EXPECT_EQ(component, componentAt);
    EXPECT_EQ(threat->GetTransform()->LocalPosition().x, xAt);
    EXPECT_GT(panelFade, panelAt) << "a panel's tween goes on";
    EXPECT_GT(transition, transitionAt) << "a tween without a target goes on";
    EXPECT_TRUE(scope->Paused());

    EXPECT_EQ(scope->Resume(), 4);
    EXPECT_FALSE(other.IsPlaying()) << "a tween paused by someone else stays paused";
    EXPECT_TRUE(shortcut.IsPlaying());
    Step(2);
    EXPECT_GT(own, ownAt);
    EXPECT_GT(child, childAt);
}

TEST_F(PauseScopeTest, TimersFollowTheScopesClockAndStandStillWhileItIsPaused) {
    std::vector<double> fired;
    int ticks = 0;
    scope->After(0.5, [&] { fired.push_back(scope->Time()); });
    scope->Every(0.25, [&] { ++ticks; });
    Step(15);  // 0.25 s
    EXPECT_EQ(ticks, 1);
    scope->Pause();
    Step(60);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(scope->Time(), 0.25, 1e-9);
    scope->Resume();
    Step(15);
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 0.5, 1e-6);
    EXPECT_EQ(scope->PendingTimers(), 1);
}

// A wave due at 1, 2 or 3 s fires on the frame that reaches it at 60 frames a second, though
// sixty sums of 1/60 fall short of the whole second by rounding.
TEST(PauseScopeClock, ATimerAtWholeSecondsFiresOnTheFrameThatReachesItDespiteRounding) {
    for (double at : {1.0, 2.0, 3.0}) {
        Engine fresh;
        GameObject* root = GameObject::Create("Root");
        auto* clock = root->AddComponent<PauseScope>();
        std::uint64_t firedFrame = 0;
        clock->After(at, [&] { firedFrame = fresh.FrameCount(); });
        const std::uint64_t start = fresh.FrameCount();
        for (int i = 0; i < 400 && firedFrame == 0; ++i) fresh.Step(kFrame);
        // The scope starts counting on its first Update, the frame after it was made.
        EXPECT_EQ(firedFrame - start, static_cast<std::uint64_t>(at * 60 + 0.5)) << at << " s";
    }
}

TEST_F(PauseScopeTest, DestroyingThePausedGameLeavesNothingPaused) {
    float child = 0, panelFade = 0;
    Tween threatTween = Move(child, threat);
    Tween panelTween = Move(panelFade, panel);
    Step(3);
    scope->Pause();
    // A tween whose target left the game while it was paused goes on once the game is gone.
    float moved = 0;
    GameObject* leaving = GameObject::Create("Leaving", game->GetTransform());
    Tween leavingTween = Move(moved, leaving);
    Step(2);
    scope->Pause();
    leaving->GetTransform()->SetParent(nullptr);
    Object::Destroy(game);
    Step(2);
    EXPECT_FALSE(threatTween.IsActive()) << "its target went with the game";
    EXPECT_TRUE(leavingTween.IsPlaying());
    EXPECT_TRUE(panelTween.IsPlaying());
    EXPECT_EQ(Tweens::TotalPlaying(), Tweens::TotalActive()) << "no tween is left paused";
}

TEST_F(PauseScopeTest, TheNearestScopeAboveAComponentIsFound) {
    EXPECT_EQ(PauseScope::Of(threat->GetTransform()), scope);
    EXPECT_EQ(PauseScope::Of(panel->GetTransform()), nullptr);
}

}  // namespace
}  // namespace tx
