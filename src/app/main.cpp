// tanxun: starts the engine and runs the frame loop.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/backend/Backend.h"
#include "platform/backend/Script.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlWindowBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "boot/BootStage.h"
#include "boot/GameTypes.h"
#include "boot/GameManager.h"
#include "localisation/MLSController.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "sound/SoundManager.h"
#include "platform/assets/AssetSystem.h"
#include "platform/core/TextFormat.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/backend/UiScripting.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "save/SaveHandler.h"
#include "stats/StatsManager.h"
#include "widgets/ScreenChangeWatcher.h"
#include "widgets/TransformWorldPositionLinker.h"
#include "messages/EventMessage.h"
#include "platform/rx/MessageBroker.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: tanxun [options]\n"
        "  --headless        run without a window (off-screen picture, fixed time steps)\n"
        "  --frames N        stop after N frames (headless runs without a script: 600)\n"
        "  --script FILE     play the steps of FILE (wait, tap, drag, pinch, tap-object, wait-log,\n"
        "                    expect-log, screenshot, quit); a failing step ends the run with status 1\n"
        "  --screenshot-dir DIR  where the script's screenshots go (made if missing; default: here)\n"
        "  --window-size WxH the window's size (default 540x960) or the headless picture's (1080x1920)\n"
        "  --save-dir DIR    keep the save file in DIR (default: $XDG_DATA_HOME/tanxun)\n"
        "  --cache-dir DIR   keep downloaded content in DIR (default: $XDG_CACHE_HOME/tanxun/bundles)\n"
        "  --content-url URL the packed content (file://, http://, https://; default: the build's)\n"
        "  --log-file PATH   also write the log to PATH\n"
        "  --scene NAME      start in the scene NAME instead of the level selection (no start notice)\n"
        "  --help            show this text");
}

// The boot object of the content, placed on the panel roots with its managers.
tx::GameManager* PlaceBootObject(const std::filesystem::path& content) {
    std::vector<tx::ContentProblem> problems;
    tx::GameObject* boot = tx::TemplateLoader::LoadFile(content / "Boot" / "StartPanel.template.json", &problems);
    for (const tx::ContentProblem& p : problems) tx::Log::Error("tanxun: " + p.file + ": " + p.path + ": " + p.message);
    if (!boot || !boot->GetComponent<tx::GameManager>()) {
        tx::Log::Error("tanxun: the boot object (content/Boot/StartPanel.template.json) is missing or has no GameManager");
        return nullptr;
    }
    tx::GameObject* placed = tx::Instantiate(*boot, tx::SceneReferenceController::PanelUiRoot());
    return placed ? placed->GetComponent<tx::GameManager>() : nullptr;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tanxun: %s (see --help)\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    tx::WindowSize windowSize;
    std::string logFile, saveDir, cacheDir, scriptFile, screenshotDir, firstScene, contentUrl = std::string("file://") + TANXUN_PACKED_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames") {
            const char* text = value(arg);
            if (!text) return Fail("--frames needs a number");
            const std::string_view s(text);
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), frames);
            if (ec != std::errc() || p != s.data() + s.size() || frames < 0)
                return Fail("--frames needs a whole number of 0 or more, not \"" + std::string(s) + "\"");
        } else if (arg == "--script") {
            const char* text = value(arg);
            if (!text || !*text) return Fail("--script needs a file");
            scriptFile = text;
        } else if (arg == "--screenshot-dir") {
            const char* text = value(arg);
            if (!text || !*text) return Fail("--screenshot-dir needs a folder");
            screenshotDir = text;
        } else if (arg == "--window-size") {
            const char* text = value(arg);
            if (!text) return Fail("--window-size needs a size like 540x960");
            if (!tx::WindowSize::Parse(text, windowSize))
                return Fail("--window-size needs WIDTHxHEIGHT in pixels (1 to 16384 each), like 540x960, not \"" +
                            std::string(text) + "\"");
        } else if (arg == "--save-dir") {
            const char* text = value(arg);
            if (!text || !*text) return Fail("--save-dir needs a folder");
            saveDir = text;
        } else if (arg == "--cache-dir") {
            const char* text = value(arg);
            if (!text || !*text) return Fail("--cache-dir needs a folder");
            cacheDir = text;
        } else if (arg == "--content-url") {
            const char* text = value(arg);
            const std::string_view url = text ? text : "";
            if (!(url.starts_with("file://") || url.starts_with("http://") || url.starts_with("https://")))
                return Fail("--content-url needs a file://, http:// or https:// address");
            contentUrl = text;
        } else if (arg == "--scene") {
            const char* text = value(arg);
            if (!text || !*text) return Fail("--scene needs a scene name");
            firstScene = text;
        } else if (arg == "--log-file") {
            const char* text = value(arg);
            if (!text) return Fail("--log-file needs a path");
            logFile = text;
        } else {
            return Fail("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (!logFile.empty() && !tx::Log::SetLogFile(logFile)) return Fail("cannot open log file \"" + logFile + "\"");
    if (!screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(screenshotDir, error);
        if (error) return Fail("cannot make the screenshot folder \"" + screenshotDir + "\": " + error.message());
    }
    // A script is read whole before anything runs: a broken one stops here with every problem.
    std::optional<tx::Script> script;
    if (!scriptFile.empty()) {
        try {
            script = tx::Script::Load(scriptFile);
        } catch (const tx::ScriptError& e) {
            const std::string problems = e.what();
            for (std::size_t at = 0; at < problems.size();) {
                const std::size_t end = std::min(problems.find('\n', at), problems.size());
                tx::Log::Error("script: " + problems.substr(at, end - at));
                at = end + 1;
            }
            std::fprintf(stderr, "tanxun: the script cannot run (see above)\n");
            return 2;
        }
    }
    if (headless && frames < 0 && !script) frames = 600;

    // The back-end outlives the engine, so that SDL is shut down last.
    std::unique_ptr<tx::Backend> backend;
    tx::Engine engine;
    if (!saveDir.empty()) tx::Application::SetPersistentDataPath(saveDir);
    engine.SetTargetFrameRate(60);
    if (headless) {
        // Headless runs keep pace with real time, so that downloads and decoding on worker
        // threads progress as they would in a window; the engine's clocks stay stepped.
        backend = std::make_unique<tx::HeadlessBackend>(tx::HeadlessOptions{windowSize, true});
    } else {
        backend = std::make_unique<tx::SdlWindowBackend>(tx::WindowOptions{windowSize, tx::Application::ProductName()});
    }
    std::string backendError;
    if (!backend->Open(engine, backendError)) {
        std::fprintf(stderr, "tanxun: %s%s\n", backendError.c_str(), headless ? "" : "; run with --headless to play without a window");
        return 1;
    }
    engine.Service<tx::PhysicsRaycaster2D>();
    tx::ScreenChangeWatcher::Start();
    std::unique_ptr<tx::ScriptRunner> runner;
    if (script) {
        runner = std::make_unique<tx::ScriptRunner>(engine, std::move(*script));
        runner->SetScreenshotFolder(screenshotDir.empty() ? std::filesystem::path(".") : std::filesystem::path(screenshotDir));
        runner->SetScreenshotTaker([&backend](const std::filesystem::path& path) { return backend->Screenshot(path); });
        tx::UiScripting::Attach(*runner);
    }
    tx::RegisterGameTypes();
    if (!cacheDir.empty()) tx::AssetSystem::Get().SetCacheFolder(cacheDir);
    const char* contentOverride = std::getenv("TANXUN_CONTENT_DIR");
    const std::filesystem::path content = contentOverride && *contentOverride ? contentOverride : TANXUN_CONTENT_DIR;
    if (!tx::BootStage::Create(tx::BootStage::TemplateFile(content))) return 1;
    tx::UseAssetSystemForScenes();

    // The managers of the content folder: statistics, strings and sounds; the boot object
    // starts them in its order and brings the remote content up to date.
    std::unique_ptr<tx::StatsManager> stats;
    {
        const std::filesystem::path file = content / "Assets" / "Config" / "StatsManager.asset.json";
        std::unique_ptr<tx::DataAsset> asset = tx::DataAssetLoader::LoadFile(file);
        if (auto* manager = dynamic_cast<tx::StatsManager*>(asset.get())) {
            asset.release();
            stats.reset(manager);
            stats->SetSourceName(file.string());
        }
    }
    std::unique_ptr<tx::MLSController> strings = tx::MLSController::FromContent(content);
    std::unique_ptr<tx::SoundManager> sound;
    {
        std::unique_ptr<tx::DataAsset> asset = tx::DataAssetLoader::LoadFile(content / "Assets" / "Sounds" / "SoundManager.asset.json");
        if (auto* manager = dynamic_cast<tx::SoundManager*>(asset.get())) {
            asset.release();
            sound.reset(manager);
        }
    }
    if (!stats || !strings || !sound) {
        tx::Log::Error("tanxun: the statistics table, the language controller or the sound manager of " + content.string() +
                       " cannot be read");
        return 1;
    }
    tx::GameManager* boot = PlaceBootObject(content);
    if (!boot) return 1;
    boot->contentUrl = contentUrl;
    boot->firstScene = firstScene;
    boot->statsManager = stats.get();
    boot->mlsController = strings.get();
    boot->soundManager = sound.get();
    bool bootFailed = false;
    const auto bootErrors = tx::Log::AddListener([&bootFailed](tx::LogLevel level, std::string_view text) {
        // A failure the player retried past (the start notice came up after it) is no failure of the run.
        if (level == tx::LogLevel::Error && text.starts_with("GameManager:")) bootFailed = true;
        if (level == tx::LogLevel::Info && text == "GameManager: start notice shown") bootFailed = false;
    });
    // Objects that follow others' positions link up once the first scene is in.
    tx::Disposable firstSceneLoaded = tx::MessageBroker::Default()
                                          .Receive<tx::EventMessage>()
                                          .First([](const tx::EventMessage& m) {
                                              return m.IsType(tx::EventMessageType::BaseEventType, tx::BaseEventType::SceneLoaded);
                                          })
                                          .Subscribe([](const tx::EventMessage&) { tx::TransformWorldPositionLinker::init(); });

    // The run ends when the window closes, after --frames frames, or when the script is done.
    while (!backend->QuitRequested()) {
        if (frames >= 0 && engine.FrameCount() >= static_cast<std::uint64_t>(frames)) break;
        if (runner && runner->Finished()) break;
        backend->RunFrame(engine);
    }
    if (runner && !runner->Finished())
        runner->Abort(backend->QuitRequested() ? "the run was stopped before this step was done"
                                               : "the run ended after " + std::to_string(frames) + " frames, before this step was done");
    const bool scriptFailed = runner && runner->Failed();
    runner.reset();
    tx::Log::RemoveListener(bootErrors);
    tx::Log::Info("tanxun: save file " + tx::SaveHandler::Settings().FilePath().string());
    const auto next = tx::StatsManager::GetStatsRestoreTime(tx::StatsType::Stamina);
    std::string restore = "full";
    if (next != tx::DateTime::MaxValue()) {
        const double wait = tx::StatsManager::GetStatsRestoreInterval(tx::StatsType::Stamina) -
                            tx::StatsManager::Now().SecondsSince(next);
        restore = tx::TextFormat::Format("next in {0:00}:{1:00}", static_cast<int>(wait) / 60, static_cast<int>(wait) % 60);
    }
    tx::Log::Info(tx::TextFormat::Format("tanxun: stamina {0}/{1} ({2}), first played {3}",
                                         tx::StatsManager::GetIntStatsCount(tx::StatsType::Stamina),
                                         tx::StatsManager::GetIntStatsCount(tx::StatsType::MaxStamina), restore,
                                         tx::StatsManager::FirstEnterDate().ToIso8601().substr(0, 10)));
    if (tx::SceneInfo* current = tx::SceneInfoManager::CurrentScene()) {
        std::string placed;
        for (tx::Transform* root : {tx::SceneReferenceController::GameRoot(), tx::SceneReferenceController::GameUiRoot(),
                                    tx::SceneReferenceController::PanelUiRoot(), tx::SceneReferenceController::MaskRoot()})
            for (tx::Transform* child : root->Children()) placed += (placed.empty() ? "" : ", ") + child->Path();
        tx::Log::Info("tanxun: scene " + current->Name() + " on screen: " + placed);
    } else if (bootFailed) {
        return 1;
    }
    tx::Log::Info("tanxun: ran " + std::to_string(engine.FrameCount()) + " frames, game time " +
                  std::to_string(engine.Time()) + " s");
    return scriptFailed ? 1 : 0;
}
