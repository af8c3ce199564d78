// The dodge game's controller on a small game built in code: contacts and the failure, the
// revival, the countdown and the finish, the waves of each kind, dragging.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/dodge/DodgeGameStage.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "base/GameSounds.h"
#include "messages/Notices.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using Parts = test::DodgeGameStage::Parts;

// The music the game switches to, with its fade.
class MusicRecorder : public GameSounds {
public:
    // Keeps every call in order, so comparing the whole list also catches a second switch.
    void SwitchMusic(std::int64_t soundId, double fadeSeconds) override { music.emplace_back(soundId, fadeSeconds); }
    std::vector<std::pair<std::int64_t, double>> music;

private:
    // Declared after `music`, so the list exists before any call can arrive through the seat.
    Seating seat_ = Seat<GameSounds>::Take(*this);
};

// Every test gets a stage of its own. Tests that go through several settings use plain TEST and
// build a fresh stage per round, since a stage holds one game.
class DodgeGameTest : public ::testing::Test {
protected:
    // A game whose obstacle group shows on the player at 0.5 s.
    DodgeGameController* MakeCaught(const std::function<void(DodgeGameController&, Parts&)>& more = {}) {
        // The block is moved from (3, 3) onto the player's start at (0, −5), so showing the group
        // is itself the contact. `more` runs last and may add to or change this setup.
        return stage.Make([&](DodgeGameController& g, Parts& p) {
            p.block->GetTransform()->SetPosition({0, -5, 0});
            g.customEnemies.push_back({0.5f, p.group});
            if (more) more(g, p);
        });
    }
    test::DodgeGameStage stage;
};

TEST_F(DodgeGameTest, AContactFailsTheLevelOnceAndStopsOnlyTheGame) {
    DodgeGameController* game = MakeCaught([](DodgeGameController& g, Parts& p) {
        // Starts before the hit at 0.5 s, so a runner is halfway along its lane when the game
        // stops; the 0.3 s interval would bring several more during the 3 s wait below if spawning
        // went on.
        g.enemyData2.push_back(test::DodgeGameStage::Runners(p, 0.1f, 20, 1, 0.3f));
    });
    ASSERT_NE(game, nullptr);
    float outside = 0;
    // Belongs to no game, and at 5 s it outlasts the roughly 3.5 s of this test, so it must still
    // be playing at the end.
    Tween panel = Tweens::To([&] { return outside; }, [&](float v) { outside = v; }, 1.0f, 5.0).SetEase(Ease::Linear);
    ASSERT_TRUE(stage.StepUntil([&] { return game->Failed(); }, 2));
    EXPECT_EQ(stage.rules.failures, std::vector<LevelFailure>{LevelFailure::Hit});
    const double counter = game->TimerCounter();
    EXPECT_NEAR(counter, 0.5, 0.05);
    ASSERT_FALSE(stage.Copies("Runner").empty());
    // Taken at the moment of failure, as the reference for everything that must stand still.
    const Vector3 runnerAt = stage.Copies("Runner")[0]->Position();
    const int runners = game->RunnerCount();
    const float panelAt = outside;
    const std::string label = stage.TimerLabel();
    stage.Seconds(3);
    EXPECT_EQ(game->TimerCounter(), counter) << "game time stands still";
    EXPECT_EQ(stage.Copies("Runner")[0]->Position(), runnerAt) << "the game's tweens are paused";
    EXPECT_EQ(game->RunnerCount(), runners) << "no spawn while failed";
    EXPECT_EQ(stage.TimerLabel(), label);
    EXPECT_GT(outside, panelAt) << "a tween outside the game goes on";
    EXPECT_TRUE(panel.IsPlaying());

    game->OnThreatContact(stage.PlayerCollider());  // a second contact while failed
    EXPECT_EQ(stage.rules.failures.size(), 1u);
    EXPECT_TRUE(game->Offers(LevelFailure::Hit));
    EXPECT_FALSE(game->Offers(LevelFailure::TimeUp));
    // The cast is needed to compare like with like: the base part of the controller may lie at
    // another address than the controller.
    EXPECT_EQ(&LevelSecondChance::Get(), static_cast<LevelSecondChance*>(game));
}

TEST_F(DodgeGameTest, ARevivalGoesOnWithOneSecondOfBlinkingInvulnerability) {
    DodgeGameController* game = MakeCaught();
    ASSERT_TRUE(stage.StepUntil([&] { return game->Failed(); }, 2));
    const Color before = stage.PlayerLabel()->GetColor();
    // The wait behind the panel must not use up the invulnerability, which begins with Continue.
    stage.Seconds(1);
    LevelSecondChance::Get().Continue(LevelFailure::Hit);
    EXPECT_FALSE(game->Failed());
    EXPECT_TRUE(game->Invulnerable());
    // With the collider off, physics reports no contacts, so the block under the player cannot
    // fail the game again at once.
    EXPECT_FALSE(stage.PlayerCollider()->Enabled());
    const double resumedAt = game->TimerCounter();
    stage.Seconds(0.1);
    EXPECT_GT(game->TimerCounter(), resumedAt) << "game time goes on";
    EXPECT_NE(stage.PlayerLabel()->GetColor(), before) << "blinking";
    // Called by hand because the disabled collider would never bring this contact about; it checks
    // the controller's own guard.
    game->OnThreatContact(stage.PlayerCollider());
    EXPECT_FALSE(game->Failed()) << "touching a threat while invulnerable does nothing";
    stage.Seconds(0.5);
    // 0.6 s after the revival. If the player stayed on the block, the collider's return at 1 s
    // would be a new hit.
    stage.PlacePlayer({-3, -6});  // away from the block before the collider comes back
    stage.Seconds(0.3);
    // 0.9 s after the revival, still inside the second; the next step reaches 1.05 s, just past
    // it.
    EXPECT_TRUE(game->Invulnerable());
    stage.Seconds(0.15);
    EXPECT_FALSE(game->Invulnerable());
    EXPECT_TRUE(stage.PlayerCollider()->Enabled());
    EXPECT_EQ(stage.PlayerLabel()->GetColor(), before) << "back to its colour after ten blinks";
    stage.Seconds(1);
    EXPECT_FALSE(game->Failed());
    EXPECT_EQ(stage.rules.failures.size(), 1u);

    // Back on the block: caught again, once.
    stage.PlacePlayer({0, -5});
    // A new contact after the blinking counts as a failure of its own, so the list grows to two.
    stage.Seconds(0.1);
    EXPECT_TRUE(game->Failed());
    EXPECT_EQ(stage.rules.failures.size(), 2u);
}

TEST_F(DodgeGameTest, TheCountdownShowsBothFormatsAndTheLevelFinishesWhenNoTimeIsLeft) {
    // Seated before Make, so it is in place when the game asks for its music.
    MusicRecorder sounds;
    DodgeGameController* game = stage.Make();
    stage.rules.Step(2);
    EXPECT_EQ(sounds.music, (std::vector<std::pair<std::int64_t, double>>{{10012, 1.0}})) << "the level music";
    EXPECT_EQ(stage.TimerLabel(), "过关倒计时：<color=red>30秒</color>");
    stage.Seconds(1);
    EXPECT_EQ(stage.TimerLabel(), "过关倒计时：<color=red>29秒</color>");
    // The 40 s limit leaves room beyond the 30 s countdown, so a game that never finishes fails
    // here instead of hanging.
    ASSERT_TRUE(stage.StepUntil([&] { return game->Finished(); }, 40));
    EXPECT_NEAR(game->TimerCounter(), 30, 0.02);
    EXPECT_EQ(stage.TimerLabel(), "过关倒计时：<color=red>00秒</color>");
    stage.Seconds(2);
    // One entry after two more seconds: the finish is reported as a success, and not again on
    // later frames.
    EXPECT_EQ(stage.rules.finishPanels, std::vector<bool>{true});
}

// Finishing stops every threat; a contact afterwards opens no failure page.
TEST_F(DodgeGameTest, AfterTheFinishThreatsStandStillAndContactsAreIgnored) {
    DodgeGameController* game = stage.Make([](DodgeGameController& g, Parts& p) {
        g.timer = 2;
        // Sent at 1.2 s with the finish at 2 s, the runner has covered about 0.8 × 4 = 3.2 of its
        // 14 units and is still on its lane. The interval of 5 keeps it the only one.
        g.enemyData2.push_back(test::DodgeGameStage::Runners(p, 1.2f, 20, 1, 5));
        // Shown 0.1 s before the finish at (3, 3), away from the player, so the block is there to
        // be touched afterwards but cannot fail the game before.
        g.customEnemies.push_back({1.9f, p.group});
    });
    ASSERT_TRUE(stage.StepUntil([&] { return game->Finished(); }, 3));
    ASSERT_EQ(stage.Copies("Runner").size(), 1u);
    const Vector3 at = stage.Copies("Runner")[0]->Position();
    stage.PlacePlayer({3, 3});  // onto the block
    stage.Seconds(1);
    // Tries the guard directly as well, so the result does not rest on physics still reporting
    // contacts after the finish.
    game->OnThreatContact(stage.PlayerCollider());
    stage.PlacePlayer({at.x, at.y});  // onto the runner
    stage.Seconds(1);
    EXPECT_EQ(stage.Copies("Runner")[0]->Position(), at);
    EXPECT_FALSE(game->Failed());
    EXPECT_TRUE(stage.rules.failures.empty());
    EXPECT_EQ(stage.rules.finishPanels, std::vector<bool>{true});
}

// The first wave at a whole second at 60 frames a second: sixty frame times add up to a hair
// less than the second, and a strict comparison at the start would lose it.
TEST(DodgeGameWaves, TheFirstWaveIsNotLostToRoundingAtWholeSeconds) {
    for (float start : {1.0f, 2.0f, 3.0f}) {
        test::DodgeGameStage fresh;
        DodgeGameController* game = fresh.Make([&](DodgeGameController& g, Parts& p) {
            // The interval of 100 rules out later ticks, so a lost first wave shows as a count of
            // 0 and cannot be made up for.
            g.enemyData1 = test::DodgeGameStage::Chasers(p, start, 20, 3, 100);
            g.enemyData2.push_back(test::DodgeGameStage::Runners(p, start, 20, 2, 100));
        });
        // Six frames past the start, enough for the wave to appear and too short for a chaser 3
        // units away to arrive.
        fresh.Seconds(start + 0.1);
        EXPECT_EQ(game->ChaserCount(), 3) << start << " s";
        EXPECT_EQ(game->RunnerCount(), 2) << start << " s";
    }
}

TEST_F(DodgeGameTest, ChasersAppearAwayFromThePlayerGrowInAndFollowIt) {
    DodgeGameController* game = stage.Make(
        [](DodgeGameController& g, Parts& p) { g.enemyData1 = test::DodgeGameStage::Chasers(p, 0.2f, 20, 4, 100); });
    stage.Seconds(0.25);
    ASSERT_EQ(game->ChaserCount(), 4);
    const DodgeField field = game->Field();
    std::vector<float> distances;
    for (Transform* c : stage.Copies("Chaser")) {
        const Vector2 at{c->Position().x, c->Position().y};
        EXPECT_GE(Vector2::Distance(at, game->PlayerPosition()), 3.0f);
        // Clamp returns a point unchanged only if it is already within the field's limits.
        EXPECT_EQ(field.Clamp(at), at);
        EXPECT_EQ(c->GetGameObject()->GetComponent<WorldText>()->GetText(), "闹钟");
        distances.push_back(Vector2::Distance(at, game->PlayerPosition()));
    }
    // A chaser counts as present at once but starts to follow only when it has grown to size; 0.4
    // s after the spawn all four have.
    EXPECT_EQ(game->FollowingChaserCount(), 0) << "growing in";
    stage.Seconds(0.35);
    EXPECT_EQ(game->FollowingChaserCount(), 4);
    // Half a second at 2 units a second is 1 unit; the check asks for 0.8 to leave room for frame
    // timing.
    stage.Seconds(0.5);
    const std::vector<Transform*> chasers = stage.Copies("Chaser");
    for (std::size_t i = 0; i < chasers.size(); ++i) {
        const Vector2 at{chasers[i]->Position().x, chasers[i]->Position().y};
        // Index i means the same chaser in both lists because none is made or removed in between,
        // so the order of the children stands.
        EXPECT_LT(Vector2::Distance(at, game->PlayerPosition()), distances[i] - 0.8f) << "closer by 2 units a second";
    }
}

TEST(DodgeGameWaves, AtTheirEndChasersShrinkAwayOnlyWhenToldTo) {
    for (bool destroyAtEnd : {false, true}) {
        test::DodgeGameStage fresh;
        DodgeGameController* game = fresh.Make([&](DodgeGameController& g, Parts& p) {
            g.enemyData1 = test::DodgeGameStage::Chasers(p, 0.2f, 1.0f, 2, 0.5f, destroyAtEnd);
            // Slow enough to cover only about 0.2 units in the whole test. At the usual speed of 2
            // a chaser could reach the player, and the failure would freeze the game.
            g.enemyData1.enemySpeed = 0.1f;
        });
        fresh.Seconds(0.9);
        const int made = game->ChaserCount();
        EXPECT_EQ(made, 3) << "two at once, one at 0.5 s";
        // This tick falls on the wave's end and adds no chaser: without destroyAtEnd the count
        // below is still three.
        fresh.Seconds(0.15);  // the tick at 1.0 s
        if (destroyAtEnd) {
            // They stop following as soon as the wave ends, while the objects live on until they
            // have shrunk.
            EXPECT_EQ(game->FollowingChaserCount(), 0);
            fresh.Seconds(0.3);
            EXPECT_TRUE(fresh.Copies("Chaser").empty());
        } else {
            fresh.Seconds(1);
            EXPECT_EQ(game->FollowingChaserCount(), made) << "they keep following";
            EXPECT_EQ(fresh.Copies("Chaser").size(), static_cast<std::size_t>(made));
        }
    }
}

TEST_F(DodgeGameTest, LaneRunnersCrossTheirLanesAndLanesComeBackToTheQueue) {
    // Installed before the game is made, so an error logged at any point of the run is counted.
    test::LogCapture errors({LogLevel::Error});
    DodgeGameController* game = stage.Make([](DodgeGameController& g, Parts& p) {
        g.enemyData2.push_back(test::DodgeGameStage::Runners(p, 0.1f, 6, 2, 1.0f));
    });
    stage.Seconds(0.15);
    ASSERT_EQ(game->RunnerCount(), 2);
    // Two runners at once hold both lanes; a lane comes back only when its runner has moved on far
    // enough.
    EXPECT_TRUE(game->LaneQueues()[0].Free().empty());
    // A set, so two runners sent down the same lane would leave one height and fail the
    // comparison.
    std::set<float> lanes;
    for (Transform* r : stage.Copies("Runner")) {
        lanes.insert(r->Position().y);
        // The template has no collider, so finding one shows that the game added it for this word.
        auto* box = r->GetGameObject()->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_GT(box->Size().x, box->Size().y) << "the word's laid-out size";
    }
    EXPECT_EQ(lanes, (std::set<float>{2.0f, 5.0f}));
    // A runner needs 0.75 s for three units at 4 a second: both lanes are back before the next.
    stage.Seconds(0.8);
    EXPECT_EQ(game->LaneQueues()[0].Free().size(), 2u);
    // Now at 1.05 s. The tick has come at 1 s on the game's clock, not a full interval after the
    // wave's start at 0.1 s.
    stage.Seconds(0.1);
    EXPECT_EQ(game->LaneQueues()[0].Free().size(), 1u) << "the tick at 1 s took one";
    // Now at 6.95 s: even a lane taken at 6 s would be free again by 6.75 s.
    stage.Seconds(5.9);  // past the end at 6 s and the last lane's hold
    EXPECT_EQ(errors.Count(), 0u) << (errors.lines.empty() ? "" : errors.lines.front().text);
    const std::deque<int>& free = game->LaneQueues()[0].Free();
    // Compared as a set because the order in the queue depends on which lanes were drawn.
    EXPECT_EQ(std::set<int>(free.begin(), free.end()), (std::set<int>{0, 1})) << "no lane lost";
    // A runner sent as late as 6 s reaches its lane's end at 9.5 s; this wait runs to 10.95 s and
    // leaves time for the fade.
    stage.Seconds(4);
    EXPECT_EQ(game->RunnerCount(), 0) << "each faded out at its lane's end";
}

TEST(DodgeGameWaves, AFanFiresAWordsCharactersInOrderAndASingleCharacterStraight) {
    const auto x = [](const std::vector<Transform*>& copies, const std::string& c) {
        for (Transform* t : copies)
            if (t->GetGameObject()->GetComponent<WorldText>()->GetText() == c) return t->Position().x;
        // Every comparison with NAN is false, so a missing character fails the checks below
        // instead of passing unnoticed.
        return NAN;
    };
    for (bool invert : {false, true}) {
        test::DodgeGameStage fresh;
        DodgeGameController* game = fresh.Make([&](DodgeGameController& g, Parts& p) {
            g.enemyData3.push_back(test::DodgeGameStage::Fan(p, 0.1f, "甲乙丙", invert));
        });
        // Half a second after the volley's start all three characters are out, and none has
        // reached the end of its 2 s life.
        fresh.Seconds(0.6);
        ASSERT_EQ(game->FiredCount(), 3);
        const std::vector<Transform*> copies = fresh.Copies("Spark");
        // Aimed down: the fan turns from −120° to −60°, so the first character goes left.
        if (!invert) {
            // At −120° the sideways part is cos = −0.5, so 甲 drifts left at 3 × 0.5 = 1.5 units a
            // second.
            EXPECT_LT(x(copies, "甲"), x(copies, "乙"));
            EXPECT_LT(x(copies, "乙"), x(copies, "丙"));
        } else {
            // Inverted, the fan turns the other way: the characters keep their order and the
            // directions are mirrored.
            EXPECT_GT(x(copies, "甲"), x(copies, "乙"));
            EXPECT_GT(x(copies, "乙"), x(copies, "丙"));
        }
        fresh.Seconds(2);
        EXPECT_EQ(game->FiredCount(), 0) << "gone after their life";
    }
    test::DodgeGameStage fresh;
    DodgeGameController* game = fresh.Make(
        [](DodgeGameController& g, Parts& p) { g.enemyData3.push_back(test::DodgeGameStage::Fan(p, 0.1f, "钟")); });
    fresh.Seconds(0.6);
    ASSERT_EQ(game->FiredCount(), 1);
    const Vector3 at = fresh.Copies("Spark")[0]->Position();
    // A lone character must take the middle of the fan; on its edge at −120° it would already be
    // well to the left.
    EXPECT_NEAR(at.x, 0, 1e-4f) << "straight at the aim";
    // At 3 units a second for up to 0.5 s it falls about 1.5 units from y = 6; asking for more
    // than 1 allows for frame timing.
    EXPECT_LT(at.y, 6 - 1.0f);
}

TEST_F(DodgeGameTest, DraggingMovesThePlayerByThePointersMovementWithinItsLimits) {
    DodgeGameController* game = stage.Make();
    stage.rules.Step(2);
    const Vector2 start = game->PlayerPosition();
    // 100 pixels a unit: 30 px right, 20 up, from anywhere on screen.
    stage.Drag({900, 1700}, {{930, 1720}});
    EXPECT_NEAR(game->PlayerPosition().x, start.x + 0.3f, 1e-4f);
    EXPECT_NEAR(game->PlayerPosition().y, start.y + 0.2f, 1e-4f);
    // A fast move is cut to maxPlayerSpeed (0.5) in its direction.
    const Vector2 before = game->PlayerPosition();
    // Pressing at a new place must not move the player: only the 300 pixels after the press count,
    // and the cap cuts those 3 units to 0.5.
    stage.Drag({500, 500}, {{500, 800}});
    EXPECT_NEAR(game->PlayerPosition().x, before.x, 1e-4f);
    EXPECT_NEAR(game->PlayerPosition().y, before.y + 0.5f, 1e-4f);
    // Pushing on never leaves the margin.
    std::vector<Vector2> far;
    // Each step is (−0.4, −0.4) units, 0.57 long and cut to 0.5, or about 0.35 on each axis. Sixty
    // of them make some 21 units, far more than the field is wide or high.
    for (int i = 1; i <= 60; ++i) far.push_back({540.0f - 40 * i, 960.0f - 40 * i});
    stage.Drag({540, 960}, far);
    EXPECT_NEAR(game->PlayerPosition().x, test::DodgeGameStage::kLeft + DodgeField::kMargin, 1e-4f);
    EXPECT_NEAR(game->PlayerPosition().y, test::DodgeGameStage::kDown + DodgeField::kMargin, 1e-4f);
}

TEST_F(DodgeGameTest, NothingMovesByDraggingWhileFailed) {
    DodgeGameController* game = MakeCaught();
    ASSERT_TRUE(stage.StepUntil([&] { return game->Failed(); }, 2));
    const Vector2 at = game->PlayerPosition();
    // Twenty pixels each way is below the speed cap, so any movement let through would show in
    // full.
    stage.Drag({500, 500}, {{520, 520}});
    EXPECT_EQ(game->PlayerPosition(), at);
}

TEST_F(DodgeGameTest, GoingHomeWhileFailedLeavesNoTweenPaused) {
    DodgeGameController* game = MakeCaught([](DodgeGameController& g, Parts& p) {
        g.enemyData2.push_back(test::DodgeGameStage::Runners(p, 0.1f, 20, 1, 0.3f));
    });
    ASSERT_TRUE(stage.StepUntil([&] { return game->Failed(); }, 2));
    float outside = 0;
    // Keeps one tween active to the end; without it the comparison below could hold as zero equals
    // zero.
    Tweens::To([&] { return outside; }, [&](float v) { outside = v; }, 1.0f, 5.0);
    Object::Destroy(game->GetGameObject());
    // Destruction is not complete at the call; the steps let it take effect before the state is
    // read.
    stage.rules.Step(2);
    EXPECT_EQ(DodgeGameController::Instance(), nullptr);
    // A paused tween counts as active but not as playing, so the two totals differ if the failed
    // game leaves one behind.
    EXPECT_EQ(Tweens::TotalPlaying(), Tweens::TotalActive());
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

TEST(DodgeGameNotice, TheGameHoldsStillWhileANoticeIsOpen) {
    test::DodgeGameStage stage;
    DodgeGameController* game = stage.Make([](DodgeGameController& g, Parts& p) {
        // The runner is under way when the notice opens, which lets the test see tweens stop as
        // well as the clock.
        g.enemyData2.push_back(test::DodgeGameStage::Runners(p, 0.1f, 20, 1, 5));
    });
    stage.Seconds(0.5);
    Notices::SetOpen(true);  // the hint
    // The notice needs to be noticed first; reading the clock right after SetOpen could catch a
    // last frame of movement.
    stage.rules.Step(2);
    const double at = game->TimerCounter();
    const Vector3 runner = stage.Copies("Runner")[0]->Position();
    stage.Seconds(2);
    EXPECT_EQ(game->TimerCounter(), at);
    EXPECT_EQ(stage.Copies("Runner")[0]->Position(), runner);
    EXPECT_TRUE(game->Scope()->Paused());
    Notices::SetOpen(false);
    stage.Seconds(0.5);
    // Half a second has passed since closing, and 0.4 leaves room for the frames it takes to
    // resume.
    EXPECT_GT(game->TimerCounter(), at + 0.4);
    EXPECT_FALSE(game->Scope()->Paused());
    // The hold is a pause and not a failure, so no revival is needed to go on.
    EXPECT_FALSE(game->Failed());
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

TEST(DodgeGameField, TheFieldsGroundIsTheCamerasBackgroundWhileTheGameLives) {
    test::DodgeGameStage stage;
    // Read before the game exists, because this is the colour the camera must get back.
    const Color before = stage.camera->BackgroundColor();
    const Color ground(1, 0.96f, 0.9f, 1);
    DodgeGameController* game = stage.Make([&](DodgeGameController& g, Parts&) { g.fieldColor = ground; });
    stage.rules.Step(2);
    EXPECT_EQ(stage.camera->BackgroundColor(), ground);
    // The colour belongs to the camera, which outlives the game, so the game has to put it back
    // when it goes.
    Object::Destroy(game->GetGameObject());
    stage.rules.Step(2);
    EXPECT_EQ(stage.camera->BackgroundColor(), before);
}

}  // namespace
}  // namespace tx
