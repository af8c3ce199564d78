/*
 * Flattens a group and its nested groups into one list of records without repeats, then caches it.
 */
#include "scenes/RemoteAssetGroup.h"

#include <algorithm>

#include "scenes/AssetData.h"

namespace tx {

const std::vector<AssetData*>& RemoteAssetGroup::GetChildAssets() {
    // The optional tells a built empty list from one not built yet. Keys or records added after
    // the first call don't show up.
    if (allAssets) return *allAssets;
    std::vector<AssetData*> list;
    auto add = [&](AssetData* record) {
        if (record && std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
    };
    // Keys a, b with a nested group holding b, c give a, b, c.
    for (const std::string& key : childAssetsKey) add(AssetData::GetAsset(key));
    for (const Ref<RemoteAssetGroup>& ref : childGroups)
        if (RemoteAssetGroup* group = ref.Get(); group && group != this)
            for (AssetData* record : group->GetChildAssets()) add(record);
    allAssets = std::move(list);
    return *allAssets;
}

}  // namespace tx
