#pragma once
// Language sheets delivered with the remote content: merged into the controller's table at
// start-up (MLSController::LoadRemoteAssets).
#include <vector>

#include "platform/content/AssetKey.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/DataAsset.h"

namespace tx {

class MLSController_Remote : public DataAsset {
public:
    MLSController_Remote() : DataAsset("MLSController_Remote") {}

    std::vector<AssetKey> targetExcels;  // keys of ExcelFileData assets (sheets)

    static void Reflect(TypeInfo<MLSController_Remote>& t) {
        t.Field("targetExcels", &MLSController_Remote::targetExcels, AssetKind::DataAsset);
    }
};

}  // namespace tx
