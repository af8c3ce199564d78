#pragma once
// The dodge game's rules that need no scene: the field and its margin, where a chaser may
// appear, the spawn window of a wave, the lane queue of a lane runner group and the directions
// of a fan of characters. The controller plays them; the tests and the content check use them.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/core/Vector2.h"

namespace tx {

// The playing field: the four borders (their x or y) less a margin of 0.7 on every side.
struct DodgeField {
    static constexpr float kMargin = 0.7f;
    float left = 0, right = 0, up = 0, down = 0;

    // y first (above up, then below down), then x (right, then left), as the player is placed.
    Vector2 Clamp(Vector2 p) const;
    // The room inside the margin on each axis (0 when the borders leave none).
    float Width() const;
    float Height() const;
    // The field leaves room for a chaser around a player anywhere in it: from the field's
    // middle, the farthest point within `maxOffset` on each axis is at least `minDistance` away.
    bool RoomForChasers(float minDistance, float maxOffset) const;
};

// Where a chaser appears: offsets drawn up to `maxOffset` on each axis from the player (either
// sign), clamped to the field, until one lies at least `minDistance` from the player. After
// kTries draws without one, the farthest point of the field's margin corners is taken, so the
// placement always ends and never lands on the player.
struct ChaserPlacement {
    static constexpr int kTries = 64;
    Vector2 position;
    int tries = 0;
    bool fallback = false;
};
ChaserPlacement PlaceChaser(const DodgeField& field, Vector2 player, float minDistance, float maxOffset,
                            std::mt19937& random);

// A wave spawns while its window is open: strictly after its start and before its end. The
// first wave, fired by the game's clock when the start is reached, counts the start itself
// (within PauseScope's tolerance): rounding of 1/60 s frames never loses it.
bool SpawnWindowOpen(double time, double startTime, double endTime, bool firstWave);

// The free lanes of a lane runner group, in random order. Take() gives the front lane; when
// the queue is empty at that moment it gives a random lane that does not come back (an error
// for the log). A lane taken from the queue goes back to its end by Return() after its hold.
class LaneQueue {
public:
    struct Taken {
        int lane = 0;
        bool fromQueue = false;  // give it back with Return() after the hold
    };
    LaneQueue() = default;
    LaneQueue(int length, std::mt19937& random);
    Taken Take(std::mt19937& random);
    void Return(int lane);
    int Length() const { return length_; }
    const std::deque<int>& Free() const { return free_; }

private:
    int length_ = 0;
    std::deque<int> free_;
};

// How long a lane stays out of its queue after a runner set off on it: long enough for the
// runner to move three units away (3 / speed), at most `travelSeconds`.
double LaneHoldSeconds(double speed, double travelSeconds);

// The velocities' directions of one volley of `count` characters: the aim turned by `turn`
// degrees (the volley's random turn) and by −range/2 (+range/2 inverted), then character i by
// i × range / (count − 1) (negated inverted): the word fans out across `range` in reading
// order. A single character flies straight along the turned aim. A zero aim gives zeros.
std::vector<Vector2> FanDirections(Vector2 aim, int count, float rangeDegrees, float turnDegrees, bool invert);

// `v` turned about the view axis by `degrees` (counter-clockwise).
Vector2 Rotated(Vector2 v, float degrees);

}  // namespace tx
