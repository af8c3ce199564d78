#pragma once
// Class-level state of the scene system for one run (one engine): the asset records by key,
// the persistent templates, the locks, the current and last scene (the manager itself is
// SceneInfoManager::Instance()).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/rx/BehaviorSubject.h"

namespace tx {

class AssetData;
class SceneInfo;
class TemplateAssetData;
class Engine;

struct SceneManagerState {
    explicit SceneManagerState(Engine&) {}
    static SceneManagerState& Get();

    std::map<std::string, AssetData*> assetsDic;
    std::vector<TemplateAssetData*> PersistentTemplateList;
    std::set<std::int32_t> SceneInstantiateLockSet;
    std::set<std::int32_t> SceneReleaseLockSet;
    SceneInfo* CurrentScene = nullptr;
    SceneInfo* LastScene = nullptr;
    BehaviorSubject<bool> onInitFinish{false};
};

}  // namespace tx
