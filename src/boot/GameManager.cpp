/*
 * Boots the game in three stages, each a coroutine that starts the next when it succeeds: local
 * managers, remote content, then the scene manager and the start notice. A failing stage shows the
 * retry notice, and a click there runs that same stage again without repeating earlier ones.
 * Meanwhile the object serves input locks and localised texts to the rest of the game through
 * seated roles. The end of the boot is announced through a per-engine signal that late subscribers
 * still receive.
 */
#include "boot/GameManager.h"

#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/GameConfig.h"
#include "base/InputLocks.h"
#include "base/Transition.h"
#include "boot/GameRoles.h"
#include "localisation/LanguageChoice.h"
#include "localisation/MLSController.h"
#include "localisation/MlsGameLink.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/DownloadOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/input/EventSystem.h"
#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "scenes/SceneInfoManager.h"
#include "services/AnalyticsFileHost.h"
#include "services/GameAnalysisManager.h"
#include "sound/SoundManager.h"
#include "stats/StatsManager.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {
namespace {

// Names the stage to repeat: a failing flow passes its value to ShowRetryNotice, and RetryFlow's
// switch starts that flow again.
enum Stage { kLocalManagers = 0, kRemoteAssets = 1, kSceneInfos = 2 };

// Class-level state of the running engine.
struct GameManagerState {
    // Held as an engine service, so each engine starts with the signal at false.
    explicit GameManagerState(Engine&) {}
    BehaviorSubject<bool> onInitFinish{false};
    static GameManagerState& Get() { return Engine::Current().Service<GameManagerState>(); }
};

void Switch(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Shows or hides the notice; a missing controller counts as done at once.
Observable<Unit> SetNotice(const Ref<ActivationAnimationControllerBase>& base, bool active) {
    if (!base) return Observable<Unit>::Return(Unit{});
    return base->SetActiveOnce(active);
}

void SendStartEvent() {
    GameAnalysisManager::SendEvent(1, "kq_start", AnalyticsParams{{"wenxin", AnalyticsValue(std::string())}});
}

// Calls the three loads first and then waits for them together; the result is a single Unit once
// all have finished.
Observable<Unit> AllMerged(SoundManager& sound, MLSController& strings, StatsManager& stats) {
    std::vector<Observable<Unit>> merges;
    merges.push_back(sound.LoadRemoteAssets());
    merges.push_back(strings.LoadRemoteAssets());
    merges.push_back(stats.LoadRemoteAssets());
    return Observable<Unit>::WhenAll(std::move(merges)).Select([](const Unit&) { return Unit{}; });
}

// The button's first click; `clicked` tells it from the button going away unclicked.
Observable<Unit> FirstClick(const Button& button, std::shared_ptr<bool> clicked) {
    // The stream can also end without a click, and an await on it returns then too. Callers must
    // therefore test `clicked` before they go on; the flag is shared because the lambda and the
    // waiting coroutine both hold it.
    return button.OnClickAsObservable().Take(1).Select([clicked](const Unit&) {
        *clicked = true;
        return Unit{};
    });
}

}  // namespace

// The asset handles the boot keeps. They are held after loading because GameConfig::Current() is
// only a weak handle.
struct GameManager::Loads {
    AssetHandle config;
    AssetHandle sceneManager;
    void Release(AssetHandle& handle) {
        // An invalid handle is skipped, so this may be called before the first load and again on
        // every retry. The handle is reset even when no engine or asset system is left to take it
        // back.
        if (!handle.IsValid()) return;
        if (Engine* engine = Engine::TryCurrent())
            if (AssetSystem* assets = engine->FindService<AssetSystem>()) assets->Release(handle);
        handle = AssetHandle();
    }
};

// What the boot object plays while it lives (its input locks, its localisation shortcuts and
// start-up signal), and the application's players it owns.
struct GameManager::Roles {
    // Passes the lock calls on to the boot object, which holds the keys; the reference is valid
    // because the owner also owns this adapter.
    class Locks : public InputLocks {
    public:
        explicit Locks(GameManager& owner) : owner_(owner) {}
        void Add(std::int32_t key) override { owner_.AddEventLock(key); }
        void Remove(std::int32_t key) override { owner_.RemoveEventLock(key); }

    private:
        GameManager& owner_;
    };
    class Mls : public MlsGameLink {
    public:
        explicit Mls(GameManager& owner) : owner_(owner) {}
        std::string GetMls(const std::string& id) override { return owner_.GetMls(id); }
        Observable<Sprite*> GetMultiLanguageSprite(const std::string& name) override {
            return owner_.GetMultiLanguageSprite(name);
        }
        Observable<bool> GameInitFinish() override { return GameManager::OnInitFinish(); }

    private:
        GameManager& owner_;
    };

    explicit Roles(GameManager& owner)
        : locks(owner), mls(owner), locksSeat(Seat<InputLocks>::Take(locks)), mlsSeat(Seat<MlsGameLink>::Take(mls)) {}

    GameRoles game;
    Locks locks;
    Mls mls;
    // Declared last because members are destroyed in reverse order: the seats are given up before
    // the players they point to are gone.
    Seating locksSeat, mlsSeat;
};

void GameManager::StartPanelInfo::Reflect(TypeInfo<StartPanelInfo>& t) {
    t.Field("PanelRoot", &StartPanelInfo::PanelRoot);
    t.Field("ProgressBase", &StartPanelInfo::ProgressBase);
    t.Field("ProgressText", &StartPanelInfo::ProgressText);
    t.Field("ProgressBar", &StartPanelInfo::ProgressBar);
    t.Field("ProgressBarMaxWidth", &StartPanelInfo::ProgressBarMaxWidth);
}

void GameManager::NoticePanelInfo::Reflect(TypeInfo<NoticePanelInfo>& t) {
    t.Field("Base", &NoticePanelInfo::Base);
    t.Field("Type1", &NoticePanelInfo::Type1);
    t.Field("Type2", &NoticePanelInfo::Type2);
    t.Field("RetryButton", &NoticePanelInfo::RetryButton);
    // The quoted name is the key used in content, so its spelling has to match the stored data.
    t.Field("ConfirmButtom", &NoticePanelInfo::ConfirmButtom);
}

void GameManager::Reflect(TypeInfo<GameManager>& t) {
    t.Field("sceneInfoManagerReference", &GameManager::sceneInfoManagerReference);
    t.Field("gameConfigReference", &GameManager::gameConfigReference);
    t.Field("_startPanelInfo", &GameManager::_startPanelInfo);
    t.Field("_noticePanelInfo", &GameManager::_noticePanelInfo);
}

GameManager::GameManager() : loads_(new Loads) {}

// Returns both assets while an engine is still running, then frees the struct, which is held by a
// raw pointer and so needs the explicit delete.
GameManager::~GameManager() {
    if (Engine* engine = Engine::TryCurrent()) {
        (void)engine;
        loads_->Release(loads_->config);
        loads_->Release(loads_->sceneManager);
    }
    delete loads_;
}

GameManager* GameManager::Instance() { return SoleInstance<GameManager>::Get(); }

GameConfig* GameManager::GetGameConfig() const {
    // Null until the load has finished. Unlike GameConfig::Current(), this reads only the boot
    // object's own handle.
    return loads_->config.IsDone() ? loads_->config.ResultAs<GameConfig>() : nullptr;
}

Observable<bool> GameManager::OnInitFinish() {
    // The subject replays its latest value, so the initial false is filtered out. A subscriber
    // that comes before the boot ends waits for true; one that comes later gets it at once, and
    // First() ends the stream after that.
    return GameManagerState::Get().onInitFinish.Where([](const bool& v) { return v; }).First();
}

std::string GameManager::GetMls(const std::string& id) const {
    // A missing controller and a blank text both give a visible marker: identifier "42" shows as
    // "ID-42".
    std::string text = mlsController ? mlsController->GetString(id) : std::string();
    if (MLSController::IsBlankText(text)) return "ID-" + id;
    return text;
}

Observable<Sprite*> GameManager::GetMultiLanguageSprite(const std::string& spName) const {
    if (!mlsController) return Observable<Sprite*>::Return(nullptr);
    return mlsController->GetMultiLanguageSprite(spName);
}

void GameManager::AddEventLock(std::int32_t key) {
    // Locks are not counted: a key added twice is freed by one removal. Input returns only when
    // the last key goes, so with 5 and 2147483647 held, removing 5 leaves it off.
    eventLockSet_.insert(key);
    UpdateInput();
}

void GameManager::RemoveEventLock(std::int32_t key) {
    eventLockSet_.erase(key);
    UpdateInput();
}

void GameManager::UpdateInput() { EventSystem::Get().SetEnabled(eventLockSet_.empty()); }

std::string GameManager::GetSizeString(double size) {
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    int index = 0;
    // Divides by 1024 until the value is below it or the unit is TB, so index never leaves the
    // table. 1536 becomes 1.5 with index 1 and shows as "1.5 KB"; 1023 stays "1023 B".
    while (size >= 1024 && index < 4) {
        size /= 1024;
        ++index;
    }
    return TextFormat::Format("{0:0.##} {1}", size, std::string(units[index]));
}

std::string GameManager::ProgressString(std::int64_t downloaded, std::int64_t total) {
    return MLSController::FormatText(kProgressId, "资源更新中({0}/{1})",
                                     {FormatArg(GetSizeString(static_cast<double>(downloaded))),
                                      FormatArg(GetSizeString(static_cast<double>(total)))});
}

bool GameManager::IsPreloadKey(const std::string& key) {
    // Selects what is downloaded at the start: keys beginning with "Assets", except those under
    // the level template prefix, which are left out of both the size shown and the download.
    return key.starts_with("Assets") && !key.starts_with(kLevelTemplatePrefix);
}

void GameManager::Awake() {
    // Kept alive across scene changes; placed under a persistent root, it already is.
    if (!GetTransform()->Parent()) GameObject::DontDestroyOnLoad(GetGameObject());
    // Set in Awake, ahead of Start, so Instance() already answers when the boot flows begin.
    SoleInstance<GameManager>::Set(this);
    Engine::Current().SetTargetFrameRate(60);
    EventSystem::Get();  // the interface input dispatcher of this engine

    // What the rest of the game reaches through roles, for as long as this object lives.
    if (!roles_) roles_ = std::make_unique<Roles>(*this);
    if (AnalyticsFileHost::EnableFromEnvironment()) Log::Info("analytics: events go to " + AnalyticsFileHost::Path());
}

// Runs the boot once, guarded by booted_. The save handler comes first because the language handed
// to the controller is the saved choice. A missing language controller is only logged here, but
// RemoteAssetsFlow later treats it as a failure.
void GameManager::Start() {
    if (booted_) return;
    booted_ = true;
    SaveHandler::Initialize();
    if (mlsController)
        mlsController->Initialize(LanguageChoice::Saved());
    else
        Log::Error("GameManager: no language controller; texts show their identifiers");
    if (_startPanelInfo.PanelRoot) _startPanelInfo.PanelRoot->GetGameObject()->SetActive(true);
    InitLocalManager();
}

// Each stage has its own starter, so both the preceding flow and RetryFlow can enter the boot at
// that point.
void GameManager::InitLocalManager() { Tasks::Start(this, LocalManagersFlow()); }
void GameManager::StartLoadRemoteAssets() { Tasks::Start(this, RemoteAssetsFlow()); }
void GameManager::StartLoadSceneInfos() { Tasks::Start(this, SceneInfosFlow()); }

Task<void> GameManager::LocalManagersFlow() {
    std::exception_ptr error;
    try {
        // A manager that is not set is thrown as an error, so it takes the same path to the retry
        // notice as a manager that fails to initialise.
        if (!statsManager) throw std::runtime_error("no statistics manager is set");
        co_await statsManager->Initialize();
        if (!soundManager) throw std::runtime_error("no sound manager is set");
        soundManager->Initialize();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Log::Error("GameManager: the local managers failed: " + ErrorText(error));
        ShowRetryNotice(kLocalManagers);
        co_return;
    }
    // Reached only when both managers are ready.
    StartLoadRemoteAssets();
}

// Draws the text and the bar, each only if it is set. The width is the fraction of the maximum:
// 0.25 of 400 gives 100. The height is written back from barHeight_, which RemoteAssetsFlow must
// have read first.
void GameManager::ShowProgress(double fraction, std::int64_t downloaded, std::int64_t total) {
    if (_startPanelInfo.ProgressText) _startPanelInfo.ProgressText->SetText(ProgressString(downloaded, total));
    if (_startPanelInfo.ProgressBar)
        _startPanelInfo.ProgressBar->SetSizeDelta(
            {_startPanelInfo.ProgressBarMaxWidth * static_cast<float>(fraction), barHeight_});
}

// Brings the content up to date, then loads the configuration and the managers' remote parts.
// Errors thrown inside the block, by awaited steps too, are caught once and end in the retry
// notice; a failed download reports its error itself and leaves early.
Task<void> GameManager::RemoteAssetsFlow() {
    std::exception_ptr error;
    try {
        AssetSystem& assets = AssetSystem::Get();
        co_await assets.Initialize(contentUrl);
        std::vector<std::string> keys;
        for (const std::string& key : assets.Keys())
            if (IsPreloadKey(key)) keys.push_back(key);
        const std::int64_t size = co_await assets.GetDownloadSize(keys);
        // With nothing to fetch, the progress display is never switched on and the flow goes
        // straight to loading.
        if (size > 0) {
            Log::Info("GameManager: downloading " + GetSizeString(static_cast<double>(size)) + " of content");
            Switch(_startPanelInfo.ProgressBase, true);
            if (RectTransform* bar = _startPanelInfo.ProgressBar.Get()) {
                // SetSizeDelta replaces both dimensions, so the designed height is kept before the
                // bar is emptied to width 0.
                barHeight_ = bar->SizeDelta().y;
                bar->SetSizeDelta({0, barHeight_});
            }
            DownloadOperation download = assets.DownloadDependencies(keys);
            // Polls the download once per frame, yielding in between so that the screen keeps
            // drawing.
            while (!download.IsDone()) {
                ShowProgress(download.Progress(), download.DownloadedBytes(), download.TotalBytes());
                co_await Tasks::NextFrame();
            }
            if (!download.Succeeded()) {
                Log::Error("GameManager: the content download failed: " + download.Error());
                ShowRetryNotice(kRemoteAssets);
                co_return;
            }
            // The loop ends as soon as the download is done, so its last drawing may fall short of
            // full; this one shows 100 per cent.
            ShowProgress(1.0, download.TotalBytes(), download.TotalBytes());
            Log::Info("GameManager: content downloaded");
        } else {
            Log::Info("GameManager: content up to date");
        }
        // On a retry the handle of the earlier attempt is still held and has to go back before it
        // is overwritten.
        loads_->Release(loads_->config);
        loads_->config = assets.LoadAs<GameConfig>(gameConfigReference);
        GameConfig* config = co_await loads_->config.CompletedAs<GameConfig>();
        // Made current before the managers load their remote parts and before the scene manager
        // exists. A GameConfig that arrives later as a persistent asset finds this one in place
        // and does not replace it.
        GameConfig::SetCurrent(config);
        if (!soundManager || !mlsController || !statsManager) throw std::runtime_error("a manager is missing");
        co_await AllMerged(*soundManager, *mlsController, *statsManager);
        Log::Info("RemoteAssets load finish");
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Log::Error("GameManager: the remote content failed: " + ErrorText(error));
        ShowRetryNotice(kRemoteAssets);
        co_return;
    }
    StartLoadSceneInfos();
}

// Loads the scene manager, waits until it reports ready, and then leaves the start panel. With
// firstScene set it enters that scene directly; otherwise the player confirms the start notice and
// the screen fades before the level selection opens.
Task<void> GameManager::SceneInfosFlow() {
    std::exception_ptr error;
    try {
        loads_->Release(loads_->sceneManager);
        loads_->sceneManager = AssetSystem::Get().LoadAs<SceneInfoManager>(sceneInfoManagerReference);
        SceneInfoManager* manager = co_await loads_->sceneManager.CompletedAs<SceneInfoManager>();
        manager->Initialize();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // A scene manager that cannot load would leave the start panel without a word.
        Log::Error("GameManager: the scene manager failed: " + ErrorText(error));
        ShowRetryNotice(kSceneInfos);
        co_return;
    }
    // The wait comes after Initialize() has been called above, and the result is reduced to Unit
    // because only its arrival matters.
    Observable<Unit> scenesReady = SceneInfoManager::OnInitFinish().Select([](const bool&) { return Unit{}; });
    co_await scenesReady;
    Switch(_startPanelInfo.ProgressBase, false);
    // A given first scene skips the notice, the start event and the fade. The finish signal is
    // still sent, before the scene is entered, so that whatever waits for it is released on this
    // path too.
    if (!firstScene.empty()) {
        GameManagerState::Get().onInitFinish.OnNext(true);
        SceneInfoManager::EnterScene(firstScene);
        if (_startPanelInfo.PanelRoot) _startPanelInfo.PanelRoot->GetGameObject()->SetActive(false);
        co_return;
    }
    Observable<Unit> noticeDelay = Tasks::Delay(kNoticeDelay);
    co_await noticeDelay;

    // Not awaited: the notice's contents are switched to Type2 right after it starts to show,
    // while RetryFlow uses Type1 on the same base.
    SetNotice(_noticePanelInfo.Base, true).Subscribe();
    Switch(_noticePanelInfo.Type1, false);
    Switch(_noticePanelInfo.Type2, true);
    Log::Info("GameManager: start notice shown");
    // Reaching the start notice clears the mark left by earlier failed attempts; without a confirm
    // button the boot cannot go on, and it is set again.
    bootFailing_ = false;
    if (!_noticePanelInfo.ConfirmButtom) {
        Log::Error("GameManager: the start notice has no confirm button");
        bootFailing_ = true;
        co_return;
    }
    auto clicked = std::make_shared<bool>(false);
    Observable<Unit> confirmed = FirstClick(*_noticePanelInfo.ConfirmButtom, clicked);
    co_await confirmed;
    if (!*clicked) co_return;  // the panel went away
    Observable<Unit> hidden = SetNotice(_noticePanelInfo.Base, false);
    co_await hidden;

    // Sent once the notice is hidden but before the fade, so subscribers may start work while the
    // start panel is still up.
    GameManagerState::Get().onInitFinish.OnNext(true);
    // Set on completion and on error alike, so a fade that fails does not leave the boot waiting
    // for ever.
    auto faded = std::make_shared<bool>(false);
    Transition::Get()
        .FadeToBlack(kFadeSeconds)
        .ToObservable()
        .Subscribe([](const auto&) {}, [faded](std::exception_ptr) { *faded = true; }, [faded] { *faded = true; });
    SendStartEvent();
    // The fade was started above without being awaited, so the start event goes out while it runs;
    // only here does the flow wait for it.
    Observable<Unit> fadeDone = Tasks::WaitUntil([faded] { return *faded; });
    co_await fadeDone;

    SceneInfoManager* scenes = SceneInfoManager::Instance();
    if (scenes) SceneInfoManager::EnterScene(scenes->LevelSelectionScene.Get());
    // The start panel goes last, after the scene change has been asked for, so it is not removed
    // before the fade has ended.
    if (_startPanelInfo.PanelRoot) _startPanelInfo.PanelRoot->GetGameObject()->SetActive(false);
}

// Marks the boot as failing and runs the notice as a task of its own, so the failed flow can end
// while the player decides.
void GameManager::ShowRetryNotice(int stage) {
    bootFailing_ = true;
    Tasks::Start(this, RetryFlow(stage));
}

// Shows the Type1 side of the notice and waits for a click. Without a retry button it logs an
// error and stops, leaving the notice up.
Task<void> GameManager::RetryFlow(int stage) {
    SetNotice(_noticePanelInfo.Base, true).Subscribe();
    Switch(_noticePanelInfo.Type2, false);
    Switch(_noticePanelInfo.Type1, true);
    Log::Info("GameManager: retry notice shown");
    if (!_noticePanelInfo.RetryButton) {
        Log::Error("GameManager: the retry notice has no retry button");
        co_return;
    }
    auto clicked = std::make_shared<bool>(false);
    Observable<Unit> retried = FirstClick(*_noticePanelInfo.RetryButton, clicked);
    co_await retried;
    if (!*clicked) co_return;  // the panel went away
    Observable<Unit> hidden = SetNotice(_noticePanelInfo.Base, false);
    // The stage restarts only once the notice is fully hidden; a stage that fails again at once
    // would otherwise show it while it is still closing.
    co_await hidden;
    switch (stage) {
        case kLocalManagers: InitLocalManager(); break;
        case kRemoteAssets: StartLoadRemoteAssets(); break;
        // The remaining value is kSceneInfos; repeating it fetches no content again, it only
        // reloads the scene manager.
        default: StartLoadSceneInfos(); break;
    }
}

}  // namespace tx
