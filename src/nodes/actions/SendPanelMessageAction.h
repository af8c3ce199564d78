#pragma once
// Opens or closes a panel by message when its node completes: publishes a PanelMessageType
// message of `panelType` with passingBool = `close`, passingObject = `passingGo`, passingInt
// and passingString, whose callback finishes the action. The panel calls it once it has opened
// or closed; when no panel of that type is loaded the action never finishes.
//
// Content: "panelType" (a PanelMessageType), "close", "passingString", "passingInt",
// "passingGo" (an object), "StartDelay".
#include <cstdint>
#include <string>

#include "messages/EventTypes.h"
#include "nodes/NodeCompleteAction.h"
#include "platform/scene/GameObject.h"

namespace tx {

class SendPanelMessageAction : public NodeCompleteAction {
public:
    PanelMessageType panelType = PanelMessageType::UNKNOWN;
    bool close = false;
    std::string passingString;
    std::int32_t passingInt = 0;
    Ref<GameObject> passingGo;

    static void Reflect(TypeInfo<SendPanelMessageAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
