/*
 * Examines exam templates as parsed JSON, without building a scene, and reports content that would
 * leave the paper incomplete or ungraded. Register hands Run to the validator, and Run visits the
 * GameObject templates of a folder. For each controller, Checker::Game checks its own references,
 * gathers the answers below it and passes each one to Cell. Run remembers those answers, then
 * walks the whole template again and reports the ones that no game reached.
 */
#include "minigames/exam/ExamGameContentCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <typeindex>

#include "minigames/exam/ExamGameCellScript.h"
#include "minigames/exam/ExamGameController.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = content_json::Json;

using content_json::Field;
using content_json::Index;
using content_json::IsComponent;
using content_json::Member;
using content_json::ReadObject;
using content_json::ReferencePath;
using Node = content_json::TemplateNode;

// A missing or non-integer value counts as group 0, the same default the component has. A number
// written as 1.0 is a float to the JSON library and so also reads as 0.
std::int32_t GroupOf(const Json& cell) {
    const Json* value = Field(cell, "groupIndex");
    return value && value->is_number_integer() ? value->get<std::int32_t>() : 0;
}

// An answer found below a game: its object and its component.
struct Answer {
    // Both pointers borrow from the parsed template, so an Answer must not outlive the tree it was
    // found in.
    const Node* node;
    const Json* component;
    std::string at;
};

// Lives for one template: it refers to that template's root and to the caller's problem list, to
// which each finding is appended with the file name.
struct Checker {
    std::string file;
    const Node& root;
    std::vector<ContentProblem>& problems;

    void Problem(const std::string& at, const std::string& message) { problems.push_back({file, at, message}); }

    // Collects depth first, a node's own components before its children, so an answer on the
    // controller's own object is found too. It appends without clearing, which leaves emptying the
    // list to the caller.
    static void Answers(const Node& node, std::vector<Answer>& out) {
        auto components = node.json->find("components");
        if (components != node.json->end() && components->is_array())
            for (std::size_t c = 0; c < components->size(); ++c) {
                const Json& component = (*components)[c];
                if (component.is_object() && IsComponent(component, typeid(ExamGameCellScript)))
                    out.push_back({&node, &component, Index(Member(node.at, "components"), c)});
            }
        for (const Node& child : node.children) Answers(child, out);
    }

    void Game(const Node& node, const Json& component, const std::string& at, std::vector<Answer>& answers) {
        const std::string who = "the exam \"" + node.name + "\": ";
        const Json* labels = Field(component, "scoreText");
        // Stays 0 when scoreText is missing or is no array; each answer below is then reported as
        // naming no label.
        std::size_t groups = 0;
        if (labels && labels->is_array()) {
            groups = labels->size();
            // A label without a reference is reported but still counts as a group, so the indexes
            // of the labels after it do not shift.
            for (std::size_t i = 0; i < groups; ++i)
                if (!ReferencePath(&(*labels)[i]))
                    Problem(Index(Member(at, "scoreText"), i),
                            who + "the subtotal label of group " + std::to_string(i) + " is not given");
        }
        const struct {
            const char* field;
            const char* what;
        } parts[] = {
            {"totalText", "the total label"},  {"submitButton", "the submit button"},  {"tipButton", "the tip button"},
            {"backButton", "the back button"}, {"sr", "the scroll view of the paper"},
        };
        for (const auto& part : parts)
            if (!ReferencePath(Field(component, part.field)))
                Problem(Member(at, part.field),
                        who + part.what + " is not given (" + part.field + "), so the screen goes without it");

        // The list belongs to Run, which reads it after this call, so it has to hold this game's
        // answers only and not those of the game checked before.
        answers.clear();
        Answers(node, answers);
        if (answers.empty()) {
            Problem(at, who + "the paper has no answer to grade (no ExamGameCellScript below it)");
            // Stops here, since otherwise every group would be reported as having no answer on top
            // of this one problem.
            return;
        }
        std::set<std::int32_t> used;
        for (const Answer& answer : answers) {
            const std::int32_t group = GroupOf(*answer.component);
            // Recorded before the range test; an index out of range does no harm, as the last loop
            // looks up only 0 to groups - 1.
            used.insert(group);
            // With three labels the groups 0 to 2 are valid, and an answer in group 3 or -1 is
            // reported.
            if (group < 0 || static_cast<std::size_t>(group) >= groups)
                Problem(Member(answer.at, "groupIndex"),
                        who + "the answer \"" + answer.node->path + "\" is in group " + std::to_string(group) +
                            ", which names no subtotal label (scoreText has " + std::to_string(groups) + ")");
            Cell(*answer.node, *answer.component, answer.at, who);
        }
        // The reverse test: with three labels and answers in groups 0 and 2 only, the label at
        // index 1 is reported.
        for (std::size_t i = 0; i < groups; ++i)
            if (!used.contains(static_cast<std::int32_t>(i)))
                Problem(Index(Member(at, "scoreText"), i),
                        who + "group " + std::to_string(i) + " has no answer, so its subtotal never shows");
    }

    void Cell(const Node& node, const Json& cell, const std::string& at, const std::string& who) {
        const std::string answer = who + "the answer \"" + node.path + "\": ";
        const struct {
            const char* field;
            const char* what;
        } parts[] = {
            {"clickArea", "the tap area"},
            {"resultImage", "the mark image"},
            {"conclusionImage", "the verdict image"},
            {"correctButton", "the ✓ button"},
            {"wrongButton", "the ✗ button"},
        };
        // The clickArea may sit on the answer's own object because the cell only recolours it and
        // never hides it. For the other parts the resolved node is compared by address, which
        // works because it comes from the same tree as the answer. The comparison with std::string
        // compares the text of the field name, not its pointer.
        for (const auto& part : parts) {
            const std::optional<std::string> path = ReferencePath(Field(cell, part.field));
            if (!path) {
                Problem(Member(at, part.field), answer + part.what + " is not given (" + part.field + ")");
                continue;
            }
            // The cell hides its marks and buttons: on its own object it would hide itself.
            if (const Node* target = root.Resolve(*path); target == &node && part.field != std::string("clickArea"))
                Problem(Member(at, part.field),
                        answer + part.what + " (" + part.field +
                            ") is the answer's own object, which would hide the whole answer with it");
        }
        for (const char* sprite : {"resultCorrectSp", "resultWrongSp", "conclusionCorrectSp", "conclusionWrongSp"}) {
            const Json* value = Field(cell, sprite);
            // An absent field and an empty string both count as not given.
            if (!value || (value->is_string() && value->get<std::string>().empty()))
                Problem(Member(at, sprite), answer + "the sprite " + sprite + " is not given");
        }
    }
};

}  // namespace

void ExamGameContentCheck::Register() { ContentValidator::AddFolderCheck("exam game", &Run); }

void ExamGameContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    content_json::ForEachTemplate(folder, "GameObject", [&](const std::string& file, const Node& root) {
        Checker checker{file, root, problems};
        // Answers are told apart by the address of their JSON component, so two with identical
        // content remain distinct. The addresses hold as long as this template's tree stays
        // unchanged.
        std::set<const Json*> graded;
        std::vector<Answer> answers;
        content_json::ForEachComponent(root, typeid(ExamGameController),
                                       [&](const Node& node, const Json& component, const std::string& at) {
                                           checker.Game(node, component, at, answers);
                                           // Gathers over all games of the template, since the
                                           // next call to Game empties the answers list again.
                                           for (const Answer& answer : answers) graded.insert(answer.component);
                                       });
        std::vector<Answer> all;
        // Starts at the template's root, not at a controller, and so also finds answers that lie
        // outside every game.
        Checker::Answers(root, all);
        for (const Answer& answer : all)
            if (!graded.contains(answer.component))
                checker.Problem(answer.at, "the answer \"" + answer.node->path +
                                               "\" is below no exam game (ExamGameController), so it is never graded");
    });
}

}  // namespace tx
