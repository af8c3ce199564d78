#pragma once
// The content validator's check of lyrics link games: for every LyricsLinkGameController in
// the templates below the folder's Assets/, the faults the game would log while it is played,
// with file and place:
// - the fragments (LyricsLinkFragments): a clip name without a pair number or without text, a
//   pair number twice in one column, link colours that are not one per linkable pair (more can
//   never all be used, fewer leave pairs unlinkable), nothing linkable;
// - a missing part: the two cell templates (each an image with a text label below it), the
//   right column's layout root, the link line template (a LineGraphic), the back button.
// Values of the wrong shape are left to the validator's own reading; that a clip key names a
// sound is the validator's reference check.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class LyricsLinkContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
