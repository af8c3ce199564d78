/*
 * Runs game-defined handlers when a node completes, and checks that templates name handlers which
 * exist. OnComplete packs the content's parameter lists and a finishing callback into one
 * CustomData and passes it to the event, which calls the handlers; the action stays open until one
 * of them calls back. The content check reads the same fields as raw JSON and compares them with
 * the declarations kept by CustomActionEvent.
 */
#include "nodes/actions/CustomAction.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "nodes/NodeGraphCheck.h"
#include "platform/core/Log.h"

namespace tx {

void CustomAction::Reflect(TypeInfo<CustomAction>& t) {
    t.Field("objectParams", &CustomAction::objectParams);
    t.Field("boolParams", &CustomAction::boolParams);
    t.Field("intParams", &CustomAction::intParams);
    t.Field("action", &CustomAction::action);
}

void CustomAction::RegisterContentCheck() {
    NodeGraphCheck::AddComponentCheck(typeid(CustomAction), [](const nlohmann::json& component, const std::string& file,
                                                               const std::string& place, const std::string& name,
                                                               std::vector<ContentProblem>& problems) {
        // A missing objectParams, or one that is not an array, counts as 0 objects, so a handler
        // declared with 1 or more is then reported.
        std::size_t objects = 0;
        if (auto params = component.find("objectParams"); params != component.end() && params->is_array())
            objects = params->size();
        for (const auto& [handler, at] : NodeGraphCheck::HandlerNames(component, "action", place)) {
            // Only declarations count here; names added through RegisterHandler are not consulted.
            const CustomActionEvent::Declared* declared = CustomActionEvent::FindDeclared(handler);
            if (!declared)
                problems.push_back(ContentProblem{file, at,
                                                  "the CustomAction on \"" + name + "\" names the handler \"" +
                                                      handler +
                                                      "\", which the game does not offer; its node would "
                                                      "never finish"});
            else if (objects < declared->objectParams)
                problems.push_back(ContentProblem{file, place + ".objectParams",
                                                  "the CustomAction on \"" + name + "\" calls \"" + handler +
                                                      "\", which needs " + std::to_string(declared->objectParams) +
                                                      " objectParams (" + declared->objectsMeaning + "); it has " +
                                                      std::to_string(objects)});
        }
    });
}

void CustomAction::OnComplete() {
    const std::string where = "CustomAction on \"" + GetGameObject()->Name() + "\"";
    if (action.Count() == 0) {
        Log::Warning(where + " has no handlers; it never finishes");
        return;
    }
    // Count includes code listeners, so 2 names and 1 listener give 3 > 2 and no name is looked
    // up. The result only decides the log line: Invoke runs either way and logs each unknown name
    // itself.
    const bool anyHandler = action.Count() > action.handlers.size() ||
                            std::any_of(action.handlers.begin(), action.handlers.end(),
                                        [](const std::string& name) { return CustomActionEvent::HasHandler(name); });
    if (!anyHandler) Log::Error(where + ": none of its handlers is offered by the game; it never finishes");
    // A handler may keep the callback and call it much later, so the callback goes through a Ref
    // and tests it instead of using this directly.
    const Ref<CustomAction> self(this);
    CustomData data;
    data.callback = [self] {
        if (CustomAction* a = self.Get()) a->FinishActing = true;
    };
    data.objectParams = objectParams;
    data.boolParams = boolParams;
    data.intParams = intParams;
    action.Invoke(data, where);
}

}  // namespace tx
