#pragma once
// Changes the local position of `target` when its node completes.
//
// Without `useAnimation` the local position is set to `targetPosition` at once (`setFrom` and
// `setRelative` play no part) and the action finishes at once. With it a tween of `duration`
// seconds with `ease` runs from the current value to `targetPosition` (by `targetPosition` with
// `setRelative`), or with `setFrom` from `targetPosition` (taken from the current value with
// `setRelative`) back to the current value, which it jumps to at once. The action finishes
// when the tween is killed: when it completes, is stopped early, or its target goes.
// No target: logged, finishes at once.
//
// Content: "target" (a Transform), "targetPosition", "useAnimation", "duration", "setFrom", "setRelative",
// "ease" (default OutQuad), "StartDelay".
#include "nodes/NodeCompleteAction.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace tx {

class ChangeLocalPositionAction : public NodeCompleteAction {
public:
    Ref<Transform> target;
    Vector3 targetPosition{};
    bool useAnimation = false;
    float duration = 0;
    bool setFrom = false;
    bool setRelative = false;
    Ease ease = Ease::OutQuad;

    static void Reflect(TypeInfo<ChangeLocalPositionAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
