#pragma once
// Enters a scene when its node completes (the scene manager's EnterScene) and finishes at once.
// The scene is named by its record's name, since templates cannot point into the scene
// manager's asset; an unknown name is logged by the scene manager and changes nothing.
//
// Content: "target" (the scene's name, e.g. "LevelSelectionScene"), "StartDelay".
#include <string>

#include "nodes/NodeCompleteAction.h"

namespace tx {

class EnterSceneAction : public NodeCompleteAction {
public:
    std::string target;

    static void Reflect(TypeInfo<EnterSceneAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
