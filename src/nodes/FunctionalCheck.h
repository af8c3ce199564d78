#pragma once
// Complete when the handlers, run in order on one fresh record (passed = false), leave it
// passed. Without handlers it is never complete. Handlers are given in code (they are not
// content).
#include <functional>
#include <vector>

#include "nodes/INodeCompletionCheck.h"
#include "platform/scene/Component.h"

namespace tx {

class FunctionalCheck : public Component, public INodeCompletionCheck {
public:
    struct CheckData {
        bool passed = false;
    };

    std::vector<std::function<void(CheckData&)>> checkFunc;

    bool Check() override;
};

}  // namespace tx
