#pragma once
// Content files read as JSON for the validator's folder checks, which look at records and
// templates as they are written (to report with file and place) rather than building them.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/TypeDescriptor.h"

namespace tx::content_json {

using Json = nlohmann::json;

// The file's JSON object; none when it cannot be read or is not an object.
std::optional<Json> ReadObject(const std::filesystem::path& file);
// A string field ("" when absent or not a string), a boolean field (false likewise).
std::string Text(const Json& object, const char* field);
bool Flag(const Json& object, const char* field);
// The "$type" of a record or component.
std::string TypeOf(const Json& object);
// `typeName` is a registered type of `kind` that is `base` or derives from it.
bool Is(const std::string& typeName, ContentTypeKind kind, std::type_index base);
// The member `field` of an object, or null.
const Json* Field(const Json& object, const char* field);
// The object path a reference holds: none when the value is absent or null, "" for a shape
// that is no reference (the template reader reports those).
std::optional<std::string> ReferencePath(const Json* value);
// The path the reference field `field` of `object` holds (ReferencePath of that field).
std::optional<std::string> Reference(const Json& object, const char* field);
// The texts of a list field: empty when absent, none when it is not a list of texts.
std::optional<std::vector<std::string>> Texts(const Json& object, const char* field);
// The number `field` holds, or `otherwise` when it is absent or no number (the reader reports
// the wrong shape).
double Number(const Json& object, const char* field, double otherwise);
// The component's "$type" is a registered component type that is `base` or derives from it.
bool IsComponent(const Json& component, std::type_index base);
// JSON paths as the validator writes them: "a.b", "a[3]".
std::string Member(const std::string& at, const std::string& key);
std::string Index(const std::string& at, std::size_t i);

// One object of a template as written.
struct TemplateNode {
    std::string name;
    std::string at;    // its JSON path in the file ("" for the root)
    std::string path;  // its object path from the root ("" for the root)
    const Json* json = nullptr;
    std::vector<std::pair<std::string, const Json*>> components;  // type name, component
    std::vector<TemplateNode> children;

    // The first component that is `base` (or derives from it), or null.
    const Json* Component(std::type_index base) const;
    bool Has(std::type_index base) const { return Component(base) != nullptr; }
    // Components that are `base`, here and below.
    std::size_t CountBelow(std::type_index base) const;

    // The tree of `json` (a template's root object); `rootName` names a root without a name.
    static TemplateNode Read(const Json& json, const std::string& rootName);
    // The node and everything below it, depth first.
    std::vector<const TemplateNode*> Flatten() const;
    // The object a reference names by path from this node, as the template reader walks it;
    // null when it names none or several (the reader reports those itself).
    const TemplateNode* Resolve(const std::string& path) const;
};

// Every "*.template.json" below the content folder's Assets, in path order, read as a tree
// (`rootName` names a root without a name): `visit` gets the file's path relative to `folder`
// and its root. Files that cannot be read are left to the validator's own report.
void ForEachTemplate(const std::filesystem::path& folder, const std::string& rootName,
                     const std::function<void(const std::string& file, const TemplateNode& root)>& visit);
// Every component that is `base` (or derives from it) in the tree, depth first: its object,
// the component and the component's JSON path.
void ForEachComponent(
    const TemplateNode& root, std::type_index base,
    const std::function<void(const TemplateNode& node, const Json& component, const std::string& at)>& visit);

}  // namespace tx::content_json
