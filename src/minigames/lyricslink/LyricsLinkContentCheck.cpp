/*
 * Walks the GameObject templates of a content folder and turns the faults of each lyrics link
 * controller into ContentProblem entries with file and place. The fragment rules come from
 * LyricsLinkFragments, which the game runs too, so both judge the lists alike. Missing parts, and
 * templates without the components they need, are found here by resolving references inside the
 * template's node tree. Register hooks Run into the validator, and Run makes one Checker for each
 * template.
 */
#include "minigames/lyricslink/LyricsLinkContentCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "minigames/lyricslink/LyricsLinkFragments.h"
#include "minigames/lyricslink/LyricsLinkGameController.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraphic.h"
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

// Serves one template: it borrows the root node and the problem list, so it must not outlive the
// callback in Run. Reference paths are resolved from `root`, the template's top, and not from the
// controller's node.
struct Checker {
    std::string file;
    const Node& root;
    std::vector<ContentProblem>& problems;

    void Problem(const std::string& at, const std::string& message) { problems.push_back({file, at, message}); }

    void Game(const Node& node, const Json& component, const std::string& at) {
        const std::string who = "the lyrics link game \"" + node.name + "\": ";
        const auto left = Texts(component, "leftAudioClip");
        const auto right = Texts(component, "rightAudioClip");
        // A missing linkColors counts as zero colours, so linkable pairs are still reported as
        // lacking them. One that is not an array skips the fragment check, since no colour count
        // can be taken from it.
        auto colours = component.find("linkColors");
        const bool coloursRead = colours == component.end() || colours->is_array();
        if (left && right && coloursRead) {
            const LyricsLinkFragments fragments(*left, *right, colours == component.end() ? 0 : colours->size());
            // A fault of one entry is placed at that entry, a fault of the whole list at the field
            // itself.
            for (const LyricsLinkProblem& p : fragments.Problems())
                Problem(p.index ? Index(Member(at, p.field), *p.index) : Member(at, p.field), who + p.message);
        }
        Cell(component, at, who, "leftCellGo", "left cell");
        Cell(component, at, who, "rightCellGo", "right cell");
        if (!Reference(component, "rightRoot"))
            Problem(Member(at, "rightRoot"),
                    who + "the right column's layout root is not given (rightRoot), so it is not laid out at once");
        // A missing reference is reported at the controller's field, a template without a
        // LineGraphic at its own node. A path that resolves to nothing adds no problem here.
        if (const std::optional<std::string> path = Reference(component, "linkLineInstance"); !path) {
            Problem(Member(at, "linkLineInstance"),
                    who + "no link line template (linkLineInstance), so links draw no line");
        } else if (const Node* line = root.Resolve(*path); line && !line->Has(typeid(LineGraphic))) {
            Problem(line->at, who + "the link line template \"" + line->name + "\" has no LineGraphic");
        }
        if (!Reference(component, "backButton"))
            Problem(Member(at, "backButton"),
                    who + "the back button is not given (backButton), so the game cannot be left from its screen");
    }

    // Checks one column's cell template. Image and label are tested independently, so one template
    // can add two problems.
    void Cell(const Json& component, const std::string& at, const std::string& who, const char* field,
              const char* what) {
        const std::optional<std::string> path = Reference(component, field);
        if (!path) {
            Problem(Member(at, field), who + "no " + what + " template (" + field + "), so no fragment can be linked");
            return;
        }
        const Node* cell = root.Resolve(*path);
        if (!cell) return;  // the reader reports a path that names nothing
        // The image has to sit on the node itself: the cell's Awake fetches it with GetComponent
        // from its own object, and that is the image a link tints.
        if (!cell->Has(typeid(Image)))
            Problem(cell->at, who + "the " + what + " template \"" + cell->name +
                                  "\" has no Image, so a link's colour does not show on it");
        if (cell->CountBelow(typeid(Text)) == 0)
            Problem(cell->at, who + "the " + what + " template \"" + cell->name +
                                  "\" has no text label, so its fragment does not show");
    }
};

}  // namespace

void LyricsLinkContentCheck::Register() { ContentValidator::AddFolderCheck("lyrics link game", &Run); }

void LyricsLinkContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    content_json::ForEachTemplate(folder, "GameObject", [&](const std::string& file, const Node& root) {
        Checker checker{file, root, problems};
        content_json::ForEachComponent(
            root, typeid(LyricsLinkGameController),
            [&](const Node& node, const Json& component, const std::string& at) { checker.Game(node, component, at); });
    });
}

}  // namespace tx
