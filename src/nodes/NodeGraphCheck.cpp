/*
 * Walks the JSON of template files, reports node controllers whose lists name their own object,
 * and runs the checks registered per component type on the components it passes. Register hooks
 * Run into the content validator; Run finds the templates on disk and hands each text to
 * CheckTemplate, which parses it and lets a Walker descend from the root object. Findings are
 * appended to the caller's vector. The per-type checks sit in one process-wide list, so a check
 * has to be added before the walk that should use it.
 */
#include "nodes/NodeGraphCheck.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <typeindex>
#include <utility>

#include "nodes/FunctionalCheck.h"
#include "nodes/NodeController.h"
#include "platform/content/ContentLayout.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A type name the registry does not know gives false, not an error, so the types must be
// registered before templates are walked.
bool IsComponentOf(const std::string& typeName, std::type_index type) {
    const TypeDescriptor* d = ContentTypes::Find(typeName);
    return d && d->kind == ContentTypeKind::Component && ContentTypes::IsA(*d, type);
}

bool IsNodeController(const std::string& typeName) { return IsComponentOf(typeName, typeid(NodeController)); }

// Built on first use, so adding a check does not depend on the order in which statics are
// initialised. A check must not add another one while Walker::Object loops over this vector, since
// growth would invalidate that loop.
std::vector<std::pair<std::type_index, NodeGraphCheck::ComponentCheck>>& ComponentChecks() {
    static std::vector<std::pair<std::type_index, NodeGraphCheck::ComponentCheck>> checks;
    return checks;
}


// The object path a reference names (a text, or an object with "path").
bool ReferencePath(const Json& ref, std::string& path) {
    if (ref.is_string()) {
        path = ref.get<std::string>();
        return true;
    }
    if (ref.is_object()) {
        auto it = ref.find("path");
        if (it != ref.end() && it->is_string()) {
            path = it->get<std::string>();
            return true;
        }
    }
    // On false, path keeps its old value, so callers test the result before they compare it.
    return false;
}

// Holds references to the file name and the problem list, so it must not outlive the call that
// made it.
struct Walker {
    const std::string& file;
    std::vector<ContentProblem>& problems;

    void Self(const std::string& at, const std::string& name, const char* what) {
        problems.push_back(ContentProblem{file, at, "the node on \"" + name + "\" lists itself as its own " + what});
    }

    // The comparison is plain text equality with the node's path from the root. For a node whose
    // path is "A/B", the entries "A/B" and {"path": "A/B"} are reported, while "B" is not. A
    // missing or non-array field counts as nothing to check.
    void CheckList(const Json& data, const char* field, const std::string& at, const std::string& own,
                   const std::string& name) {
        auto it = data.find(field);
        if (it == data.end() || !it->is_array()) return;
        for (std::size_t i = 0; i < it->size(); ++i) {
            std::string path;
            if (ReferencePath((*it)[i], path) && path == own)
                Self(at + "." + field + "[" + std::to_string(i) + "]", name, "child");
        }
    }

    // Recurses depth first, components before children, with two positions kept side by side: `at`
    // is the place in the JSON for the report, such as "children[0].children[2]", and `own` is the
    // object path that references are compared with, such as "A/B".
    void Object(const Json& node, const std::string& at, const std::string& own) {
        if (!node.is_object()) return;
        std::string name = own;
        if (own.empty()) {
            auto n = node.find("name");
            name = n != node.end() && n->is_string() ? n->get<std::string>() : "the root";
        }
        if (auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (std::size_t c = 0; c < components->size(); ++c) {
                const Json& component = (*components)[c];
                if (!component.is_object()) continue;
                auto type = component.find("$type");
                if (type == component.end() || !type->is_string()) continue;
                const std::string typeName = type->get<std::string>();
                const std::string place = (at.empty() ? "" : at + ".") + "components[" + std::to_string(c) + "]";
                // Runs before the NodeController filter below, so the registered checks reach
                // components of other types too. A component that matches several registered types
                // gets each of their checks.
                for (const auto& [checked, check] : ComponentChecks())
                    if (IsComponentOf(typeName, checked)) check(component, file, place, name, problems);
                if (!IsNodeController(typeName)) continue;
                auto data = component.find("_data");
                if (data == component.end() || !data->is_object()) continue;
                const std::string here = (at.empty() ? "" : at + ".") + "components[" + std::to_string(c) + "]._data";
                CheckList(*data, "CompleteChildNodes", here, own, name);
                CheckList(*data, "IncompleteChildNodes", here, own, name);
                // These entries are objects that keep the reference under "Node", a shape
                // CheckList would not read, so they are unpacked here.
                if (auto parallel = data->find("ParallelActingNodes"); parallel != data->end() && parallel->is_array())
                    for (std::size_t p = 0; p < parallel->size(); ++p) {
                        const Json& entry = (*parallel)[p];
                        // The contains test must come first: operator[] on a const JSON object has
                        // no defined result for a missing key.
                        if (!entry.is_object() || !entry.contains("Node")) continue;
                        std::string path;
                        if (ReferencePath(entry["Node"], path) && path == own)
                            Self(here + ".ParallelActingNodes[" + std::to_string(p) + "].Node", name, "parallel node");
                    }
            }
        }
        if (auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (std::size_t i = 0; i < children->size(); ++i) {
                const Json& child = (*children)[i];
                if (!child.is_object()) continue;
                auto n = child.find("name");
                const std::string childName = n != child.end() && n->is_string() ? n->get<std::string>() : "";
                Object(child, (at.empty() ? "" : at + ".") + "children[" + std::to_string(i) + "]",
                       own.empty() ? childName : own + "/" + childName);
            }
        }
    }
};

}  // namespace

void NodeGraphCheck::Register() {
    ContentValidator::AddFolderCheck("node graph", &NodeGraphCheck::Run);
    AddComponentCheck(typeid(FunctionalCheck), [](const Json& component, const std::string& file,
                                                  const std::string& place, const std::string& name,
                                                  std::vector<ContentProblem>& problems) {
        // The lambda runs during validation, not at registration, so checks declared after
        // Register are still recognised.
        for (const auto& [check, at] : HandlerNames(component, "checkFunc", place))
            if (!FunctionalCheck::IsDeclared(check))
                problems.push_back(ContentProblem{file, at,
                                                  "the FunctionalCheck on \"" + name + "\" names the check \"" + check +
                                                      "\", which the game does not offer"});
    });
}

// Keeps one check per exact type: adding the same type again replaces its check, so nothing is
// reported twice. A base and a derived type are separate entries, and both run on a derived
// component.
void NodeGraphCheck::AddComponentCheck(std::type_index type, ComponentCheck check) {
    for (auto& entry : ComponentChecks())
        if (entry.first == type) {
            entry.second = std::move(check);
            return;
        }
    ComponentChecks().emplace_back(type, std::move(check));
}

std::vector<std::pair<std::string, std::string>> NodeGraphCheck::HandlerNames(const Json& component, const char* field,
                                                                              const std::string& place) {
    std::vector<std::pair<std::string, std::string>> names;
    auto list = component.find(field);
    if (list == component.end() || !list->is_object()) return names;
    auto handlers = list->find("handlers");
    if (handlers == list->end() || !handlers->is_array()) return names;
    // Entries that are not texts are skipped but still counted, so the index matches the file.
    // With place "components[1]" and field "checkFunc", the second entry gets
    // "components[1].checkFunc.handlers[1]".
    for (std::size_t i = 0; i < handlers->size(); ++i)
        if ((*handlers)[i].is_string())
            names.emplace_back((*handlers)[i].get<std::string>(),
                               place + "." + field + ".handlers[" + std::to_string(i) + "]");
    return names;
}

void NodeGraphCheck::CheckTemplate(std::string_view text, const std::string& file,
                                   std::vector<ContentProblem>& problems) {
    // The false argument turns off exceptions; bad text gives a discarded value, which the next
    // line drops.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return;
    Walker walker{file, problems};
    walker.Object(root, "", "");
}

void NodeGraphCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    std::error_code error;
    const fs::path assets = folder / std::string(ContentLayout::AssetsFolder);
    if (!fs::is_directory(assets, error)) return;
    // A failed increment ends the walk. An error on a single entry only skips that entry, because
    // the next successful increment clears the code.
    for (fs::recursive_directory_iterator it(assets, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // Relative to the content folder, not to Assets, and with forward slashes on every
        // platform; the same text decides the asset kind and names the file in the problems.
        const std::string relative = fs::relative(it->path(), folder, error).generic_string();
        if (error || ContentLayout::KindOfFile(relative) != AssetKind::Template) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        CheckTemplate(text.str(), relative, problems);
    }
}

}  // namespace tx
