#pragma once
// The handlers of a CustomAction, called in order with one CustomData.
//
// Content names handlers that game code registered under a name (RegisterHandler, usually at
// start); code may also add listeners directly. Invoke calls the named handlers in the order
// written, then the code listeners in the order added. A name nobody registered, or a handler
// that throws, is logged with the place given to Invoke, and the next handler still runs.
// Named handlers are process-wide and forgotten when an engine shuts down.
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

private:
    std::vector<Handler> listeners_;
};

}  // namespace tx
