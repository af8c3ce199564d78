// Level play on the shipped content, as the game runs it headless on a 1080 × 1920 screen:
// - one frame of the kitchen in play (every point registered) while a finger drags the picture
//   back and forth, so the view pans every frame; the frame includes drawing the picture;
// - entering a level until its first question can be answered (the picture loaded, built and
//   drawn, the HUD shown), with the black transition covering at once and lifting at once.
// The game's content is the packed content of this build (next to the game binary).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "boot/BootStage.h"
#include "boot/GameRoles.h"
#include "boot/GameTypes.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "base/Transition.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelTopUIScript.h"
#include "localisation/MLSController.h"
#include "platform/assets/AssetSystem.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "save/SaveHandler.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "stats/StatsManager.h"

namespace {

using namespace tx;
namespace fs = std::filesystem;

constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

// The source tree's content (strings, statistics, the boot stage) and the packed content the
// build made from it.
fs::path SourceContent() { return fs::path(__FILE__).parent_path().parent_path() / "content"; }
fs::path PackedContent() { return fs::path(TANXUN_GAME_BINARY).parent_path() / "content"; }

// The largest resident size of this process so far, in MiB (0 where /proc is not there).
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// A run of the game on the shipped content with a fresh save: the boot stage, statistics,
// strings, the scene manager and its persistent assets (the level manager among them), and
// the game's players of the lower layers' roles.
class LevelRun {
public:
    LevelRun() : save_(fs::temp_directory_path() / ("tanxun-level-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(save_);
        fs::create_directories(save_);
        Application::SetCachePath((save_ / "cache").string());
        Screen::Get().SetScreenSize(kScreenWidth, kScreenHeight);
        RenderService::Get().SetEnabled(true);
        RegisterGameTypes();
        engine.Service<PhysicsRaycaster2D>();
        SaveHandler::SetSaveFolder((save_ / "save").string());
        SaveHandler::Initialize();
        std::unique_ptr<DataAsset> asset = DataAssetLoader::LoadFile(SourceContent() / "Assets" / "Config" /
                                                                     "StatsManager.asset.json");
        stats_.reset(dynamic_cast<StatsManager*>(asset.release()));
        strings_ = MLSController::FromContent(SourceContent());
        if (!stats_ || !strings_ || !BootStage::Create(BootStage::TemplateFile(SourceContent())))
            throw std::runtime_error("the game's content in " + SourceContent().string() + " did not load");
        strings_->Initialize();
        bool statsReady = false, assetsReady = false;
        stats_->Initialize().ToObservable().Subscribe([](const Unit&) {}, [&] { statsReady = true; });
        UseAssetSystemForScenes();
        AssetSystem::Get()
            .Initialize("file://" + PackedContent().string())
            .Subscribe([](const Unit&) {}, [&] { assetsReady = true; });
        Require([&] { return assetsReady && statsReady; }, "the packed content in " + PackedContent().string());
        managerLoad_ = AssetSystem::Get().Load("Assets/Config/SceneInfoManager.asset");
        Require([&] { return managerLoad_.IsDone(); }, "the scene manager");
        auto* manager = managerLoad_.ResultAs<SceneInfoManager>();
        if (!manager) throw std::runtime_error("the scene manager did not load");
        bool persistentIn = false;
        SceneInfoManager::OnInitFinish().Subscribe([&](const bool&) { persistentIn = true; });
        manager->Initialize();
        Require([&] { return persistentIn && LevelManager::Instance() != nullptr; }, "the level manager");
        // Every entry is free, so repeated entries never stop at the stamina notice.
        StatsManager::SetIntStatsValue(StatsType::InfinityStamina,
                                       StatsManager::GetIntStatsCount(StatsType::InfinityStaminaMax));
        // The transition covers the screen at once and lifts at once (the role's own null
        // player, seated over the transition panel).
        instantSeat_ = Seat<Transition>::Take(instant_);
    }
    ~LevelRun() {
        if (managerLoad_.IsDone()) AssetSystem::Get().Release(managerLoad_);
        std::error_code ignored;
        fs::remove_all(save_, ignored);
    }

    void Step() {
        engine.Step(1.0 / 60);
        std::this_thread::yield();  // loads finish on worker threads
    }
    // Frames stepped until `done`; throws after 60 s of game time.
    int StepUntil(const std::function<bool()>& done) {
        int frames = 0;
        for (; !done(); ++frames) {
            if (frames == 3600) throw std::runtime_error("gave up waiting");
            Step();
        }
        return frames;
    }
    void Require(const std::function<bool()>& done, const std::string& what) {
        try {
            StepUntil(done);
        } catch (const std::runtime_error&) {
            throw std::runtime_error(what + " did not get ready");
        }
    }

    static bool InPlay() {
        if (LevelManager::CurrentLevelState() != LevelState::QuestionPending) return false;
        const LevelRootScript* root = LevelRootScript::Instance();
        const GameObject* picture = root ? root->main.Get() : nullptr;
        const SpriteRenderer* sprite = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
        return sprite && sprite->GetSprite() && LevelTopUIScript::Instance();
    }
    // Enters the level `id`; the frames it took until its first question can be answered.
    int Enter(const std::string& id) {
        LevelInfo* level = LevelManager::FindLevel(id);
        if (!level) throw std::runtime_error("no level \"" + id + "\" in the content");
        LevelManager::EnterLevel(level);
        return StepUntil(InPlay);
    }

    Engine engine;
    GameRoles roles;

private:
    fs::path save_;
    std::unique_ptr<StatsManager> stats_;
    std::unique_ptr<MLSController> strings_;
    AssetHandle managerLoad_;
    Transition instant_;
    Seating instantSeat_;
};

void BM_KitchenFrameWhilePanning(benchmark::State& state) {
    LevelRun run;
    run.Enter("Kitchen");
    const int points = static_cast<int>(LevelManager::QuestionPoints().size());
    // A finger goes down in the middle of the picture and swings 300 px either side, 20 px a
    // frame, for as long as the benchmark runs.
    const float cx = kScreenWidth / 2.0f, cy = kScreenHeight / 2.0f;
    InputQueue::Feed(InputEvent::TouchBegin(1, {cx, cy}));
    run.Step();
    const Transform* picture = LevelRootScript::Instance()->main->GetTransform();
    float x = cx, dx = 20;
    float left = picture->Position().x, right = left;
    for (auto _ : state) {
        x += dx;
        if (x > cx + 300 || x < cx - 300) dx = -dx;
        InputQueue::Feed(InputEvent::TouchMove(1, {x, cy}));
        run.Step();
        left = std::min(left, picture->Position().x);
        right = std::max(right, picture->Position().x);
    }
    InputQueue::Feed(InputEvent::TouchEnd(1, {x, cy}));
    run.Step();
    // 30 frames take the finger 600 px: the picture must have followed it a good way.
    if (state.iterations() >= 30 && right - left < 1) state.SkipWithError("the picture did not pan");
    state.counters["pan_world_units"] = right - left;
    state.counters["question_points"] = points;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

// `Kitchen` again and again (the replay path: its content stays loaded), or the kitchen and
// the park in turn (each entry releases the other level and loads its own from the bundles).
void EnterLevels(benchmark::State& state, bool alternate) {
    LevelRun run;
    if (LevelInfo* park = LevelManager::FindLevel("Park")) park->Unlock();
    run.Enter("Kitchen");
    int entries = 0, frames = 0;
    for (auto _ : state) {
        frames += run.Enter(alternate && entries % 2 == 0 ? "Park" : "Kitchen");
        ++entries;
    }
    state.counters["frames_per_entry"] = entries ? static_cast<double>(frames) / entries : 0;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

void BM_EnterKitchenAgain(benchmark::State& state) { EnterLevels(state, false); }
void BM_EnterKitchenAndParkInTurn(benchmark::State& state) { EnterLevels(state, true); }

BENCHMARK(BM_KitchenFrameWhilePanning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterKitchenAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterKitchenAndParkInTurn)->Unit(benchmark::kMillisecond);

}  // namespace
