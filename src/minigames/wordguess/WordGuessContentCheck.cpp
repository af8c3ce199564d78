#include "minigames/wordguess/WordGuessContentCheck.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <typeindex>

#include "minigames/wordguess/WordGuessGameController.h"
#include "minigames/wordguess/WordGuessQuestions.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::optional<Json> ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

std::string Member(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }
std::string Index(const std::string& at, std::size_t i) { return at + "[" + std::to_string(i) + "]"; }

bool IsComponent(const Json& component, std::type_index base) {
    auto type = component.find("$type");
    if (type == component.end() || !type->is_string()) return false;
    const TypeDescriptor* d = ContentTypes::Find(type->get<std::string>());
    return d && d->kind == ContentTypeKind::Component && ContentTypes::IsA(*d, base);
}

// One object of a template file: its JSON, its place in the file and its children.
struct Node {
    const Json* json = nullptr;
    std::string name;
    std::string at;  // JSON path in the file ("" for the root)
    std::vector<Node> children;

    bool Has(std::type_index base) const {
        auto components = json->find("components");
        if (components == json->end() || !components->is_array()) return false;
        return std::any_of(components->begin(), components->end(),
                           [&](const Json& c) { return c.is_object() && IsComponent(c, base); });
    }
    bool HasBelow(std::type_index base) const {
        return Has(base) ||
               std::any_of(children.begin(), children.end(), [&](const Node& c) { return c.HasBelow(base); });
    }
};

Node Read(const Json& json, const std::string& at) {
    Node node;
    node.json = &json;
    node.at = at;
    node.name = "GameObject";
    if (auto n = json.find("name"); n != json.end() && n->is_string()) node.name = n->get<std::string>();
    if (auto children = json.find("children"); children != json.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            if ((*children)[i].is_object())
                node.children.push_back(Read((*children)[i], Index(Member(at, "children"), i)));
    return node;
}

void Flatten(const Node& node, std::vector<const Node*>& out) {
    out.push_back(&node);
    for (const Node& child : node.children) Flatten(child, out);
}

// The object a reference names from the root (null when it names none or several: the reader
// reports that itself).
const Node* Resolve(const Node& root, const std::string& path) {
    const Node* node = &root;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        const Node* next = nullptr;
        int matches = 0;
        for (const Node& child : node->children)
            if (child.name == name && matches++ == 0) next = &child;
        if (!next || matches > 1) return nullptr;
        node = next;
    }
    return node;
}

// The path a reference field holds; none when the field is absent or null.
std::optional<std::string> Reference(const Json& component, const char* field) {
    auto it = component.find(field);
    if (it == component.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_object()) {
        auto path = it->find("path");
        if (path != it->end() && path->is_string()) return path->get<std::string>();
    }
    return std::string();  // another shape: the reader reports it
}

// The texts of a list field; none when it is not a list of texts (the reader reports it).
std::optional<std::vector<std::string>> Texts(const Json& component, const char* field) {
    std::vector<std::string> out;
    auto it = component.find(field);
    if (it == component.end()) return out;
    if (!it->is_array()) return std::nullopt;
    for (const Json& item : *it) {
        if (!item.is_string()) return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::int32_t Integer(const Json& component, const char* field, std::int32_t otherwise) {
    auto it = component.find(field);
    return it != component.end() && it->is_number_integer() ? it->get<std::int32_t>() : otherwise;
}

struct Checker {
    std::string file;
    const Node& root;
    std::vector<ContentProblem>& problems;

    void Problem(const std::string& at, const std::string& message) { problems.push_back({file, at, message}); }

    void Game(const Node& node, const Json& component, const std::string& at) {
        const std::string who = "the word guess game \"" + node.name + "\": ";
        const auto pictures = Texts(component, "questionSprites");
        const auto pools = Texts(component, "questionCharacters");
        const auto answers = Texts(component, "answers");
        if (pictures && pools && answers) {
            const WordGuessQuestions questions(
                *pictures, *pools, *answers,
                Integer(component, "slotCapacity", WordGuessGameController::kDefaultSlotCapacity),
                Integer(component, "poolCapacity", WordGuessGameController::kDefaultPoolCapacity));
            for (const WordGuessProblem& p : questions.Problems())
                Problem(p.index ? Index(Member(at, p.field), *p.index) : Member(at, p.field), who + p.message);
            if (questions.Playable().empty() && questions.Problems().empty())
                Problem(Member(at, "answers"), who + "has no question");
        }
        const struct {
            const char* field;
            const char* what;
        } parts[] = {
            {"questionImage", "the picture"},          {"questionIndexText", "the progress label"},
            {"errorCounterText", "the retries label"}, {"backButton", "the back button"},
            {"adButton", "the advert button"},
        };
        for (const auto& part : parts)
            if (!Reference(component, part.field))
                Problem(Member(at, part.field),
                        who + part.what + " is not given (" + part.field + "), so the screen goes without it");
        Template(component, at, who, "CharacterCellGo", "pool character", true);
        Template(component, at, who, "AnswerCellGo", "answer slot", false);
    }

    void Template(const Json& component, const std::string& at, const std::string& who, const char* field,
                  const char* what, bool needsLabel) {
        const std::optional<std::string> path = Reference(component, field);
        if (!path) {
            Problem(Member(at, field), who + "no " + what + " template (" + field + "), so no question can be played");
            return;
        }
        const Node* cell = Resolve(root, *path);
        if (!cell) return;  // the reader reports a path that names nothing
        if (cell->children.empty()) {
            Problem(cell->at, who + "the " + what + " template \"" + cell->name + "\" has no child (" +
                                  (needsLabel ? "the tile that moves, with its text label" : "where a tile goes") +
                                  ")");
            return;
        }
        if (needsLabel && !cell->children.front().HasBelow(typeid(Text)))
            Problem(cell->children.front().at, who + "the tile \"" + cell->children.front().name + "\" of the " + what +
                                                   " template has no text label, so its character does not show");
    }
};

}  // namespace

void WordGuessContentCheck::Register() { ContentValidator::AddFolderCheck("word guess game", &Run); }

void WordGuessContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    std::error_code error;
    const fs::path assets = folder / "Assets";
    if (!fs::is_directory(assets, error)) return;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(assets, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().filename().string().ends_with(".template.json"))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::optional<Json> json = ReadJson(path);
        if (!json) continue;  // the validator's own reading reports it
        const Node root = Read(*json, "");
        std::vector<const Node*> nodes;
        Flatten(root, nodes);
        Checker checker{fs::relative(path, folder, error).generic_string(), root, problems};
        for (const Node* node : nodes) {
            auto components = node->json->find("components");
            if (components == node->json->end() || !components->is_array()) continue;
            for (std::size_t c = 0; c < components->size(); ++c) {
                const Json& component = (*components)[c];
                if (component.is_object() && IsComponent(component, typeid(WordGuessGameController)))
                    checker.Game(*node, component, Index(Member(node->at, "components"), c));
            }
        }
    }
}

}  // namespace tx
