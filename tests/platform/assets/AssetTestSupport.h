#pragma once
// Shared pieces of the asset system tests: the fixture content, packing it into a temporary
// folder, and stepping the engine until a worker's result has arrived.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/assets/ContentUrl.h"
#include "platform/core/Engine.h"
#include "support/TempFolder.h"

namespace tx::test {

inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(TANXUN_SOURCE_DIR) / "tests/fixtures/assets/content";
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Packs `content` into `out`; fails the test on errors.
inline void PackInto(const std::filesystem::path& content, const std::filesystem::path& out) {
    std::ostringstream log;
    const PackReport report = ContentPacker::Pack(content, out, log);
    ASSERT_TRUE(report.Ok()) << log.str();
}

// Steps frames until `done()` holds; a worker thread's result needs a few frames of the
// dispatcher to come in. The frame limit only bounds a test that would otherwise hang.
template <class Predicate>
bool StepUntil(Engine& engine, Predicate done, int maxFrames = 2'000'000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        engine.Step(1.0 / 60.0);
        std::this_thread::yield();
    }
    return done();
}

// A packed copy of the fixture, an empty cache, and an initialised asset system.
class PackedContent {
public:
    PackedContent() { PackInto(FixtureContent(), Packed()); }
    std::filesystem::path Packed() const { return root_.Path() / "packed"; }
    std::filesystem::path Cache() const { return root_.Path() / "cache"; }
    std::filesystem::path Root() const { return root_.Path(); }
    std::string Url() const { return ContentUrl::FromPath(Packed()); }

private:
    TempFolder root_;
};

// Initialises `assets` from `url`, stepping until the catalogue arrived; false on failure.
inline bool InitializeFrom(Engine& engine, AssetSystem& assets, const std::string& url, std::string* error = nullptr) {
    bool done = false, ok = false;
    assets.Initialize(url).Subscribe([&](const Unit&) { ok = true; },
                                     [&](std::exception_ptr e) {
                                         done = true;
                                         try {
                                             std::rethrow_exception(e);
                                         } catch (const std::exception& what) {
                                             if (error) *error = what.what();
                                         }
                                     },
                                     [&] { done = true; });
    StepUntil(engine, [&] { return done; });
    return ok;
}

}  // namespace tx::test
