/*
 * Describes the statistics tables to the content registry field by field. Each Reflect function
 * binds field names to members, and RegisterStatsTypes hands these functions over with the type
 * names. Registration runs from the parts to the whole: the enumeration, the records, then the
 * assets that hold lists of them.
 */
#include "stats/StatsTypes.h"

#include "platform/content/ContentTypes.h"
#include "stats/StatsData_Remote.h"
#include "stats/StatsManager.h"
#include "stats/StatsTypeEnum.h"

namespace tx {
namespace {

// The strings are the names content uses, so changing one breaks existing content, while a renamed
// C++ member only needs its pointer updated here.
void ReflectInt(TypeInfo<IntStatsData>& t) {
    t.Field("type", &IntStatsData::type)
        .Field("key", &IntStatsData::key)
        .Field("defaultCount", &IntStatsData::defaultCount)
        .Field("resetWhenDayChange", &IntStatsData::resetWhenDayChange)
        .Field("restoreByTime", &IntStatsData::restoreByTime)
        .Field("restoreInterval", &IntStatsData::restoreInterval)
        .Field("restoreMaxValueType", &IntStatsData::restoreMaxValueType);
}

// On/off and float records have no restore fields; those belong to integer statistics alone.
void ReflectBool(TypeInfo<BoolStatsData>& t) {
    t.Field("type", &BoolStatsData::type)
        .Field("key", &BoolStatsData::key)
        .Field("defaultValue", &BoolStatsData::defaultValue)
        .Field("resetWhenDayChange", &BoolStatsData::resetWhenDayChange);
}

void ReflectFloat(TypeInfo<FloatStatsData>& t) {
    t.Field("type", &FloatStatsData::type)
        .Field("key", &FloatStatsData::key)
        .Field("defaultValue", &FloatStatsData::defaultValue)
        .Field("resetWhenDayChange", &FloatStatsData::resetWhenDayChange);
}

void ReflectRemote(TypeInfo<StatsData_Remote>& t) {
    // The three list names are the same as in ReflectManager, so both tables are written alike.
    t.Field("intStatsDataList", &StatsData_Remote::intStatsDataList)
        .Field("boolStatsDataList", &StatsData_Remote::boolStatsDataList)
        .Field("floatStatsDataList", &StatsData_Remote::floatStatsDataList);
}

void ReflectManager(TypeInfo<StatsManager>& t) {
    t.Field("intStatsDataList", &StatsManager::intStatsDataList)
        .Field("boolStatsDataList", &StatsManager::boolStatsDataList)
        .Field("floatStatsDataList", &StatsManager::floatStatsDataList)
        .Field("remoteStatsData", &StatsManager::remoteStatsData, AssetKind::DataAsset)
        .Field("enterDateSaveKey", &StatsManager::enterDateSaveKey)
        .Field("lastDateSaveKey", &StatsManager::lastDateSaveKey)
        .Field("oldVersionPlayerSaveKey", &StatsManager::oldVersionPlayerSaveKey);
}

}  // namespace

void RegisterStatsTypes() {
    RegisterStatsTypeEnum();
    ContentTypes::RegisterRecord<IntStatsData>("IntStatsData", &ReflectInt);
    ContentTypes::RegisterRecord<BoolStatsData>("BoolStatsData", &ReflectBool);
    ContentTypes::RegisterRecord<FloatStatsData>("FloatStatsData", &ReflectFloat);
    ContentTypes::RegisterDataAsset<StatsData_Remote>("StatsData_Remote", &ReflectRemote);
    ContentTypes::RegisterDataAsset<StatsManager>("StatsManager", &ReflectManager);
}

}  // namespace tx
