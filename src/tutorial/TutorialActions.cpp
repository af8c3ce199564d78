/*
 * Passes a step id from content to the tutorial manager. Both OnComplete methods get the manager
 * through ManagerFor and set FinishActing whatever came of it, so a blank id does not leave the
 * action unfinished.
 */
#include "tutorial/TutorialActions.h"

#include "platform/core/Log.h"
#include "tutorial/TutorialManager.h"

namespace tx {
namespace {

TutorialManager* ManagerFor(const Component& action, const std::string& id) {
    // An empty id gives npos as well, so it counts as blank.
    if (id.find_first_not_of(" \t") == std::string::npos) {
        Log::Error("Tutorial action on \"" + action.GetGameObject()->Name() + "\": tutorialId is blank");
        return nullptr;
    }
    // This may be null too, so callers test the result.
    return TutorialManager::Instance();
}

}  // namespace

void ShowTutorialAction::Reflect(TypeInfo<ShowTutorialAction>& t) {
    t.Field("tutorialId", &ShowTutorialAction::tutorialId);
}

void ShowTutorialAction::OnComplete() {
    if (TutorialManager* manager = ManagerFor(*this, tutorialId)) manager->Show(tutorialId);
    FinishActing = true;
}

void FinishTutorialAction::Reflect(TypeInfo<FinishTutorialAction>& t) {
    t.Field("tutorialId", &FinishTutorialAction::tutorialId);
}

void FinishTutorialAction::OnComplete() {
    if (TutorialManager* manager = ManagerFor(*this, tutorialId)) manager->Finish(tutorialId);
    FinishActing = true;
}

}  // namespace tx
