#pragma once
// A reference to remote language sheets (an MLSController_Remote asset) by key, loaded on
// demand, at most one load at a time. Content: {"key": "Assets/…/Remote.asset"}.
#include "localisation/MLSController_Remote.h"
#include "platform/content/TypeInfo.h"
#include "scenes/RemoteAsset.h"

namespace tx {

class MLSControllerRef : public RemoteAsset<MLSController_Remote> {
public:
    using RemoteAsset::RemoteAsset;

    // The asset once loaded (null when the load fails), then completion.
    Observable<MLSController_Remote*> LoadRemote() { return Load(); }
    // The reason the last load failed (empty when it did not).
    std::string LoadError() const { return _handle.Error(); }
    void ReleaseRemote() { Release(); }

    static void Reflect(TypeInfo<MLSControllerRef>& t) { t.Field("key", &MLSControllerRef::key, AssetKind::DataAsset); }
};

}  // namespace tx
