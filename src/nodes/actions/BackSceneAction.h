#pragma once
// Goes back to the previous scene when its node completes (the scene manager's BackScene) and
// finishes at once.
//
// Content: "StartDelay".
#include "nodes/NodeCompleteAction.h"

namespace tx {

class BackSceneAction : public NodeCompleteAction {
protected:
    void OnComplete() override;
};

}  // namespace tx
