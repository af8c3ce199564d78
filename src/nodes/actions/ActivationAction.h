#pragma once
// Shows and hides objects when its node completes: every object of ActivateGos is shown, then
// every object of DeactivateGos is hidden, in list order. An object with a show/hide controller
// is shown or hidden through it, any other object is switched on or off at once. Finishes when
// every controller's transition is over; at once when no controller was used. An object listed
// in both lists is shown and then hidden in the same call. Empty entries are skipped (logged).
//
// Content: "ActivateGos", "DeactivateGos" (lists of objects), "StartDelay".
#include <vector>

#include "nodes/NodeCompleteAction.h"
#include "platform/scene/GameObject.h"

namespace tx {

class ActivationAction : public NodeCompleteAction {
public:
    std::vector<Ref<GameObject>> ActivateGos;
    std::vector<Ref<GameObject>> DeactivateGos;

    static void Reflect(TypeInfo<ActivationAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
