#pragma once
// A scene of the game: a named group of asset keys whose templates are placed together, with
// a per-frame state machine from unloaded to on screen and back. The scene manager sets its
// target state; the record announces SceneLoaded, SceneInstantiated and SceneReleased.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "scenes/RemoteAssetGroup.h"

namespace tx {

class SceneInfo : public RemoteAssetGroup {
public:
    enum class State : std::int32_t { Unload = 0, Loading = 1, Loaded = 2, Instantiate = 3, WaitForRelease = 4 };

    using RemoteAssetGroup::RemoteAssetGroup;
    ~SceneInfo() override;

    std::vector<Ref<SceneInfo>> relatedScenes;
    Ref<SceneInfo> backScene;

    State curerntState() const { return curerntState_; }
    State TargetState() const { return targetState_; }
    void SetTargetState(State state) { targetState_ = state; }

    void Initialize();
    // Places the scene's templates (and the persistent ones) in instantiate order.
    virtual void Instantiate();
    // Removes the scene's instances.
    virtual void Destroy();

private:
    void Step();
    void Require(bool required);

    State curerntState_ = State::Unload;
    State targetState_ = State::Unload;
    CallbackId step_ = 0;
};

}  // namespace tx
