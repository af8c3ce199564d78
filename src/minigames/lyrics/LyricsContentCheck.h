#pragma once
// The content validator's check of lyrics games: for every LyricsGameController in the
// templates below the folder's Assets/, with file and place:
// - the grid and its lines (LyricsGrid::Check): an empty grid, white space inside it,
//   charactersInLine below 1, no clip, a clip whose file name holds no line, no colour sprite
//   for found lines, a line that no path of neighbouring free cells spells (alone, or once the
//   lines before it are found), and a line that an earlier line can be traced to block;
// - the parts: no template cell (cellInstance), a template cell without an image or without a
//   text label below it, and a grid layout around the cells whose column count is not
//   charactersInLine (the cells shown side by side would not be the cells the game takes for
//   neighbours).
// Values of the wrong shape are left to the validator's own reading.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class LyricsContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
