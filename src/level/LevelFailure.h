#pragma once
// Why a level's entry failed; the finish panel offers what fits it: more time after the
// countdown ran out ("yanshi"), more chances when they ran out ("cishu"), a revival after the
// player was caught ("fuhuo"), a revival after the player was hit by a threat ("fuhuo" too).
// Misjudged: the exam paper was graded wrong (no offer). Unknown: a caller that did not say: no
// offer, only retry and home.
#include <cstdint>

namespace tx {

enum class LevelFailure : std::int32_t {
    Unknown = 0,
    TimeUp = 1,
    OutOfChances = 2,
    Caught = 3,
    Misjudged = 4,
    Hit = 5,
};

// "TimeUp", ... ("Unknown" for a value outside the list).
const char* ToString(LevelFailure why);

}  // namespace tx
