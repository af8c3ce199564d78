// Cost of writing the system table: 300 entries of ~100-character Base64 texts, serialised,
// encrypted and written through the atomic exchange, with and without flushing to the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/kvsave/KvDocument.h"
#include "platform/kvsave/KvFileCipher.h"
#include "platform/kvsave/KvSave.h"

namespace {

using namespace tx;

TextMap SysTable() {
    std::mt19937 random(42);
    TextMap table;
    for (int i = 0; i < 300; ++i) {
        Bytes bytes(75);  // 75 bytes are 100 Base64 characters
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        table["entry_key_" + std::to_string(i)] = Base64::Encode(bytes);
    }
    return table;
}

KvSaveSettings BenchSettings(bool sync) {
    KvSaveSettings settings;
    settings.folder = std::filesystem::temp_directory_path() / ("tanxun-kvsave-bench-" + std::to_string(::getpid()));
    settings.fileName = sync ? "synced.dat" : "unsynced.dat";
    settings.password = "探寻";
    settings.syncToDisk = sync;
    return settings;
}

void SaveSys(benchmark::State& state, bool sync) {
    const TextMap table = SysTable();
    const KvSaveSettings settings = BenchSettings(sync);
    KvSave save;
    save.Save("data_1", GroupTable{{1, {{"a", "b"}}}}, settings);  // another key copied over on every write
    for (auto _ : state) {
        if (!save.Save("sys", table, settings)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(settings.FilePath())));
    std::filesystem::remove_all(settings.folder);
}

void BM_KvSaveSysTableSynced(benchmark::State& state) { SaveSys(state, true); }
void BM_KvSaveSysTableUnsynced(benchmark::State& state) { SaveSys(state, false); }

// The in-memory part alone: text of the file and its encryption.
void BM_KvSerialiseAndEncryptSysTable(benchmark::State& state) {
    const TextMap table = SysTable();
    for (auto _ : state) {
        KvDocument document;
        document.Set("sys", KvValue(table));
        benchmark::DoNotOptimize(KvFileCipher::Seal(document.ToText(), "探寻"));
    }
}

BENCHMARK(BM_KvSaveSysTableSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KvSaveSysTableUnsynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KvSerialiseAndEncryptSysTable)->Unit(benchmark::kMicrosecond);

}  // namespace
