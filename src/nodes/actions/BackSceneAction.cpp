/*
 * Asks the scene manager to go back, then finishes without waiting.
 */
#include "nodes/actions/BackSceneAction.h"

#include "scenes/SceneInfoManager.h"

namespace tx {

void BackSceneAction::OnComplete() {
    SceneInfoManager::BackScene();
    FinishActing = true;
}

}  // namespace tx
