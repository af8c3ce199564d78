/*
 * Passes the component's creation and its taps on to static LevelManager functions, handing over
 * itself each time; apart from the reflected index it keeps no state.
 */
#include "level/LevelFeaturePoint.h"

#include "level/LevelManager.h"

namespace tx {

LevelFeaturePoint::LevelFeaturePoint() = default;
LevelFeaturePoint::~LevelFeaturePoint() = default;

void LevelFeaturePoint::Reflect(TypeInfo<LevelFeaturePoint>& t) {
    t.Field("FeatureIndex", &LevelFeaturePoint::FeatureIndex);
}

void LevelFeaturePoint::Awake() { LevelManager::RegisterFeaturePoint(this); }

void LevelFeaturePoint::OnPointerClick(PointerEventData& data) { LevelManager::LevelFeaturePointClick(this, &data); }

}  // namespace tx
