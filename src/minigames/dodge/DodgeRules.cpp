/*
 * Works out positions, time windows, lane order and flight directions from plain values.
 * Randomness comes from a generator the caller passes in, so each draw advances the caller's
 * sequence. PlaceChaser relies on DodgeField::Clamp for its candidates and its corners, and
 * FanDirections builds on Rotated. LaneQueue alone keeps state between calls: Take removes a lane
 * and Return puts it back.
 */
#include "minigames/dodge/DodgeRules.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/PauseScope.h"

namespace tx {

// When two borders are less than two margins apart, the later test wins: with left 0 and right 1,
// x = 0.5 first drops to 0.3 and then rises to 0.7.
Vector2 DodgeField::Clamp(Vector2 p) const {
    if (p.y > up - kMargin) p.y = up - kMargin;
    if (p.y < down + kMargin) p.y = down + kMargin;
    if (p.x > right - kMargin) p.x = right - kMargin;
    if (p.x < left + kMargin) p.x = left + kMargin;
    return p;
}

float DodgeField::Width() const { return std::max(0.0f, right - left - 2 * kMargin); }
float DodgeField::Height() const { return std::max(0.0f, up - down - 2 * kMargin); }

bool DodgeField::RoomForChasers(float minDistance, float maxOffset) const {
    // Half the inner size is the reach from the middle. An inner field of 4 by 4 with maxOffset 5
    // gives dx = dy = 2, so about 2.83: enough for a minDistance of 2.5, not for 3.
    const float dx = std::min(maxOffset, Width() / 2), dy = std::min(maxOffset, Height() / 2);
    return std::sqrt(dx * dx + dy * dy) >= minDistance;
}

ChaserPlacement PlaceChaser(const DodgeField& field, Vector2 player, float minDistance, float maxOffset,
                            std::mt19937& random) {
    ChaserPlacement out;
    // The distribution needs an upper bound that is finite and not below 0.
    const float range = std::isfinite(maxOffset) ? std::max(0.0f, maxOffset) : 0.0f;
    std::uniform_real_distribution<float> offset(0, range);
    std::uniform_real_distribution<float> coin(0, 1);
    for (out.tries = 1; out.tries <= ChaserPlacement::kTries; ++out.tries) {
        const float dx = offset(random), dy = offset(random);
        const float p = coin(random), q = coin(random);
        const Vector2 candidate = field.Clamp({player.x + (p > 0.5f ? dx : -dx), player.y + (q > 0.5f ? dy : -dy)});
        // Measured after clamping, because the border can pull a candidate back: for a player on
        // the right margin, a step to the right shrinks to nothing.
        if (Vector2::Distance(candidate, player) >= minDistance) {
            out.position = candidate;
            return out;
        }
    }
    // A loop that runs out leaves the counter at 65, so it is set back to the 64 draws really
    // made.
    out.tries = ChaserPlacement::kTries;
    out.fallback = true;
    // Starting below 0 lets even a corner at distance 0 be taken; on a tie the earlier corner
    // stays.
    float best = -1;
    for (Vector2 corner : {Vector2{field.left, field.up}, Vector2{field.right, field.up},
                           Vector2{field.left, field.down}, Vector2{field.right, field.down}}) {
        const Vector2 c = field.Clamp(corner);
        const float d = Vector2::Distance(c, player);
        if (d > best) {
            best = d;
            out.position = c;
        }
    }
    return out;
}

bool SpawnWindowOpen(double time, double startTime, double endTime, bool firstWave) {
    const bool afterStart = firstWave ? time + PauseScope::kDueTolerance >= startTime : time > startTime;
    return afterStart && time < endTime;
}

// Shuffles by sorting the lanes on random keys; equal keys keep ascending lane order. A negative
// length counts as 0 and leaves the queue empty.
LaneQueue::LaneQueue(int length, std::mt19937& random) : length_(std::max(0, length)) {
    std::vector<std::pair<double, int>> keyed;
    std::uniform_real_distribution<double> key(0, 1);
    for (int lane = 0; lane < length_; ++lane) keyed.emplace_back(key(random), lane);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [k, lane] : keyed) free_.push_back(lane);
}

LaneQueue::Taken LaneQueue::Take(std::mt19937& random) {
    Taken taken;
    if (free_.empty()) {
        // With no lanes the range 0 to -1 would be invalid for the distribution, so lane 0 is
        // given without a draw.
        taken.lane = length_ > 0 ? std::uniform_int_distribution<int>(0, length_ - 1)(random) : 0;
        return taken;
    }
    taken.lane = free_.front();
    taken.fromQueue = true;
    free_.pop_front();
    return taken;
}

void LaneQueue::Return(int lane) {
    // Also drops the lane 0 that Take gives when the length is 0.
    if (lane < 0 || lane >= length_) return;
    if (std::find(free_.begin(), free_.end(), lane) != free_.end()) return;  // never twice
    free_.push_back(lane);
}

double LaneHoldSeconds(double speed, double travelSeconds) {
    const double travel = std::isfinite(travelSeconds) && travelSeconds > 0 ? travelSeconds : 0;
    if (!std::isfinite(speed) || speed <= 0) return travel;
    // At speed 2 and 5 seconds of travel the hold is 1.5 seconds; at speed 0.5 the 6 seconds are
    // cut to 5.
    return std::min(3.0 / speed, travel);
}

Vector2 Rotated(Vector2 v, float degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

std::vector<Vector2> FanDirections(Vector2 aim, int count, float rangeDegrees, float turnDegrees, bool invert) {
    std::vector<Vector2> out;
    if (count <= 0) return out;
    const float length = aim.Magnitude();
    // A zero or non-finite length must not be divided by; the zero vector used instead stays zero
    // through every rotation.
    const Vector2 unit = length > 0 && std::isfinite(length) ? aim / length : Vector2{};
    const float range = std::isfinite(rangeDegrees) ? rangeDegrees : 0.0f;
    const float turn = std::isfinite(turnDegrees) ? turnDegrees : 0.0f;
    // Handled apart because the step below divides by count - 1.
    if (count == 1) {
        out.push_back(Rotated(unit, turn));
        return out;
    }
    // Three characters over a range of 90 with no turn fly at -45, 0 and 45 degrees from the aim;
    // inverted, at 45, 0 and -45.
    const Vector2 first = Rotated(unit, turn + (invert ? range / 2 : -range / 2));
    for (int i = 0; i < count; ++i) {
        const float step = static_cast<float>(i) * range / static_cast<float>(count - 1);
        out.push_back(Rotated(first, invert ? -step : step));
    }
    return out;
}

}  // namespace tx
