#pragma once
// Complete when the handlers, run in order on one fresh record (passed = false), leave it
// passed. Without handlers it is never complete.
//
// Content names the checks the game declares (DeclareCheck, with the content types, so the
// content check knows them): "checkFunc": {"handlers": ["Level.FeatureOpen"]}. Each declared
// check sets `passed` to its own answer, so with several the last one decides; combine checks
// with several FunctionalCheck components and the node's NeedAllComplete instead. Code may add
// handlers of its own (listeners), run after the named ones. A name the game does not declare
// is logged with the object and leaves the record as it is.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "nodes/INodeCompletionCheck.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class FunctionalCheck : public Component, public INodeCompletionCheck {
public:
    struct CheckData {
        bool passed = false;
    };
    using Handler = std::function<void(CheckData&)>;

    struct CheckFunc {
        std::vector<std::string> handlers;  // names of declared checks
        std::vector<Handler> listeners;     // code only
        static void Reflect(TypeInfo<CheckFunc>& t) { t.Field("handlers", &CheckFunc::handlers); }
    };

    CheckFunc checkFunc;

    static void Reflect(TypeInfo<FunctionalCheck>& t) { t.Field("checkFunc", &FunctionalCheck::checkFunc); }

    bool Check() override;

    // The checks the game offers content, for the whole process; a null handler removes one.
    static void DeclareCheck(const std::string& name, Handler handler);
    static bool IsDeclared(std::string_view name);
};

}  // namespace tx
