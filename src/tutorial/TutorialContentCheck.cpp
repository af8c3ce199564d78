/*
 * Finds faults in tutorial steps straight from the content JSON. Run walks the GameObject
 * templates and hands each TutorialManager component to CheckManager, which checks hands and texts
 * itself and leaves the rules about IDs, followed steps and the circle to CheckTutorialSteps.
 * Findings are appended to `problems`.
 */
#include "tutorial/TutorialContentCheck.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/ContentJson.h"
#include "platform/content/ContentValidator.h"
#include "platform/core/TextFormat.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = content_json::Json;
using content_json::Flag;
using content_json::Index;
using content_json::Member;
using content_json::Number;
using content_json::Text;

// The caller passes the member's own default as `otherwise`, so a step that omits the field is
// judged by that default.
Vector2 Pair(const Json& object, const char* field, Vector2 otherwise) {
    auto it = object.find(field);
    if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return otherwise;  // another shape: the reader reports it
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void CheckManager(const std::string& file, const Json& component, const std::string& at,
                  std::vector<ContentProblem>& problems) {
    const Json* list = content_json::Field(component, "tutorialData");
    if (!list || !list->is_array()) return;
    // Stays 0 without a gestureSprites list, so each step that shows a gesture is then reported,
    // even for index 0.
    std::size_t hands = 0;
    if (const Json* sprites = content_json::Field(component, "gestureSprites"); sprites && sprites->is_array())
        hands = sprites->size();
    const std::string listAt = Member(at, "tutorialData");
    std::vector<TutorialData> steps;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (!item.is_object()) continue;  // the reader reports it
        // Only the fields that CheckTutorialSteps reads are copied; the others keep their
        // defaults.
        TutorialData step;
        step.ID = Text(item, "ID");
        step.followAfterTutorial = Flag(item, "followAfterTutorial");
        step.followedTutorialId = Text(item, "followedTutorialId");
        step.showCircle = Flag(item, "showCircle");
        step.circleScale = Pair(item, "circleScale", step.circleScale);
        steps.push_back(step);
        const std::string stepAt = Index(listAt, i);
        const std::string who = "tutorial step " + std::to_string(i) + " (\"" + step.ID + "\"): ";
        if (Flag(item, "showGesture")) {
            const double index = Number(item, "gestureTemplateIndex", 0);
            // With three sprites, index 2 passes and 3 is reported. An omitted index counts as 0.
            if (index < 0 || index >= static_cast<double>(hands))
                problems.push_back({file, Member(stepAt, "gestureTemplateIndex"),
                                    who + "the hand " + std::to_string(static_cast<long>(index)) +
                                        " is asked for; gestureSprites has " + std::to_string(hands)});
        }
        if (Flag(item, "showText") && IsBlank(Text(item, "descText")))
            problems.push_back({file, Member(stepAt, "descText"), who + "the text is shown but descText is blank"});
    }
    // These errors already name their step in the text, so their place is the whole list.
    for (const std::string& error : CheckTutorialSteps(steps)) problems.push_back({file, listAt, error});
}

}  // namespace

void TutorialContentCheck::Register() { ContentValidator::AddFolderCheck("tutorial", &Run); }

void TutorialContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    content_json::ForEachTemplate(
        folder, "GameObject", [&](const std::string& file, const content_json::TemplateNode& root) {
            // Each manager is checked by itself, so two managers may use the same step ID.
            content_json::ForEachComponent(root, typeid(TutorialManager),
                                           [&](const content_json::TemplateNode&, const Json& component,
                                               const std::string& at) { CheckManager(file, component, at, problems); });
        });
}

}  // namespace tx
