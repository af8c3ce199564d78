#pragma once
// Node actions that reach the tutorial manager from content: ShowTutorialAction queues the
// step `tutorialId` (TutorialManager::Show), FinishTutorialAction finishes it if it is on
// screen (TutorialManager::Finish). Both finish at once; without a manager (or with the tutorial
// switched off) they do nothing else. A blank id is a content error, logged with the object.
//
// Content: "tutorialId", "StartDelay".
#include <string>

#include "nodes/NodeCompleteAction.h"

namespace tx {

class ShowTutorialAction : public NodeCompleteAction {
public:
    std::string tutorialId;
    static void Reflect(TypeInfo<ShowTutorialAction>& t);

protected:
    void OnComplete() override;
};

class FinishTutorialAction : public NodeCompleteAction {
public:
    std::string tutorialId;
    static void Reflect(TypeInfo<FinishTutorialAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
