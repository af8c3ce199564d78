/*
 * Builds a running game around the level rules and records what they ask of it. The constructor
 * sets process-wide state (clock, save folder, current configuration, asset backend), seats the
 * recording players and loads a level manager, so two stages should not be alive side by side. A
 * test enters a level, steps frames and prepares taps. The rules reach the players through their
 * seats, and the players append to the stage's public lists, which the test then checks. Flags
 * such as holdTransition and grantAds choose how the players answer.
 */
#pragma once
// The level rules' test stage: a save store and statistics in a temporary folder, a game
// configuration, a level manager built in code, recording players of the roles the rules use
// (scenes, transition, adverts, sounds, analytics) and of the view's roles (the picture's
// viewport is an object the test puts under the pointer), a raycaster whose hits the test
// lists (nearest first), and the notices sent to the notice panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/GameConfig.h"
#include "boot/GameTypes.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionPoint.h"
#include "base/Adverts.h"
#include "base/Analytics.h"
#include "base/GameSounds.h"
#include "base/Transition.h"
#include "level/LevelScenes.h"
#include "level/LevelView.h"
#include "messages/EventMessage.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/Raycaster.h"
#include "platform/rx/CallbackStream.h"
#include "platform/rx/Tasks.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "save/SaveHandler.h"
#include "scenes/SceneTestSupport.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"
#include "panels/NoticePanelScript.h"

namespace tx::test {

// The constructor writes this text to stats.json, and remoteStatsData names the second file it
// writes beside it. Stamina starts at 3, below its maximum of 5, so a test can see it go down as
// well as up without setting it first.
inline constexpr const char* kLevelStats = R"({
  "enterDateSaveKey": "FirstEnter", "lastDateSaveKey": "LastEnter", "oldVersionPlayerSaveKey": "OldPlayer",
  "remoteStatsData": "remote.json",
  "intStatsDataList": [
    {"type": "Stamina", "key": "Stamina", "defaultCount": 3},
    {"type": "MaxStamina", "key": "MaxStamina", "defaultCount": 5},
    {"type": "InfinityStamina", "key": "InfinityStamina", "defaultCount": 0},
    {"type": "InfinityStaminaMax", "key": "InfinityStaminaMax", "defaultCount": 2},
    {"type": "UnlockAllLevel", "key": "UnlockAllLevel", "defaultCount": 0},
    {"type": "UnlockAllLevelMax", "key": "UnlockAllLevelMax", "defaultCount": 2}
  ],
  "boolStatsDataList": [{"type": "VibrationMute", "key": "VibrationMute", "defaultValue": false}],
  "floatStatsDataList": []
})";

// Lists the objects the test says are under the pointer, nearest first.
class ListRaycaster : public Raycaster {
public:
    std::vector<Ref<GameObject>> hits;
    RaycasterLayer Layer() const override { return RaycasterLayer::World; }
    // The pointer's position is ignored: whatever is in the list counts as hit, wherever it
    // stands.
    void Raycast(Vector2, std::vector<RaycastResult>& out) override {
        for (const auto& hit : hits) {
            // An empty reference is skipped, so a listed object that is gone does not reach the
            // transform call below.
            if (!hit) continue;
            RaycastResult r;
            r.gameObject = hit;
            // The count of results so far serves as the distance, which keeps the list's order:
            // three hits on an empty `out` get 0, 1 and 2. A skipped entry leaves no gap.
            r.distance = static_cast<float>(out.size());
            r.worldPosition = hit->GetTransform()->Position();
            out.push_back(r);
        }
    }
};

// An object behind the points that counts the taps handed to it.
class ClickCounter : public Component, public PointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// The fields of one notice message. The subscription in LevelStage fills them by position, so
// their order here must match the braces there.
struct Notice {
    std::int32_t kind = 0;
    bool close = false;
    std::function<void()> callback, callback2;
    std::string text, text2;
};

// The players hold a reference to the stage and the notice subscription captures its address, so a
// stage has to stay where it was built.
class LevelStage {
public:
    static constexpr double kFrame = 1.0 / 60;

    // The order matters: the save folder and statistics come first, then the configuration and the
    // assets, then the seats, and the manager last, so that requests made while it loads already
    // reach the recording players.
    explicit LevelStage(int levelCount = 3) {
        RegisterGameTypes();
        // The clock gives the same moment on each call. Stepping frames does not move it; a test
        // that needs another time must set another clock.
        Application::SetLocalClock([] { return DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local); });
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        SaveHandler::Initialize();
        {
            // Each stream is a temporary that closes at the end of its statement, so both files
            // are complete on disk before FromJsonFile reads them.
            std::ofstream(folder.Path() / "stats.json") << kLevelStats;
            std::ofstream(folder.Path() / "remote.json") << "{}";
        }
        stats = StatsManager::FromJsonFile(folder.Path() / "stats.json");
        stats->Initialize().ToObservable().Subscribe();
        config = std::make_unique<GameConfig>();
        config->LevelStaminaCost = 1;
        // Only the raw pointer is handed over. The stage keeps ownership and clears the pointer in
        // its destructor.
        GameConfig::SetCurrent(config.get());

        GameObject::Create("Other root");  // deferred initialisation needs a scene of two roots
        assets = std::make_shared<FakeAssets>();
        AssetsHandler::SetBackend(assets);
        EventSystem::Get().AddRaycaster(raycaster);
        viewport = GameObject::Create("Viewport");

        seats_.push_back(Seat<LevelScenes>::Take(scenes_));
        seats_.push_back(Seat<Transition>::Take(transition_));
        seats_.push_back(Seat<Adverts>::Take(adverts_));
        seats_.push_back(Seat<GameSounds>::Take(sounds_));
        seats_.push_back(Seat<Analytics>::Take(analytics_));
        seats_.push_back(Seat<LevelPictureView>::Take(picture_));
        seats_.push_back(Seat<LevelHudView>::Take(hud_));
        // Kept apart from the other seatings so that RemoveFinishPanel can give up this one alone.
        finishSeat_ = Seat<LevelFinishView>::Take(finish_);
        notices_ = MessageBroker::Default().Receive<EventMessage>().Subscribe([this](const EventMessage& m) {
            if (!m.IsType(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel)) return;
            notices.push_back(
                {m.passingInt, m.passingBool, m.callback, m.callback2, m.passingString, m.passingString2});
        });

        manager = MakeManager(levelCount);
        Step(2);
    }
    // The body runs before any member is destroyed: the subscription ends while the list it fills
    // still exists, and the configuration pointer is cleared before the configuration is freed.
    // Closing the notices resets a flag that a test may have left set.
    ~LevelStage() {
        notices_.Dispose();
        Notices::SetOpen(false);
        GameConfig::SetCurrent(nullptr);
        AssetsHandler::SetBackend(nullptr);
    }

    // A manager of `count` picture levels "L1".."Ln" (pictures "Assets/Levels/Ln.template"),
    // initialised as at boot.
    std::unique_ptr<LevelManager> MakeManager(int count) {
        // The caller owns the result. A count of 0 gives a manager with an empty list. The asset
        // backend must exist already, because each level registers its template there.
        auto m = std::make_unique<LevelManager>();
        m->LastLevelSaveKey = "LastLevel";
        for (int i = 1; i <= count; ++i) {
            auto level = std::make_unique<LevelInfo>();
            level->ID = "L" + std::to_string(i);
            level->MainTemplate.key = "Assets/Levels/L" + std::to_string(i) + ".template";
            level->ErrorPointText = {MLSID("err1"), MLSID("err2")};
            level->CorrectPointText = {MLSID("ok1")};
            assets->AddTemplate(level->MainTemplate.key, TemplateRootType::Scene);
            m->dataList.push_back(std::move(level));
        }
        // Called after the list is filled, so that loading sees all the levels.
        m->OnLoadToMemory();
        return m;
    }

    // Numbers start at 1, as in the IDs: Level(1) is dataList[0]. The number must lie between 1
    // and the list's size, as nothing checks it. The manager owns the result, so replacing the
    // manager ends the pointer's life.
    LevelInfo* Level(int number) const { return manager->dataList[static_cast<std::size_t>(number - 1)].get(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one. 0.01 s is 0.6 of a frame and runs one; 0.005 s is 0.3 and runs none.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    static std::int32_t Stat(StatsType type) { return StatsManager::GetIntStatsCount(type); }
    static void SetStat(StatsType type, std::int32_t value) { StatsManager::SetIntStatsValue(type, value); }

    // Enters `level` and plays through the transition and the scene start: the fake scene root
    // builds `picture` (a function that makes the points) and the level is in QuestionPending.
    void EnterAndStart(LevelInfo* level, std::function<void()> picture = {}) {
        // Stored before entering, because InstantiateLevel calls it once the scene starts. Leaving
        // out `picture` also clears the builder of an earlier call.
        buildPicture = std::move(picture);
        LevelManager::EnterLevel(level);
        Step(1);
        // Given by hand, since the recording scenes only note the request and load nothing.
        LevelManager::SceneReady();
        Step(10);
    }

    // A point made lifeless, configured by `setup`, then copied into the live scene (as the
    // picture's template is), so it registers with its fields set.
    template <class T>
    T* MakePoint(const std::string& name, std::function<void(GameObject&, T&)> setup = {}) {
        // The holder scene is made on first use and shared by later points.
        if (!holder_) holder_ = &World::Get().CreateHolderScene("level points");
        GameObject* original = GameObject::CreateIn(name, *holder_);
        T* component = original->AddComponent<T>();
        // Set fields here, but do not keep the pointers: they belong to the original, which is
        // destroyed once copied. The copy is what MakePoint returns.
        if (setup) setup(*original, *component);
        GameObject* copy = ObjectCopier::Instantiate(*original);
        Object::Destroy(original);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    LevelQuestionPoint* Question(const std::string& name, int question, int step = 0, bool error = false,
                                 bool hidden = false) {
        return MakePoint<LevelQuestionPoint>(name, [=](GameObject&, LevelQuestionPoint& p) {
            p.TargetQuestion = question;
            p.TargetStep = step;
            p.IsErrorPoint = error;
            p.isHiddenPoint = hidden;
        });
    }

    // A tap whose hits are `under` (nearest first); the viewport lies under it unless `outside`.
    std::shared_ptr<PointerEventData> Tap(std::vector<GameObject*> under, bool outside = false) {
        // Replaces the hits of the previous tap; the new ones stay until the next call. The event
        // is only prepared, and the caller has to deliver it. Tap({a, b}) lists a, b and then the
        // viewport, at distances 0, 1 and 2.
        raycaster.hits.clear();
        for (GameObject* g : under) raycaster.hits.emplace_back(g);
        if (!outside) raycaster.hits.emplace_back(viewport);
        auto data = std::make_shared<PointerEventData>();
        data->position = {100, 100};
        return data;
    }

    int Sounds(std::int64_t id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

    // Members are destroyed in reverse order, so the folder goes last, after the statistics and
    // the manager.
    TempFolder folder;
    Engine engine;
    ListRaycaster raycaster;
    std::unique_ptr<StatsManager> stats;
    std::unique_ptr<GameConfig> config;
    std::shared_ptr<FakeAssets> assets;
    std::unique_ptr<LevelManager> manager;
    GameObject* viewport = nullptr;

    // What the level code asked for.
    std::vector<std::vector<std::string>> prefetches;
    // Names of the scenes entered; "<level scene>" stands for a call of EnterLevelScene, which has
    // no name.
    std::vector<std::string> scenes;
    std::vector<std::int64_t> sounds;
    std::vector<std::string> events;  // "name:param"
    std::vector<std::string> adPlacements;
    std::vector<Notice> notices;
    // True for a success page, false for a failure page. Each false has its reason in `failures`,
    // in the same order.
    std::vector<bool> finishPanels;
    std::vector<std::string> intros;
    std::vector<std::string> view;  // view calls in order ("ShowFeature:P1", "HideTip", ...)
    int transitions = 0;
    int vibrations = 0;
    // Set this before the transition starts: Cover then stays unfinished until the test calls
    // pendingTransition. Otherwise it finishes at once.
    bool holdTransition = false;
    std::function<void()> pendingTransition;
    bool grantAds = true;
    // Stays set after use, so a level built a second time gets its points again.
    std::function<void()> buildPicture;
    // A close-up stays open until the test calls closeFeature (with holdFeature set).
    bool holdFeature = false;
    std::function<void()> closeFeature;

    std::vector<LevelFailure> failures;  // why each failure page opened

    // The scene has no finish panel from now on.
    void RemoveFinishPanel() { finishSeat_.Leave(); }
    // The stage's scenes take their seat again, over players seated since (the game's own).
    void RecordScenesAgain() { seats_.push_back(Seat<LevelScenes>::Take(scenes_)); }

private:
    struct Scenes : LevelScenes {
        explicit Scenes(LevelStage& s) : stage(s) {}
        void EnterScene(const std::string& name) override { stage.scenes.push_back(name); }
        void EnterLevelScene() override { stage.scenes.push_back("<level scene>"); }
        void Prefetch(const std::vector<std::string>& keys) override { stage.prefetches.push_back(keys); }
        LevelStage& stage;
    };
    struct Curtain : Transition {
        explicit Curtain(LevelStage& s) : stage(s) {}
        Task<void> Cover(Color, double) override {
            ++stage.transitions;
            if (!stage.holdTransition) return Tasks::Done();
            LevelStage* owner = &stage;
            return Task<void>::FromObservable(
                WhenCalled([owner](std::function<void()> done) { owner->pendingTransition = done; }));
        }
        LevelStage& stage;
    };
    struct Ads : Adverts {
        explicit Ads(LevelStage& s) : stage(s) {}
        void ShowRV(Callback reward, Callback close, const std::string& place) override {
            stage.adPlacements.push_back(place);
            // Both callbacks run inside the call, the reward before the close. With grantAds off
            // only the close runs, like an advert left early.
            if (stage.grantAds && reward) reward();
            if (close) close();
        }
        LevelStage& stage;
    };
    struct Speaker : GameSounds {
        explicit Speaker(LevelStage& s) : stage(s) {}
        void PlayEffectSound(std::int64_t id, bool) override { stage.sounds.push_back(id); }
        void FailureVibration() override { ++stage.vibrations; }
        LevelStage& stage;
    };
    struct Events : Analytics {
        explicit Events(LevelStage& s) : stage(s) {}
        void SendEvent(std::int32_t, const std::string& name, const Params& params) override {
            // Keeps the first parameter's key, not its value. An event without parameters ends in
            // the bare colon.
            stage.events.push_back(name + ":" + (params.empty() ? std::string() : params.begin()->first));
        }
        LevelStage& stage;
    };
    struct Picture : LevelPictureView {
        explicit Picture(LevelStage& s) : stage(s) {}
        Task<void> InstantiateLevel() override {
            // The points exist before the finished task is returned, so code that waits for it
            // finds them.
            if (stage.buildPicture) stage.buildPicture();
            return Tasks::Done();
        }
        GameObject* Viewport() override { return stage.viewport; }
        Task<void> ResetPos() override {
            stage.view.push_back("ResetPos");
            return Tasks::Done();
        }
        Task<void> ShowCorrectEffect(Transform* t, Vector3, bool) override {
            stage.view.push_back("CorrectEffect:" + t->GetGameObject()->Name());
            return Tasks::Done();
        }
        Task<void> ShowFeature(LevelQuestionPoint* p) override {
            // Noted before any hold, so a test can see that the close-up opened while it is still
            // open.
            stage.view.push_back("ShowFeature:" + p->GetGameObject()->Name());
            if (!stage.holdFeature) return Tasks::Done();
            LevelStage* owner = &stage;
            return Task<void>::FromObservable(
                WhenCalled([owner](std::function<void()> done) { owner->closeFeature = done; }));
        }
        Task<void> ShowTipInMainArea(Transform* t) override {
            stage.view.push_back("Tip:" + t->GetGameObject()->Name());
            return Tasks::Done();
        }
        void HideTip() override { stage.view.push_back("HideTip"); }
        LevelStage& stage;
    };
    struct Hud : LevelHudView {
        explicit Hud(LevelStage& s) : stage(s) {}
        void ShowIntro(const std::string& text) override { stage.intros.push_back(text); }
        LevelStage& stage;
    };
    struct Finish : LevelFinishView {
        explicit Finish(LevelStage& s) : stage(s) {}
        void ShowSuccess() override { stage.finishPanels.push_back(true); }
        void ShowFailure(LevelFailure why) override {
            stage.finishPanels.push_back(false);
            stage.failures.push_back(why);
        }
        LevelStage& stage;
    };

    Scenes scenes_{*this};
    Curtain transition_{*this};
    Ads adverts_{*this};
    Speaker sounds_{*this};
    Events analytics_{*this};
    Picture picture_{*this};
    Hud hud_{*this};
    Finish finish_{*this};
    // Declared after the players, so the seatings are destroyed before the players they refer to.
    std::vector<Seating> seats_;
    Seating finishSeat_;
    Disposable notices_;
    Scene* holder_ = nullptr;
};

}  // namespace tx::test
