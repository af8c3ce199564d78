#pragma once
// The content validator's check of dodge games: for every DodgeGameController in the templates
// below the folder's Assets/, the faults the game would log or play badly, with file and place:
// - the player: not given, or its object without a Rigidbody2D, a 2D collider or a WorldText;
// - the field: a border not given, borders the wrong way round or closer than the margins
//   allow, a timer that is not above 0;
// - chasers: a field too small for enemyPosRange (placement would run out of draws), a start
//   not before the end, no texts, no template or one without a collider or a WorldText;
// - lane runners: no lanes, fewer start or end points than lanes, a first wave larger than the
//   lanes, lanes that cannot be back before the queue runs empty, no texts, no template;
// - fan shooters: no muzzle, aim point or template, no volleys, no texts, a life that is not
//   above 0;
// - custom groups: no root, or a root with no 2D collider below it;
// - intervals and speeds that are not above 0.
// Positions are read from the template's local positions along the path (the game's templates
// neither scale nor turn the field's parents).
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class DodgeContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
