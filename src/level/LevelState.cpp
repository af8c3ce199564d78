/*
 * Turns level states and failure causes into fixed text, one switch per enum, with no state kept.
 */
#include "level/LevelState.h"

#include "level/LevelFailure.h"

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
    // LevelState has std::int32_t as its fixed base, so static_cast<LevelState>(8) is a legal
    // value; it matches no case and ends here.
    return "Unknown";
}

const char* ToString(LevelFailure why) {
    switch (why) {
        case LevelFailure::Unknown: return "Unknown";
        case LevelFailure::TimeUp: return "TimeUp";
        case LevelFailure::OutOfChances: return "OutOfChances";
        case LevelFailure::Caught: return "Caught";
        case LevelFailure::Misjudged: return "Misjudged";
        case LevelFailure::Hit: return "Hit";
    }
    // A value without a case reads the same as LevelFailure::Unknown, so the text cannot tell them
    // apart.
    return "Unknown";
}

}  // namespace tx
