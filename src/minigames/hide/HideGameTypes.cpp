/*
 * Enters the hide game in the content registry: its two records, its two components and its
 * content check. The controller is registered with TemplateAsset as its base, while the character
 * controller names no base.
 */
#include "minigames/hide/HideGameTypes.h"

#include "minigames/hide/HideGameCharacterController.h"
#include "minigames/hide/HideGameContentCheck.h"
#include "minigames/hide/HideGameController.h"
#include "minigames/hide/HideGamePhase.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterHideGameTypes() {
    ContentTypes::RegisterRecord<GamePhase>("GamePhase");
    ContentTypes::RegisterRecord<StackData>("StackData");
    ContentTypes::RegisterComponent<HideGameCharacterController>("HideGameCharacterController");
    ContentTypes::RegisterComponent<HideGameController, TemplateAsset>("HideGameController");
    HideGameContentCheck::Register();
}

}  // namespace tx
