/*
 * Answers a completion check by running handlers, found by name in one process-wide table or added
 * in code, over a shared pass flag.
 */
#include "nodes/FunctionalCheck.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// Built on the first call, so a static initialiser elsewhere can already declare checks.
std::map<std::string, FunctionalCheck::Handler, std::less<>>& Declared() {
    static std::map<std::string, FunctionalCheck::Handler, std::less<>> declared;
    return declared;
}

}  // namespace

bool FunctionalCheck::Check() {
    CheckData data;
    // Handlers are copied before the first one runs, so one that declares checks or changes the
    // listeners does not disturb the loop below.
    std::vector<Handler> run;
    for (const std::string& name : checkFunc.handlers) {
        auto it = Declared().find(name);
        if (it == Declared().end()) {
            const GameObject* object = GetGameObject();
            Log::Error("FunctionalCheck on \"" + (object ? object->Name() : std::string()) +
                       "\": the game declares no check \"" + name + "\"");
            continue;
        }
        run.push_back(it->second);
    }
    run.insert(run.end(), checkFunc.listeners.begin(), checkFunc.listeners.end());
    for (const Handler& handler : run) {
        if (!handler) continue;
        // A std::exception leaves the flag as it stands: if the first handler sets true and the
        // second throws before writing, the answer is true.
        try {
            handler(data);
        } catch (const std::exception& e) {
            Log::Error(std::string("FunctionalCheck: a check failed: ") + e.what());
        }
    }
    return data.passed;
}

void FunctionalCheck::DeclareCheck(const std::string& name, Handler handler) {
    if (handler)
        Declared()[name] = std::move(handler);
    else
        Declared().erase(name);
}

bool FunctionalCheck::IsDeclared(std::string_view name) { return Declared().find(name) != Declared().end(); }

}  // namespace tx
