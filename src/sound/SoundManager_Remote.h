#pragma once
// A sound list delivered with the remote content; SoundManager appends it to its own list.
#include <vector>

#include "platform/scene/DataAsset.h"
#include "sound/SoundData.h"

namespace tx {

class SoundManager_Remote : public DataAsset {
public:
    SoundManager_Remote() : DataAsset("SoundManager_Remote") {}
    std::vector<SoundData> RemoteSoundList;
};

}  // namespace tx
