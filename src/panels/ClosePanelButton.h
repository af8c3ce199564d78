#pragma once
// A button that closes a common panel by message (a PanelMessageButton with `close` on), for
// panels whose script has no close button of its own, such as the settings panel.
//
// Content: "targetType" (a PanelMessageType).
#include "panels/PanelMessageButton.h"

namespace tx {

class ClosePanelButton : public PanelMessageButton {
public:
    ClosePanelButton() { close = true; }
};

}  // namespace tx
