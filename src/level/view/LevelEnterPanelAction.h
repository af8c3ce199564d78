#pragma once
// Shows the level entry pop-up (LevelEnterSelectionPanelScript) for a level from a node: the
// pop-up grows below `anchor` (an object of the picture or of an interface) and its buttons
// enter the level (lock and stamina checks as for any entry). Finishes at once; the pop-up's
// own taps go on. A level ID the level list does not have, or no pop-up in the loaded scenes,
// is logged and nothing shows (the content check reports an unknown level).
//
// Content: "level" (a level's ID), "anchor" (object), "StartDelay".
#include <string>

#include "nodes/NodeCompleteAction.h"
#include "platform/scene/GameObject.h"

namespace tx {

class LevelEnterPanelAction : public NodeCompleteAction {
public:
    std::string level;
    Ref<GameObject> anchor;

    static void Reflect(TypeInfo<LevelEnterPanelAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
