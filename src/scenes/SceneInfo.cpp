/*
 * Moves a scene between unloaded, loaded and placed, one state per frame step, towards a target
 * set from outside. Leaving Unload makes the scene require its asset records, and returning there
 * gives them up, so the two calls stay paired. Placing and removing instances is not done by the
 * step itself: it publishes a message with the work as a callback, and the receiver must run that
 * callback.
 */
#include "scenes/SceneInfo.h"

#include <algorithm>
#include <exception>

#include "messages/EventMessage.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "scenes/AssetData.h"
#include "scenes/SceneManagerState.h"
#include "scenes/TemplateAssetData.h"

namespace tx {
namespace {

void PublishScene(SceneInfo* scene, BaseEventType event, std::function<void()> callback = {}) {
    EventMessage message;
    message.messageType = EventMessageType::BaseEventType;
    message.eventType = event;
    message.passingObject = scene;
    message.passingString = scene->Name();
    message.callback = std::move(callback);
    MessageBroker::Default().Publish(message);
}

}  // namespace

SceneInfo::~SceneInfo() {
    // The per-frame step captures this, so it must be cancelled before the object goes. A zero id
    // means Initialize never ran.
    if (Engine* engine = Engine::TryCurrent(); engine && step_) engine->Cancel(step_);
}

void SceneInfo::Initialize() {
    curerntState_ = targetState_ = State::Unload;
    step_ = Engine::Current().EveryFrame([this] { Step(); });
}

void SceneInfo::Require(bool required) {
    for (AssetData* record : GetChildAssets()) {
        if (required)
            record->AddRequireScene(this);
        else
            record->RemoveRequireScene(this);
    }
}

void SceneInfo::Step() {
    const bool wanted = targetState_ == State::Loaded || targetState_ == State::Instantiate;
    switch (curerntState_) {
        case State::Unload:
            if (wanted) {
                Require(true);
                curerntState_ = State::Loading;
            }
            break;
        case State::Loading:
            if (targetState_ == State::Unload) {
                Require(false);
                curerntState_ = State::Unload;
            } else if (wanted) {
                const auto& assets = GetChildAssets();
                // A scene without assets passes at once, since all_of is true for an empty list.
                const bool all = std::all_of(assets.begin(), assets.end(), [](AssetData* a) {
                    return a->CurrentState() == AssetData::State::Loaded;
                });
                if (all) {
                    curerntState_ = State::Loaded;
                    PublishScene(this, BaseEventType::SceneLoaded);
                }
            }
            break;
        case State::Loaded:
            if (targetState_ == State::Instantiate && SceneManagerState::Get().SceneInstantiateLockSet.empty()) {
                // The state changes before the deferred publish, so the next step cannot queue a
                // second one. The Ref lets the callback stop if the scene is destroyed in between.
                curerntState_ = State::Instantiate;
                Ref<Object> self(this);
                Engine::Current().NextFrame([this, self] {
                    if (!self) return;
                    PublishScene(this, BaseEventType::SceneInstantiated, [this] { Instantiate(); });
                });
            } else if (targetState_ == State::Unload) {
                Require(false);
                curerntState_ = State::Unload;
            }
            break;
        case State::Instantiate:
            // Any other target starts the removal, even Loaded or Unload.
            if (targetState_ != State::Instantiate) curerntState_ = State::WaitForRelease;
            break;
        case State::WaitForRelease:
            if (SceneManagerState::Get().SceneReleaseLockSet.empty()) {
                // Going back to Loaded keeps the assets required while the instances are removed.
                // If the target is then Unload, a later step gives the assets up.
                curerntState_ = State::Loaded;
                PublishScene(this, BaseEventType::SceneReleased, [this] { Destroy(); });
            }
            break;
    }
}

void SceneInfo::Instantiate() {
    // A copy, because the persistent records are appended below and the group's kept list must not
    // grow.
    std::vector<AssetData*> records = GetChildAssets();
    for (TemplateAssetData* persistent : SceneManagerState::Get().PersistentTemplateList)
        if (std::find(records.begin(), records.end(), persistent) == records.end()) records.push_back(persistent);
    // A stable sort keeps list order among equals: orders 1, 0, 1 become 0, then the first 1, then
    // the second.
    std::stable_sort(records.begin(), records.end(),
                     [](AssetData* a, AssetData* b) { return a->InstantiateOrder < b->InstantiateOrder; });
    for (AssetData* record : records) {
        // A record that throws is logged with its key, and the rest are still placed.
        try {
            record->OnLoadToScene(this);
        } catch (const std::exception& e) {
            Log::Error(record->Key);
            Log::Error(e.what());
        }
    }
}

// Goes through the scene's own records, so persistent templates that Instantiate added from the
// shared list are not told to leave.
void SceneInfo::Destroy() {
    for (AssetData* record : GetChildAssets()) {
        try {
            record->OnDestroyFromScene(this);
        } catch (const std::exception& e) {
            Log::Error(record->Key);
            Log::Error(e.what());
        }
    }
}

}  // namespace tx
