#include "boot/BootTypes.h"

#include "boot/GameManager.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/scene/MainLoopDispatcher.h"

namespace tx {

void RegisterBootTypes() {
    ContentTypes::RegisterRecord<GameManager::StartPanelInfo>("StartPanelInfo");
    ContentTypes::RegisterRecord<GameManager::NoticePanelInfo>("NoticePanelInfo");
    ContentTypes::RegisterComponent<GameManager>("GameManager");
    ContentTypes::RegisterComponent<MainLoopDispatcher>("MainLoopDispatcher");
    // The boot content ships with the program (the stage, the boot object, the start-up sounds).
    ContentValidator::AddBuiltInFolder("Boot");
}

}  // namespace tx
