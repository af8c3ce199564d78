#pragma once
// The countdown to the next restored unit of a statistic (the stamina timer), shown as
// "mm:ss" in a label on the same object.
//
// When created it reads the statistic's restore interval, runs UpdateState() once and then
// every second of real time and on every change of the statistic, for its whole life, also
// while its object is hidden:
// - no restore running (the statistic is full): the object is hidden;
// - otherwise the object is shown with the time left, minutes and seconds with the fractions
//   dropped ("04:59" for 299.7 s), "00:00" once nothing is left.
//
// Content: "targetType" (StatsType).
#include <cstdint>

#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "stats/StatsType.h"

namespace tx {

class Text;

class StatsRestoreTimeCounter : public Component {
public:
    StatsType targetType = StatsType::UNKNOWN;
    std::int32_t targetInterval = 0;  // seconds per unit, read when created

    StatsRestoreTimeCounter();
    void UpdateState();

    static void Reflect(TypeInfo<StatsRestoreTimeCounter>& t);

protected:
    void Awake() override;

private:
    Ref<Text> text_;
};

}  // namespace tx
