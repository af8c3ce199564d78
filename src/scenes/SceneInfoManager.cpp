/*
 * Runs the change from one scene to another. Entering a scene locks input, announces the change
 * and sets a target; the scene's own per-frame step then does the loading and reports back through
 * messages. When the new scene reports itself instantiated, the manager makes it current, runs its
 * placing callback and sends the previous scene to be released. When that scene reports its
 * release, its instances are removed and input is unlocked. The current and last scene and the
 * lock sets live in SceneManagerState, which the static methods use too.
 */
#include "scenes/SceneInfoManager.h"

#include <algorithm>
#include <set>

#include "base/Adverts.h"
#include "base/GameSounds.h"
#include "base/InputLocks.h"
#include "base/Transition.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/SoleInstance.h"
#include "scenes/SceneManagerState.h"

namespace tx {
namespace {

// Also checks that the message carries a SceneInfo, which lets the two handlers below cast and use
// the scene without a null test.
bool IsSceneMessage(const EventMessage& m, BaseEventType event) {
    return m.IsType(EventMessageType::BaseEventType, event) && dynamic_cast<SceneInfo*>(m.passingObject.Get());
}

constexpr double kBackFadeSeconds = 0.3;

// The way back: the fade to black, then the current scene's back scene.
Task<void> BackAfterFade() {
    co_await Transition::Get().FadeToBlack(kBackFadeSeconds);
    // Read after the fade, because the current scene may have changed while it ran. For the same
    // reason the back scene is tested again here, although BackScene already did so.
    SceneInfo* now = SceneInfoManager::CurrentScene();
    if (now && now->backScene) SceneInfoManager::EnterScene(now->backScene.Get());
    Adverts::Get().HideBanner("EnterLevel");
}

}  // namespace

SceneInfoManager::~SceneInfoManager() {
    // The handlers capture this, so the subscriptions must end before the manager does.
    instantiated_.Dispose();
    released_.Dispose();
    persistentWatch_.Dispose();
    SoleInstance<SceneInfoManager>::Clear(this);
}

void SceneInfoManager::Initialize() {
    SceneManagerState& s = SceneManagerState::Get();
    SoleInstance<SceneInfoManager>::Set(this);
    s.CurrentScene = s.LastScene = nullptr;
    // Asset records are registered before the scenes start stepping. A scene builds its asset list
    // once and skips unregistered keys, so a record added later would be missing from it.
    for (auto& record : TemplateAssets) record->Initialize();
    for (auto& record : DataAssets) record->Initialize();
    for (auto& scene : sceneInfoList) scene->Initialize();

    auto& broker = MessageBroker::Default();
    instantiated_ = broker.Receive<EventMessage>()
                        .Where(
                            [](const EventMessage& m) { return IsSceneMessage(m, BaseEventType::SceneInstantiated); })
                        .Subscribe([this](const EventMessage& m) { OnSceneInstantiated(m); });
    released_ = broker.Receive<EventMessage>()
                    .Where([](const EventMessage& m) { return IsSceneMessage(m, BaseEventType::SceneReleased); })
                    .Subscribe([this](const EventMessage& m) { OnSceneReleased(m); });
    Log::Info("SceneInfoManager initialize done");

    // Holds the keys of persistent assets still to load. It is shared with the subscription below
    // because it must outlive this call.
    auto waiting = std::make_shared<std::set<std::string>>();
    for (auto& record : TemplateAssets)
        if (record->Persistent) waiting->insert(record->Key);
    for (auto& record : DataAssets)
        if (record->Persistent) waiting->insert(record->Key);
    // With nothing to wait for, the finish is announced during this call, so a listener may be
    // reached before Initialize returns.
    if (waiting->empty()) {
        s.onInitFinish.OnNext(true);
        return;
    }
    persistentWatch_ = broker.Receive<EventMessage>()
                           .Where([](const EventMessage& m) {
                               return m.IsType(EventMessageType::BaseEventType, BaseEventType::AssetsLoaded);
                           })
                           .Subscribe([this, waiting](const EventMessage& m) {
                               // Goes on just once, when the last key is struck off. With A and B
                               // waiting, A's message leaves B and returns; B's empties the set
                               // and announces the finish. Keys that were not waiting are ignored.
                               if (waiting->empty() || !waiting->erase(m.passingString) || !waiting->empty()) return;
                               Log::Info("Persistent assets load done");
                               SceneManagerState::Get().onInitFinish.OnNext(true);
                               persistentWatch_.Dispose();
                           });
}

// Yields the first true value and then completes, so a subscriber is told once.
Observable<bool> SceneInfoManager::OnInitFinish() {
    return SceneManagerState::Get().onInitFinish.Where([](const bool& v) { return v; }).First();
}

void SceneInfoManager::EnterScene(SceneInfo* sceneInfo) {
    if (!sceneInfo) {
        Log::Error("EnterScene: no scene given");
        return;
    }
    SceneManagerState& s = SceneManagerState::Get();
    // Entering the current scene again places its templates straight away, with no input lock,
    // message or music change.
    if (sceneInfo == s.CurrentScene) {
        s.CurrentScene->Instantiate();
        return;
    }
    // Input stays locked until OnSceneInstantiated or, when there is a previous scene to remove,
    // OnSceneReleased takes the same key away.
    InputLocks::Get().Add(SceneChangeLockKey);
    EventMessage message;
    message.messageType = EventMessageType::BaseEventType;
    message.eventType = BaseEventType::StartEnterScene;
    message.passingObject = sceneInfo;
    message.passingString = sceneInfo->Name();
    MessageBroker::Default().Publish(message);
    // This just sets the goal; loading and placing follow in the scene's later frame steps.
    sceneInfo->SetTargetState(SceneInfo::State::Instantiate);
    // Scenes with other names leave the music as it is.
    if (sceneInfo->Name() == "LevelScene")
        GameSounds::Get().SwitchMusic(10012, 1.0);
    else if (sceneInfo->Name() == "LevelSelectionScene")
        GameSounds::Get().SwitchMusic(10000, 1.0);
}

void SceneInfoManager::EnterScene(const std::string& sceneName) {
    SceneInfoManager* manager = Instance();
    if (manager)
        for (auto& scene : manager->sceneInfoList)
            if (scene->Name() == sceneName) {
                EnterScene(scene.get());
                return;
            }
    // Nothing was locked yet, so input stays free.
    Log::Error("EnterScene: no scene named \"" + sceneName + "\"");
}

// Does nothing without a current scene or a back scene. Otherwise the change starts after the
// fade, not during this call.
void SceneInfoManager::BackScene() {
    SceneInfo* current = CurrentScene();
    if (!current || !current->backScene) return;
    Tasks::Start(BackAfterFade());
}

// Picks the target of a scene that is not on screen. If the current scene lists B as related but
// not C, B stays Loaded for a quick return and C goes to Unload.
SceneInfo::State SceneInfoManager::KeepOrUnload(SceneInfo* scene) const {
    SceneInfo* current = SceneManagerState::Get().CurrentScene;
    if (current && std::find(current->relatedScenes.begin(), current->relatedScenes.end(), Ref<SceneInfo>(scene)) !=
                       current->relatedScenes.end())
        return SceneInfo::State::Loaded;
    return SceneInfo::State::Unload;
}

void SceneInfoManager::OnSceneInstantiated(const EventMessage& message) {
    auto* scene = dynamic_cast<SceneInfo*>(message.passingObject.Get());
    SceneManagerState& s = SceneManagerState::Get();
    // The shared pointers move first, because KeepOrUnload judges by the new current scene. Going
    // from A to B to C, the last step makes B the last scene and gives A a fresh target.
    s.LastScene = s.CurrentScene;
    s.CurrentScene = scene;
    for (auto& other : sceneInfoList)
        if (other.get() != s.CurrentScene && other.get() != s.LastScene)
            other->SetTargetState(KeepOrUnload(other.get()));
    // Runs the new scene's Instantiate before the previous scene is told to go, so the old
    // instances are still there while the new ones are placed.
    if (message.callback) message.callback();
    // The first scene has no predecessor, so no release message will follow and input must be
    // unlocked here.
    if (!s.LastScene)
        InputLocks::Get().Remove(SceneChangeLockKey);
    else
        s.LastScene->SetTargetState(SceneInfo::State::WaitForRelease);
}

void SceneInfoManager::OnSceneReleased(const EventMessage& message) {
    auto* scene = dynamic_cast<SceneInfo*>(message.passingObject.Get());
    // Replaces the WaitForRelease target. By now the current scene is the new one, so its related
    // scenes decide whether this one keeps its assets.
    scene->SetTargetState(KeepOrUnload(scene));
    if (message.callback) message.callback();
    InputLocks::Get().Remove(SceneChangeLockKey);
}

SceneInfo* SceneInfoManager::CurrentScene() { return SceneManagerState::Get().CurrentScene; }
SceneInfo* SceneInfoManager::LastScene() { return SceneManagerState::Get().LastScene; }
SceneInfoManager* SceneInfoManager::Instance() { return SoleInstance<SceneInfoManager>::Get(); }

// Holds back placing for as long as the set has a key in it. A loaded scene tests the set on each
// step, so it goes on after the last key is removed.
void SceneInfoManager::AddInstantiateLock(std::int32_t key) {
    SceneManagerState::Get().SceneInstantiateLockSet.insert(key);
}
void SceneInfoManager::RemoveInstantiateLock(std::int32_t key) {
    SceneManagerState::Get().SceneInstantiateLockSet.erase(key);
}
bool SceneInfoManager::SceneInstantiateLock() { return !SceneManagerState::Get().SceneInstantiateLockSet.empty(); }
// The same scheme for removal: a scene in WaitForRelease keeps its instances until this set is
// empty, and input stays locked meanwhile if a scene change is under way.
void SceneInfoManager::AddReleaseLock(std::int32_t key) { SceneManagerState::Get().SceneReleaseLockSet.insert(key); }
void SceneInfoManager::RemoveReleaseLock(std::int32_t key) { SceneManagerState::Get().SceneReleaseLockSet.erase(key); }
bool SceneInfoManager::SceneReleaseLock() { return !SceneManagerState::Get().SceneReleaseLockSet.empty(); }

}  // namespace tx
