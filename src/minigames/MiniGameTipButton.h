#pragma once
// The hint button of a mini-game's own screen (on an object with a Button): a tap opens the
// notice of the hint and the answer (kind 8) with the current level's first two error-point
// texts, as the level manager's hint does for every mini-game level.
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace tx {

class MiniGameTipButton : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Disposable click_;
};

}  // namespace tx
