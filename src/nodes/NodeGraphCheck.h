#pragma once
// The content validator's check of node graphs in templates: a node controller whose record
// names its own object among its complete children, incomplete children or parallel nodes is
// reported (file, the field's place, the object); so is a CustomAction or FunctionalCheck that
// names a handler the game does not offer (CustomActionEvent::DeclareHandler,
// FunctionalCheck::DeclareCheck), and a CustomAction with fewer objectParams than its declared
// handler reads. A reference to an object that carries no
// NodeController is reported by the template reader itself ("… has no NodeController").
#include <filesystem>
#include <string>
#include <string_view>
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
};

}  // namespace tx
