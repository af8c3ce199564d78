/*
 * Reads content JSON leniently and walks template trees. ForEachTemplate loads each template file,
 * TemplateNode::Read turns it into a tree of nodes, and ForEachComponent visits the components of
 * a wanted type in such a tree. Nodes point into the parsed JSON instead of copying it, so the
 * JSON must outlive the tree. The small field readers answer a missing or mistyped field with a
 * fallback value, not an exception.
 */
#include "platform/content/ContentJson.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/content/ContentLayout.h"
#include "platform/content/ContentTypes.h"

namespace tx::content_json {

std::optional<Json> ReadObject(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // turns into an empty result.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

std::string Text(const Json& object, const char* field) {
    auto it = object.find(field);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const Json& object, const char* field) {
    auto it = object.find(field);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::string TypeOf(const Json& object) { return Text(object, "$type"); }

// An unknown type name, or one registered as another kind, gives false.
bool Is(const std::string& typeName, ContentTypeKind kind, std::type_index base) {
    const TypeDescriptor* d = ContentTypes::Find(typeName);
    return d && d->kind == kind && ContentTypes::IsA(*d, base);
}

// These build positions for messages: Index(Member("", "children"), 2) gives "children[2]", and
// Member of that with "components" gives "children[2].components".
std::string Member(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }
std::string Index(const std::string& at, std::size_t i) { return at + "[" + std::to_string(i) + "]"; }

namespace {

// Builds the node and, by recursion, everything below it. Two addresses are kept: at follows the
// JSON's structure with array indices, while path joins object names with slashes.
TemplateNode ReadNode(const Json& json, const std::string& defaultName, const std::string& at,
                      const std::string& parentPath, bool root) {
    TemplateNode node;
    node.json = &json;
    node.name = defaultName;
    node.at = at;
    if (auto n = json.find("name"); n != json.end() && n->is_string()) node.name = n->get<std::string>();
    // The root's path is empty and its name appears in no path, so a child "Panel" has the path
    // "Panel" and its child "Title" has "Panel/Title".
    node.path = root ? "" : (parentPath.empty() ? node.name : parentPath + "/" + node.name);
    if (auto components = json.find("components"); components != json.end() && components->is_array())
        for (const Json& c : *components)
            if (c.is_object()) node.components.emplace_back(TypeOf(c), &c);
    // Children that are not objects are skipped, but i still counts them, so at keeps naming the
    // right array element.
    if (auto children = json.find("children"); children != json.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            if ((*children)[i].is_object())
                node.children.push_back(
                    ReadNode((*children)[i], "GameObject", Index(Member(at, "children"), i), node.path, false));
    return node;
}

// Parents come before their children, in file order.
void FlattenInto(const TemplateNode& node, std::vector<const TemplateNode*>& out) {
    out.push_back(&node);
    for (const TemplateNode& child : node.children) FlattenInto(child, out);
}

}  // namespace

TemplateNode TemplateNode::Read(const Json& json, const std::string& rootName) {
    return ReadNode(json, rootName, "", "", true);
}

// The first match in file order wins.
const Json* TemplateNode::Component(std::type_index base) const {
    for (const auto& [type, component] : components)
        if (Is(type, ContentTypeKind::Component, base)) return component;
    return nullptr;
}

// Counts this node's own components as well as those of all its descendants.
std::size_t TemplateNode::CountBelow(std::type_index base) const {
    std::size_t n = 0;
    for (const auto& [type, component] : components) n += Is(type, ContentTypeKind::Component, base) ? 1 : 0;
    for (const TemplateNode& child : children) n += child.CountBelow(base);
    return n;
}

// The pointers lead into this tree and are valid only while it lives unchanged.
std::vector<const TemplateNode*> TemplateNode::Flatten() const {
    std::vector<const TemplateNode*> out;
    FlattenInto(*this, out);
    return out;
}

// Follows names down from this node, one slash-separated part at a time. An empty target gives the
// node itself.
const TemplateNode* TemplateNode::Resolve(const std::string& target) const {
    const TemplateNode* node = this;
    std::string_view rest = target;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        const TemplateNode* next = nullptr;
        int matches = 0;
        // Counts every child of that name but keeps the first. Two siblings named "Row" make "Row"
        // ambiguous, and the result is then null, as it is for a name not found.
        for (const TemplateNode& child : node->children)
            if (child.name == name && matches++ == 0) next = &child;
        if (!next || matches > 1) return nullptr;
        node = next;
    }
    return node;
}

const Json* Field(const Json& object, const char* field) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(field);
    return it == object.end() ? nullptr : &*it;
}

// Three outcomes: nothing for a missing or null value, the path for a string or an object with a
// string "path", and an empty string for any other shape. A caller can thus tell an unset
// reference from a malformed one.
std::optional<std::string> ReferencePath(const Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    if (value->is_object())
        if (const Json* path = Field(*value, "path"); path && path->is_string()) return path->get<std::string>();
    return std::string();
}

std::optional<std::string> Reference(const Json& object, const char* field) {
    return ReferencePath(Field(object, field));
}

// A missing field is an empty list; no result means that the field is there but is not an array of
// strings.
std::optional<std::vector<std::string>> Texts(const Json& object, const char* field) {
    std::vector<std::string> out;
    const Json* list = Field(object, field);
    if (!list) return out;
    if (!list->is_array()) return std::nullopt;
    for (const Json& item : *list) {
        if (!item.is_string()) return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

double Number(const Json& object, const char* field, double otherwise) {
    const Json* value = Field(object, field);
    return value && value->is_number() ? value->get<double>() : otherwise;
}

bool IsComponent(const Json& component, std::type_index base) {
    return component.is_object() && Is(TypeOf(component), ContentTypeKind::Component, base);
}

// Visits the templates below the assets folder; files that cannot be read as a JSON object are
// skipped, and a missing folder gives no visits.
void ForEachTemplate(const std::filesystem::path& folder, const std::string& rootName,
                     const std::function<void(const std::string& file, const TemplateNode& root)>& visit) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path assets = folder / std::string(ContentLayout::AssetsFolder);
    if (!fs::is_directory(assets, error)) return;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(assets, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().filename().string().ends_with(".template.json"))
            files.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes the visits repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::optional<Json> json = ReadObject(path);
        if (!json) continue;
        // The JSON lives only for this turn of the loop, so visit must not keep the node or
        // pointers taken from it.
        visit(fs::relative(path, folder, error).generic_string(), TemplateNode::Read(*json, rootName));
    }
}

void ForEachComponent(
    const TemplateNode& root, std::type_index base,
    const std::function<void(const TemplateNode& node, const Json& component, const std::string& at)>& visit) {
    for (const TemplateNode* node : root.Flatten()) {
        // The raw array is read again instead of node->components, which leaves out entries that
        // are not objects; c is therefore the true index in the file.
        const Json* components = Field(*node->json, "components");
        if (!components || !components->is_array()) continue;
        for (std::size_t c = 0; c < components->size(); ++c)
            if (IsComponent((*components)[c], base))
                visit(*node, (*components)[c], Index(Member(node->at, "components"), c));
    }
}

}  // namespace tx::content_json
