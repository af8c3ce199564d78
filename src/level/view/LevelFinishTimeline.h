#pragma once
// Registers the timeline player on its object as the level's finish animation (played before
// the success panel).
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class LevelFinishTimeline : public Component {
public:
    static void Reflect(TypeInfo<LevelFinishTimeline>&) {}

protected:
    void Awake() override;
};

}  // namespace tx
