// deleted when the level manager lands
// Minimal bodies of the level manager and level record operations the level selection calls,
// so that this branch links until their own files are merged.
#include <vector>

#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "save/SaveObject.h"
#include "stats/StatsManager.h"

namespace tx {

LevelInfo::LevelInfo() = default;
LevelInfo::~LevelInfo() = default;
Observable<Unit> LevelInfo::OnStateChange() const { return onStateChange_.AsObservable(); }
std::int32_t LevelInfo::StateBits() const { return 0; }
bool LevelInfo::Unlocked() const {
    return (StateBits() & UNLOCK_MASK) != 0 ||
           StatsManager::GetIntStatsCount(StatsType::UnlockAllLevel) >= StatsManager::GetIntStatsCount(StatsType::UnlockAllLevelMax);
}
void LevelInfo::Refresh() { onStateChange_.OnNext(Unit{}); }

const std::vector<std::unique_ptr<LevelInfo>>& LevelManager::Levels() {
    static const std::vector<std::unique_ptr<LevelInfo>> none;
    return none;
}
std::string LevelManager::LastEnterLevel() { return {}; }
void LevelManager::EnterLevel(LevelInfo*, bool) {}
void LevelManager::UnlockAllLevel() {}

}  // namespace tx
