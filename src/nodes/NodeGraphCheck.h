#pragma once
// The content validator's check of node graphs in templates: a node controller whose record
// names its own object among its complete children, incomplete children or parallel nodes is
// reported (file, the field's place, the object). Checks of single components are added by the
// folders that own them (AddComponentCheck) and run on every component of that type or a derived
// one: a FunctionalCheck naming a check the game does not declare is reported here, the custom
// actions' handlers by the node actions. A reference to an object that carries no
// NodeController is reported by the template reader itself ("… has no NodeController").
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class NodeGraphCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    // Every template below the folder's Assets/.
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
    // One template's text; `file` names it in the problems. Text that is no JSON is left to
    // the validator's own reading.
    static void CheckTemplate(std::string_view text, const std::string& file, std::vector<ContentProblem>& problems);

    // A check of one component of `type` (or derived) in a template: its JSON, the file, its
    // place, the name of its object; it appends what it finds.
    using ComponentCheck =
        std::function<void(const nlohmann::json& component, const std::string& file, const std::string& place,
                           const std::string& objectName, std::vector<ContentProblem>& problems)>;
    static void AddComponentCheck(std::type_index type, ComponentCheck check);
    // The names of a handler list ({"handlers": [...]}) in `field`, each with its place.
    static std::vector<std::pair<std::string, std::string>> HandlerNames(const nlohmann::json& component,
                                                                         const char* field, const std::string& place);
};

}  // namespace tx
