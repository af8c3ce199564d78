#pragma once
// A sound by key, loaded on demand (one load at a time). A blank key yields no clip at once.
#include "platform/assets/AudioClip.h"
#include "scenes/RemoteAsset.h"

namespace tx {

class RemoteAudioClip : public RemoteAsset<AudioClip> {
public:
    using RemoteAsset::RemoteAsset;
    Observable<AudioClip*> LoadClip() {
        if (_handle.IsDone()) return Load();
        if (KeyIsBlank()) return Observable<AudioClip*>::Return(nullptr);
        return Load();
    }
    void ReleaseClip() { Release(); }
};

}  // namespace tx
