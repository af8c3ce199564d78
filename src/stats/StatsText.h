#pragma once
// A Text label on the same object showing integer statistics through a composite format,
// kept up to date as they change (see StatsTextBase).
//
// Content: "formatWithMls", "format" (default "{0}"), "mlsId" ({"ID": …}), "statsTypes"
// (StatsType names), "customStatsTypes".
#include "stats/StatsTextBase.h"

namespace tx {

class StatsText : public StatsTextBase {
public:
    static void Reflect(TypeInfo<StatsText>& t) { ReflectFields(t); }

protected:
    Text* FindLabel() const override;
    const char* DisplayName() const override { return "StatsText"; }
};

}  // namespace tx
