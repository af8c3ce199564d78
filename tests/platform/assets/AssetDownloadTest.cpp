// Downloads from a content server on the loopback address (started inside the test) and from
// a file:// content folder into the cache.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "LoopbackHttpServer.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/Catalogue.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using test::InitializeFrom;
using test::PackedContent;
using test::StepUntil;

// Returns the byte count the size query reports, or -1 when no size arrived. Failure and
// completion both set `done`, so an error also ends the wait, and -1 keeps a failed query apart
// from 0, which means nothing is left to download.
std::int64_t DownloadSize(Engine& engine, AssetSystem& assets, const std::vector<std::string>& keys) {
    std::int64_t size = -1;
    bool done = false;
    assets.GetDownloadSize(keys).Subscribe([&](std::int64_t s) { size = s; }, [&](std::exception_ptr) { done = true; },
                                           [&] { done = true; });
    StepUntil(engine, [&] { return done; });
    return size;
}

// Names are sorted because a directory iterator gives no fixed order. A cache folder that does not
// exist counts as empty, where iterating over it would throw.
std::vector<std::string> CacheFiles(const fs::path& cache) {
    std::vector<std::string> names;
    if (!fs::exists(cache)) return names;
    for (const auto& entry : fs::directory_iterator(cache)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps a download together with what its observable has reported so far. `error` stays empty and
// `completed` stays false until the matching callback arrives, so a test can tell success from
// failure and from a run that has not ended.
struct WatchedRun {
    explicit WatchedRun(DownloadOperation op) : operation(std::move(op)) {}
    DownloadOperation operation;
    std::vector<double> progress;
    bool completed = false;
    std::string error;
};

// Kept apart from the constructor so that a test can start a download without listening to it. The
// callbacks hold a reference to `run`, so it must neither move nor go away while they can still be
// called.
void Watch(WatchedRun& run) {
    run.operation.AsObservable().Subscribe([&run](double p) { run.progress.push_back(p); },
                                           [&run](std::exception_ptr e) {
                                               try {
                                                   // An exception_ptr can only be read by throwing it
                                                   // again; the text is kept so that tests can compare
                                                   // it with the operation's own error.
                                                   std::rethrow_exception(e);
                                               } catch (const std::exception& what) {
                                                   run.error = what.what();
                                               }
                                           },
                                           [&run] { run.completed = true; });
}

// Gives each test its own engine, packed content, loopback server and cache folder, with the
// catalogue already read from the server. Tests start downloads, step the engine until they
// finish, then compare the results with the server's request list and the files in the cache.
class AssetDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.SetCacheFolder(content.Cache());
        // This reads the catalogue over HTTP, so "/catalogue.json" is already the first entry in
        // the server's request list when a test body starts.
        ASSERT_TRUE(InitializeFrom(engine, assets, server.Url()));
        // Everything except the per-level folders, as the game's start does.
        for (const std::string& key : assets.Keys())
            if (key.rfind("Assets/Levels/", 0) != 0) keys.push_back(key);
    }

    // An unknown name throws, so a misspelt bundle fails the test instead of adding nothing to an
    // expected size.
    const CatalogueBundle& Bundle(const std::string& name) {
        for (const CatalogueBundle& bundle : catalogue.Bundles())
            if (bundle.name == name) return bundle;
        throw std::runtime_error("no bundle " + name);
    }

    // Adds up the sizes as the catalogue states them, which are the figures the download totals
    // are compared with.
    std::int64_t SizeOf(std::initializer_list<const char*> bundles) {
        std::int64_t size = 0;
        for (const char* name : bundles) size += Bundle(name).size;
        return size;
    }

    // The order of these members matters: `server` and `catalogue` both read from `content`, and
    // `assets` comes from `engine`, so each must be declared after what it uses. Destruction runs
    // the other way, so the server goes before the folder it serves.
    Engine engine;
    PackedContent content;
    test::LoopbackHttpServer server{content.Packed()};
    AssetSystem& assets = engine.Service<AssetSystem>();
    // Parsed here a second time, straight from the packed file, so that expected sizes and hashes
    // do not come from the asset system being tested.
    Catalogue catalogue = Catalogue::Parse(
        [this] {
            auto bytes = test::ReadFile(content.Packed() / "catalogue.json");
            return std::string(bytes.begin(), bytes.end());
        }(),
        "test");
    std::vector<std::string> keys;
};

TEST_F(AssetDownloadTest, OneRunFetchesEveryMissingBundleThenNothingIsLeft) {
    // `keys` leaves out the level folders, so these four bundles are all that the run may count or
    // fetch.
    const std::int64_t expected = SizeOf({"Config", "Sounds", "Text", "UI"});
    EXPECT_EQ(DownloadSize(engine, assets, keys), expected);

    WatchedRun run{assets.DownloadDependencies(keys)};
    Watch(run);
    EXPECT_EQ(run.operation.TotalBytes(), expected);
    // No frame has been stepped since the start, so the run must still be open whatever the worker
    // has done.
    EXPECT_FALSE(run.operation.IsDone());
    ASSERT_TRUE(StepUntil(engine, [&] { return run.operation.IsDone(); }));
    EXPECT_TRUE(run.operation.Succeeded()) << run.operation.Error();
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.error, "");
    ASSERT_FALSE(run.progress.empty());
    EXPECT_LT(run.progress.front(), 1.0);  // the worker may have begun; it cannot have finished unseen
    EXPECT_EQ(run.progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(run.progress.begin(), run.progress.end()));
    // Progress may never fall, and 1.0 may appear only once: 0.2, 0.7, 1.0 would pass, while 0.2,
    // 1.0, 1.0 would not.
    EXPECT_EQ(std::count(run.progress.begin(), run.progress.end(), 1.0), 1);
    EXPECT_EQ(run.operation.DownloadedBytes(), expected);
    EXPECT_EQ(run.operation.Progress(), 1.0);

    // Each bundle was fetched once; the cache holds exactly the checked files.
    std::vector<std::string> requests = server.Requests();
    // The comparison covers order as well as content: one catalogue request, then the four bundles
    // by name, five requests in all.
    EXPECT_EQ(requests, (std::vector<std::string>{"/catalogue.json", "/Config.bundle", "/Sounds.bundle", "/Text.bundle",
                                                  "/UI.bundle"}));
    std::vector<std::string> cached;
    for (const char* name : {"Config", "Sounds", "Text", "UI"})
        cached.push_back(Bundle(name).file + "." + Bundle(name).sha256);
    // A cached file is named after the bundle file, a dot and its SHA-256. The expected list is
    // built in name order to match the sorted listing, and a leftover temporary file would make
    // the two differ.
    EXPECT_EQ(CacheFiles(content.Cache()), cached);

    // A second run: nothing to fetch, done at once, no request.
    EXPECT_EQ(DownloadSize(engine, assets, keys), 0);
    WatchedRun again{assets.DownloadDependencies(keys)};
    Watch(again);
    // With nothing to fetch the operation is finished when it is returned, so no step is needed. A
    // subscriber still gets a single 1.0 and then completion.
    EXPECT_TRUE(again.operation.IsDone());
    EXPECT_TRUE(again.completed);
    EXPECT_EQ(again.progress, std::vector<double>{1.0});
    EXPECT_EQ(server.Requests().size(), requests.size());

    // Loads read the cache: the server is not asked again.
    AssetHandle logo = assets.LoadAs<Sprite>("Assets/UI/Logo.png");
    ASSERT_TRUE(StepUntil(engine, [&] { return logo.IsDone(); }));
    EXPECT_TRUE(logo.Succeeded()) << logo.Error();
    EXPECT_EQ(server.Requests().size(), requests.size());
}

TEST_F(AssetDownloadTest, AConnectionClosedMidwayFailsTheRunAndKeepsNothingPartial) {
    test::LogCapture log({LogLevel::Error});
    server.CutAfter("Text.bundle", 20);
    WatchedRun run{assets.DownloadDependencies(keys)};
    Watch(run);
    ASSERT_TRUE(StepUntil(engine, [&] { return run.operation.IsDone(); }));
    EXPECT_FALSE(run.operation.Succeeded());
    EXPECT_FALSE(run.completed);
    // The observable and the operation must give the same text. The checks below look for the
    // bundle, a key that needs it, the URL and the transport's reason.
    EXPECT_EQ(run.error, run.operation.Error());
    const std::string& error = run.operation.Error();
    EXPECT_NE(error.find("bundle \"Text\""), std::string::npos) << error;
    EXPECT_NE(error.find("needed by \"Assets/Text/"), std::string::npos) << error;
    EXPECT_NE(error.find(server.Url() + "/Text.bundle"), std::string::npos) << error;
    EXPECT_NE(error.find("transfer closed"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, error));
    EXPECT_LT(run.operation.Progress(), 1.0);
    // A failed run must not report 1.0, since listeners would take that for the end of a good
    // download.
    EXPECT_LT(run.progress.back(), 1.0);

    // What came whole before the failure stays; the cut bundle left nothing behind.
    std::vector<std::string> cached = CacheFiles(content.Cache());
    EXPECT_EQ(cached.size(), 2u);  // Config and Sounds come before Text
    for (const std::string& name : cached) EXPECT_EQ(name.find("Text"), std::string::npos) << name;
    // UI is still missing as well as Text, because the run stopped at the failing bundle and did
    // not go on to the next one.
    EXPECT_EQ(DownloadSize(engine, assets, keys), SizeOf({"Text", "UI"}));

    // Retry once the server behaves: only the rest is fetched.
    server.Behave();
    WatchedRun retry{assets.DownloadDependencies(keys)};
    // The total covers what this run has to fetch, so Config and Sounds, already cached, are left
    // out of it.
    EXPECT_EQ(retry.operation.TotalBytes(), SizeOf({"Text", "UI"}));
    ASSERT_TRUE(StepUntil(engine, [&] { return retry.operation.IsDone(); }));
    EXPECT_TRUE(retry.operation.Succeeded()) << retry.operation.Error();
    EXPECT_EQ(DownloadSize(engine, assets, keys), 0);
}

TEST_F(AssetDownloadTest, ABundleWhoseHashDoesNotMatchIsRejected) {
    test::LogCapture log({LogLevel::Error});
    auto bytes = test::ReadFile(content.Packed() / "UI.bundle");
    // XOR with 0xFF flips all eight bits, so the byte is sure to differ. As the length still fits
    // the catalogue, only the hash check can notice.
    bytes[bytes.size() - 1] ^= 0xFF;  // same length, other bytes
    server.Replace("UI.bundle", std::string(bytes.begin(), bytes.end()));
    WatchedRun run{assets.DownloadDependencies({"Assets/UI/Logo.png"})};
    Watch(run);
    ASSERT_TRUE(StepUntil(engine, [&] { return run.operation.IsDone(); }));
    EXPECT_FALSE(run.operation.Succeeded());
    EXPECT_NE(run.error.find("bundle \"UI\" (needed by \"Assets/UI/Logo.png\") from " + server.Url() + "/UI.bundle"),
              std::string::npos)
        << run.error;
    EXPECT_NE(run.error.find("SHA-256 mismatch"), std::string::npos) << run.error;
    EXPECT_TRUE(CacheFiles(content.Cache()).empty());

    // Too many bytes are refused as well, before they reach the disk.
    server.Replace("UI.bundle", std::string(bytes.begin(), bytes.end()) + "extra");
    WatchedRun longer{assets.DownloadDependencies({"Assets/UI/Logo.png"})};
    ASSERT_TRUE(StepUntil(engine, [&] { return longer.operation.IsDone(); }));
    EXPECT_NE(longer.operation.Error().find("more than the catalogue's"), std::string::npos)
        << longer.operation.Error();
    EXPECT_TRUE(CacheFiles(content.Cache()).empty());

    // A load of an asset of that bundle fails the same way, naming its key.
    AssetHandle logo = assets.Load("Assets/UI/Logo.png");
    // The server still hands out the overlong bundle and the cache is empty, so this load has to
    // fetch it and fails on the way.
    ASSERT_TRUE(StepUntil(engine, [&] { return logo.IsDone(); }));
    EXPECT_NE(logo.Error().find("cannot load \"Assets/UI/Logo.png\" from " + server.Url() + "/UI.bundle"),
              std::string::npos)
        << logo.Error();
}

TEST_F(AssetDownloadTest, ALoadOfAnUncachedBundleFetchesItFirst) {
    AssetHandle first = assets.LoadAs<TextAsset>("Assets/Text/Notes.txt");
    // Both loads start before either has finished, so the second must join the fetch under way.
    // The request count below would be 2 if each load fetched for itself.
    AssetHandle second = assets.LoadAs<TextAsset>("Assets/Text/Table.csv");  // same bundle
    ASSERT_TRUE(StepUntil(engine, [&] { return first.IsDone() && second.IsDone(); }));
    ASSERT_TRUE(first.Succeeded()) << first.Error();
    ASSERT_TRUE(second.Succeeded()) << second.Error();
    EXPECT_EQ(first.ResultAs<TextAsset>()->Text(), "探寻\nline two\n");
    const auto requests = server.Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "/Text.bundle"), 1);
    // The load has left the bundle in the cache, just as an explicit download would.
    EXPECT_EQ(DownloadSize(engine, assets, {"Assets/Text/Notes.txt"}), 0);
}

TEST_F(AssetDownloadTest, ACatalogueTheServerDoesNotHaveNamesTheUrl) {
    test::LogCapture log({LogLevel::Error});
    std::string error;
    // The fixture has already initialised from the server's root. This second attempt points to a
    // path without a catalogue, and its failure must not disturb the first.
    EXPECT_FALSE(InitializeFrom(engine, assets, server.Url() + "/elsewhere", &error));
    EXPECT_NE(error.find("cannot read the asset catalogue " + server.Url() + "/elsewhere/catalogue.json"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("404"), std::string::npos) << error;
    EXPECT_EQ(assets.ContentUrlText(), server.Url()) << "the catalogue in place stays";
    EXPECT_TRUE(assets.Has("Assets/UI/Logo.png"));
}

TEST_F(AssetDownloadTest, UnknownKeysAreReportedByName) {
    test::LogCapture log({LogLevel::Error});
    // One unknown key fails the whole query, although the other key is valid; the helper then
    // returns its -1.
    EXPECT_EQ(DownloadSize(engine, assets, {"Assets/UI/Logo.png", "Assets/Nope.png"}), -1);
    DownloadOperation run = assets.DownloadDependencies({"Assets/Nope.png"});
    // The keys are checked when the run is created, so it is already done and failed without a
    // step.
    EXPECT_TRUE(run.IsDone());
    EXPECT_NE(run.Error().find("no asset \"Assets/Nope.png\" in the catalogue of " + server.Url()), std::string::npos)
        << run.Error();
}

TEST(AssetFileDownloadTest, AFileContentFolderDownloadsIntoTheCacheForReal) {
    Engine engine;
    PackedContent content;
    AssetSystem& assets = AssetSystem::Get();
    assets.SetCacheFolder(content.Cache());
    ASSERT_TRUE(InitializeFrom(engine, assets, content.Url()));
    const std::vector<std::string> keys = {"Assets/UI/Logo.png", "Assets/UI/Icon.svg"};
    // A partial download left by a process that is gone, and one of a process that still runs.
    test::WriteFile(content.Cache() / "UI.bundle.abc.tmp-4294967296-1", "partial");
    // The first number after "tmp-" is the owning process. 4294967296 is 2 to the power of 32, too
    // large for a 32-bit process number, so the other file can belong to nobody.
    const std::string running = "UI.bundle.abc.tmp-1-1";  // process 1 always runs
    test::WriteFile(content.Cache() / running, "partial");
    const std::int64_t size = DownloadSize(engine, assets, keys);
    // Both keys live in UI.bundle, so its size is counted once and not once per key.
    EXPECT_EQ(size, static_cast<std::int64_t>(fs::file_size(content.Packed() / "UI.bundle")));
    WatchedRun run{assets.DownloadDependencies(keys)};
    Watch(run);
    ASSERT_TRUE(StepUntil(engine, [&] { return run.operation.IsDone(); }));
    EXPECT_TRUE(run.operation.Succeeded()) << run.operation.Error();
    EXPECT_EQ(run.progress.back(), 1.0);
    EXPECT_EQ(DownloadSize(engine, assets, keys), 0);
    EXPECT_FALSE(fs::exists(content.Cache() / "UI.bundle.abc.tmp-4294967296-1"));
    EXPECT_TRUE(fs::exists(content.Cache() / running));
    // Removed by hand because the download leaves it alone, and the count at the end of the test
    // expects a single file.
    fs::remove(content.Cache() / running);

    // Loads now read the cached copy: the packed one can go.
    fs::remove(content.Packed() / "UI.bundle");
    AssetHandle logo = assets.LoadAs<Sprite>("Assets/UI/Logo.png");
    ASSERT_TRUE(StepUntil(engine, [&] { return logo.IsDone(); }));
    EXPECT_TRUE(logo.Succeeded()) << logo.Error();

    // A new version of the content replaces the old cached file when it is fetched.
    test::TempFolder changed;
    fs::copy(test::FixtureContent(), changed.Path(), fs::copy_options::recursive);
    // An extra file under Assets/UI changes the contents of UI.bundle and with them its hash.
    test::WriteFile(changed.Path() / "Assets/UI/New.txt", "new");
    test::PackInto(changed.Path(), content.Packed());
    // The catalogue has to be read again; until then the system still knows only the old bundle's
    // hash and size.
    ASSERT_TRUE(InitializeFrom(engine, assets, content.Url()));
    WatchedRun update{assets.DownloadDependencies(keys)};
    ASSERT_TRUE(StepUntil(engine, [&] { return update.operation.IsDone(); }));
    EXPECT_TRUE(update.operation.Succeeded()) << update.operation.Error();
    // The new file has a different hash in its name and so cannot simply overwrite the old one. A
    // count of one shows that the old copy was removed.
    EXPECT_EQ(CacheFiles(content.Cache()).size(), 1u);
}

}  // namespace
}  // namespace tx
