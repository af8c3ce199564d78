/*
 * Hands the TimelinePlayer found on the same object to LevelManager in Awake; without one it logs
 * the object's path and registers nothing, so the level has no finish animation.
 */
#include "level/view/LevelFinishTimeline.h"

#include "level/LevelManager.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {

void LevelFinishTimeline::Awake() {
    TimelinePlayer* player = GetGameObject()->GetComponent<TimelinePlayer>();
    if (!player) {
        Log::Error("LevelFinishTimeline on \"" + GetGameObject()->GetTransform()->Path() +
                   "\": no timeline player beside it, so the level has no finish animation");
        return;
    }
    LevelManager::RegisterFinishAnim(player);
}

}  // namespace tx
