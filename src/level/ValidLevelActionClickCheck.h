#pragma once
// A node check: complete when the level manager accepts the pointer data of the node's last
// event (the first EventMessageSetup on the same object) as a tap on this object's action
// (LevelManager::ActionPointClickCheck). Without an event setup, or when the last event
// carries no pointer data, the tap is judged with empty pointer data (not valid).
#include "nodes/INodeCompletionCheck.h"
#include "platform/scene/Component.h"

namespace tx {

class ValidLevelActionClickCheck : public Component, public INodeCompletionCheck {
public:
    bool Check() override;
};

}  // namespace tx
