/*
 * Tests the game's real sound content instead of made-up clips. The first test packs the content
 * folder, starts the asset system on the result, loads the SoundManager asset and merges its
 * clips, then decodes each named clip and measures length, loudness and loop seam. Loading runs
 * partly on a worker thread, so each stage steps the engine until its own flag is set before the
 * next begins. The second test needs no engine: it writes a small content tree and compares the
 * exact problems BuiltInSoundCheck reports.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "boot/GameTypes.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/AudioClip.h"
#include "tools/content/ContentPacker.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "scenes/SceneAssetLoads.h"
#include "base/SoundIds.h"
#include "sound/BuiltInSoundCheck.h"
#include "sound/SoundManager.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// The 16-bit samples of a PCM WAV file (all channels interleaved); empty when it is not one.
std::vector<std::int16_t> PcmSamples(const std::vector<std::uint8_t>& bytes) {
    // Reads four bytes, lowest first. The top byte is made unsigned before the shift because
    // shifting it as a signed int could overflow. The caller must make sure that at + 3 lies
    // inside the data.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                          static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {};
    // Stays 0 until a format chunk has been read, so a data chunk that comes first is rejected by
    // the check for 16 bits.
    int bits = 0;
    // Walks the chunks that follow the 12-byte RIFF header. Each has a 4-byte name and a 4-byte
    // size, so at least 8 bytes must be left to read one. Chunks of other names are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds means a cut-off file. Stopping here
        // also keeps the reads below inside the buffer.
        if (body + size > bytes.size()) return {};
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if ((bytes[body] | bytes[body + 1] << 8) != 1) return {};  // not PCM
            // The bit depth sits 14 bytes into the format chunk, which the test for a size of at
            // least 16 has made readable.
            bits = bytes[body + 14] | bytes[body + 15] << 8;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (bits != 16) return {};
            // Two bytes make one sample, so a stray odd byte at the end is dropped.
            std::vector<std::int16_t> out(size / 2);
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<std::int16_t>(bytes[body + 2 * i] | bytes[body + 2 * i + 1] << 8);
            return out;
        }
        // Chunks start on even offsets: a chunk of 5 bytes is followed by one padding byte, so the
        // next begins 6 bytes after the body.
        at = body + size + (size & 1);
    }
    return {};
}

// Every sound the game names, from the shipped content through the real asset system.
TEST(SoundContent, EveryShippedSoundLoadsIsAudibleAndHasItsLength) {
    test::TempFolder folder;
    std::ostringstream packLog;
    // Everything below reads the packed result, so a packing failure ends the test here and shows
    // the packer's own log.
    ASSERT_TRUE(
        ContentPacker::Pack(std::filesystem::path(TANXUN_SOURCE_DIR) / "content", folder.Path() / "packed", packLog)
            .Ok())
        << packLog.str();

    Engine engine;
    AudioDevice::Get().Open({AudioOutput::Silent, 32});
    // The cache goes into the temporary folder as well, so a run neither reads nor leaves files in
    // a real cache.
    Application::SetCachePath((folder.Path() / "cache").string());
    RegisterGameTypes();
    UseAssetSystemForScenes();
    // Runs frames until the condition holds and reports whether it did. The limit of 200000 frames
    // turns a load that never finishes into a failed test instead of an endless one.
    auto step = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 200000 && !done(); ++i) {
            engine.Step(1.0 / 60);
            std::this_thread::yield();  // loads finish on a worker thread
        }
        return done();
    };
    bool ready = false;
    AssetSystem::Get()
        .Initialize("file://" + (folder.Path() / "packed").string())
        .Subscribe([](const Unit&) {}, [&] { ready = true; });
    ASSERT_TRUE(step([&] { return ready; }));
    // The handle is kept until the end and released after the last use of the manager and its
    // clips.
    AssetHandle load = AssetSystem::Get().Load("Assets/Sounds/SoundManager.asset");
    ASSERT_TRUE(step([&] { return load.IsDone(); }));
    auto* manager = load.ResultAs<SoundManager>();
    ASSERT_NE(manager, nullptr) << load.Error();
    EXPECT_EQ(manager->InitBackgroundMusicId, SoundIds::LevelSelectionMusic);
    EXPECT_EQ(manager->CommonClickSoundId, SoundIds::CommonClick);

    // Has to be set before Initialize, which reads the built-in sounds from this folder.
    manager->builtInFolder = std::filesystem::path(TANXUN_SOURCE_DIR) / "content/Boot";
    manager->Initialize();
    bool merged = false;
    std::string error;
    manager->LoadRemoteAssets().Subscribe([&](const Unit&) { merged = true; },
                                          [&](std::exception_ptr e) {
                                              // Any text will do here: a non-empty error ends the
                                              // wait below at once, so a failed load does not use
                                              // up all the frames.
                                              error = "failed";
                                              (void)e;
                                          });
    ASSERT_TRUE(step([&] { return merged || !error.empty(); }));
    ASSERT_TRUE(error.empty());

    // The limits for one sound. Those marked as looping are also checked for a seamless join and a
    // moderate level.
    struct Expected {
        std::int64_t id;
        double minSeconds, maxSeconds;
        bool loops;
    };
    // Music must last 8 to 20 seconds and repeat; effects must last 0.1 to 1.5 seconds and play
    // once. A sound added to the game is not covered until it gets a row here.
    const std::vector<Expected> sounds = {
        {SoundIds::LevelSelectionMusic, 8, 20, true},   {SoundIds::CloseUpMusicP, 8, 20, true},
        {SoundIds::CloseUpMusicE, 8, 20, true},         {SoundIds::LevelMusic, 8, 20, true},
        {SoundIds::CommonClick, 0.1, 1.5, false},       {SoundIds::TransitionStart, 0.1, 1.5, false},
        {SoundIds::HintShown, 0.1, 1.5, false},         {SoundIds::PopUp, 0.1, 1.5, false},
        {SoundIds::CloseUpMaskClosed, 0.1, 1.5, false}, {SoundIds::LevelEntered, 0.1, 1.5, false},
        {SoundIds::CorrectAnswer, 0.1, 1.5, false},     {SoundIds::WrongTap, 0.1, 1.5, false},
    };
    for (const Expected& sound : sounds) {
        SCOPED_TRACE("sound " + std::to_string(sound.id));
        AudioClip* clip = manager->GetClipFromId(sound.id);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), sound.minSeconds);
        EXPECT_LE(clip->Length(), sound.maxSeconds);
        EXPECT_TRUE(clip->Frequency() == 22050 || clip->Frequency() == 44100) << clip->Frequency();
        const std::vector<std::int16_t> pcm = PcmSamples(clip->EncodedData());
        // An empty result covers a wrong format, a wrong bit depth and a damaged file alike.
        // Stopping here also protects front and back below, which need at least one sample.
        ASSERT_FALSE(pcm.empty()) << clip->Name() << " is not 16-bit PCM";
        int peak = 0, largestStep = 0;
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            // Widened to int before taking the absolute value, because the lowest sample, -32768,
            // has no positive partner in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
            if (i > 0) largestStep = std::max(largestStep, std::abs(pcm[i] - pcm[i - 1]));
        }
        // Integer division makes the limit 3276, so the loudest sample must be above roughly a
        // tenth of full scale.
        EXPECT_GT(peak, 32767 / 10) << clip->Name() << " is nearly silent";
        // A sample at full scale is taken as a sign that the wave was cut off, so the peak must
        // stay below 32767.
        EXPECT_LT(peak, 32767) << clip->Name() << " clips";
        if (sound.loops) {
            // Seamless: going round from the end to the start jumps no more than any two
            // neighbouring samples inside the loop do.
            const int wrap = std::abs(pcm.front() - pcm.back());
            // With a largest inner step of 900, for example, a jump of 850 from the last sample to
            // the first passes and one of 1000 fails, as it could be heard as a click on each
            // round.
            EXPECT_LE(wrap, largestStep) << clip->Name();
            // The limit is 16383, half of full scale, which leaves room for effects played over
            // the music.
            EXPECT_LT(peak, 32767 / 2) << clip->Name() << " is loud for music";
        }
    }
    AssetSystem::Get().Release(load);
}

// The validator finds built-in sounds whose file is not a sound of the boot content.
TEST(SoundContent, TheValidatorReportsBuiltInSoundsMissingFromTheBootContent) {
    test::TempFolder folder;
    const std::filesystem::path content = folder.Path();
    std::filesystem::create_directories(content / "Assets/Sounds");
    std::filesystem::create_directories(content / "Boot/Sounds");
    // Four bytes are no playable sound, yet no problem is expected for this entry: the check goes
    // by name and place, not by what the file contains.
    std::ofstream(content / "Boot/Sounds/Here.wav") << "RIFF";
    // One good entry is followed by four bad ones, each wrong in its own way: no such file, wrong
    // extension, empty name, and a path that climbs out of the boot folder. Reports count from 0,
    // so id 2 appears as builtInSoundList[1].
    std::ofstream(content / "Assets/Sounds/SoundManager.asset.json") << R"({"$type": "SoundManager",
      "builtInSoundList": [{"file": "Sounds/Here.wav", "id": 1}, {"file": "Sounds/Gone.wav", "id": 2},
                           {"file": "Sounds/Here.txt", "id": 3}, {"file": "", "id": 4},
                           {"file": "../Assets/Sounds/X.wav", "id": 5}]})";
    std::vector<ContentProblem> problems;
    BuiltInSoundCheck::Run(content, problems);
    std::vector<std::string> found;
    for (const ContentProblem& p : problems) found.push_back(p.ToString());
    const std::string file = "Assets/Sounds/SoundManager.asset.json: ";
    // Comparing the whole list also fixes the order and rules out extra reports. Here.txt does not
    // exist either, but it is reported once, for its extension.
    EXPECT_EQ(found, (std::vector<std::string>{
                         file + "builtInSoundList[1].file: \"Sounds/Gone.wav\" is not in Boot/ (built-in sounds ship "
                                "with the boot content)",
                         file + "builtInSoundList[2].file: \"Sounds/Here.txt\" is no sound file (.wav or .ogg)",
                         file + "builtInSoundList[3].file: a built-in sound names no file",
                         file + "builtInSoundList[4].file: \"../Assets/Sounds/X.wav\" must lie inside Boot/",
                     }));
}

}  // namespace
}  // namespace tx
