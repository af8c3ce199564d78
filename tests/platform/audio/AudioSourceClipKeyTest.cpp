/*
 * Checks an audio source that is given a clip's key and not the clip itself, from the request
 * through the asset system to playback and release. The fixture opens a silent device and
 * initialises the assets from a packed copy of the test content. Loads finish over later frames,
 * so the tests step the engine until the clip or the error message turns up. The holder count
 * shows whether the source still keeps an asset loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetSystem.h"
#include "platform/assets/AssetTestSupport.h"  // tests/ is on the include path
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// `engine` must stay declared before `assets`, which is a reference to one of its services. The
// cache folder is set before the initialisation starts.
class AudioSourceClipKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Get().Open({AudioOutput::Silent, 4});
        assets.SetCacheFolder(content.Cache());
        ASSERT_TRUE(test::InitializeFrom(engine, assets, content.Url()));
    }

    Engine engine;
    test::PackedContent content;
    AssetSystem& assets = engine.Service<AssetSystem>();
};

TEST_F(AudioSourceClipKeyTest, LoadsTheClipByKeyAndPlaysOnAwakeWhenItArrives) {
    auto* source = GameObject::Create("Jingle")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(true);
    source->SetClipKey("Assets/Sounds/Click.wav");
    ASSERT_TRUE(test::StepUntil(engine, [&] { return source->Clip() != nullptr; }));
    EXPECT_EQ(assets.HolderCount("Assets/Sounds/Click.wav"), 1);
    EXPECT_EQ(source->Clip()->Name(), "Click");
    EXPECT_TRUE(source->IsPlaying());

    // Another key replaces the loaded clip; the first load is let go.
    source->SetClipKey("Assets/Sounds/Theme.ogg");
    // No frame is stepped in between: the old sound and its hold on the clip must end within
    // SetClipKey itself, before the new clip has arrived.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(assets.HolderCount("Assets/Sounds/Click.wav"), 0);
    ASSERT_TRUE(test::StepUntil(engine, [&] { return source->Clip() != nullptr; }));
    EXPECT_EQ(source->Clip()->Name(), "Theme");
    EXPECT_EQ(assets.HolderCount("Assets/Sounds/Theme.ogg"), 1);

    Object::Destroy(source);
    // The hold is checked after a frame, once the destruction has been carried out.
    engine.Step(1.0 / 60);
    EXPECT_EQ(assets.HolderCount("Assets/Sounds/Theme.ogg"), 0);
}

TEST_F(AudioSourceClipKeyTest, AMissingKeyIsLoggedWithTheObjectAndTheKey) {
    std::string error;
    auto id = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && text.find("AudioSource") != std::string_view::npos) error = text;
    });
    auto* source = GameObject::Create("Broken")->AddComponent<AudioSource>();
    source->SetClipKey("Assets/Sounds/Nope.wav");
    test::StepUntil(
        engine, [&] { return !error.empty(); }, 1000);
    // The listener writes to the local `error`, so it must be gone before this function returns.
    // If no message came within the 1000 frames, `error` is still empty and the checks below fail.
    Log::RemoveListener(id);
    EXPECT_NE(error.find("\"Broken\""), std::string::npos) << error;
    EXPECT_NE(error.find("Assets/Sounds/Nope.wav"), std::string::npos) << error;
    EXPECT_EQ(source->Clip(), nullptr);
}

}  // namespace
}  // namespace tx
