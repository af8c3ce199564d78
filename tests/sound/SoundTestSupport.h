/*
 * Lets a test describe clips and sound lists, start a SoundManager on them and move time forward
 * frame by frame. SetUp prepares the device, the save, the statistics and the asset backend. A
 * test then registers its assets with AddClip or AddRemoteList and calls Start, which builds the
 * manager. Step and StepUntil drive the engine, so loads move on when the test asks for it.
 */
#pragma once
// A small sound system for tests: a silent audio device, the player's statistics (BG_Vol,
// ES_Vol, VibrationMute) on a save in a temporary folder, and clips served by the stand-in
// asset system, each load finishing a few frames after it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/rx/Task.h"
#include "save/SaveHandler.h"
#include "scenes/SceneTestSupport.h"
#include "sound/SoundManager.h"
#include "sound/SoundManager_Remote.h"
#include "sound/SoundPlayer.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"

namespace tx::test {

inline constexpr double kFrame = 1.0 / 60;

class SoundFixture : public ::testing::Test {
protected:
    // The save is ready before the statistics that live on it, and the asset backend is in place
    // before Start makes a manager that loads clips.
    void SetUp() override {
        AudioDevice::Get().Open({AudioOutput::Silent, 32});
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        SaveHandler::Initialize();
        stats = StatsManager::FromJson(R"({
          "enterDateSaveKey": "FirstEnter", "lastDateSaveKey": "LastEnter", "oldVersionPlayerSaveKey": "OldPlayer",
          "boolStatsDataList": [{"type": "VibrationMute", "key": "VibrationMute"}],
          "floatStatsDataList": [{"type": "BG_Vol", "key": "BG_Vol", "defaultValue": 1.0},
                                 {"type": "ES_Vol", "key": "ES_Vol", "defaultValue": 1.0}]
        })",
                                       "test stats");
        bool done = false;
        stats->Initialize().ToObservable().Subscribe(
            [](const auto&) {}, [&](std::exception_ptr) { ADD_FAILURE() << "stats"; }, [&] { done = true; });
        // The statistics must finish inside Subscribe, since no frame has been stepped yet. A
        // fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(done);
        assets = std::make_shared<FakeAssets>();
        AssetsHandler::SetBackend(assets);
    }
    void TearDown() override {
        // The manager goes first and the engine last. The engine is an optional so that it can be
        // destroyed here, while the temporary folder still exists.
        manager.reset();
        stats.reset();
        engine.reset();
    }

    // A clip asset served under `key` after `frames` frames.
    void AddClip(const std::string& key, double seconds, int frames = 2) {
        assets->entries[key] = {[key, seconds]() -> Object* {
                                    AudioClip::Format format;
                                    format.channels = 1;
                                    format.frequency = 1000;
                                    // At 1000 samples a second, 0.25 s gives 250 samples. Rounding
                                    // keeps a product just under a whole number from losing one.
                                    format.samples = std::llround(seconds * 1000);
                                    return new AudioClip(key, format, {});
                                },
                                frames};
    }
    void AddRemoteList(const std::string& key, std::vector<SoundData> list, int frames = 2) {
        assets->entries[key] = {[list]() -> Object* {
                                    auto* remote = new SoundManager_Remote();
                                    remote->RemoteSoundList = list;
                                    return remote;
                                },
                                frames};
    }

    // The manager with the given local list, initialised, stepped until its local clips are in.
    SoundManager& Start(std::vector<SoundData> local, std::int64_t bootTrack = 0, std::int64_t click = 0) {
        manager = std::make_unique<SoundManager>();
        // The fields are filled in before Initialize, so that it already works with the test's
        // values.
        manager->soundList = std::move(local);
        manager->InitBackgroundMusicId = bootTrack;
        manager->CommonClickSoundId = click;
        manager->Initialize();
        StepUntil([&] { return manager->AllClipsLoaded(); });
        return *manager;
    }
    void StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The condition is tested before each step and again after the loop, so it must bear
        // repeating; if it holds at the start, no frame passes. 600 frames are 10 s.
        for (int i = 0; i < maxFrames && !done(); ++i) engine->Step(kFrame);
        ASSERT_TRUE(done()) << "not reached in " << maxFrames << " frames";
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    // Needs Start to have run: before that, manager is null.
    AudioClip* Clip(std::int64_t id) const { return manager->GetClipFromId(id); }
    SoundPlayer& Player() const { return *SoundManager::Player(); }
    AudioSource& Music() const { return *Player().Background(); }

    TempFolder folder;
    std::optional<Engine> engine{std::in_place};
    std::unique_ptr<StatsManager> stats;
    std::shared_ptr<FakeAssets> assets;
    std::unique_ptr<SoundManager> manager;
};

}  // namespace tx::test
