#pragma once
// The content validator's check of hide games: for every HideGameController in the templates
// below the folder's Assets/, the faults that would leave a phase unplayable or a part missing,
// with file and place:
// - no phase; a phase without hiding places, of less than one second, or letting characters
//   cycle through fewer than one pose or more poses than a character has;
// - a hiding place that names no polygon or box collider (nobody could be judged inside it), a
//   polygon of fewer than three points, one without a sprite renderer on its object or the
//   object above it (it cannot be shown over the characters while one is dragged);
// - no character; a character without a HideGameCharacterController or a SortingGroup, without
//   poses, with a pose that has no polygon collider of three points or more (its outline);
// - a stacking entry without a target or stacking point, onto the character itself or onto one
//   that is not among the game's characters, or naming a pose the character (or its target)
//   does not have;
// - the counter label, the tip button, panel and close button, the seeker and its two positions
//   not given.
// Hiding places may be concave: "inside" tests the characters' edges, not only their corners.
// Values of the wrong shape are left to the validator's own reading.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class HideGameContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
