#pragma once
// Base of the show/hide controllers: a component that switches its own object on with an entry
// animation and off after an exit animation, and says through a stream when that is over.
// Whoever shows or hides such an object asks its controller instead of switching the object.
//
// SetActive(true) shows, SetActive(false) hides; the stream completes when the transition is
// over (see each controller for its values and for when the transition starts). After a hide
// the own object is off; a show switches it on first. Every stream ends early, completing
// without its remaining steps, when the controller is destroyed.
//
// A transition started on top of an earlier one wins: the earlier stream still ends on its own
// timer, but a hide that has been overtaken by a later SetActive call no longer switches the
// object off at its end.
//
// Callers that run one continuation per transition use SetActiveOnce: exactly one value when
// the transition is over (also when it ended early because the controller went), whatever the
// controller emits on the way.
#include <cstdint>

#include "base/BehaviourInit.h"
#include "platform/rx/Observable.h"

namespace tx {

class ActivationAnimationControllerBase : public BehaviourInit {
public:
    virtual Observable<Unit> SetActive(bool active) = 0;
    // SetActive(active) (called now), reduced to one value at its end, then completion.
    Observable<Unit> SetActiveOnce(bool active);

    // The first controller on `object`, or null.
    static ActivationAnimationControllerBase* Of(const GameObject* object);

protected:
    // A game-time wait of `seconds` (within a microsecond, so that float times such as 0.4f end
    // on the frame a tween of that length ends), ending in a frame after the one in which it is
    // subscribed (a wait of 0 ends on the next frame).
    static Observable<Unit> Wait(double seconds);
    // This controller when it and its object are alive and not about to be destroyed.
    bool IsLive() const;
    // Each transition takes a ticket when it starts; IsLatest tells whether a later one began.
    std::uint64_t TakeTicket() { return ++tickets_; }
    bool IsLatest(std::uint64_t ticket) const { return ticket == tickets_; }
    // The deferred end of a hide: switches the own object off unless a later transition began.
    void FinishHide(std::uint64_t ticket);

private:
    std::uint64_t tickets_ = 0;
};

}  // namespace tx
