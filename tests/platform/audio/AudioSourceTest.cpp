/*
 * Checks playback through audio sources on the silent device, where a sound's position follows the
 * time passed to the engine's steps and nothing is decoded. Tests make a source with NewSource,
 * play it, step the engine by known amounts and compare position, state and the device's voice
 * count. Clips belong to the test, and sources only point to them. The device is shared, so the
 * fixture reopens it for each of its tests with four channels, a limit the tests on running out of
 * channels rely on. Refusals are observed through LogCapture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// A clip of `seconds` at 1000 samples per second (the bytes are never decoded by the silent device).
std::unique_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
    AudioClip::Format format;
    format.channels = 1;
    format.frequency = 1000;
    // Rounded, so that an inexact product does not lose a sample: 0.5 seconds become 500 samples.
    format.samples = static_cast<std::int64_t>(std::llround(seconds * 1000));
    return std::make_unique<AudioClip>(name, format, std::vector<std::uint8_t>{});
}

// Collects warnings and errors from its construction until the end of its scope. The listener
// holds a pointer to this object, so the object must stay where it is, and the destructor removes
// the listener before `problems` goes away. Create it just before the step under test, so that
// earlier messages do not count.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning || level == LogLevel::Error) problems.emplace_back(text);
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    bool Mentions(const std::string& part) const {
        for (const auto& line : problems)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> problems;

private:
    std::uint64_t id_ = 0;
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { AudioDevice::Get().Open({AudioOutput::Silent, 4}); }

    // Returns a source that is not yet playing. The caller keeps ownership of `clip`, which may be
    // null.
    AudioSource* NewSource(const std::string& name, AudioClip* clip, bool loop = false) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(loop);
        return source;
    }

    Engine engine;
    // Declared after `engine`, so it is destroyed first, while sources may still point to it;
    // DestroyedClipEndsItsSound covers that case.
    std::unique_ptr<AudioClip> halfSecond = MakeClip("Half", 0.5);
};

TEST_F(AudioSourceTest, SilentDeviceEndsAClipWhenItsLengthHasElapsed) {
    EXPECT_TRUE(AudioDevice::Get().IsSilent());
    AudioSource* source = NewSource("Effect", halfSecond.get());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->Time(), 0);
    // After four steps the position is 0.4 of 0.5 seconds. The fifth step reaches the end, which
    // resets the position and gives the voice back.
    for (int frame = 1; frame <= 4; ++frame) {
        engine.Step(0.1);
        EXPECT_TRUE(source->IsPlaying()) << "frame " << frame;
        EXPECT_NEAR(source->Time(), 0.1 * frame, 1e-9);
    }
    engine.Step(0.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->Time(), 0);
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, ClockIsRealTimeNotScaledGameTime) {
    AudioSource* source = NewSource("Effect", halfSecond.get());
    source->Play();
    engine.SetTimeScale(0);  // the game is paused; sound still plays out
    // Five steps of 0.1 add up to the clip's 0.5 seconds, although game time stands still.
    engine.StepFrames(5, 0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource* source = NewSource("Music", halfSecond.get(), true);
    source->Play();
    engine.StepFrames(7, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    // 0.7 seconds have passed, and 0.7 - 0.5 leaves 0.2 in the second pass.
    EXPECT_NEAR(source->Time(), 0.2, 1e-9);
    // Switching the loop off lets the current pass end.
    source->SetLoop(false);
    // Two steps bring the position from 0.2 to 0.4, and the third reaches 0.5, where the sound now
    // ends.
    engine.StepFrames(2, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    engine.Step(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeUnPauseGoesOnStopResets) {
    AudioSource* source = NewSource("Effect", halfSecond.get());
    source->Play();
    engine.StepFrames(2, 0.1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // A full second passes, twice the clip's length, so a pause that let the clock run would show
    // here.
    engine.StepFrames(10, 0.1);
    EXPECT_NEAR(source->Time(), 0.2, 1e-9);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    engine.StepFrames(2, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.4, 1e-9);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_DOUBLE_EQ(source->Time(), 0);
    source->UnPause();  // nothing to go on with
    EXPECT_FALSE(source->IsPlaying());
    // Play after stop starts again from the beginning and runs the full length.
    source->Play();
    engine.StepFrames(4, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    engine.Step(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning) {
    AudioSource* source = NewSource("Effect", halfSecond.get());
    source->Play();
    engine.StepFrames(3, 0.1);
    source->Play();
    EXPECT_DOUBLE_EQ(source->Time(), 0);
    // The position is 0.4 since the restart. Without the restart 0.7 seconds would have passed and
    // the sound would be over. The count of one voice shows that the restart did not take a second
    // channel.
    engine.StepFrames(4, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 1);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndLive) {
    struct Case {
        float given;
        float kept;
    };
    // NaN needs a row of its own, because its comparisons are false and a plain clamp can let it
    // through. A volume of 0 only mutes: the source must still be playing after the loop.
    const Case cases[] = {{0.25f, 0.25f},
                          {0, 0},
                          {1, 1},
                          {-0.5f, 0},
                          {1.5f, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 1}};
    AudioSource* source = NewSource("Effect", halfSecond.get());
    source->Play();
    for (const Case& c : cases) {
        source->SetVolume(c.given);
        EXPECT_FLOAT_EQ(source->Volume(), c.kept) << "given " << c.given;
    }
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffTheObjectOrTheSourceStopsIt) {
    // Both sources loop, so they cannot end by themselves and a stop can only come from the
    // switching off. It must show at once, without another frame.
    AudioSource* onObject = NewSource("A", halfSecond.get(), true);
    AudioSource* itself = NewSource("B", halfSecond.get(), true);
    onObject->Play();
    itself->Play();
    engine.Step(0.1);
    onObject->GetGameObject()->SetActive(false);
    itself->SetEnabled(false);
    EXPECT_FALSE(onObject->IsPlaying());
    EXPECT_FALSE(itself->IsPlaying());
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 0);

    // A switched-off source refuses to play, saying so.
    LogCapture log;
    onObject->Play();
    EXPECT_FALSE(onObject->IsPlaying());
    EXPECT_TRUE(log.Mentions("\"A\""));
    // Switched on again it stays quiet unless it plays on awake.
    onObject->GetGameObject()->SetActive(true);
    EXPECT_FALSE(onObject->IsPlaying());
}

TEST_F(AudioSourceTest, ParentSwitchedOffStopsChildSource) {
    auto* parent = GameObject::Create("Parent");
    // The child itself stays switched on; only its parent is switched off, and that alone must
    // silence it.
    auto* source = GameObject::Create("Child", parent->GetTransform())->AddComponent<AudioSource>();
    source->SetClip(halfSecond.get());
    source->Play();
    parent->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsSwitchedOn) {
    auto* object = GameObject::Create("Jingle");
    // Switched off before the source is added, so that the clip and the flag are set before the
    // source first becomes active.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    EXPECT_FALSE(source->PlayOnAwake());  // off unless asked for
    source->SetClip(halfSecond.get());
    source->SetPlayOnAwake(true);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // No frame was stepped, so this shows only that the sound starts at 0 after being switched on
    // again.
    EXPECT_DOUBLE_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, DestroyingTheSourceOrItsObjectStopsTheSound) {
    AudioSource* component = NewSource("A", halfSecond.get(), true);
    AudioSource* onObject = NewSource("B", halfSecond.get(), true);
    component->Play();
    onObject->Play();
    // Two voices are counted first, so that the zero at the end proves that both ways of
    // destroying give their channel back.
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 2);
    Object::Destroy(component);
    Object::Destroy(onObject->GetGameObject());
    engine.Step(0.1);
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, DestroyedClipEndsItsSound) {
    AudioSource* source = NewSource("A", halfSecond.get(), true);
    source->Play();
    halfSecond.reset();
    // The source must notice the lost clip at once. Its voice is checked after the next frame, and
    // Clip() must give null, not a pointer to the destroyed clip.
    EXPECT_FALSE(source->IsPlaying());
    engine.Step(0.1);
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 0);
    EXPECT_EQ(source->Clip(), nullptr);
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
    auto other = MakeClip("Other", 1);
    AudioSource* source = NewSource("A", halfSecond.get());
    source->Play();
    source->SetClip(other.get());
    EXPECT_FALSE(source->IsPlaying());
    // The clip is already `other`, so the source is only started here; the next SetClip then meets
    // a playing source.
    source->SetClip(other.get());
    source->Play();
    source->SetClip(other.get());  // the same clip again changes nothing
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipIsRefusedAndLogged) {
    LogCapture log;
    AudioSource* source = NewSource("Silent", nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Mentions("no clip"));
}

TEST_F(AudioSourceTest, ZeroLengthClipEndsOnTheNextFrameEvenWhenLooping) {
    auto empty = MakeClip("Empty", 0);
    AudioSource* once = NewSource("A", empty.get());
    // A loop wraps by the clip's length, and with a length of 0 there is nothing to wrap to, so it
    // has to end like the one-shot.
    AudioSource* looping = NewSource("B", empty.get(), true);
    once->Play();
    looping->Play();
    engine.Step(0.1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_FALSE(looping->IsPlaying());
}

TEST_F(AudioSourceTest, RunningOutOfChannelsStopsTheOldestOneShot) {
    // Four channels: a looping track, then three one-shots, then a fifth sound.
    AudioSource* music = NewSource("Music", halfSecond.get(), true);
    music->Play();
    std::vector<AudioSource*> effects;
    // The small steps give the effects different starting times, 0, 0.01 and 0.02, and keep them
    // far from their end at 0.5 seconds.
    for (int i = 0; i < 3; ++i) {
        effects.push_back(NewSource("Effect" + std::to_string(i), halfSecond.get()));
        effects.back()->Play();
        engine.Step(0.01);
    }
    // The first effect restarts: it is now the youngest, so the second is the oldest one-shot.
    effects[0]->Play();
    LogCapture log;
    AudioSource* extra = NewSource("Extra", halfSecond.get());
    extra->Play();
    EXPECT_TRUE(extra->IsPlaying());
    // The music started before the effects but is spared, because a looping sound is not chosen to
    // make room.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(effects[0]->IsPlaying());
    EXPECT_FALSE(effects[1]->IsPlaying());  // the oldest one-shot
    EXPECT_TRUE(effects[2]->IsPlaying());
    // The message names the clip, which is called "Half" here, and not the source.
    EXPECT_TRUE(log.Mentions("Half"));
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 4);
}

TEST_F(AudioSourceTest, WhenEveryChannelLoopsANewSoundIsRefused) {
    std::vector<AudioSource*> loops;
    for (int i = 0; i < 4; ++i) {
        loops.push_back(NewSource("Loop" + std::to_string(i), halfSecond.get(), true));
        loops.back()->Play();
    }
    LogCapture log;
    AudioSource* extra = NewSource("Extra", halfSecond.get());
    extra->Play();
    EXPECT_FALSE(extra->IsPlaying());
    // A refused sound must leave the playing ones untouched.
    for (AudioSource* source : loops) EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(log.problems.empty());
    // A freed channel is used again.
    loops[2]->Stop();
    // Play has to be called again: the refused call is not kept for later.
    extra->Play();
    EXPECT_TRUE(extra->IsPlaying());
}

TEST_F(AudioSourceTest, PausedOneShotCountsAsTheOldestToo) {
    // Opened again with a single channel, so that the second source can only play by taking the
    // channel of the paused one.
    AudioDevice::Get().Open({AudioOutput::Silent, 1});
    AudioSource* paused = NewSource("A", halfSecond.get());
    paused->Play();
    paused->Pause();
    AudioSource* next = NewSource("B", halfSecond.get());
    next->Play();
    EXPECT_TRUE(next->IsPlaying());
    EXPECT_FALSE(paused->IsPaused());
    paused->UnPause();  // its voice is gone; nothing resumes
    EXPECT_FALSE(paused->IsPlaying());
}

// Does without the fixture, so nothing here calls Open and Play has to find the device ready. The
// defaults must be set before that. Two channels, where the fixture uses four, show which settings
// were taken.
TEST(AudioDeviceOpen, OpensWithTheDefaultSettingsOnFirstUse) {
    Engine engine;
    AudioDevice::SetDefaultSettings({AudioOutput::Silent, 2});
    auto clip = MakeClip("Clip", 1);
    auto* source = GameObject::Create("A")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    EXPECT_TRUE(AudioDevice::Get().IsOpen());
    EXPECT_TRUE(AudioDevice::Get().IsSilent());
    EXPECT_EQ(AudioDevice::Get().ChannelCount(), 2);
}

TEST(AudioTypes, AudioSourceIsRegisteredWithItsFields) {
    RegisterAudioTypes();
    const TypeDescriptor* type = ContentTypes::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& field : type->fields) names.push_back(field.name);
    // Comparing whole vectors fixes the order of the fields as well as their names, so a new,
    // renamed or moved field must be entered here too.
    EXPECT_EQ(names, (std::vector<std::string>{"clip", "loop", "volume", "playOnAwake"}));
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
}

}  // namespace
}  // namespace tx
