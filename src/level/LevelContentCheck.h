#pragma once
// The content validator's check of level content: what the level rules and the level view
// would log and skip while a level is played, found before the game runs. For each record of
// a LevelManager asset and the picture template it names:
// - a mini-game level (it shows no picture) with fewer than two ErrorPointText entries (its
//   hint and answer texts), or one of those two without a text;
// - a record whose MainTemplate has no key (the picture cannot load; a malformed key or one
//   naming no asset is the validator's own key check);
// - the points whose close-up opens in a level that is not complex (error points always,
//   answer points of plain levels): an "E"/"P" name whose rest is not a number of at least 1,
//   a number beyond the record's ErrorPointText / CorrectPointText, an entry whose identifier
//   has no text in the game's language (when the language sheets can all be read), and a picture
//   without the "F-<point name>" child carrying a SpriteRenderer;
// - in complex levels (not finding levels), a point without a TargetFeatureArea, or with one
//   that has neither a SpriteRenderer nor a SpriteMask (it has no width);
// - close-up roots (LevelFeatureScript) or feature points (LevelFeaturePoint) that share a
//   FeatureIndex, and a feature point whose index no close-up root has.
// Text that is no JSON and values of the wrong shape are left to the validator's own reading.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class LevelContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    // Every LevelManager asset below the folder's Assets/ and the pictures its levels name.
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
    // The texts of the game's language in the folder's language sheets, by identifier (the
    // first sheet giving one wins); none when the sheets cannot all be read, so that other
    // checks report no text missing then.
    static std::optional<std::map<std::string, std::string>> GameTexts(const std::filesystem::path& folder);
};

}  // namespace tx
