#pragma once
// The state of play of the current level. Only in QuestionPending does a tap on the picture
// count, the view pan and zoom and the hint button work; TipShowing accepts only a tap on the
// hinted object.
#include <cstdint>

namespace tx {

enum class LevelState : std::int32_t {
    EnteringScene = 0,
    WaitForInstantiate = 1,
    QuestionPending = 2,
    WrongClick = 3,
    StepCorrect = 4,
    Animating = 5,
    TipShowing = 6,
    Finish = 7,
};

// "QuestionPending", ... ("Unknown" for a value outside the list).
const char* ToString(LevelState state);

}  // namespace tx
