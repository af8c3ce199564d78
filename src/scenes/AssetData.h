#pragma once
// The record of one loadable asset, keyed by its asset key. It loads the asset when at least
// one scene needs it (always, when persistent) and releases it when none does; a per-frame
// step drives it and announces AssetsLoaded / AssetsReleased.
#include <cstdint>
#include <string>
#include <vector>

#include "messages/EventMessage.h"
#include "platform/core/Engine.h"
#include "scenes/AssetLoad.h"

namespace tx {

class SceneInfo;

class AssetData {
public:
    enum class State : std::int32_t { Unload = 0, Loading = 1, Loaded = 2 };

    std::string Key;
    bool Persistent = false;
    std::int32_t InstantiateOrder = 0;

    virtual ~AssetData();

    // The registered record of `key`, or null.
    static AssetData* GetAsset(const std::string& key);

    // Registers the record and starts its per-frame step. A second record with the same key
    // is an error (std::logic_error).
    void Initialize();
    void AddRequireScene(SceneInfo* scene);
    void RemoveRequireScene(SceneInfo* scene);
    const std::vector<SceneInfo*>& RequireScenes() const { return requireScenes_; }

    State CurrentState() const { return currentState_; }
    State TargetState() const { return targetState_; }
    // The finished load's asset (null while loading, after release, or when the load failed).
    Object* LoadedAsset() const { return _handle.Result(); }

    virtual void OnLoadToScene(SceneInfo* scene);
    virtual void OnDestroyFromScene(SceneInfo* scene);

protected:
    virtual void InitComponents() = 0;
    virtual void OnLoadToMemory(EventMessage& message) = 0;
    virtual void OnReleaseFromMemory(EventMessage& message) = 0;

private:
    void Step();

    State currentState_ = State::Unload;
    State targetState_ = State::Unload;
    AssetLoad _handle;
    std::vector<SceneInfo*> requireScenes_;
    CallbackId step_ = 0;
    bool announced_ = false;  // OnLoadToMemory ran for the current load
};

}  // namespace tx
