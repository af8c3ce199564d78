#pragma once
// The record of a data asset: hands the loaded data asset its load and release calls.
#include "scenes/AssetData.h"
#include "platform/scene/DataAsset.h"

namespace tx {

class DataAssetData : public AssetData {
public:
    DataAsset* Asset() const { return asset_.Get(); }

protected:
    void InitComponents() override {}
    void OnLoadToMemory(EventMessage& message) override;
    void OnReleaseFromMemory(EventMessage& message) override;

private:
    Ref<DataAsset> asset_;
};

}  // namespace tx
