#pragma once
// A button that closes a common panel by message: a click on the Button of its object publishes
// a PanelMessageType message of `targetType` with passingBool set (see CommonPanelScript). For
// panels whose script has no close button of its own, such as the settings panel.
//
// Content: "targetType" (a PanelMessageType).
#include "nodes/EventTypes.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class ClosePanelButton : public Component {
public:
    PanelMessageType targetType = PanelMessageType::UNKNOWN;

    static void Reflect(TypeInfo<ClosePanelButton>& t);

protected:
    void Start() override;
};

}  // namespace tx
