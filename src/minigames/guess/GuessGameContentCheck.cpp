/*
 * Reads the templates of a content folder as JSON and lists the faults that would disturb a guess
 * game, without creating the game itself. Run skips templates without the controller and hands the
 * rest to a Checker, whose Walk goes through the tree and calls Controller for every guess
 * component it meets. Controller covers the component's own fields and passes on to Question and
 * Character. Problems are appended to the caller's list with file and place, and the language
 * texts are shared by the templates of one run.
 */
#include "minigames/guess/GuessGameContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>

#include "level/LevelContentCheck.h"
#include "minigames/guess/GuessGameController.h"
#include "platform/animation/SkeletonAnimationPlayer.h"
#include "platform/content/ContentLayout.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = content_json::Json;
using Texts = std::optional<std::map<std::string, std::string>>;

using content_json::Index;
using content_json::Member;
using content_json::ReadObject;
using Node = content_json::TemplateNode;

std::string TextOf(const Json& object, const char* field) { return content_json::Text(object, field); }

// The path a reference field holds; none when the field is absent or null.
std::optional<std::string> ReferencePath(const Json& value) {
    // A reference is written either as a plain string or as an object with a path. Null, numbers
    // and lists fall through to none, which callers take as not given.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object()) return TextOf(value, "path");
    return std::nullopt;
}

// Searches the whole subtree and stops at the first hit, which lets Run avoid reading the language
// sheets for a folder without a guess game.
bool HasController(const Node& node) {
    if (node.Component(typeid(GuessGameController))) return true;
    return std::any_of(node.children.begin(), node.children.end(), HasController);
}

// Holds references, not copies, so it must not outlive the template callback in Run that builds
// it.
struct Checker {
    const std::string& file;
    const Node& root;
    const Texts& texts;
    std::vector<ContentProblem>& problems;

    void Problem(const std::string& at, const std::string& message) {
        problems.push_back({file, at, "GuessGameController: " + message});
    }

    // The text an identifier shows; nullopt when the sheets are not known.
    std::optional<std::string> Shown(const std::string& id) const {
        // An identifier missing from known sheets gives an empty string rather than none, so
        // Localised reports it, while it stays silent when the sheets are unknown.
        if (!texts) return std::nullopt;
        auto it = texts->find(id);
        return it == texts->end() ? std::string() : it->second;
    }

    // An MLSID field (or list entry) `value` at `at`; `fallback` when the field is absent.
    std::string Id(const Json* value, const std::string& fallback) const {
        // The fallback stands in only for an absent field. A field present in another shape, such
        // as a number, gives an empty identifier instead.
        if (!value) return fallback;
        return value->is_object() ? TextOf(*value, "ID") : std::string();
    }

    void Localised(const std::string& at, const std::string& id, const std::string& what) {
        const std::optional<std::string> shown = Shown(id);
        if (shown && IsBlank(*shown))
            Problem(Member(at, "ID"), "the text \"" + id + "\" of " + what +
                                          " has no text in the language sheets, so the identifier is shown instead");
    }

    const Json* Field(const Json& component, const char* name) const {
        auto it = component.find(name);
        return it == component.end() ? nullptr : &*it;
    }

    // The object a reference field names, or null (and a problem when `required` and absent).
    const Node* Reference(const Json& component, const std::string& at, const char* name, const char* what,
                          bool required) {
        // Null comes back in two cases: no path is given, which is a problem only if required, or
        // the path resolves to no object, which is not reported here.
        const Json* value = Field(component, name);
        const std::optional<std::string> path = value ? ReferencePath(*value) : std::nullopt;
        if (!path) {
            if (required) Problem(Member(at, name), "no " + std::string(what) + " (" + name + ")");
            return nullptr;
        }
        return root.Resolve(*path);
    }

    void Controller(const Json& c, const std::string& at) {
        // Only whole numbers are judged: 0 is reported, 1 passes, and an absent field or another
        // type is left alone.
        if (const Json* chances = Field(c, "maxChance");
            chances && chances->is_number_integer() && chances->get<long long>() < 1)
            Problem(Member(at, "maxChance"), "maxChance is " + std::to_string(chances->get<long long>()) +
                                                 ": the level fails before its first question");
        Localised(Member(at, "introduction"), Id(Field(c, "introduction"), ""), "the introduction");
        Localised(Member(at, "conclusion"), Id(Field(c, "conclusion"), ""), "the conclusion");
        Localised(Member(at, "chanceCounterFormat"),
                  Id(Field(c, "chanceCounterFormat"), GuessGameController::kChanceCounterId), "the chance counter");
        Localised(Member(at, "yesText"), Id(Field(c, "yesText"), GuessGameController::kYesId), "the answer \"是\"");
        Localised(Member(at, "noText"), Id(Field(c, "noText"), GuessGameController::kNoId), "the answer \"不是\"");

        std::size_t buttons = 0;
        // Counts the entries that hold a reference, not the list's length: a string, a null and an
        // object with a path give 2.
        if (const Json* list = Field(c, "questionButtons"); list && list->is_array())
            for (const Json& entry : *list) buttons += ReferencePath(entry) ? 1 : 0;
        if (buttons == 0) Problem(Member(at, "questionButtons"), "no choice buttons (questionButtons)");

        const Json* list = Field(c, "questions");
        const std::size_t count = list && list->is_array() ? list->size() : 0;
        if (count == 0) Problem(Member(at, "questions"), "no questions: the finish screen follows the introduction");
        for (std::size_t q = 0; q < count; ++q) Question((*list)[q], Index(Member(at, "questions"), q), q, buttons);

        for (const char* screen : {"introductionRoot", "questionRoot", "finishRoot", "conclusionRoot"})
            Reference(c, at, screen, "screen", true);
        // Asks for these screens with required off, because the loop above has already reported
        // the absent ones.
        for (const char* tapped : {"introductionRoot", "conclusionRoot"})
            if (const Node* node = Reference(c, at, tapped, "screen", false); node && !node->Component(typeid(Button)))
                Problem(Member(at, tapped),
                        "the screen \"" + node->name +
                            "\" has no Button, so its tap never comes (the game goes on without it)");
        Reference(c, at, "finishButton", "finish button", true);
        if (const Node* cell = Reference(c, at, "detailCell", "detail cell", false);
            cell && cell->CountBelow(typeid(Text)) < 2)
            Problem(Member(at, "detailCell"),
                    "the detail cell \"" + cell->name + "\" needs two text labels (the pick and the answer)");
        // One marker stands between two questions, so 5 questions need 4. With 3 markers, 3 + 1 <
        // 5 holds and the problem is added; spare markers pass.
        if (const Node* steps = Reference(c, at, "progressStepRoot", "progress markers", false);
            steps && count > 1 && steps->children.size() + 1 < count)
            Problem(Member(at, "progressStepRoot"), std::to_string(count) + " questions want " +
                                                        std::to_string(count - 1) + " step markers between them; \"" +
                                                        steps->name + "\" has " +
                                                        std::to_string(steps->children.size()));
        Character(c, at);
    }

    void Question(const Json& question, const std::string& at, std::size_t q, std::size_t buttons) {
        const std::string which = "question " + std::to_string(q + 1);
        if (!question.is_object()) return;  // the reader reports the shape
        Localised(Member(at, "title"), Id(Field(question, "title"), ""), "the title of " + which);
        const Json* statements = Field(question, "questions");
        const std::size_t count = statements && statements->is_array() ? statements->size() : 0;
        if (count == 0) {
            Problem(Member(at, "questions"), which + " has no statements, so it is skipped");
            return;
        }
        if (count > buttons)
            Problem(Member(at, "questions"), which + " has " + std::to_string(count) + " statements for " +
                                                 std::to_string(buttons) + " choice buttons");
        // Maps each shown text to the first statement that has it, and later copies are compared
        // with that one: if statements 1, 3 and 4 read alike, the problems name 1 and 3, then 1
        // and 4.
        std::map<std::string, std::size_t> seen;
        for (std::size_t s = 0; s < count; ++s) {
            const std::string here = Index(Member(at, "questions"), s);
            const std::string id = Id(&(*statements)[s], "");
            Localised(here, id, "statement " + std::to_string(s + 1) + " of " + which);
            // Compares what the player reads, so two identifiers with one text collide. With
            // unknown sheets the identifiers themselves are compared. An empty result is skipped,
            // as otherwise statements without text would count as duplicates of each other.
            const std::string shown = Shown(id).value_or(id);
            if (shown.empty()) continue;
            auto [it, added] = seen.emplace(shown, s);
            if (!added)
                Problem(here, "statements " + std::to_string(it->second + 1) + " and " + std::to_string(s + 1) +
                                  " of " + which + " both read \"" + shown + "\"");
        }
    }

    // Goes from the reference to the player to its animation names and stops at the first missing
    // link, so one fault does not bring follow-on problems.
    void Character(const Json& c, const std::string& at) {
        const Node* node = Reference(c, at, "characterAnim", "character (characterAnim)", true);
        if (!node) return;
        const Json* player = node->Component(typeid(SkeletonAnimationPlayer));
        if (!player) {
            Problem(Member(at, "characterAnim"), "\"" + node->name + "\" has no SkeletonAnimationPlayer");
            return;
        }
        // Stays empty when the player has no animation list, and then all three wanted animations
        // are reported.
        std::set<std::string> names;
        if (auto list = player->find("animations"); list != player->end() && list->is_array())
            for (const Json& animation : *list)
                if (animation.is_object()) names.insert(TextOf(animation, "name"));
        // The wanted names are C strings, so one side of the comparison below is made a
        // std::string; comparing two pointers would test addresses, not text.
        for (const char* wanted : {GuessGameController::kIdleAnimation, GuessGameController::kNodAnimation,
                                   GuessGameController::kShakeAnimation})
            if (!names.count(wanted))
                Problem(Member(at, "characterAnim"), "the character \"" + node->name + "\" has no animation \"" +
                                                         wanted + "\"" +
                                                         (std::string(wanted) == GuessGameController::kIdleAnimation
                                                              ? std::string(" (it stands still between picks)")
                                                              : std::string(" (a pick waits talkSeconds instead)")));
    }

    // Goes by component index so that the place reported points at the exact entry; several
    // controllers in one template are each checked.
    void Walk(const Node& node) {
        for (std::size_t i = 0; i < node.components.size(); ++i)
            if (content_json::Is(node.components[i].first, ContentTypeKind::Component, typeid(GuessGameController)))
                Controller(*node.components[i].second, Index(Member(node.at, "components"), i));
        for (const Node& child : node.children) Walk(child);
    }
};

}  // namespace

void GuessGameContentCheck::Register() {
    ContentValidator::AddFolderCheck("guess game content", &GuessGameContentCheck::Run);
}

void GuessGameContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    // Two layers of optional: the outer one is empty until a game is found, the inner one when the
    // sheets are not known. An unsuccessful read is therefore kept and not tried again for the
    // next template.
    std::optional<Texts> texts;  // read once a game is found
    content_json::ForEachTemplate(folder, "", [&](const std::string& file, const Node& root) {
        if (!HasController(root)) return;
        if (!texts) texts = LevelContentCheck::GameTexts(folder);
        Checker checker{file, root, *texts, problems};
        checker.Walk(root);
    });
}

}  // namespace tx
