// The dodge game's rules without a scene: the field's margin, where chasers appear, spawn
// windows, lane queues and fans.
#include "minigames/dodge/DodgeRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tx {
namespace {

const DodgeField kField{-5, 5, 7, -8};  // inside the margin: x −4.3..4.3, y −7.3..6.3

TEST(DodgeRules, TheFieldKeepsAMarginOfSevenTenthsOnEverySide) {
    const struct {
        Vector2 in, out;
    } cases[] = {
        {{0, 0}, {0, 0}},      {{9, 0}, {4.3f, 0}},      {{-9, 0}, {-4.3f, 0}},        {{0, 9}, {0, 6.3f}},
        {{0, -9}, {0, -7.3f}}, {{9, -9}, {4.3f, -7.3f}}, {{4.3f, 6.3f}, {4.3f, 6.3f}},
    };
    for (const auto& c : cases) {
        const Vector2 out = kField.Clamp(c.in);
        EXPECT_NEAR(out.x, c.out.x, 1e-5f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(out.y, c.out.y, 1e-5f) << c.in.x << "," << c.in.y;
    }
    EXPECT_FLOAT_EQ(kField.Width(), 8.6f);
    EXPECT_FLOAT_EQ(kField.Height(), 13.6f);
    EXPECT_EQ((DodgeField{0, 1, 1, 0}).Width(), 0) << "borders closer than the margins leave nothing";
}

TEST(DodgeRules, AChaserAppearsFarEnoughFromThePlayerAndInsideTheField) {
    std::mt19937 random(3);
    for (const Vector2 player : {Vector2{0, 0}, Vector2{4.3f, 6.3f}, Vector2{-4.3f, -7.3f}, Vector2{4.3f, 0}})
        for (int i = 0; i < 200; ++i) {
            const ChaserPlacement p = PlaceChaser(kField, player, 3, 5, random);
            EXPECT_FALSE(p.fallback);
            EXPECT_GE(Vector2::Distance(p.position, player), 3.0f);
            EXPECT_EQ(kField.Clamp(p.position), p.position);
            EXPECT_LE(std::fabs(p.position.x - player.x), 5.0f + 1e-4f);
        }
}

// A field too small for the distance asked: the placement gives up after its draws and takes
// the farthest corner, which is never the player's place.
TEST(DodgeRules, AChaserPlacementThatCannotSucceedEndsInTheFarthestCorner) {
    std::mt19937 random(5);
    const DodgeField tiny{-1.5f, 1.5f, 1.5f, -1.5f};  // 1.6 × 1.6 inside the margin
    const ChaserPlacement p = PlaceChaser(tiny, {0.8f, 0.8f}, 10, 5, random);
    EXPECT_TRUE(p.fallback);
    EXPECT_EQ(p.tries, ChaserPlacement::kTries);
    EXPECT_NEAR(p.position.x, -0.8f, 1e-5f);
    EXPECT_NEAR(p.position.y, -0.8f, 1e-5f);
    EXPECT_FALSE(tiny.RoomForChasers(10, 5));
    EXPECT_TRUE(kField.RoomForChasers(4, 7));
    EXPECT_FALSE(kField.RoomForChasers(4, 2)) << "offsets of 2 never reach 4 away";
    // No offset at all: the player's own place would do forever; the corner is taken.
    const ChaserPlacement still = PlaceChaser(kField, {0, 0}, 1, 0, random);
    EXPECT_TRUE(still.fallback);
    EXPECT_GE(Vector2::Distance(still.position, {0, 0}), 1.0f);
}

TEST(DodgeRules, TheSpawnWindowIsOpenBetweenItsEndsAndTheFirstWaveCountsItsStart) {
    const struct {
        double time;
        bool firstWave, open;
    } cases[] = {
        {1.0, false, false},       // exactly at the start: closed for the interval ticks
        {1.0, true, true},         // the first wave at its start
        {1.0 - 1e-9, true, true},  // sixty frames of 1/60 s, a hair short of 1 s
        {0.99, true, false},       // really before the start
        {1.5, false, true},       {5.0, false, false}, {5.0, true, false},  // the end is closed for all
        {4.999, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpawnWindowOpen(c.time, 1, 5, c.firstWave), c.open) << c.time << (c.firstWave ? " first" : "");
}

TEST(DodgeRules, TheLaneQueueNeverReadsEmptyAndLosesNoLane) {
    std::mt19937 random(11);
    LaneQueue queue(3, random);
    std::set<int> all(queue.Free().begin(), queue.Free().end());
    EXPECT_EQ(all, (std::set<int>{0, 1, 2}));

    // Every lane taken in turn comes from the queue, the last one included.
    std::vector<int> taken;
    for (int i = 0; i < 3; ++i) {
        const LaneQueue::Taken t = queue.Take(random);
        EXPECT_TRUE(t.fromQueue) << i;
        taken.push_back(t.lane);
    }
    EXPECT_TRUE(queue.Free().empty());
    // Empty: a random lane, not to be given back.
    const LaneQueue::Taken extra = queue.Take(random);
    EXPECT_FALSE(extra.fromQueue);
    EXPECT_GE(extra.lane, 0);
    EXPECT_LT(extra.lane, 3);
    // The held lanes come back, each once, at the end of the queue.
    for (int lane : taken) queue.Return(lane);
    queue.Return(taken[0]);
    queue.Return(7);
    EXPECT_EQ(std::vector<int>(queue.Free().begin(), queue.Free().end()), taken);

    LaneQueue none(0, random);
    EXPECT_FALSE(none.Take(random).fromQueue);
}

TEST(DodgeRules, ALaneIsHeldUntilItsRunnerIsThreeUnitsAway) {
    EXPECT_DOUBLE_EQ(LaneHoldSeconds(3, 10), 1.0);
    EXPECT_DOUBLE_EQ(LaneHoldSeconds(3, 0.5), 0.5) << "never longer than the runner's whole way";
    EXPECT_DOUBLE_EQ(LaneHoldSeconds(0, 2), 2.0);
}

float AngleOf(Vector2 v) { return static_cast<float>(std::atan2(v.y, v.x) * 180 / 3.14159265358979323846); }

TEST(DodgeRules, AFanSpreadsAWordAcrossItsRangeInReadingOrderAndInvertedTheOtherWay) {
    const Vector2 down{0, -3};  // −90°
    const std::vector<Vector2> fan = FanDirections(down, 3, 60, 0, false);
    ASSERT_EQ(fan.size(), 3u);
    EXPECT_NEAR(AngleOf(fan[0]), -120, 1e-3f);
    EXPECT_NEAR(AngleOf(fan[1]), -90, 1e-3f);
    EXPECT_NEAR(AngleOf(fan[2]), -60, 1e-3f);
    for (const Vector2& d : fan) EXPECT_NEAR(d.Magnitude(), 1, 1e-5f);

    const std::vector<Vector2> inverted = FanDirections(down, 3, 60, 0, true);
    EXPECT_NEAR(AngleOf(inverted[0]), -60, 1e-3f);
    EXPECT_NEAR(AngleOf(inverted[2]), -120, 1e-3f);

    const std::vector<Vector2> turned = FanDirections(down, 2, 60, 10, false);
    EXPECT_NEAR(AngleOf(turned[0]), -110, 1e-3f);
    EXPECT_NEAR(AngleOf(turned[1]), -50, 1e-3f);
}

TEST(DodgeRules, AOneCharacterFanFliesStraightAndAZeroAimGivesNoDirection) {
    for (bool invert : {false, true}) {
        const std::vector<Vector2> one = FanDirections({0, -2}, 1, 60, 5, invert);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_TRUE(std::isfinite(one[0].x) && std::isfinite(one[0].y));
        EXPECT_NEAR(AngleOf(one[0]), -85, 1e-3f) << "straight along the volley's turn";
    }
    for (const Vector2& d : FanDirections({0, 0}, 3, 60, 0, false)) EXPECT_EQ(d, (Vector2{0, 0}));
    EXPECT_TRUE(FanDirections({0, 1}, 0, 60, 0, false).empty());
}

}  // namespace
}  // namespace tx
