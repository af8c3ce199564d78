#pragma once
// Put on a screen that is entered behind the full-screen transition (the level selection):
// on its first frame it fades the transition out (CustomLoadingPanelScript::Hide) if it is on.
#include "platform/scene/Component.h"

namespace tx {

class HideTransitionOnStart : public Component {
protected:
    void Start() override;
};

}  // namespace tx
