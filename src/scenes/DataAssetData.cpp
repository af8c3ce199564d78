/*
 * Casts the object carried by the load message to a data asset and forwards the load and release
 * calls to it.
 */
#include "scenes/DataAssetData.h"

namespace tx {

void DataAssetData::OnLoadToMemory(EventMessage& message) {
    asset_ = dynamic_cast<DataAsset*>(message.passingObject.Get());
    if (DataAsset* asset = asset_.Get()) asset->OnLoadToMemory();
}

void DataAssetData::OnReleaseFromMemory(EventMessage&) {
    // The asset gets its call before the reference is dropped.
    if (DataAsset* asset = asset_.Get()) asset->OnReleaseFromMemory();
    asset_.Reset();
}

}  // namespace tx
