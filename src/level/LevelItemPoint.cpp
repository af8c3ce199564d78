/*
 * Hands registration and taps over to the level manager, which decides by play state whether a tap
 * collects the item. The cell is read at tap time because it may be set after registration.
 */
#include "level/LevelItemPoint.h"

#include "level/LevelManager.h"
#include "platform/input/PointerEventData.h"

namespace tx {

LevelItemPoint::LevelItemPoint() = default;
LevelItemPoint::~LevelItemPoint() = default;

void LevelItemPoint::Reflect(TypeInfo<LevelItemPoint>& t) {
    t.Field("itemUsage", &LevelItemPoint::itemUsage)
        .Field("itemSp", &LevelItemPoint::itemSp, AssetKind::Sprite)
        .Field("targetFeature", &LevelItemPoint::targetFeature);
}

void LevelItemPoint::Initialize() { LevelManager::RegisterItemPoint(this); }

void LevelItemPoint::OnPointerClick(PointerEventData& data) {
    LevelManager::OnItemCollect(TargetCell(), data.pointerCurrentRaycast.worldPosition, this);
}

}  // namespace tx
