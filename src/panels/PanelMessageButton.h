#pragma once
// A button that opens or closes a common panel by message: a click on the Button of its
// object publishes a PanelMessageType message of `targetType`, with passingBool = `close` and
// passingInt = `passingInt` (the notice kind for the notice panel). See CommonPanelScript.
//
// Content: "targetType" (a PanelMessageType), "close", "passingInt".
#include <cstdint>

#include "messages/EventTypes.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class PanelMessageButton : public Component {
public:
    PanelMessageType targetType = PanelMessageType::UNKNOWN;
    bool close = false;
    std::int32_t passingInt = 0;

    static void Reflect(TypeInfo<PanelMessageButton>& t);

protected:
    void Start() override;
};

}  // namespace tx
