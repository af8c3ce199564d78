#pragma once
// A template (object tree) by key, loaded on demand (one load at a time).
#include "platform/scene/GameObject.h"
#include "scenes/RemoteAsset.h"

namespace tx {

class RemoteObject : public RemoteAsset<GameObject> {
public:
    using RemoteAsset::RemoteAsset;
    Observable<GameObject*> LoadTemplate() { return Load(); }
    // Harmless when nothing was loaded.
    void ReleaseTemplate() { Release(); }
};

}  // namespace tx
