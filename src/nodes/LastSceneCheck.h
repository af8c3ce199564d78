#pragma once
// Complete when the scene manager's last scene is the one named checkTarget (a scene
// record's name). Never complete without a last scene or with checkTarget empty.
#include <string>

#include "nodes/INodeCompletionCheck.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class LastSceneCheck : public Component, public INodeCompletionCheck {
public:
    std::string checkTarget;

    static void Reflect(TypeInfo<LastSceneCheck>& t);

    bool Check() override;
};

}  // namespace tx
