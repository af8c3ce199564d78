#pragma once
// The sounds the game's code asks for by number. Which clip each one plays is content (the
// sound lists); these are the numbers the lists must provide.
#include <cstdint>

namespace tx {

struct SoundIds {
    static constexpr std::int64_t LevelSelectionMusic = 10000;  // music of the level selection
    static constexpr std::int64_t CommonClick = 10001;          // the usual button click (the shipped list's choice)
    static constexpr std::int64_t TransitionStart = 10002;      // the full-screen colour transition starts
    static constexpr std::int64_t CloseUpMusicP = 10003;        // music of a close-up opened from a "P" point
    static constexpr std::int64_t CloseUpMusicE = 10004;        // music of a close-up opened from an "E" point
    static constexpr std::int64_t HintShown = 10006;            // a hint is shown
    static constexpr std::int64_t PopUp = 10007;                // a dialogue box shows; the close-up mask opens
    static constexpr std::int64_t CloseUpMaskClosed = 10008;    // the close-up mask closes
    static constexpr std::int64_t LevelEntered = 10009;         // a level is entered
    static constexpr std::int64_t LevelMusic = 10012;           // music of the level scene and of some mini-games
    static constexpr std::int64_t CorrectAnswer = 10013;        // an answer is found
    static constexpr std::int64_t WrongTap = 10015;             // a tap that finds nothing
};

}  // namespace tx
