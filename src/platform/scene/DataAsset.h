#pragma once
// A data asset: a record loaded from content by key. The asset bookkeeping calls
// OnLoadToMemory when the asset has been loaded and OnReleaseFromMemory when it is released.
#include "platform/scene/Object.h"

namespace tx {

class DataAsset : public Object {
public:
    using Object::Object;
    virtual void OnLoadToMemory() {}
    virtual void OnReleaseFromMemory() {}
};

}  // namespace tx
