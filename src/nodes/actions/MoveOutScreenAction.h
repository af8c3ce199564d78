#pragma once
// Moves `target` one screen away in direction `dir` when its node completes, or with `setFrom`
// in from one screen away to where it is (MyHelper::MoveOutOfScene), over `duration` seconds
// with `ease`. Finishes when the movement ends for any reason. No target: logged, finishes at
// once.
//
// Content: "target" (a Transform), "dir" (Up, Down, Left, Right), "duration", "setFrom",
// "ease" (default OutQuad), "StartDelay".
#include "nodes/NodeCompleteAction.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "widgets/MyHelper.h"

namespace tx {

class MoveOutScreenAction : public NodeCompleteAction {
public:
    Ref<Transform> target;
    MyHelper::Direction dir = MyHelper::Direction::Up;
    float duration = 0;
    bool setFrom = false;
    Ease ease = Ease::OutQuad;

    static void Reflect(TypeInfo<MoveOutScreenAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
