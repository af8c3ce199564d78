/*
 * Keeps two process-wide tables of handlers by name, registered and declared, and calls the
 * handlers an event lists. Invoke looks each name up in the registered table first and falls back
 * to the declared one, then runs the event's own listeners. A reset hook empties the registered
 * table only, so declarations outlive it.
 */
#include "nodes/actions/CustomActionEvent.h"

#include <exception>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {
namespace {

// Created on first use, so a registration made during static initialisation of another source file
// already finds a constructed map.
std::map<std::string, CustomActionEvent::Handler, std::less<>>& Named() {
    static std::map<std::string, CustomActionEvent::Handler, std::less<>> named;
    return named;
}

// The transparent comparator std::less<> lets FindDeclared search with a string_view without
// building a string.
std::map<std::string, CustomActionEvent::Declared, std::less<>>& DeclaredHandlers() {
    static std::map<std::string, CustomActionEvent::Declared, std::less<>> declared;
    return declared;
}

// The flag lasts as long as the process, so however many handlers are registered, the hook is
// added once.
void RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::AddStaticReset([] { Named().clear(); });
}

// Stops exceptions of either kind here, so one failing handler cannot keep Invoke from reaching
// the rest.
void Call(const CustomActionEvent::Handler& handler, const CustomData& data, std::string_view where,
          std::string_view name) {
    try {
        handler(data);
    } catch (const std::exception& e) {
        Log::Error(std::string(where) + ": handler " + std::string(name) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(where) + ": handler " + std::string(name) + " failed");
    }
}

}  // namespace

void CustomActionEvent::Reflect(TypeInfo<CustomActionEvent>& t) { t.Field("handlers", &CustomActionEvent::handlers); }

void CustomActionEvent::AddListener(Handler handler) {
    if (handler) listeners_.push_back(std::move(handler));
}

void CustomActionEvent::Invoke(const CustomData& data, std::string_view where) const {
    // Copies: a handler may register, replace or add handlers while they run.
    const std::vector<std::string> names = handlers;
    const std::vector<Handler> listeners = listeners_;
    for (const std::string& name : names) {
        // Copied out of the map, because the handler may erase or replace its own entry while it
        // runs.
        Handler handler;
        if (auto it = Named().find(name); it != Named().end())
            handler = it->second;
        else if (const Declared* declared = FindDeclared(name))
            handler = declared->handler;
        if (!handler) {
            Log::Error(std::string(where) + ": no handler is registered as \"" + name + "\"");
            continue;
        }
        Call(handler, data, where, "\"" + name + "\"");
    }
    // Listeners have no name, so logs show their position from 0: the second one added is "#1".
    for (std::size_t i = 0; i < listeners.size(); ++i) Call(listeners[i], data, where, "#" + std::to_string(i));
}

void CustomActionEvent::RegisterHandler(const std::string& name, Handler handler) {
    RegisterReset();
    if (handler)
        Named()[name] = std::move(handler);
    else
        Named().erase(name);
}

bool CustomActionEvent::HasHandler(const std::string& name) {
    return Named().count(name) > 0 || FindDeclared(name) != nullptr;
}

void CustomActionEvent::DeclareHandler(const std::string& name, Handler handler, std::size_t objectParams,
                                       std::string objectsMeaning) {
    if (!handler) {
        DeclaredHandlers().erase(name);
        return;
    }
    DeclaredHandlers()[name] = Declared{std::move(handler), objectParams, std::move(objectsMeaning)};
}

// The pointer leads into the map: it survives the declaring of other names, but not the removal of
// this one.
const CustomActionEvent::Declared* CustomActionEvent::FindDeclared(std::string_view name) {
    auto it = DeclaredHandlers().find(name);
    return it == DeclaredHandlers().end() ? nullptr : &it->second;
}

}  // namespace tx
