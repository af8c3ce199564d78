#pragma once
// The game's input locks: while any key is held, the player's input to the interface is off.
// Keys are object identities or fixed numbers (the scene change holds 2147483647). The boot
// object plays this role; without it, locks do nothing.
#include <cstdint>

#include "platform/core/Seat.h"

namespace tx {

class InputLocks {
public:
    virtual ~InputLocks() = default;
    virtual void Add(std::int32_t /*key*/) {}
    virtual void Remove(std::int32_t /*key*/) {}

    // The seated player (or the null object).
    static InputLocks& Get() { return Seat<InputLocks>::Get(); }
};

}  // namespace tx
