/*
 * Passes the configured scene name to the scene manager and finishes in either case.
 */
#include "nodes/actions/EnterSceneAction.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

void EnterSceneAction::Reflect(TypeInfo<EnterSceneAction>& t) { t.Field("target", &EnterSceneAction::target); }

void EnterSceneAction::OnComplete() {
    // An empty name is caught here, where the log line can still tell which object holds the
    // action.
    if (target.empty())
        Log::Error("EnterSceneAction on \"" + GetGameObject()->Name() + "\": no scene named in \"target\"");
    else
        SceneInfoManager::EnterScene(target);
    FinishActing = true;
}

}  // namespace tx
