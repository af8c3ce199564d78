#pragma once
// The content validator's check of the first-play guidance: for every TutorialManager in the
// templates below the folder's Assets/, the faults of its steps (tutorialData) with file and
// place: blank or repeated IDs, a spotlight scale with a zero axis, a followed step that does
// not exist (CheckTutorialSteps), a hand asked for by an index that gestureSprites does not
// have, and a text shown without a text key.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class TutorialContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
