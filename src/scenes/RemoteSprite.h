#pragma once
// A sprite by key, loaded on demand (one load at a time).
#include "platform/assets/Sprite.h"
#include "scenes/RemoteAsset.h"

namespace tx {

class RemoteSprite : public RemoteAsset<Sprite> {
public:
    using RemoteAsset::RemoteAsset;
    Observable<Sprite*> LoadSprite() { return Load(); }
    void ReleaseSprite() { Release(); }
};

}  // namespace tx
