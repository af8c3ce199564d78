// The asset system on a packed content folder of 100 pictures (64 × 64 PNG, in one bundle):
// reading the catalogue, loading all 100 sprites (read, decode on the worker, objects made on
// the main loop) and releasing them, and packing the unchanged folder again (the build step).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/assets/ContentUrl.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"

namespace {

using namespace tx;
namespace fs = std::filesystem;

// Times the asset system and the packer on pictures generated here, so the run needs no image
// files from outside. Constructing Content writes the PNGs made by MakePng and packs them, and its
// destructor deletes the folder. Asset operations are asynchronous, so the benchmarks give
// StepUntil a condition and it steps the engine until that holds. Content is declared before
// Engine where both are used, so the folder is removed only after the engine is gone.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, which
        // applies the polynomial without a branch.
        for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An RGBA PNG whose image data is stored without compression (zlib "stored" blocks).
std::vector<std::uint8_t> MakePng(int width, int height, std::uint8_t seed) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Every PNG row starts with a filter byte, here 0 for none. A 64 × 64 picture therefore
        // has 64 × (1 + 64 × 4) = 16448 raw bytes.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            // The cast wraps at 256: x = 63 with seed 99 gives 351, stored as 95. The seed makes
            // the pictures differ from one another.
            raw.push_back(static_cast<std::uint8_t>(x * 4 + seed));
            raw.push_back(static_cast<std::uint8_t>(y * 4));
            raw.push_back(seed);
            raw.push_back(255);
        }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size();) {
        // A stored block holds its length in 16 bits, so longer data has to be split. Here 16448
        // bytes fit one block: final flag 1, length bytes 40 40 and their complement BF BF, in
        // hexadecimal, low byte first.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    // Adler-32 of the raw bytes, not of the blocks; zlib expects it big-endian after the last
    // block.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, b << 16 | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&png](const char* kind, const std::vector<std::uint8_t>& data) {
        PutBig32(png, static_cast<std::uint32_t>(data.size()));
        // Taken after the length is written, because a chunk's CRC covers its kind and data but
        // not its length.
        const std::size_t start = png.size();
        png.insert(png.end(), kind, kind + 4);
        png.insert(png.end(), data.begin(), data.end());
        PutBig32(png, Crc32(png.data() + start, png.size() - start));
    };
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

// The process id in the folder name keeps benchmarks running at the same time apart.
struct Content {
    fs::path root = fs::temp_directory_path() / ("tanxun-asset-bench-" + std::to_string(::getpid()));
    std::vector<std::string> keys;

    Content() {
        fs::remove_all(root);
        for (int i = 0; i < 100; ++i) {
            const std::string key = "Assets/Sprites/Sprite" + std::to_string(i) + ".png";
            const fs::path path = root / "content" / key;
            fs::create_directories(path.parent_path());
            const auto png = MakePng(64, 64, static_cast<std::uint8_t>(i));
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the packer reads it.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            keys.push_back(key);
        }
        std::ostringstream log;
        if (!ContentPacker::Pack(root / "content", root / "packed", log).Ok()) throw std::runtime_error(log.str());
    }
    ~Content() { fs::remove_all(root); }
    std::string Url() const { return ContentUrl::FromPath(root / "packed"); }
};

// Tests the condition before each step, so one that already holds costs no frame. Yielding gives
// worker threads a chance to run; the frame limit turns an endless wait into false.
template <class Predicate>
bool StepUntil(Engine& engine, Predicate done) {
    for (int frame = 0; frame < 10'000'000; ++frame) {
        if (done()) return true;
        engine.Step(1.0 / 60.0);
        std::this_thread::yield();
    }
    return false;
}

void BM_InitializeCatalogue(benchmark::State& state) {
    Content content;
    Engine engine;
    AssetSystem& assets = AssetSystem::Get();
    for (auto _ : state) {
        bool done = false;
        // Failure and completion both end the wait; IsInitialized then tells them apart.
        assets.Initialize(content.Url())
            .Subscribe([](const Unit&) {}, [&](std::exception_ptr) { done = true; }, [&] { done = true; });
        if (!StepUntil(engine, [&] { return done; }) || !assets.IsInitialized())
            state.SkipWithError("initialise failed");
    }
}
BENCHMARK(BM_InitializeCatalogue)->Unit(benchmark::kMicrosecond);

void BM_Load100Sprites(benchmark::State& state) {
    Content content;
    Engine engine;
    AssetSystem& assets = AssetSystem::Get();
    assets.SetCacheFolder(content.root / "cache");
    bool ready = false;
    assets.Initialize(content.Url()).Subscribe([&](const Unit&) { ready = true; });
    StepUntil(engine, [&] { return ready; });
    std::vector<AssetHandle> handles;
    for (auto _ : state) {
        handles.clear();
        for (const std::string& key : content.keys) handles.push_back(assets.LoadAs<Sprite>(key));
        // Waits for handles to be done, whether they succeeded or not, so a failed load is
        // reported below instead of stalling here.
        StepUntil(engine, [&] {
            return std::all_of(handles.begin(), handles.end(), [](const AssetHandle& h) { return h.IsDone(); });
        });
        for (const AssetHandle& handle : handles)
            if (!handle.Succeeded()) state.SkipWithError(handle.Error().c_str());
        for (AssetHandle& handle : handles) assets.Release(handle);
        engine.Step(1.0 / 60.0);  // frees them
    }
    // One iteration handles 100 sprites, so the reported rate is sprites, not batches.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_Load100Sprites)->Unit(benchmark::kMillisecond);

void BM_PackUnchangedContent(benchmark::State& state) {
    Content content;
    for (auto _ : state) {
        std::ostringstream log;
        const PackReport report = ContentPacker::Pack(content.root / "content", content.root / "packed", log);
        // Content's constructor has already packed this folder, so a written file means unchanged
        // input was not recognised.
        if (!report.Ok() || report.filesWritten != 0) state.SkipWithError("unexpected write");
    }
}
BENCHMARK(BM_PackUnchangedContent)->Unit(benchmark::kMillisecond);

}  // namespace
