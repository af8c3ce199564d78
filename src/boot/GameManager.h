#pragma once
// The boot object: the one component of the boot scene that starts the game, and afterwards
// the holder of the game configuration, of the input locks and of two localisation shortcuts.
//
// Created with its managers and panel parts set (in content, or by code before the next
// frame). On Awake it keeps its object alive, becomes Instance, sets 60 frames a second,
// takes the interface input dispatcher, and from then on for its whole life plays InputLocks
// and MlsGameLink and owns the application's players of the lower layers' roles (GameRoles).
// On its first Start it runs the boot order:
//   save store → local strings (GetMls works) → start panel on → statistics (awaited) → sound →
//   catalogue → download size of the keys under "Assets" but outside the per-level templates →
//   download with "资源更新中(a/b)" and the bar, when something is missing → GameConfig →
//   remote merges of sound, strings and statistics (together, no time limit) →
//   "RemoteAssets load finish" → scene manager asset, Initialize, its OnInitFinish →
//   progress off, 0.5 s → start notice (Type2) → confirm: notice hidden, fade to black,
//   analytics "kq_start" → level selection scene, start panel off.
// A failure shows the start panel's retry notice (Type1); the retry runs the failed stage
// again: the local managers (path A), or the remote stage from the catalogue on (B, C).
//
// OnInitFinish turns true when the player confirms the start notice, right before the fade:
// from then on every manager, the configuration and the persistent assets are in.
//
// IsBootFailing() is the boot's own report for the run: it turns true when a stage fails (its
// retry notice comes up) or the start notice cannot be confirmed, and false again when the
// start notice comes up after a retry.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class ActivationAnimationControllerBase;
class Button;
class GameConfig;
class GameObject;
class Image;
class MLSController;
class RectTransform;
class SoundManager;
class StatsManager;
class Text;

class GameManager : public Component {
public:
    // The start of the keys of the per-level templates, fetched when their level is entered.
    static constexpr const char* kLevelTemplatePrefix = "Assets/Levels/";
    static constexpr const char* kDefaultSceneInfoManagerKey = "Assets/Config/SceneInfoManager.asset";
    static constexpr const char* kDefaultGameConfigKey = "Assets/Config/GameConfig.asset";
    // Seconds between the scene manager being ready and the start notice.
    static constexpr double kNoticeDelay = 0.5;
    static constexpr double kFadeSeconds = 0.3;

    struct StartPanelInfo {
        Ref<Image> PanelRoot;
        Ref<GameObject> ProgressBase;
        Ref<Text> ProgressText;
        Ref<RectTransform> ProgressBar;
        float ProgressBarMaxWidth = 0;
        static void Reflect(TypeInfo<StartPanelInfo>& t);
    };
    struct NoticePanelInfo {
        Ref<ActivationAnimationControllerBase> Base;
        Ref<GameObject> Type1;
        Ref<GameObject> Type2;
        Ref<Button> RetryButton;
        Ref<Button> ConfirmButtom;
        static void Reflect(TypeInfo<NoticePanelInfo>& t);
    };

    GameManager();
    ~GameManager() override;

    // Keys of the scene manager and configuration assets.
    std::string sceneInfoManagerReference = kDefaultSceneInfoManagerKey;
    std::string gameConfigReference = kDefaultGameConfigKey;
    // The content URL the catalogue is read from.
    std::string contentUrl;
    // A development start (tanxun --scene): when set, the start notice is skipped and this
    // scene is entered as soon as the scene manager is ready.
    std::string firstScene;
    // The three managers (not owned; they live for the whole run).
    SoundManager* soundManager = nullptr;
    MLSController* mlsController = nullptr;
    StatsManager* statsManager = nullptr;
    StartPanelInfo _startPanelInfo;
    NoticePanelInfo _noticePanelInfo;

    static void Reflect(TypeInfo<GameManager>& t);

    static GameManager* Instance();
    // The loaded configuration; null until it is loaded.
    GameConfig* GetGameConfig() const;
    // One true value when the game has started (see the top of this file), then completion.
    static Observable<bool> OnInitFinish();

    std::string GetMls(const std::string& id) const;
    Observable<Sprite*> GetMultiLanguageSprite(const std::string& spName) const;

    // The boot failed and no retry got past the failure yet (see the top of this file).
    bool IsBootFailing() const { return bootFailing_; }

    void AddEventLock(std::int32_t key);
    void RemoveEventLock(std::int32_t key);
    const std::set<std::int32_t>& EventLocks() const { return eventLockSet_; }

    // A byte count for display: "0 B", "1.5 KB", "1 MB" (at most two decimals, up to TB).
    static std::string GetSizeString(double size);
    // The progress label's text for these byte counts: the language sheet's format
    // kProgressId ({0} downloaded, {1} total), else "资源更新中(a/b)".
    static std::string ProgressString(std::int64_t downloaded, std::int64_t total);
    static constexpr const char* kProgressId = "Start_Progress";
    // Which catalogue keys are fetched before the game starts.
    static bool IsPreloadKey(const std::string& key);

    // The boot stages (each started without being awaited).
    void InitLocalManager();
    void StartLoadRemoteAssets();
    void StartLoadSceneInfos();

protected:
    void Awake() override;
    void Start() override;

private:
    Task<void> LocalManagersFlow();
    Task<void> RemoteAssetsFlow();
    Task<void> SceneInfosFlow();
    Task<void> RetryFlow(int stage);
    void ShowRetryNotice(int stage);
    void UpdateInput();
    void ShowProgress(double fraction, std::int64_t downloaded, std::int64_t total);

    std::set<std::int32_t> eventLockSet_;
    float barHeight_ = 0;
    bool booted_ = false;
    bool bootFailing_ = false;
    struct Loads;
    Loads* loads_ = nullptr;  // asset handles held for the run
    struct Roles;
    std::unique_ptr<Roles> roles_;  // the roles it plays and the application's players, from Awake on
};

}  // namespace tx
