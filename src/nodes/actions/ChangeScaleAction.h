#pragma once
// Changes the local scale of `target` when its node completes.
//
// Without `useAnimation` the local scale is set to `targetScale` at once (`setFrom` and
// `setRelative` play no part) and the action finishes at once. With it a tween of `duration`
// seconds with `ease` runs from the current value to `targetScale` (by `targetScale` with
// `setRelative`), or with `setFrom` from `targetScale` (taken from the current value with
// `setRelative`) back to the current value, which it jumps to at once. The action finishes
// when the tween is killed: when it completes, is stopped early, or its target goes.
// No target: logged, finishes at once.
//
// Content: "target" (a Transform), "targetScale", "useAnimation", "duration", "setFrom", "setRelative",
// "ease" (default OutQuad), "StartDelay".
#include "nodes/NodeCompleteAction.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace tx {

class ChangeScaleAction : public NodeCompleteAction {
public:
    Ref<Transform> target;
    Vector3 targetScale{};
    bool useAnimation = false;
    float duration = 0;
    bool setFrom = false;
    bool setRelative = false;
    Ease ease = Ease::OutQuad;

    static void Reflect(TypeInfo<ChangeScaleAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
