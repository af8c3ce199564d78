/*
 * Asks the level manager whether the last event received on this object was a tap on its action.
 */
#include "level/ValidLevelActionClickCheck.h"

#include "level/LevelManager.h"
#include "messages/EventMessage.h"
#include "nodes/EventMessageSetup.h"
#include "platform/input/PointerEventData.h"

namespace tx {

bool ValidLevelActionClickCheck::Check() {
    // Sharing ownership keeps the pointer data alive through the call below.
    std::shared_ptr<PointerEventData> data;
    if (EventMessageSetup* setup = GetComponent<EventMessageSetup>()) data = setup->lastEvent().passingEventData;
    return LevelManager::ActionPointClickCheck(GetTransform(), data.get());
}

}  // namespace tx
