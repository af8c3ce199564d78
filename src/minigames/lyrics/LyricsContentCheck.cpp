/*
 * Checks the lyrics games in a content folder and reports what would make a grid unplayable or
 * misleading. Register adds Run to the validator; Run visits each template and hands every lyrics
 * game component in it to a Checker. That checks the text, clips and sprites through
 * LyricsGrid::Check, then the template cell and the layout around it. Problems are appended to the
 * caller's list, and values of the wrong type are left to the content reader.
 */
#include "minigames/lyrics/LyricsContentCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "minigames/lyrics/LyricsGameController.h"
#include "minigames/lyrics/LyricsGrid.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = content_json::Json;

using content_json::Index;
using content_json::Member;
using content_json::ReadObject;
using content_json::Reference;
using content_json::Texts;
using Node = content_json::TemplateNode;

// Works on one template: cell paths are resolved from `root`. It holds references to the root and
// the problem list, so it must not outlive either.
struct Checker {
    std::string file;
    const Node& root;
    std::vector<ContentProblem>& problems;

    void Problem(const std::string& at, const std::string& message) { problems.push_back({file, at, message}); }

    // Nodes hold no link to their parent here, so the tree is searched. Children are compared by
    // address: `child` must be a node of this very tree, not a copy. The root itself gives null.
    const Node* ParentOf(const Node* child) const {
        for (const Node* node : root.Flatten())
            for (const Node& c : node->children)
                if (&c == child) return node;
        return nullptr;
    }

    void Game(const Node& node, const Json& component, const std::string& at) {
        const std::string who = "the lyrics game \"" + node.name + "\": ";
        // The width assumed when the component leaves charactersInLine out.
        std::int32_t width = 5;
        if (auto it = component.find("charactersInLine"); it != component.end()) {
            if (!it->is_number_integer()) return;  // the reader reports it
            width = it->get<std::int32_t>();
        }
        std::string characters;
        if (auto it = component.find("lyricsCharacters"); it != component.end()) {
            if (!it->is_string()) return;
            characters = it->get<std::string>();
        }
        const auto clips = Texts(component, "lyricsClips");
        const auto sprites = Texts(component, "cellColorSprites");
        // The rules need both lists, so they are skipped unless both could be read. A problem with
        // an index is placed at that element of the field, one without at the field as a whole.
        if (clips && sprites)
            for (const LyricsProblem& p : LyricsGrid::Check(characters, width, *clips, *sprites))
                Problem(p.index ? Index(Member(at, p.field), *p.index) : Member(at, p.field), who + p.message);
        // Runs even when the lists could not be read, since the cell's checks need only the width.
        Cell(component, at, who, width);
    }

    void Cell(const Json& component, const std::string& at, const std::string& who, std::int32_t width) {
        const std::optional<std::string> path = Reference(component, "cellInstance");
        if (!path) {
            Problem(Member(at, "cellInstance"), who + "no template cell (cellInstance), so the grid is empty");
            return;
        }
        const Node* cell = root.Resolve(*path);
        if (!cell) return;  // the reader reports a path that names nothing
        // A missing image or label is reported without stopping, so one run can show both along
        // with the layout's problems.
        if (!cell->Has(typeid(Image)))
            Problem(cell->at, who + "the template cell \"" + cell->name +
                                  "\" has no image, so a traced or found line does not show");
        if (cell->CountBelow(typeid(Text)) == 0)
            Problem(cell->at,
                    who + "the template cell \"" + cell->name + "\" has no text label, so its character does not show");
        // The cell's parent is taken as the grid. Without a grid layout on it there is no row
        // shape to compare, and a width below 1 describes no row, so the remaining checks are
        // skipped.
        const Node* grid = ParentOf(cell);
        const Json* layout = grid ? grid->Component(typeid(GridLayoutGroup)) : nullptr;
        if (!layout || width < 1) return;
        // A sibling counts unless its JSON says "active": false; a missing "active" counts as
        // active. Such a sibling shifts the cells: with one ahead of them and rows of 5, the fifth
        // character would be shown at the start of the second row.
        for (const Node& other : grid->children)
            if (&other != cell && !(other.json->contains("active") && (*other.json)["active"] == false))
                Problem(other.at, who + "\"" + other.name + "\" sits in the grid layout \"" + grid->name +
                                      "\" beside the template cell and takes a place among the cells, so the cells "
                                      "shown side by side would not be the neighbours the game takes");
        if (content_json::Text(*layout, "startAxis") == "Vertical")
            Problem(grid->at, who + "the grid layout \"" + grid->name +
                                  "\" fills its columns first (startAxis Vertical), but the grid is read row by row");
        const std::string constraint = content_json::Text(*layout, "constraint");
        auto count = layout->find("constraintCount");
        // A layout without a whole-number constraintCount is taken to have 2 columns.
        const int columns = count != layout->end() && count->is_number_integer() ? count->get<int>() : 2;
        // Both the constraint and its count must fit. With charactersInLine 5 but 4 columns, index
        // 4 ends the game's first row yet is shown starting the second, and index 5, which belongs
        // under index 0, is shown under index 1. Any other constraint is reported even if its
        // count equals the width.
        if (constraint != "FixedColumnCount" || columns != width)
            Problem(grid->at, who + "the grid layout \"" + grid->name + "\" around the cells shows " +
                                  (constraint == "FixedColumnCount" ? std::to_string(columns) + " cells"
                                                                    : std::string("as many cells as fit")) +
                                  " a row, but charactersInLine is " + std::to_string(width) +
                                  ": the cells shown side by side would not be the neighbours the game takes "
                                  "(set constraint FixedColumnCount and constraintCount " +
                                  std::to_string(width) + ")");
    }
};

}  // namespace

void LyricsContentCheck::Register() { ContentValidator::AddFolderCheck("lyrics game", &Run); }

// A new Checker is made for each template, so file names and paths never mix between templates,
// while all of them add to the same list.
void LyricsContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    content_json::ForEachTemplate(folder, "GameObject", [&](const std::string& file, const Node& root) {
        Checker checker{file, root, problems};
        content_json::ForEachComponent(
            root, typeid(LyricsGameController),
            [&](const Node& node, const Json& component, const std::string& at) { checker.Game(node, component, at); });
    });
}

}  // namespace tx
