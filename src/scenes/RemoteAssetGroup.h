#pragma once
// A named group of asset keys, with nested groups.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace tx {

class AssetData;

class RemoteAssetGroup : public DataAsset {
public:
    using DataAsset::DataAsset;

    std::vector<std::string> childAssetsKey;
    std::vector<Ref<RemoteAssetGroup>> childGroups;  // groups of the same manager, by name

    // The records of the keys (unregistered keys skipped), then those of the nested groups,
    // repeats dropped; built on the first call and kept.
    const std::vector<AssetData*>& GetChildAssets();

private:
    std::optional<std::vector<AssetData*>> allAssets;
};

}  // namespace tx
