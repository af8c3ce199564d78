#pragma once
// What a CustomAction hands to each of its handlers: the callback that finishes the action and
// the action's three parameter lists, as they are.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"

namespace tx {

struct CustomData {
    std::function<void()> callback;
    std::vector<Ref<GameObject>> objectParams;
    std::vector<bool> boolParams;
    std::vector<std::int32_t> intParams;
};

}  // namespace tx
