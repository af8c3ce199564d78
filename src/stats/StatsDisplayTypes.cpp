/*
 * Registers the enumerations and components of the statistic displays with ContentTypes, the
 * enumerations ahead of the components.
 */
#include "stats/StatsDisplayTypes.h"

#include "messages/EventTypes.h"
#include "platform/content/ContentTypes.h"
#include "scenes/TemplateAsset.h"
#include "stats/ErrorCounterScript.h"
#include "stats/StatsRestoreTimeCounter.h"
#include "stats/StatsRichText.h"
#include "stats/StatsText.h"
#include "stats/StatsType.h"
#include "stats/StatsTypeEnum.h"

namespace tx {
namespace {}  // namespace

void RegisterStatsDisplayTypes() {
    RegisterStatsTypeEnum();
    ContentTypes::RegisterEnum<CustomStatsType>("CustomStatsType", {{"UNKNOWN", CustomStatsType::UNKNOWN}});
    ContentTypes::RegisterComponent<StatsText>("StatsText");
    ContentTypes::RegisterComponent<StatsRichText>("StatsRichText");
    ContentTypes::RegisterComponent<StatsRestoreTimeCounter>("StatsRestoreTimeCounter");
    // Naming TemplateAsset as the base gives the counter that type's content fields beside its own
    // counterText, which is why the scene types have to be registered as well.
    ContentTypes::RegisterComponent<ErrorCounterScript, TemplateAsset>("ErrorCounterScript");
}

}  // namespace tx
