/*
 * Compares the last scene's name with a configured one; the empty test keeps an unset target from
 * matching a nameless record.
 */
#include "nodes/LastSceneCheck.h"

#include "scenes/SceneInfoManager.h"

namespace tx {

void LastSceneCheck::Reflect(TypeInfo<LastSceneCheck>& t) { t.Field("checkTarget", &LastSceneCheck::checkTarget); }

bool LastSceneCheck::Check() {
    const SceneInfo* last = SceneInfoManager::LastScene();
    return last && !checkTarget.empty() && last->Name() == checkTarget;
}

}  // namespace tx
