#pragma once
// Hands its node's completion to game code: calls every handler of `action`, in order, with a
// CustomData that carries the three parameter lists and a callback; the action finishes when a
// handler calls that callback (at once, or later). Without handlers the action never finishes
// (logged), which keeps its node's run open.
//
// Content: "objectParams" (objects), "boolParams", "intParams", "action" (a CustomActionEvent),
// "StartDelay".
#include <cstdint>
#include <vector>

#include "nodes/NodeCompleteAction.h"
#include "nodes/actions/CustomActionEvent.h"
#include "platform/scene/GameObject.h"

namespace tx {

class CustomAction : public NodeCompleteAction {
public:
    std::vector<Ref<GameObject>> objectParams;
    std::vector<bool> boolParams;
    std::vector<std::int32_t> intParams;
    CustomActionEvent action;

    static void Reflect(TypeInfo<CustomAction>& t);
    // The validator's check of custom actions in templates: a handler name the game does not
    // offer (its node would never finish), and a declared handler given fewer objectParams than
    // it reads.
    static void RegisterContentCheck();

protected:
    void OnComplete() override;
};

}  // namespace tx
