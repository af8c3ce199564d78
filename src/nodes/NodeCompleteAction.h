#pragma once
// Base of every action a complete node runs. An action is a component on the node
// controller's object; the node starts all of its actions together and goes on to its
// children once each action has set FinishActing.
//
// One run (a subscription to GetObservable()): FinishActing is cleared, StartDelay seconds of
// game time pass, OnComplete() starts the effect, then FinishActing is looked at at once and
// once a frame; the first look that finds it set completes the stream (an action that sets
// it inside OnComplete completes within the same call). The stream also completes, without
// the action finishing, when the component is destroyed.
#include "base/BehaviourInit.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/Observable.h"

namespace tx {

class Tween;

class NodeCompleteAction : public BehaviourInit {
public:
    // Seconds of game time waited before the effect starts.
    float StartDelay = 0;
    // Set by the action when its effect is over.
    bool FinishActing = false;

    static void Reflect(TypeInfo<NodeCompleteAction>& t);

    // A reusable stream: each subscription is one run of the action.
    Observable<Unit> GetObservable();

protected:
    void Initialize() override {}
    // Starts the action's effect; sets FinishActing when it is over.
    virtual void OnComplete() = 0;
    // For effects that are one tween: made relative and/or run backwards (from its end value)
    // as asked, and FinishActing set when the tween is killed (it completed or was stopped);
    // at once when no tween runs.
    void FinishWithTween(const Tween& tween, bool relative, bool from);
};

}  // namespace tx
