#include "platform/assets/AssetSystem.h"

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using test::InitializeFrom;
using test::PackedContent;
using test::StepUntil;

// What the content model's decoders will make; here only the text and a count of decodes.
class TestRecord : public Object {
public:
    explicit TestRecord(std::string text) : text(std::move(text)) {}
    std::string text;
};

// Starts each test with an initialised asset system and one registered decoder, for templates.
// DataAsset is left without one on purpose, as the failure test relies on that.
class AssetSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.SetCacheFolder(content.Cache());
        ASSERT_TRUE(InitializeFrom(engine, assets, content.Url()));
        assets.RegisterDecoder(AssetKind::Template, [this](const std::string&, std::span<const std::uint8_t> bytes) {
            // The count tells a fresh decode from a shared result, which the handles alone would
            // not show.
            ++templateDecodes;
            return std::make_unique<TestRecord>(std::string(bytes.begin(), bytes.end()));
        });
    }

    // Loads `key` and steps until the load is done.
    AssetHandle LoadNow(const std::string& key) {
        AssetHandle handle = assets.Load(key);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns a handle. The handle comes back unreleased, so the load still
        // counts as a holder.
        EXPECT_TRUE(StepUntil(engine, [&] { return handle.IsDone(); })) << key;
        return handle;
    }

    Engine engine;
    PackedContent content;
    // Bound to the engine's service, so it must be declared after `engine`.
    AssetSystem& assets = engine.Service<AssetSystem>();
    int templateDecodes = 0;
};

TEST_F(AssetSystemTest, CatalogueListsEveryKeyWithItsKind) {
    const std::vector<std::string> keys = assets.Keys();
    // This is the number of files in the fixture content; adding or removing one there changes it.
    ASSERT_EQ(keys.size(), 11u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_TRUE(assets.Has("Assets/UI/Logo.png"));
    // A key is the full path with its extension, so a name without ".png" is not found.
    EXPECT_FALSE(assets.Has("Assets/UI/Logo"));
    EXPECT_EQ(assets.KindOf("Assets/UI/StartPanel.template"), AssetKind::Template);
    EXPECT_EQ(assets.KindOf("Assets/Config/GameConfig.asset"), AssetKind::DataAsset);
    EXPECT_EQ(assets.KindOf("Assets/Sounds/Theme.ogg"), AssetKind::AudioClip);
    // An unknown key gives an empty optional, not a default kind.
    EXPECT_EQ(assets.KindOf("nothing"), std::nullopt);
    EXPECT_EQ(assets.ContentUrlText(), content.Url());
}

TEST_F(AssetSystemTest, LoadsEachBuiltInKindWithItsRealProperties) {
    AssetHandle png = LoadNow("Assets/UI/Logo.png");
    ASSERT_TRUE(png.Succeeded()) << png.Error();
    auto* logo = png.ResultAs<Sprite>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Name(), "Logo");
    EXPECT_EQ(logo->Width(), 4);
    EXPECT_EQ(logo->Height(), 2);
    // The picture is 4 pixels wide, and 4 / 100 gives 0.04 world units.
    EXPECT_FLOAT_EQ(logo->Size().x, 0.04f);  // 100 pixels per world unit
    EXPECT_EQ(logo->PixelAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(logo->PixelAt(2, 0), 0x0000FFFFu);
    EXPECT_EQ(logo->PixelAt(1, 1), 0x00000000u);
    EXPECT_EQ(png.Progress(), 1.0f);

    AssetHandle svg = LoadNow("Assets/UI/Icon.svg");
    ASSERT_TRUE(svg.Succeeded()) << svg.Error();
    EXPECT_EQ(svg.ResultAs<Sprite>()->Width(), 30);
    EXPECT_EQ(svg.ResultAs<Sprite>()->Height(), 20);
    // The shift drops the lowest byte, so only the three colour bytes at the middle of the 30 by
    // 20 picture are compared.
    EXPECT_EQ(svg.ResultAs<Sprite>()->PixelAt(15, 10) >> 8, 0xFF0000u);

    AssetHandle wav = LoadNow("Assets/Sounds/Click.wav");
    ASSERT_TRUE(wav.Succeeded()) << wav.Error();
    auto* click = wav.ResultAs<AudioClip>();
    EXPECT_EQ(click->Encoding(), AudioEncoding::Wav);
    EXPECT_EQ(click->Channels(), 1);
    EXPECT_EQ(click->Frequency(), 8000);
    // 0.1 seconds at 8000 Hz is 800 frames.
    EXPECT_DOUBLE_EQ(click->Length(), 0.1);
    // The clip keeps the bytes of the file as they were, header included, rather than decoded
    // samples.
    EXPECT_EQ(click->EncodedData(), test::ReadFile(test::FixtureContent() / "Assets/Sounds/Click.wav"));

    AssetHandle ogg = LoadNow("Assets/Sounds/Theme.ogg");
    ASSERT_TRUE(ogg.Succeeded()) << ogg.Error();
    auto* theme = ogg.ResultAs<AudioClip>();
    EXPECT_EQ(theme->Encoding(), AudioEncoding::OggVorbis);
    EXPECT_EQ(theme->Channels(), 2);
    EXPECT_EQ(theme->Frequency(), 22050);
    // Half a second at 22050 Hz is 11025 frames.
    EXPECT_DOUBLE_EQ(theme->Length(), 0.5);

    AssetHandle txt = LoadNow("Assets/Text/Notes.txt");
    ASSERT_TRUE(txt.Succeeded()) << txt.Error();
    EXPECT_EQ(txt.ResultAs<TextAsset>()->Text(), "探寻\nline two\n");  // without the byte-order mark
    AssetHandle csv = LoadNow("Assets/Text/Table.csv");
    EXPECT_EQ(csv.ResultAs<TextAsset>()->Text(), "id,text\n1,开始\n");

    AssetHandle panel = LoadNow("Assets/UI/StartPanel.template");
    ASSERT_TRUE(panel.Succeeded()) << panel.Error();
    // The decoder must receive the file's bytes unchanged, down to the final line break.
    EXPECT_EQ(panel.ResultAs<TestRecord>()->text, "{ \"name\": \"StartPanel\", \"children\": [] }\n");
    // TestRecord never sets a name, nor does it parse the text, so this one is taken from the key:
    // its last part without the extension.
    EXPECT_EQ(panel.Result()->Name(), "StartPanel");
}

TEST_F(AssetSystemTest, LoadsOfOneKeyShareOneDecodeUntilTheLastRelease) {
    AssetHandle first = assets.Load("Assets/UI/StartPanel.template");
    AssetHandle second = assets.Load("Assets/UI/StartPanel.template");  // before the first finished
    // Handles are equal when they stand for the same load, not merely for the same key.
    EXPECT_FALSE(first == second);
    // Holders are counted from the request on, before there is any result.
    EXPECT_EQ(assets.HolderCount("Assets/UI/StartPanel.template"), 2);
    ASSERT_TRUE(StepUntil(engine, [&] { return first.IsDone() && second.IsDone(); }));
    EXPECT_EQ(templateDecodes, 1);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    AssetHandle third = LoadNow("Assets/UI/StartPanel.template");  // after: done at once
    EXPECT_TRUE(third.IsDone());
    EXPECT_EQ(third.Result(), first.Result());
    EXPECT_EQ(templateDecodes, 1);

    // This reference does not keep the asset alive. It turns false once the asset is freed, which
    // is how the test sees the moment of freeing.
    Ref<Object> asset(first.Result());
    EXPECT_TRUE(assets.Release(first));
    // A second release through the same handle must be refused, or it would take away the hold of
    // another load.
    EXPECT_FALSE(assets.Release(first));  // once per handle
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(assets.Release(third));
    // The step gives the end-of-frame freeing a chance to run. Three loads less two releases leave
    // one holder, so the asset must survive it.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(asset) << "still held by the second load";
    EXPECT_EQ(assets.HolderCount("Assets/UI/StartPanel.template"), 1);

    AssetHandle copy = second;  // a copy is the same load
    EXPECT_TRUE(assets.Release(copy));
    // The copy has already given up this load, so the original handle has nothing left to release.
    EXPECT_FALSE(assets.Release(second));
    EXPECT_TRUE(asset) << "freed at the end of the frame, not at once";
    engine.Step(1.0 / 60);
    EXPECT_FALSE(asset);
    EXPECT_EQ(assets.LoadedCount(), 0u);

    AssetHandle again = LoadNow("Assets/UI/StartPanel.template");
    EXPECT_TRUE(again.Succeeded());
    // The asset was freed in between, so this load had to decode again, which brings the count
    // from 1 to 2.
    EXPECT_EQ(templateDecodes, 2);
}

TEST_F(AssetSystemTest, ALoadInTheFrameOfTheLastReleaseKeepsTheAsset) {
    AssetHandle first = LoadNow("Assets/UI/Logo.png");
    Ref<Object> asset(first.Result());
    assets.Release(first);
    // The last holder is gone, but the frame has not ended, so the asset still exists and the new
    // load is done at once.
    AssetHandle second = assets.Load("Assets/UI/Logo.png");
    EXPECT_TRUE(second.IsDone());
    // These steps pass the end of the frame in which the asset would have been freed, so the new
    // hold must have called that off.
    engine.StepFrames(2);
    EXPECT_TRUE(asset);
    EXPECT_EQ(second.Result(), asset.Get());
}

TEST_F(AssetSystemTest, CompletedYieldsOnceAlsoForLateSubscribers) {
    AssetHandle handle = assets.Load("Assets/Text/Notes.txt");
    std::vector<Object*> early, late;
    int earlyEnds = 0, lateEnds = 0;
    handle.Completed().Subscribe([&](Object* o) { early.push_back(o); }, [&] { ++earlyEnds; });
    ASSERT_TRUE(StepUntil(engine, [&] { return handle.IsDone(); }));
    // This subscription comes after the load has finished, yet it must get the same single value
    // and then the end.
    handle.Completed().Subscribe([&](Object* o) { late.push_back(o); }, [&] { ++lateEnds; });
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early, late);
    EXPECT_EQ(early[0], handle.Result());
    // One end for each of the two subscribers.
    EXPECT_EQ(earlyEnds + lateEnds, 2);

    TextAsset* typed = nullptr;
    // On a finished handle the value arrives during Subscribe, so `typed` can be checked without a
    // step.
    handle.CompletedAs<TextAsset>().Subscribe([&](TextAsset* t) { typed = t; });
    EXPECT_EQ(typed, handle.Result());
}

TEST_F(AssetSystemTest, ReleasingALoadBeforeItFinishesGivesItUp) {
    AssetHandle handle = assets.Load("Assets/UI/StartPanel.template");
    bool ended = false;
    int values = 0;
    handle.Completed().Subscribe([&](Object*) { ++values; }, [&] { ended = true; });
    ASSERT_TRUE(assets.Release(handle));
    // The release itself ends the stream, without a value and before another frame, so a
    // subscriber is not left waiting for a load that was given up.
    EXPECT_TRUE(ended);
    EXPECT_EQ(values, 0);
    EXPECT_EQ(assets.HolderCount("Assets/UI/StartPanel.template"), 0);
    engine.StepFrames(30);  // the worker's late result is dropped
    EXPECT_EQ(templateDecodes, 0);
    EXPECT_EQ(assets.LoadedCount(), 0u);
    // Giving up a load must not block the key: a later request starts afresh and succeeds.
    EXPECT_TRUE(LoadNow("Assets/UI/StartPanel.template").Succeeded());
}

TEST_F(AssetSystemTest, TypedLoadsFailForAssetsOfAnotherType) {
    // The key exists and its text is readable; only the requested type is wrong, and the error has
    // to say what the asset really is.
    AssetHandle wrong = assets.LoadAs<Sprite>("Assets/Text/Notes.txt");
    ASSERT_TRUE(StepUntil(engine, [&] { return wrong.IsDone(); }));
    EXPECT_FALSE(wrong.Succeeded());
    EXPECT_EQ(wrong.Result(), nullptr);
    EXPECT_NE(wrong.Error().find("\"Assets/Text/Notes.txt\" is a Text"), std::string::npos) << wrong.Error();
    std::string error;
    // Subscribing after the failure must still deliver the error, with the same text as the
    // handle.
    wrong.Completed().Subscribe([](Object*) {},
                                [&](std::exception_ptr e) {
                                    try {
                                        std::rethrow_exception(e);
                                    } catch (const std::exception& what) {
                                        error = what.what();
                                    }
                                });
    EXPECT_EQ(error, wrong.Error());

    AssetHandle right = assets.LoadAs<Sprite>("Assets/UI/Logo.png");
    ASSERT_TRUE(StepUntil(engine, [&] { return right.IsDone(); }));
    EXPECT_TRUE(right.Succeeded()) << right.Error();
    EXPECT_NE(right.ResultAs<Sprite>(), nullptr);
}

TEST_F(AssetSystemTest, FailuresNameTheKeyTheUrlAndTheReason) {
    test::LogCapture log({LogLevel::Error});
    struct Case {
        const char* key;
        const char* reason;
    };
    // The first key is missing from the catalogue. The second is listed, but SetUp registers a
    // decoder for templates only.
    const Case cases[] = {
        {"Assets/UI/Missing.png", "no such asset in the catalogue of file://"},
        {"Assets/Config/GameConfig.asset", "no decoder is registered for DataAsset assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        AssetHandle handle = LoadNow(c.key);
        EXPECT_FALSE(handle.Succeeded());
        EXPECT_EQ(handle.Result(), nullptr);
        EXPECT_NE(handle.Error().find(std::string("\"") + c.key + "\""), std::string::npos) << handle.Error();
        EXPECT_NE(handle.Error().find(c.reason), std::string::npos) << handle.Error();
        // The text in the log must be the same as the one on the handle.
        EXPECT_TRUE(log.Contains(LogLevel::Error, handle.Error()));
        EXPECT_EQ(assets.HolderCount(c.key), 0);  // a failed load is not kept: the next one tries again
    }

    // A decoder that throws or gives nothing fails the load with its reason.
    assets.RegisterDecoder(AssetKind::DataAsset,
                           [](const std::string&, std::span<const std::uint8_t>) -> std::unique_ptr<Object> {
                               // The exception's text ends up behind the key, the URL and the
                               // bundle name, so the decoder itself need not know where its bytes
                               // came from.
                               throw std::runtime_error("field \"version\" is not a text");
                           });
    AssetHandle thrown = LoadNow("Assets/Config/GameConfig.asset");
    EXPECT_NE(thrown.Error().find("GameConfig.asset\" from file://"), std::string::npos) << thrown.Error();
    EXPECT_NE(thrown.Error().find("Config.bundle: field \"version\" is not a text"), std::string::npos)
        << thrown.Error();
    assets.RegisterDecoder(AssetKind::DataAsset,
                           [](const std::string&, std::span<const std::uint8_t>) { return nullptr; });
    // Registering a decoder again replaces the earlier one for that kind, or the old exception
    // text would show up here. The null result must become an error and not a load that succeeds
    // with nothing.
    EXPECT_NE(LoadNow("Assets/Config/GameConfig.asset").Error().find("decoder gave nothing"), std::string::npos);
}

TEST(AssetSystemStandaloneTest, LoadsWithoutACatalogueFailAndBadUrlsAreRefused) {
    Engine engine;
    AssetSystem& assets = AssetSystem::Get();
    test::LogCapture log({LogLevel::Error});
    AssetHandle early = assets.Load("Assets/UI/Logo.png");
    // Without a catalogue there is nothing to wait for, so the load has failed before any step.
    // The size query and the download below behave the same way.
    EXPECT_TRUE(early.IsDone());
    EXPECT_NE(early.Error().find("not initialised"), std::string::npos);
    std::string error;
    assets.GetDownloadSize({"Assets/UI/Logo.png"})
        .Subscribe([](std::int64_t) {},
                   [&](std::exception_ptr e) {
                       try {
                           std::rethrow_exception(e);
                       } catch (const std::exception& what) {
                           error = what.what();
                       }
                   });
    EXPECT_NE(error.find("not initialised"), std::string::npos) << error;
    EXPECT_FALSE(assets.DownloadDependencies({"Assets/UI/Logo.png"}).Succeeded());

    test::TempFolder nowhere;
    struct Case {
        // A std::string because one case builds its URL at run time and the text has to outlive
        // that expression.
        std::string url;
        const char* message;
    };
    // One URL has an unsupported scheme and one is empty. The third is well formed, so it fails
    // only when the catalogue is read.
    const Case cases[] = {
        {"ftp://example.invalid/content", "only file://, http:// and https:// are supported"},
        {"", "content URL is empty"},
        {ContentUrl::FromPath(nowhere.Path() / "missing"), "cannot read the asset catalogue file://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string why;
        EXPECT_FALSE(InitializeFrom(engine, assets, c.url, &why));
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
        // A failed attempt leaves the system uninitialised, so each case starts from the same
        // state.
        EXPECT_FALSE(assets.IsInitialized());
    }

    // A damaged catalogue: the reason names the file and what is wrong.
    test::WriteFile(nowhere.Path() / "catalogue.json",
                    R"({"format": "tanxun-catalogue", "version": 1, "bundles": []})");
    std::string why;
    // The file is valid JSON with a format, a version and bundles, so the missing "assets" is what
    // the error has to name.
    EXPECT_FALSE(InitializeFrom(engine, assets, ContentUrl::FromPath(nowhere.Path()), &why));
    EXPECT_NE(why.find("catalogue.json: catalogue: missing \"assets\""), std::string::npos) << why;
}

TEST(AssetSystemStandaloneTest, DamagedBundlesAndFilesFailTheirLoadsOnly) {
    Engine engine;
    test::TempFolder root;
    fs::copy(test::FixtureContent(), root.Path() / "content", fs::copy_options::recursive);
    // The broken files go in before packing, so the bundles themselves are sound and only the
    // decoding of these entries can fail.
    test::WriteFile(root.Path() / "content/Assets/UI/Broken.png", "not a picture");
    auto ogg = test::ReadFile(test::FixtureContent() / "Assets/Sounds/Theme.ogg");
    // Flips four bits of one byte in the middle, which leaves the start of the file intact, so the
    // damage shows up in a checksum and not as an unknown format.
    ogg[ogg.size() / 2] ^= 0x55;
    test::WriteFile(root.Path() / "content/Assets/Sounds/Damaged.ogg", std::string(ogg.begin(), ogg.end()));
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. It is 4 for RIFF, 4 for the size, 4 for WAVE and 8 of junk, 20 in all.
    test::WriteFile(root.Path() / "content/Assets/Sounds/Fake.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20));
    test::PackInto(root.Path() / "content", root.Path() / "packed");

    AssetSystem& assets = AssetSystem::Get();
    assets.SetCacheFolder(root.Path() / "cache");
    ASSERT_TRUE(InitializeFrom(engine, assets, ContentUrl::FromPath(root.Path() / "packed")));
    test::LogCapture log({LogLevel::Error});
    struct Case {
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"Assets/UI/Broken.png", "UI.bundle: not a PNG file"},
        {"Assets/Sounds/Damaged.ogg", "fails its checksum"},
        {"Assets/Sounds/Fake.wav", "cannot decode the WAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        AssetHandle handle = assets.Load(c.key);
        ASSERT_TRUE(StepUntil(engine, [&] { return handle.IsDone(); }));
        EXPECT_NE(handle.Error().find(std::string("cannot load \"") + c.key + "\" from file://"), std::string::npos)
            << handle.Error();
        EXPECT_NE(handle.Error().find(c.reason), std::string::npos) << handle.Error();
    }

    // A bundle file damaged after packing: its loads fail, the others go on.
    auto bundle = test::ReadFile(root.Path() / "packed/Text.bundle");
    // Cutting three bytes off the end leaves an entry that reaches past the end of the file. The
    // catalogue was read earlier and knows nothing of the change.
    bundle.resize(bundle.size() - 3);
    test::WriteFile(root.Path() / "packed/Text.bundle", std::string(bundle.begin(), bundle.end()));
    AssetHandle text = assets.Load("Assets/Text/Table.csv");
    AssetHandle logo = assets.Load("Assets/UI/Logo.png");
    ASSERT_TRUE(StepUntil(engine, [&] { return text.IsDone() && logo.IsDone(); }));
    EXPECT_NE(text.Error().find("Text.bundle: entry \"Assets/Text/Table.csv\" lies outside the file"),
              std::string::npos)
        << text.Error();
    // Logo.png shares UI.bundle with Broken.png, so this also shows that one bad entry does not
    // spoil its bundle.
    EXPECT_TRUE(logo.Succeeded()) << logo.Error();
}

TEST(AssetSystemStandaloneTest, AnEngineEndingWithLoadsInFlightLetsEverythingGo) {
    // Declared outside the block so that the packed files are still there while the first engine
    // shuts down.
    PackedContent content;
    // Lives longer than the first engine, so it can show afterwards whether the asset went with
    // it.
    Ref<Object> loaded;
    {
        Engine engine;
        AssetSystem& assets = AssetSystem::Get();
        assets.SetCacheFolder(content.Cache());
        ASSERT_TRUE(InitializeFrom(engine, assets, content.Url()));
        AssetHandle done = assets.Load("Assets/UI/Logo.png");
        ASSERT_TRUE(StepUntil(engine, [&] { return done.IsDone(); }));
        loaded = done.Result();
        // Nothing waits for these loads, and they still have subscribers when the block ends. The
        // download below adds a running transfer to the same shutdown.
        for (const std::string& key : assets.Keys()) assets.Load(key).Completed().Subscribe([](Object*) {});
        assets.DownloadDependencies(assets.Keys()).AsObservable().Subscribe([](double) {});
    }
    EXPECT_FALSE(loaded);  // freed with its engine
    Engine next;           // a fresh engine sees nothing of the old one's results
    // The steps give any late result from the first engine time to turn up; the count must stay at
    // zero.
    next.StepFrames(5);
    EXPECT_EQ(AssetSystem::Get().LoadedCount(), 0u);
}

}  // namespace
}  // namespace tx
