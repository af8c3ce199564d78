// tanxun: starts the engine and runs the frame loop.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "save/SaveHandler.h"
#include "stats/StatsManager.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: tanxun [options]\n"
        "  --headless        run without a window\n"
        "  --frames N        stop after N frames (headless runs)\n"
        "  --save-dir DIR    keep the save file in DIR (default: $XDG_DATA_HOME/tanxun)\n"
        "  --log-file PATH   also write the log to PATH\n"
        "  --help            show this text");
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tanxun: %s (see --help)\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    std::string logFile, saveDir;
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
        } else if (arg == "--save-dir") {
            const char* text = value(arg);
            if (!text || !*text) return Fail("--save-dir needs a folder");
            saveDir = text;
        } else if (arg == "--log-file") {
            const char* text = value(arg);
            if (!text) return Fail("--log-file needs a path");
            logFile = text;
        } else {
            return Fail("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (!logFile.empty() && !tx::Log::SetLogFile(logFile)) return Fail("cannot open log file \"" + logFile + "\"");
    if (!headless) {
        tx::Log::Warning("no window back-end in this build yet; running headless");
        headless = true;
    }
    if (frames < 0) frames = 600;

    tx::Engine engine;
    if (!saveDir.empty()) tx::Application::SetPersistentDataPath(saveDir);
    engine.SetTargetFrameRate(60);
    tx::SaveHandler::Initialize();
    tx::Log::Info("tanxun: save file " + tx::SaveHandler::Settings().FilePath().string() +
                  (tx::SaveHandler::IsNewPlayer() ? " (new player)" : ""));

    // Statistics: the local table, then the remote one; the game is ready when both are in.
    const char* contentOverride = std::getenv("TANXUN_CONTENT_DIR");
    const std::filesystem::path content = contentOverride && *contentOverride ? contentOverride : TANXUN_CONTENT_DIR;
    std::unique_ptr<tx::StatsManager> stats;
    try {
        stats = tx::StatsManager::FromJsonFile(content / "stats" / "StatsManager.json");
    } catch (const std::exception& e) {
        tx::Log::Error(std::string("tanxun: ") + e.what());
        return 1;
    }
    bool statsFailed = false;
    auto onError = [&](std::exception_ptr error) {
        statsFailed = true;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            tx::Log::Error(std::string("tanxun: statistics: ") + e.what());
        }
    };
    auto statsReady = std::move(stats->Initialize())
                          .ToObservable()
                          .ContinueWith(stats->LoadRemoteAssets())
                          .Subscribe([](const tx::Unit&) {}, onError, [] { tx::Log::Info("tanxun: statistics ready"); });
    const double dt = 1.0 / engine.TargetFrameRate();
    for (long f = 0; f < frames; ++f) engine.Step(dt);
    if (statsFailed) return 1;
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
    tx::Log::Info("tanxun: ran " + std::to_string(engine.FrameCount()) + " frames, game time " +
                  std::to_string(engine.Time()) + " s");
    return 0;
}
