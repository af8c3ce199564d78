#pragma once
// Small helpers used across the game's screens.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/Object.h"

namespace tx {

class MyHelper {
public:
    enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    // True for no object and for an engine object that has been destroyed.
    template <class T>
    static bool IsNullOrDestroyed(const Ref<T>& object) {
        return !object;
    }
    // A pointer in hand: engine objects are alive until the end of the frame they were
    // destroyed in, so only null counts; plain (non-engine) objects are never "destroyed".
    template <class T>
    static bool IsNullOrDestroyed(const T* object) {
        return object == nullptr;
    }
    template <class T>
    static bool IsNullOrDestroyed(const std::shared_ptr<T>& object) {
        return object == nullptr;
    }

    // A new random 16-byte identifier in Base64, with "=" and "+" removed.
    static std::string CreateGUIDString();
};

}  // namespace tx
