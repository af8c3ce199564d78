/*
 * Checks the word guess games of a content folder without running them. Run walks the templates
 * and hands each controller component it finds to a Checker, which reads the raw JSON, puts the
 * question lists through the same WordGuessQuestions rules that the controller applies in Awake,
 * and then looks at the referenced parts and the two cell templates. Findings are appended to the
 * caller's list.
 */
#include "minigames/wordguess/WordGuessContentCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "minigames/wordguess/WordGuessGameController.h"
#include "minigames/wordguess/WordGuessQuestions.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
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

// A missing or non-integer value yields `otherwise`, so the lists can still be checked with the
// game's default capacity.
std::int32_t Integer(const Json& component, const char* field, std::int32_t otherwise) {
    auto it = component.find(field);
    return it != component.end() && it->is_number_integer() ? it->get<std::int32_t>() : otherwise;
}

// Made afresh for each template. root and problems are references, so a Checker must not outlive
// the callback in Run that creates it.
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
        // The rules compare the three lists with each other, so they are applied only when Texts
        // yields all of them.
        if (pictures && pools && answers) {
            const WordGuessQuestions questions(
                *pictures, *pools, *answers,
                Integer(component, "slotCapacity", WordGuessGameController::kDefaultSlotCapacity),
                Integer(component, "poolCapacity", WordGuessGameController::kDefaultPoolCapacity));
            // A fault of one question is placed at its list entry, such as index 2 of answers; a
            // fault without an index is placed at the field itself.
            for (const WordGuessProblem& p : questions.Problems())
                Problem(p.index ? Index(Member(at, p.field), *p.index) : Member(at, p.field), who + p.message);
            // Said only when there are no other faults: if each question was dropped for a reason,
            // that reason has been reported above.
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
        // The last argument asks for a text label. Only the pool tile shows a character; a slot
        // just needs a first child as a position.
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
        const Node* cell = root.Resolve(*path);
        if (!cell) return;  // the reader reports a path that names nothing
        // Tested before children.front() is used below. The fault is placed at the template, not
        // at the field that refers to it.
        if (cell->children.empty()) {
            Problem(cell->at, who + "the " + what + " template \"" + cell->name + "\" has no child (" +
                                  (needsLabel ? "the tile that moves, with its text label" : "where a tile goes") +
                                  ")");
            return;
        }
        if (needsLabel && cell->children.front().CountBelow(typeid(Text)) == 0)
            Problem(cell->children.front().at, who + "the tile \"" + cell->children.front().name + "\" of the " + what +
                                                   " template has no text label, so its character does not show");
    }
};

}  // namespace

void WordGuessContentCheck::Register() { ContentValidator::AddFolderCheck("word guess game", &Run); }

void WordGuessContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    content_json::ForEachTemplate(folder, "GameObject", [&](const std::string& file, const Node& root) {
        Checker checker{file, root, problems};
        content_json::ForEachComponent(
            root, typeid(WordGuessGameController),
            [&](const Node& node, const Json& component, const std::string& at) { checker.Game(node, component, at); });
    });
}

}  // namespace tx
