/*
 * Keeps one asset in memory for as long as it is wanted. Scenes only edit the requirement list;
 * the per-frame step compares that list with the current state and starts, finishes or releases
 * the load. Records find each other through the shared map in SceneManagerState, which Initialize
 * fills.
 */
#include "scenes/AssetData.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "scenes/AssetsHandler.h"
#include "scenes/SceneManagerState.h"

namespace tx {

AssetData::~AssetData() {
    // The callback captures this, so it must be cancelled before the record goes. The engine may
    // already be gone, and step_ is zero if Initialize never registered one.
    if (Engine* engine = Engine::TryCurrent(); engine && step_) engine->Cancel(step_);
}

AssetData* AssetData::GetAsset(const std::string& key) {
    auto& dic = SceneManagerState::Get().assetsDic;
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : it->second;
}

void AssetData::Initialize() {
    currentState_ = targetState_ = State::Unload;
    requireScenes_.clear();
    auto& dic = SceneManagerState::Get().assetsDic;
    // Checked before the callback is registered, so a rejected duplicate is never stepped.
    if (dic.count(Key)) throw std::logic_error("asset record \"" + Key + "\" is listed twice");
    step_ = Engine::Current().EveryFrame([this] { Step(); });
    InitComponents();
    // Registered last: GetAsset does not find this record while InitComponents runs.
    dic[Key] = this;
}

void AssetData::AddRequireScene(SceneInfo* scene) {
    // Each scene is held once, so a single removal undoes repeated adds.
    if (std::find(requireScenes_.begin(), requireScenes_.end(), scene) == requireScenes_.end())
        requireScenes_.push_back(scene);
}

void AssetData::RemoveRequireScene(SceneInfo* scene) { std::erase(requireScenes_, scene); }

void AssetData::OnLoadToScene(SceneInfo*) {}
void AssetData::OnDestroyFromScene(SceneInfo*) {}

void AssetData::Step() {
    // Because this is judged once per step, a scene leaving and another arriving between two steps
    // causes no reload.
    targetState_ = Persistent || !requireScenes_.empty() ? State::Loaded : State::Unload;
    if (targetState_ == State::Unload) {
        if (currentState_ == State::Unload) return;
        // Skipped if the load never finished, so a release is announced only after a matching
        // load.
        if (announced_) {
            EventMessage message;
            message.messageType = EventMessageType::BaseEventType;
            message.eventType = BaseEventType::AssetsReleased;
            message.passingString = Key;
            try {
                // Runs before the handle is released, so the hook and the subscribers can still
                // reach LoadedAsset.
                OnReleaseFromMemory(message);
            } catch (const std::exception& e) {
                Log::Error("asset \"" + Key + "\" failed to leave memory: " + e.what());
            }
            MessageBroker::Default().Publish(message);
        }
        // A load still under way is simply given back: its asset never reached this record.
        _handle.Release();
        announced_ = false;
        currentState_ = State::Unload;
        return;
    }
    if (currentState_ == State::Unload) {
        _handle = AssetsHandler::Load(Key);
        currentState_ = State::Loading;
        return;
    }
    if (currentState_ == State::Loading && _handle.IsDone()) {
        // A failed load is still announced and ends as Loaded, so it is not retried until the
        // asset has been released and required again.
        if (!_handle.Succeeded())
            Log::Error("asset \"" + Key + "\" could not be loaded: " + _handle.Error() +
                       "; its scenes go on without it");
        EventMessage message;
        message.messageType = EventMessageType::BaseEventType;
        message.eventType = BaseEventType::AssetsLoaded;
        message.passingObject = _handle.Result();
        message.passingString = Key;
        // Set before the hook, so a hook that throws still gets its release call later.
        announced_ = true;
        try {
            OnLoadToMemory(message);
        } catch (const std::exception& e) {
            Log::Error("asset \"" + Key + "\" failed to enter memory: " + e.what());
        }
        MessageBroker::Default().Publish(message);
        currentState_ = State::Loaded;
    }
}

}  // namespace tx
