#pragma once
// A record stored in level data that names one asset by key and loads it on demand, at most
// one load at a time, handing the result over as a stream (one value, then completion).
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "scenes/AssetLoad.h"
#include "scenes/AssetsHandler.h"

namespace tx {

template <class T>
class RemoteAsset {
public:
    std::string key;

    RemoteAsset() = default;
    explicit RemoteAsset(std::string _key) : key(std::move(_key)) {}
    RemoteAsset(const RemoteAsset& other) : key(other.key) {}  // a copy names the same asset, holds no load
    RemoteAsset& operator=(const RemoteAsset& other) {
        if (this != &other) key = other.key;
        return *this;
    }

    float LoadProgress() const { return _handle.Progress(); }
    bool IsLoadHeld() const { return _handle.IsValid(); }

protected:
    // The shared load: finished → its asset at once; in progress → that same load; else a new one.
    Observable<T*> Load() {
        if (!_handle.IsValid()) _handle = AssetsHandler::Load(key);
        return _handle.Completed().Select([](Object* asset) { return dynamic_cast<T*>(asset); });
    }
    bool KeyIsBlank() const {
        return std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    }
    void Release() { _handle.Release(); }

    AssetLoad _handle;
};

}  // namespace tx
