#pragma once
// The scene hub: lists every scene record and asset record, enters scenes, goes back, and
// knows the current and last scene. Entering a scene sets the destination's target state;
// the records' per-frame steps do the work, and the manager answers their messages.
// Input is locked (key 2147483647, InputLocks) from the start of a change until the old scene
// is gone; entering "LevelScene" or "LevelSelectionScene" switches the music over 1 s
// (GameSounds). BackScene fades to black over 0.3 s (Transition), then enters the current
// scene's back scene and hides the "EnterLevel" banner (Adverts).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/Observable.h"
#include "scenes/DataAssetData.h"
#include "platform/scene/DataAsset.h"
#include "scenes/RemoteAssetGroup.h"
#include "scenes/SceneInfo.h"
#include "scenes/TemplateAssetData.h"

namespace tx {

class SceneInfoManager : public DataAsset {
public:
    static constexpr std::int32_t SceneChangeLockKey = 2147483647;

    using DataAsset::DataAsset;
    ~SceneInfoManager() override;

    std::vector<std::unique_ptr<TemplateAssetData>> TemplateAssets;
    std::vector<std::unique_ptr<DataAssetData>> DataAssets;
    Ref<SceneInfo> LevelSelectionScene;
    Ref<SceneInfo> LevelScene;
    std::vector<std::unique_ptr<SceneInfo>> sceneInfoList;
    std::vector<std::unique_ptr<RemoteAssetGroup>> assetsGroupList;

    void Initialize();

    // Completes (after one true) once every persistent asset has loaded.
    static Observable<bool> OnInitFinish();
    static void EnterScene(SceneInfo* sceneInfo);
    static void EnterScene(const std::string& sceneName);
    static void BackScene();
    static SceneInfo* CurrentScene();
    static SceneInfo* LastScene();
    static SceneInfoManager* Instance();

    static void AddInstantiateLock(std::int32_t key);
    static void RemoveInstantiateLock(std::int32_t key);
    static bool SceneInstantiateLock();
    static void AddReleaseLock(std::int32_t key);
    static void RemoveReleaseLock(std::int32_t key);
    static bool SceneReleaseLock();

private:
    void OnSceneInstantiated(const EventMessage& message);
    void OnSceneReleased(const EventMessage& message);
    SceneInfo::State KeepOrUnload(SceneInfo* scene) const;

    Disposable instantiated_, released_, persistentWatch_;
};

}  // namespace tx
