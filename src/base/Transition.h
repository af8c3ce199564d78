#pragma once
// The full-screen transition between screens. The transition panel plays this role; without it
// every call is done at once (nothing covers the screen).
#include "platform/core/Color.h"
#include "platform/core/Seat.h"
#include "platform/rx/Task.h"

namespace tx {

class Transition {
public:
    virtual ~Transition() = default;
    // Covers the screen in `color` over `seconds` (the level entry's transition); done when covered.
    virtual Task<void> Cover(Color /*color*/, double /*seconds*/) { co_return; }
    // Fades to opaque black over `seconds` (the scene change's transition); done when opaque.
    virtual Task<void> FadeToBlack(double /*seconds*/) { co_return; }
    // Uncovers the screen; done when it is clear.
    virtual Task<void> Hide() { co_return; }

    static Transition& Get() { return Seat<Transition>::Get(); }
};

}  // namespace tx
