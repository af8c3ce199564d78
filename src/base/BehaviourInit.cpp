/*
 * Delays a component's own Initialize until the main-loop dispatcher runs the task its constructor
 * posts. By then the subclass is fully built, so the virtual call reaches its override.
 */
#include "base/BehaviourInit.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/MainLoopDispatcher.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tx {

BehaviourInit::BehaviourInit() {
    // The task holds a weak handle, not a bare pointer: a component destroyed before the task runs
    // reads as null and is skipped.
    Ref<BehaviourInit> self(this);
    MainLoopDispatcher::PostTask(
        [self] {
            if (BehaviourInit* component = self.Get()) component->initialize();
        },
        "BehaviourInit.initialize");
}

void BehaviourInit::initialize() {
    if (initialized_) return;
    const GameObject* object = GetGameObject();
    const Scene* scene = object ? object->GetScene() : nullptr;
    const std::size_t roots = scene && scene->IsLive() ? scene->RootCount() : 0;
    if (roots < 2) return;
    try {
        // Set before the call, so IsInitialized() already reads true inside Initialize; both
        // handlers put it back.
        initialized_ = true;
        Initialize();
    } catch (const std::exception& e) {
        initialized_ = false;
        Log::Stdout(std::string("BehaviourInit: Initialize of \"") + (object ? object->Name() : "") +
                    "\" failed: " + e.what());
    } catch (...) {
        initialized_ = false;
        Log::Stdout(std::string("BehaviourInit: Initialize of \"") + (object ? object->Name() : "") +
                    "\" failed: unknown error");
    }
}

}  // namespace tx
