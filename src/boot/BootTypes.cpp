#include "boot/BootTypes.h"

#include "boot/GameManager.h"
#include "platform/content/ContentTypes.h"
#include "platform/scene/MainLoopDispatcher.h"

namespace tx {

void RegisterBootTypes() {
    ContentTypes::RegisterRecord<GameManager::StartPanelInfo>("StartPanelInfo");
    ContentTypes::RegisterRecord<GameManager::NoticePanelInfo>("NoticePanelInfo");
    ContentTypes::RegisterComponent<GameManager>("GameManager");
    ContentTypes::RegisterComponent<MainLoopDispatcher>("MainLoopDispatcher");
}

}  // namespace tx
