/*
 * Turns a level state into its name as text.
 */
#include "level/LevelState.h"

namespace tx {

const char* ToString(LevelState state) {
    switch (state) {
        case LevelState::EnteringScene: return "EnteringScene";
        case LevelState::WaitForInstantiate: return "WaitForInstantiate";
        case LevelState::QuestionPending: return "QuestionPending";
        case LevelState::WrongClick: return "WrongClick";
        case LevelState::StepCorrect: return "StepCorrect";
        case LevelState::Animating: return "Animating";
        case LevelState::TipShowing: return "TipShowing";
        case LevelState::Finish: return "Finish";
    }
    // Reached by a value cast from outside the list, such as 8. With no default case, compilers
    // can warn when a new state lacks a name.
    return "Unknown";
}

}  // namespace tx
