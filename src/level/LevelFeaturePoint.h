#pragma once
// A tap that opens a close-up sub-picture: the close-up root (LevelFeatureScript) with the same
// FeatureIndex. Registers with the level manager when created.
#include <cstdint>

#include "platform/content/TypeInfo.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/Component.h"

namespace tx {

class LevelFeaturePoint : public Component, public PointerClickHandler {
public:
    LevelFeaturePoint();
    ~LevelFeaturePoint() override;

    std::int32_t FeatureIndex = 0;  // unique within a level

    static void Reflect(TypeInfo<LevelFeaturePoint>& t);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
};

}  // namespace tx
