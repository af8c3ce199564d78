/*
 * Registers the level view's components, one enum and one record with ContentTypes under fixed
 * string names, so that content can refer to them by name, and then declares the level content
 * bindings. A type's name here is independent of its C++ identifier: renaming the class is
 * harmless to content as long as the string stays. RegisterLevelViewTypes has to run before
 * content that uses these names is loaded.
 */
#include "level/view/LevelViewTypes.h"

#include "level/LevelInfo.h"
#include "level/LevelItemPoint.h"
#include "level/view/CameraController.h"
#include "level/view/DialogueAction.h"
#include "level/view/DialogueRootScript.h"
#include "level/view/DoFocusBehaviour.h"
#include "level/view/DragAndDrop.h"
#include "level/view/FindItemEffectSubCell.h"
#include "level/view/LevelContentBindings.h"
#include "level/view/LevelDraggingAndScalingController.h"
#include "level/view/LevelEnterPanelAction.h"
#include "level/view/LevelEnterSelectionPanelScript.h"
#include "level/view/LevelFinishPanelScript.h"
#include "level/view/LevelFinishTimeline.h"
#include "level/view/LevelItemCellScript.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelTopUIScript.h"
#include "level/view/SkipStageButton.h"
#include "level/view/WrongEffectSubCell.h"
#include "platform/content/ContentTypes.h"
#include "nodes/NodeCompleteAction.h"
#include "scenes/TemplateAsset.h"

namespace tx {

void RegisterLevelViewTypes() {
    ContentTypes::RegisterComponent<FindItemEffectSubCell>("FindItemEffectSubCell");
    ContentTypes::RegisterComponent<WrongEffectSubCell>("WrongEffectSubCell");
    // Added by the scene root at run time; nothing of it is configured.
    ContentTypes::RegisterComponent<LevelDraggingAndScalingController>(
        "LevelDraggingAndScalingController", [](TypeInfo<LevelDraggingAndScalingController>&) {});
    // The second template argument names the registered type's base, here TemplateAsset, whose own
    // fields belong to the component as well. The view roles these two classes also implement,
    // LevelPictureView and LevelHudView, are C++ interfaces and are not mentioned.
    ContentTypes::RegisterComponent<LevelRootScript, TemplateAsset>("LevelRootScript");
    ContentTypes::RegisterComponent<LevelTopUIScript, TemplateAsset>("LevelTopUIScript");
    ContentTypes::RegisterComponent<LevelItemCellScript>("LevelItemCellScript");
    // C++ keeps no enumerator names at run time, so the pairs are spelled out. A new LevelFailure
    // value needs a pair here before content can name it.
    ContentTypes::RegisterEnum<LevelFailure>("LevelFailure", {{"Unknown", LevelFailure::Unknown},
                                                              {"TimeUp", LevelFailure::TimeUp},
                                                              {"OutOfChances", LevelFailure::OutOfChances},
                                                              {"Caught", LevelFailure::Caught},
                                                              {"Misjudged", LevelFailure::Misjudged},
                                                              {"Hit", LevelFailure::Hit}});
    // A nested type of the finish panel, registered as a record and not as a component; its
    // content name drops the enclosing class.
    ContentTypes::RegisterRecord<LevelFinishPanelScript::FailurePage>("FailurePage");
    ContentTypes::RegisterComponent<LevelFinishPanelScript, TemplateAsset>("LevelFinishPanelScript");
    ContentTypes::RegisterComponent<LevelFinishTimeline>("LevelFinishTimeline");
    ContentTypes::RegisterComponent<LevelEnterSelectionPanelScript, TemplateAsset>("LevelEnterSelectionPanelScript");
    ContentTypes::RegisterComponent<DialogueRootScript, TemplateAsset>("DialogueRootScript");
    ContentTypes::RegisterComponent<DragAndDrop>("DragAndDrop");
    ContentTypes::RegisterComponent<DoFocusBehaviour>("DoFocusBehaviour");
    ContentTypes::RegisterComponent<CameraController>("CameraController");
    ContentTypes::RegisterComponent<SkipStageButton>("SkipStageButton");
    // These two actions have NodeCompleteAction as their base instead of TemplateAsset.
    ContentTypes::RegisterComponent<DialogueAction, NodeCompleteAction>("DialogueAction");
    ContentTypes::RegisterComponent<LevelEnterPanelAction, NodeCompleteAction>("LevelEnterPanelAction");
    DeclareLevelContentBindings();
}

}  // namespace tx
