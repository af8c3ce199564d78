#pragma once
// Left for the level view's selection panel, which still takes its input lock this way until
// it is converted; it forwards to InputLocks. Nothing outside the level code uses it.
#include <cstdint>

#include "base/InputLocks.h"

namespace tx {

struct SceneServices {
    struct AddLock {
        void operator()(std::int32_t key) const { InputLocks::Get().Add(key); }
    };
    struct RemoveLock {
        void operator()(std::int32_t key) const { InputLocks::Get().Remove(key); }
    };
    AddLock addEventLock;
    RemoveLock removeEventLock;

    // Holds nothing: every call goes to the seated InputLocks.
    static SceneServices& Get() {
        static SceneServices forwarder;
        return forwarder;
    }
};

}  // namespace tx
