#include "app/LoadedGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "boot/BootStage.h"
#include "boot/GameManager.h"
#include "boot/GameTypes.h"
#include "localisation/MLSController.h"
#include "platform/assets/AssetSystem.h"
#include "platform/backend/Backend.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/backend/UiScripting.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlWindowBackend.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/scene/GameObject.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneReferenceController.h"
#include "sound/SoundManager.h"
#include "tutorial/TutorialSwitch.h"
#include "stats/StatsManager.h"
#include "platform/render/Screen.h"
#include "widgets/ScreenChangeWatcher.h"

namespace tx {
namespace {

// The data asset of `file` when it is a T; null otherwise.
template <class T>
std::unique_ptr<T> LoadManager(const std::filesystem::path& file) {
    std::unique_ptr<DataAsset> asset = DataAssetLoader::LoadFile(file);
    auto* manager = dynamic_cast<T*>(asset.get());
    if (!manager) return nullptr;
    asset.release();
    return std::unique_ptr<T>(manager);
}

// The boot object of the content, placed on the panel roots with its managers.
GameManager* PlaceBootObject(const std::filesystem::path& content) {
    std::vector<ContentProblem> problems;
    GameObject* boot = TemplateLoader::LoadFile(content / "Boot" / "StartPanel.template.json", &problems);
    for (const ContentProblem& p : problems) Log::Error("tanxun: " + p.file + ": " + p.path + ": " + p.message);
    if (!boot || !boot->GetComponent<GameManager>()) {
        Log::Error("tanxun: the boot object (content/Boot/StartPanel.template.json) is missing or has no GameManager");
        return nullptr;
    }
    GameObject* placed = Instantiate(*boot, SceneReferenceController::PanelUiRoot());
    return placed ? placed->GetComponent<GameManager>() : nullptr;
}

// The engine on its back-end; false (printed) when the back-end does not open.
bool OpenBackend(const Options& options, LoadedGame& game) {
    game.engine = std::make_unique<Engine>();
    Engine& engine = *game.engine;
    if (!options.saveDir.empty()) Application::SetPersistentDataPath(options.saveDir);
    engine.SetTargetFrameRate(60);
    engine.Service<TutorialSwitch>().off = options.skipTutorial;
    if (options.headless) {
        // Headless runs keep pace with real time, so that downloads and decoding on worker
        // threads progress as they would in a window; the engine's clocks stay stepped.
        game.backend = std::make_unique<HeadlessBackend>(HeadlessOptions{options.windowSize, true});
    } else {
        game.backend = std::make_unique<SdlWindowBackend>(
            WindowOptions{options.windowSize, Application::ProductName()});
    }
    std::string backendError;
    if (!game.backend->Open(engine, backendError)) {
        std::fprintf(stderr, "tanxun: %s%s\n", backendError.c_str(),
                     options.headless ? "" : "; run with --headless to play without a window");
        return false;
    }
    return true;
}

// The script runner starts counting log lines when it is made: before the content loads.
void MakeRunner(Options& options, LoadedGame& game) {
    if (!options.script) return;
    game.runner = std::make_unique<ScriptRunner>(*game.engine, std::move(*options.script));
    options.script.reset();
    const std::string& shots = options.screenshotDir;
    game.runner->SetScreenshotFolder(shots.empty() ? std::filesystem::path(".") : std::filesystem::path(shots));
    Backend* backend = game.backend.get();
    game.runner->SetScreenshotTaker([backend](const std::filesystem::path& path) { return backend->Screenshot(path); });
    UiScripting::Attach(*game.runner);
}

}  // namespace

LoadedGame::LoadedGame() = default;
LoadedGame::~LoadedGame() = default;

std::optional<int> LoadedGame::Load(Options& options, LoadedGame& game) {
    if (!OpenBackend(options, game)) return 1;
    Screen::Get().SetSafeAreaInsets(options.safeAreaInsets);
    game.engine->Service<PhysicsRaycaster2D>();
    ScreenChangeWatcher::Start();
    MakeRunner(options, game);
    RegisterGameTypes();
    if (!options.cacheDir.empty()) AssetSystem::Get().SetCacheFolder(options.cacheDir);
    const char* contentOverride = std::getenv("TANXUN_CONTENT_DIR");
    const std::filesystem::path content = contentOverride && *contentOverride ? contentOverride : TANXUN_CONTENT_DIR;
    if (!BootStage::Create(BootStage::TemplateFile(content))) return 1;
    UseAssetSystemForScenes();

    // The managers of the content folder: statistics, strings and sounds; the boot object
    // starts them in its order and brings the remote content up to date.
    const std::filesystem::path statsFile = content / "Assets" / "Config" / "StatsManager.asset.json";
    game.stats = LoadManager<StatsManager>(statsFile);
    if (game.stats) game.stats->SetSourceName(statsFile.string());
    game.strings = MLSController::FromContent(content);
    game.sound = LoadManager<SoundManager>(content / "Assets" / "Sounds" / "SoundManager.asset.json");
    if (game.sound) game.sound->builtInFolder = content / "Boot";
    if (!game.stats || !game.strings || !game.sound) {
        Log::Error("tanxun: the statistics table, the language controller or the sound manager of " + content.string() +
                   " cannot be read");
        return 1;
    }
    GameManager* boot = PlaceBootObject(content);
    if (!boot) return 1;
    boot->contentUrl = options.contentUrl;
    boot->firstScene = options.firstScene;
    boot->statsManager = game.stats.get();
    boot->mlsController = game.strings.get();
    boot->soundManager = game.sound.get();
    game.boot = boot;
    return std::nullopt;
}

}  // namespace tx
