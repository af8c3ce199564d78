/*
 * Gathers the type registration of the game's modules behind one call, so that a program can make
 * all of them known to the content registry without naming the modules itself.
 */
#include "boot/GameTypes.h"

#include "boot/BootTypes.h"
#include "level/LevelTypes.h"
#include "level/view/LevelViewTypes.h"
#include "localisation/LocalisationTypes.h"
#include "minigames/MiniGameTypes.h"
#include "minigames/dodge/DodgeGameTypes.h"
#include "minigames/exam/ExamGameTypes.h"
#include "minigames/guess/GuessGameTypes.h"
#include "minigames/lyrics/LyricsGameTypes.h"
#include "minigames/wordguess/WordGuessGameTypes.h"
#include "minigames/hide/HideGameTypes.h"
#include "minigames/lyricslink/LyricsLinkGameTypes.h"
#include "nodes/NodeTypes.h"
#include "nodes/actions/NodeActionTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "scenes/SceneTypes.h"
#include "selection/SelectionTypes.h"
#include "tutorial/TutorialTypes.h"
#include "sound/SoundTypes.h"
#include "stats/StatsDisplayTypes.h"
#include "stats/StatsTypes.h"
#include "widgets/ActivationAnimationTypes.h"
#include "panels/PanelTypes.h"
#include "widgets/WidgetTypes.h"

namespace tx {

// Calls each module's own registration function in turn, without conditions and without keeping
// any state. Nothing here remembers an earlier call, so a second call runs them all again and
// relies on each of them to accept that. Modules are not discovered: a new one needs its include
// above and its call in this list, or its types stay unregistered for every program that depends
// on this function.
void RegisterGameTypes() {
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterLocalisationTypes();
    RegisterNodeTypes();
    RegisterNodeActionTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterSceneTypes();
    RegisterSoundTypes();
    RegisterStatsTypes();
    RegisterStatsDisplayTypes();
    RegisterUiTypes();
    RegisterWidgetTypes();
    RegisterActivationAnimationTypes();
    RegisterPanelTypes();
    RegisterBootTypes();
    RegisterLevelTypes();
    RegisterLevelViewTypes();
    RegisterSelectionTypes();
    RegisterMiniGameTypes();
    RegisterGuessGameTypes();
    RegisterWordGuessGameTypes();
    RegisterLyricsGameTypes();
    RegisterExamGameTypes();
    RegisterHideGameTypes();
    RegisterLyricsLinkGameTypes();
    RegisterDodgeGameTypes();
    RegisterTutorialTypes();
}

}  // namespace tx
