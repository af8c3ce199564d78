#pragma once
// The content validator's check of the guess game: what GuessGameController would log and work
// around while it is played, found before the game runs. For every GuessGameController in a
// template below Assets/:
// - a maxChance below 1, no questions, a question without statements, more statements than
//   choice buttons, two statements of a question that read the same (the player could not
//   tell them apart, and picking the false one would hide the true one);
// - a text (introduction, conclusion, a title or statement, the chance counter's format, "是"
//   and "不是") whose identifier has no text in the game's language (when the language sheets
//   can all be read);
// - a missing screen, choice button list, finish button or character; an introduction or
//   conclusion screen without the Button that takes its tap; a detail cell without two text
//   labels; fewer step markers than the questions need;
// - a character whose SkeletonAnimationPlayer lacks one of the animations "待机", "点头说话",
//   "摇头说话" (a pick then waits talkSeconds instead of the nod or shake).
// Text that is no JSON and references that name no object are the validator's own to report.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class GuessGameContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    // Every template below the folder's Assets/ holding a GuessGameController.
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
