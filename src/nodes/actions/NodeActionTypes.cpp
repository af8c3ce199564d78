/*
 * Tells the content registry about the node actions, so that templates can name them and fill
 * their fields. A single function registers the field types first, then the action components on
 * their common base, and last the extra content check of custom actions.
 */
#include "nodes/actions/NodeActionTypes.h"

#include "nodes/actions/ActivationAction.h"
#include "nodes/actions/BackSceneAction.h"
#include "nodes/actions/ChangeLocalPositionAction.h"
#include "nodes/actions/ChangeScaleAction.h"
#include "nodes/actions/CustomAction.h"
#include "nodes/actions/CustomActionEvent.h"
#include "nodes/actions/EnterSceneAction.h"
#include "nodes/actions/MoveOutScreenAction.h"
#include "nodes/actions/OpenUrlAction.h"
#include "nodes/actions/PlayEffectSoundAction.h"
#include "nodes/actions/PlayTimelineAction.h"
#include "nodes/actions/PlayTweenAnimationAction.h"
#include "nodes/actions/SendPanelMessageAction.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/animation/TweenAnimationTypes.h"
#include "sound/SoundTypes.h"
#include "panels/PanelTypes.h"

namespace tx {

// Every component added here needs the types of its fields registered above it. An action with a
// new enum or record field therefore gets two entries, one in each half of the function.
void RegisterNodeActionTypes() {
    // The types the actions' fields name.
    RegisterTweenAnimationTypes();  // Ease, TweenAnimation
    RegisterAnimationTypes();       // TimelinePlayer
    RegisterSoundTypes();           // AudioClipID
    RegisterPanelTypes();           // PanelMessageType
    // The strings are the spellings content uses, so renaming one breaks templates that already
    // contain it. A new enumerator needs its own pair here before content can name it.
    ContentTypes::RegisterEnum<MyHelper::Direction>("Direction", {{"Up", MyHelper::Direction::Up},
                                                                  {"Down", MyHelper::Direction::Down},
                                                                  {"Left", MyHelper::Direction::Left},
                                                                  {"Right", MyHelper::Direction::Right}});
    using Type = PlayTweenAnimationAction::Type;
    ContentTypes::RegisterEnum<Type>("PlayTweenAnimationType", {{"Forward", Type::Forward},
                                                                {"Backward", Type::Backward},
                                                                {"Reset", Type::Reset},
                                                                {"Pause", Type::Pause},
                                                                {"Restart", Type::Restart},
                                                                {"Kill", Type::Kill}});
    // A record and not a component: it has no object of its own and is written in place, as the
    // value of CustomAction's "action" field.
    ContentTypes::RegisterRecord<CustomActionEvent>("CustomActionEvent");

    using Base = NodeCompleteAction;
    // The base comes first, since each action below names it as its second template argument.
    ContentTypes::RegisterComponent<Base>("NodeCompleteAction");
    ContentTypes::RegisterComponent<ActivationAction, Base>("ActivationAction");
    // This class reflects no fields of its own; the StartDelay it accepts comes with the base.
    ContentTypes::RegisterComponent<BackSceneAction, Base>("BackSceneAction");
    ContentTypes::RegisterComponent<ChangeLocalPositionAction, Base>("ChangeLocalPositionAction");
    ContentTypes::RegisterComponent<ChangeScaleAction, Base>("ChangeScaleAction");
    ContentTypes::RegisterComponent<CustomAction, Base>("CustomAction");
    ContentTypes::RegisterComponent<EnterSceneAction, Base>("EnterSceneAction");
    ContentTypes::RegisterComponent<MoveOutScreenAction, Base>("MoveOutScreenAction");
    ContentTypes::RegisterComponent<OpenUrlAction, Base>("OpenUrlAction");
    ContentTypes::RegisterComponent<PlayEffectSoundAction, Base>("PlayEffectSoundAction");
    ContentTypes::RegisterComponent<PlayTimelineAction, Base>("PlayTimelineAction");
    ContentTypes::RegisterComponent<PlayTweenAnimationAction, Base>("PlayTweenAnimationAction");
    ContentTypes::RegisterComponent<SendPanelMessageAction, Base>("SendPanelMessageAction");
    // Adds the check for CustomAction, whose handler names are plain strings that the field types
    // alone cannot verify.
    CustomAction::RegisterContentCheck();
}

}  // namespace tx
