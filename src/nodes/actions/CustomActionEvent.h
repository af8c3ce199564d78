#pragma once
// The handlers of a CustomAction, called in order with one CustomData.
//
// Content names handlers that game code registered under a name (RegisterHandler, usually at
// start); code may also add listeners directly. Invoke calls the named handlers in the order
// written, then the code listeners in the order added. A name nobody registered, or a handler
// that throws, is logged with the place given to Invoke, and the next handler still runs.
// Named handlers are process-wide and forgotten when an engine shuts down.
//
// The game's own handlers for content are declared with the content types (DeclareHandler, with
// the number of objectParams they read): they stay for the whole process, so the content check
// knows every name content may use before anything runs, and reports a name that is neither
// declared nor registered, and a declared handler given fewer objects than it reads. A handler
// registered under a declared name replaces it while registered.
//
// Content: {"handlers": ["Tutorial.ShowHand", ...]}.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "nodes/actions/CustomData.h"
#include "platform/content/TypeInfo.h"

namespace tx {

class CustomActionEvent {
public:
    using Handler = std::function<void(const CustomData&)>;

    std::vector<std::string> handlers;  // names of registered handlers

    static void Reflect(TypeInfo<CustomActionEvent>& t);

    void AddListener(Handler handler);
    void RemoveAllListeners() { listeners_.clear(); }
    // Named handlers plus listeners.
    std::size_t Count() const { return handlers.size() + listeners_.size(); }
    // `where` names the owner in log lines.
    void Invoke(const CustomData& data, std::string_view where) const;

    // Registers (or replaces) the handler content calls `name`; a null handler removes it.
    static void RegisterHandler(const std::string& name, Handler handler);
    static bool HasHandler(const std::string& name);

    // A handler the game offers content, and how many objectParams it needs at least.
    struct Declared {
        Handler handler;
        std::size_t objectParams = 0;
        std::string objectsMeaning;  // what those objects are, for the content check's message
    };
    static void DeclareHandler(const std::string& name, Handler handler, std::size_t objectParams = 0,
                               std::string objectsMeaning = "");
    // The declaration of `name` (null when the game declares no such handler).
    static const Declared* FindDeclared(std::string_view name);

private:
    std::vector<Handler> listeners_;
};

}  // namespace tx
