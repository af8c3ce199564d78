/*
 * Checks how the remote asset wrappers start, share and release loads through AssetsHandler. The
 * fixture puts a fake backend behind it that counts loads and releases by key, so a test can tell
 * a shared load from a second one. Subscribing asks for the asset, stepping the engine lets a
 * pending load finish, and releasing lets the next request load again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "scenes/RemoteAudioClip.h"
#include "scenes/RemoteObject.h"
#include "scenes/RemoteSprite.h"
#include "scenes/SceneTestSupport.h"

namespace tx {
namespace {

class RemoteAssetTest : public ::testing::Test {
protected:
    RemoteAssetTest() {
        assets = std::make_shared<test::FakeAssets>();
        AssetsHandler::SetBackend(assets);
        // The 16 bytes are 2 by 2 pixels at four bytes each.
        assets->entries["Assets/UI/thumb.png"] = {
            [] { return new Sprite("thumb", 2, 2, std::vector<std::uint8_t>(16, 255)); }, 3};
    }
    Engine engine;
    std::shared_ptr<test::FakeAssets> assets;
};

TEST_F(RemoteAssetTest, TwoLoadsBeforeTheFirstFinishesShareOneLoad) {
    RemoteSprite thumb("Assets/UI/thumb.png");
    std::vector<Sprite*> got;
    auto a = thumb.LoadSprite().Subscribe([&](Sprite* s) { got.push_back(s); });
    auto b = thumb.LoadSprite().Subscribe([&](Sprite* s) { got.push_back(s); });
    // Subscribing alone delivers nothing while the load is pending; the sprite arrives during the
    // steps below.
    EXPECT_TRUE(got.empty());
    EXPECT_FLOAT_EQ(thumb.LoadProgress(), 0.0f);
    engine.StepFrames(5);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->Width(), 2);
    EXPECT_EQ(assets->loads["Assets/UI/thumb.png"], 1);
    // Finished: the next call yields at once, still without a new load.
    Sprite* again = nullptr;
    auto c = thumb.LoadSprite().Subscribe([&](Sprite* s) { again = s; });
    EXPECT_EQ(again, got[0]);
    EXPECT_EQ(assets->loads["Assets/UI/thumb.png"], 1);
    // Released: the next call loads anew.
    thumb.ReleaseSprite();
    EXPECT_EQ(assets->releases["Assets/UI/thumb.png"], 1);
    auto d = thumb.LoadSprite().Subscribe([](Sprite*) {});
    EXPECT_EQ(assets->loads["Assets/UI/thumb.png"], 2);
}

TEST_F(RemoteAssetTest, BlankClipKeyYieldsNothingAndStartsNothing) {
    RemoteAudioClip clip("  ");
    bool called = false, completed = false;
    // A non-null marker that is never dereferenced. Had it started as null, the last check on it
    // would pass even if the callback were never given a value.
    AudioClip* result = reinterpret_cast<AudioClip*>(1);
    auto sub = clip.LoadClip().Subscribe(
        [&](AudioClip* c) {
            called = true;
            result = c;
        },
        [&] { completed = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(completed);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(assets->loads.empty());
}

TEST_F(RemoteAssetTest, ReleasingWhatNeverLoadedDoesNothing) {
    RemoteObject level("Assets/Levels/1/Main.template");
    level.ReleaseTemplate();
    RemoteSprite sprite("Assets/UI/thumb.png");
    sprite.ReleaseSprite();
    EXPECT_TRUE(assets->releases.empty());
}

TEST_F(RemoteAssetTest, WrongKindOrMissingAssetYieldsNull) {
    RemoteAudioClip clip("Assets/UI/thumb.png");  // a sprite, not a clip
    AudioClip* result = reinterpret_cast<AudioClip*>(1);
    auto sub = clip.LoadClip().Subscribe([&](AudioClip* c) { result = c; });
    engine.StepFrames(5);
    EXPECT_EQ(result, nullptr);
    RemoteSprite missing("Assets/UI/none.png");
    Sprite* none = reinterpret_cast<Sprite*>(1);
    auto sub2 = missing.LoadSprite().Subscribe([&](Sprite* s) { none = s; });
    // No frame is stepped before this check, so the null for a key without an entry has to arrive
    // during Subscribe. The wrong-kind clip above gets five frames first, since its key does have
    // an entry to load.
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

TEST_F(RemoteAssetTest, LoadAssetAsyncCallsBackAndReleasesOnTheFirstSignal) {
    Sprite* got = nullptr;
    Subject<Unit> release;
    AssetsHandler::LoadAssetAsync<Sprite>(
        "Assets/UI/thumb.png", [&](Sprite* s) { got = s; }, release.AsObservable());
    engine.StepFrames(5);
    ASSERT_NE(got, nullptr);
    // Delivering the sprite does not release it; the asset stays held until the signal comes.
    EXPECT_EQ(assets->releases["Assets/UI/thumb.png"], 0);
    release.OnNext(Unit{});
    // The second signal must not release again, so the count stays at 1.
    release.OnNext(Unit{});
    EXPECT_EQ(assets->releases["Assets/UI/thumb.png"], 1);
}

}  // namespace
}  // namespace tx
