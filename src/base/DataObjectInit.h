#pragma once
// Base of data assets that initialise each time the asset bookkeeping loads them.
#include <vector>

#include "platform/scene/DataAsset.h"

namespace tx {

class DataObjectInit : public DataAsset {
public:
    using DataAsset::DataAsset;
    // Calls Init(); an error is logged with the asset's name, then passed on to the loader.
    void OnLoadToMemory() override;
    void OnReleaseFromMemory() override {}

protected:
    virtual void Init() = 0;
};

template <class T>
class DataCollectionBase : public DataObjectInit {
public:
    using DataObjectInit::DataObjectInit;
    std::vector<T> dataList;
};

template <class T>
class InfoControllerBase : public DataObjectInit {
public:
    using DataObjectInit::DataObjectInit;
    std::vector<T> infoList;
};

}  // namespace tx
