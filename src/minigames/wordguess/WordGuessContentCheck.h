#pragma once
// The content validator's check of word guess games: for every WordGuessGameController in the
// templates below the folder's Assets/, the faults the game would log and leave out while it is
// played, with file and place:
// - question lists (questionSprites, questionCharacters, answers) of different lengths, a blank
//   picture key, an empty answer, an answer longer than slotCapacity, a pool longer than
//   poolCapacity, a pool that lacks a character of its answer (counted: an answer with a
//   character twice needs it twice in the pool);
// - a missing part: the picture, the progress and retries labels, the back and advert buttons,
//   the two cell templates; a pool character template without a first child carrying a text
//   label (its tile), an answer slot template without a first child (where a tile goes).
// Values of the wrong shape are left to the validator's own reading.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class WordGuessContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
