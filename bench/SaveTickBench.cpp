// The save store's immediate-save tick with 300 system entries of mixed types, against the
// bare cost of encrypting and writing the same table through the save library.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/kvsave/KvSave.h"
#include "save/SaveHandler.h"

namespace {

using namespace tx;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("tanxun-save-tick-bench-" + std::to_string(::getpid()));
}

void FillStore() {
    for (int i = 0; i < 300; ++i) {
        const std::string key = "entry_" + std::to_string(i);
        switch (i % 5) {
            case 0: SaveHandler::SetSystemData(key, i, true); break;
            case 1: SaveHandler::SetSystemData(key, i % 2 == 0, true); break;
            case 2: SaveHandler::SetSystemData(key, i * 0.25f, true); break;
            case 3:
                SaveHandler::SetSystemData(key, DateTime(2026, 12, 23, 10, 0, i % 60, DateTimeKind::Local), true);
                break;
            default: SaveHandler::SetSystemData(key, std::vector<int>{i, i + 1, i + 2}, true); break;
        }
    }
}

// A store of 300 entries, written once.
void OpenFilledStore(Engine& engine) {
    Application::SetDeviceModel("Bench Device");
    SaveHandler::SetSaveFolder(BenchFolder().string());
    SaveHandler::Initialize();
    FillStore();
    engine.Step(1.0 / 60);
}

// One frame in which one entry changed: the tick merges nothing and writes "sys" once.
void BM_ImmediateSaveTick(benchmark::State& state) {
    Engine engine;
    OpenFilledStore(engine);
    int value = 0;
    for (auto _ : state) {
        SaveHandler::SetSystemData("entry_0", ++value, true);
        engine.Step(1.0 / 60);
    }
    state.counters["writes"] = static_cast<double>(SaveHandler::FileWriteCount());
}

// The same table written straight through the library.
void BM_BareEncryptAndWrite(benchmark::State& state) {
    TextMap table;
    KvSaveSettings settings;
    {
        Engine engine;
        OpenFilledStore(engine);
        settings = SaveHandler::Settings();
        KvSave reader;
        table = reader.Load<TextMap>("sys", TextMap{}, settings).value;
    }
    KvSave library;
    for (auto _ : state) {
        if (!library.Save("sys", table, settings)) state.SkipWithError("save failed");
    }
    std::filesystem::remove_all(BenchFolder());
}

BENCHMARK(BM_ImmediateSaveTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEncryptAndWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
