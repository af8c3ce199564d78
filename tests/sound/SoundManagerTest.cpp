/*
 * Exercises SoundManager together with the sound player, the music switching in GameSounds and the
 * callers that play sounds by number. A test sets the manager's lists and ids, calls Initialize,
 * then steps the engine so that clips with different loading delays arrive in a chosen order. Most
 * of the interest lies in that gap: which music wins, what a sound that is not loaded yet does,
 * and when start-up counts as finished. Remote lists come in through LoadRemoteAssets, whose
 * values, completion and error are recorded in a Run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/Haptics.h"
#include "platform/scene/GameObject.h"
#include "base/GameSounds.h"
#include "base/AudioClipID.h"
#include "sound/FailureFeedback.h"
#include "base/SoundIds.h"
#include "sound/SoundTestSupport.h"
#include "support/LogCapture.h"
#include "widgets/ClickSound.h"

namespace tx {
namespace {

// Adds to the shared sound fixture a way to record a remote load and a view of the effects that
// are playing.
class SoundManagerTest : public test::SoundFixture {
protected:
    // Subscribes LoadRemoteAssets; records what it delivered.
    struct Run {
        int units = 0;
        bool completed = false;
        std::string error;
    };
    // The result is shared with the callbacks, so it stays valid for a load that reports many
    // steps later or after the caller has dropped its copy.
    std::shared_ptr<Run> LoadRemote() {
        auto run = std::make_shared<Run>();
        manager->LoadRemoteAssets().Subscribe([run](const Unit&) { ++run->units; },
                                              [run](std::exception_ptr e) {
                                                  try {
                                                      // An exception_ptr does not give access to its
                                                      // message, so the error is thrown again and caught
                                                      // to read it. The handler expects something derived
                                                      // from std::exception.
                                                      std::rethrow_exception(e);
                                                  } catch (const std::exception& x) {
                                                      run->error = x.what();
                                                  }
                                              },
                                              [run] { run->completed = true; });
        return run;
    }
    // Keeps the order of the player's sources, which lets tests address the first and second
    // effect by index. Empty entries and sources that have finished are left out.
    std::vector<AudioSource*> PlayingEffects() const {
        std::vector<AudioSource*> out;
        for (const auto& source : Player().Sources())
            if (source && source->IsPlaying()) out.push_back(source.Get());
        return out;
    }
};

TEST_F(SoundManagerTest, InitializeMakesTheKeepAlivePlayerAndStartsTheBootTrackOnceItsClipIsIn) {
    AddClip("Assets/Sounds/Menu.wav", 12, 5);
    // The lists and ids are filled in between construction and Initialize, since Initialize is
    // what starts loading them.
    manager = std::make_unique<SoundManager>();
    manager->soundList = {{"Assets/Sounds/Menu.wav", 10000}};
    manager->InitBackgroundMusicId = 10000;
    manager->Initialize();
    EXPECT_EQ(SoundManager::Instance(), manager.get());
    SoundPlayer* player = SoundManager::Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject()->Name(), "SoundPlayer");
    EXPECT_TRUE(player->GetGameObject()->IsKeptAlive());
    ASSERT_NE(player->Background(), nullptr);
    EXPECT_FALSE(player->Background()->IsPlaying());  // the clip is still loading
    Step(5);
    EXPECT_TRUE(player->Background()->IsPlaying());
    EXPECT_EQ(player->Background()->Clip(), manager->GetClipFromId(10000));
    // Volume is checked a further 60 steps later, so the track may rise to full level gradually.
    Step(60);
    EXPECT_FLOAT_EQ(player->Background()->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, MusicAskedForWhileClipsLoadWinsOverTheBootTrack) {
    AddClip("Assets/Sounds/Menu.wav", 12, 1);
    AddClip("Assets/Sounds/Slow.wav", 12, 6);  // holds the local list back
    manager = std::make_unique<SoundManager>();
    manager->soundList = {{"Assets/Sounds/Menu.wav", 10000}, {"Assets/Sounds/Slow.wav", 10012}};
    manager->InitBackgroundMusicId = 10012;
    manager->Initialize();
    // After two steps Menu, with a delay of 1, is in, while Slow, with a delay of 6, still holds
    // back the boot track 10012.
    Step(2);
    Music().Stop();
    Player().PlayBackgroundMusic(10000);
    // Ten more steps take the test past the arrival of Slow. Its late start must not replace the
    // music chosen in the meantime.
    Step(10);
    EXPECT_EQ(Music().Clip(), manager->GetClipFromId(10000));
}

TEST_F(SoundManagerTest, ClipsWaitForTheAssetCatalogueBeforeTheyLoad) {
    AddClip("Assets/Sounds/Menu.wav", 12, 2);
    assets->ready = false;  // start-up reaches the sounds while the catalogue is still read
    manager = std::make_unique<SoundManager>();
    manager->soundList = {{"Assets/Sounds/Menu.wav", 10000}};
    manager->InitBackgroundMusicId = 10000;
    manager->Initialize();
    // Asks for music whose load has not even begun. The request has to be remembered, as nothing
    // repeats it later.
    GameSounds::Get().SwitchMusic(10000, 0.2);  // the first scene, entered meanwhile
    Step(10);
    // Ten steps without a single request show that loading was held back, not tried and failed.
    EXPECT_EQ(assets->loads["Assets/Sounds/Menu.wav"], 0);
    EXPECT_FALSE(manager->AllClipsLoaded());
    assets->ready = true;
    Step(5);
    // The boot track and the scene both want number 10000, but the clip is requested once.
    EXPECT_EQ(assets->loads["Assets/Sounds/Menu.wav"], 1);
    Step(60);
    EXPECT_TRUE(Music().IsPlaying());  // the scene's music, once its clip is in
    EXPECT_EQ(Music().Clip(), manager->GetClipFromId(10000));
}

// The start-up sounds of the boot content play at once, while the asset system cannot load yet
// (its catalogue, then the first download, still to come); the content's own clips wait.
TEST_F(SoundManagerTest, BuiltInSoundsPlayAtOnceWhileTheContentsClipsWait) {
    const std::filesystem::path boot = std::filesystem::path(TANXUN_SOURCE_DIR) / "content/Boot";
    AddClip("Assets/Sounds/Level.wav", 12, 2);
    assets->ready = false;
    manager = std::make_unique<SoundManager>();
    manager->builtInFolder = boot;
    manager->builtInSoundList = {{"Sounds/LevelSelectionMusic.wav", 10000}, {"Sounds/Click.wav", 10001}};
    // Number 10001 appears here and in the built-in list, to show which of the two is used.
    manager->soundList = {{"Assets/Sounds/Level.wav", 10012}, {"Assets/Sounds/Level.wav", 10001}};
    manager->InitBackgroundMusicId = 10000;
    manager->CommonClickSoundId = 10001;
    manager->Initialize();
    // No step has run since Initialize, so the built-in clips must have been read during that
    // call.
    ASSERT_NE(Clip(10000), nullptr);
    ASSERT_NE(Clip(10001), nullptr);
    EXPECT_GT(Clip(10000)->Length(), 1.0);
    EXPECT_EQ(Clip(10001)->Name(), "Click") << "a built-in sound wins over a local one of its number";
    EXPECT_EQ(Music().Clip(), Clip(10000)) << "the boot track waits for nothing";
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Clip(10012), nullptr);
    Step(10);
    // Still no request to the asset system, although the built-in music is already playing.
    EXPECT_EQ(assets->loads["Assets/Sounds/Level.wav"], 0);
    assets->ready = true;
    StepUntil([&] { return manager->AllClipsLoaded(); });
    EXPECT_NE(Clip(10012), nullptr);
    // The arrival of the remaining clips must not restart or replace the music that has been
    // playing since start-up.
    EXPECT_EQ(Music().Clip(), Clip(10000));
}

TEST_F(SoundManagerTest, ABuiltInSoundThatCannotBeReadIsLoggedWithItsNumberAndFile) {
    std::filesystem::create_directories(folder.Path() / "boot/Sounds");
    std::ofstream(folder.Path() / "boot/Sounds/Broken.wav") << "not a sound";
    // Three ways to fail: a file that is not there, a file that exists but holds no sound, and a
    // manager that was given no boot folder. Each row names a piece of text that its log entry
    // must contain.
    const struct {
        std::filesystem::path folder;
        const char* file;
        const char* why;
    } cases[] = {{folder.Path() / "boot", "Sounds/Missing.wav", "cannot read"},
                 {folder.Path() / "boot", "Sounds/Broken.wav", "Broken.wav"},
                 {{}, "Sounds/Click.wav", "no boot folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Created anew for each case, so a message from an earlier one cannot satisfy the checks.
        test::LogCapture log({LogLevel::Error});
        manager = std::make_unique<SoundManager>();
        manager->builtInFolder = c.folder;
        manager->builtInSoundList = {{c.file, 10000}};
        manager->InitBackgroundMusicId = 10000;
        manager->Initialize();
        EXPECT_EQ(Clip(10000), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("built-in sound 10000 (\"") + c.file + "\")"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.why));
        EXPECT_FALSE(Music().IsPlaying());
        // Destroys the manager before the next round. Assigning a new one directly would construct
        // it while the old one still exists, and the manager is reached through a single Instance.
        manager.reset();
    }
}

TEST_F(SoundManagerTest, SceneMusicAskedForWhileItsClipLoadsStartsOnceTheClipIsIn) {
    AddClip("Assets/Sounds/Boot.wav", 12, 1);
    // With delays of 1 and 8 the boot track is ready first, so it has every chance to take the
    // place of the music the scene asked for.
    AddClip("Assets/Sounds/Menu.wav", 12, 8);  // the first scene's music is slower to load
    manager = std::make_unique<SoundManager>();
    manager->soundList = {{"Assets/Sounds/Boot.wav", 10012}, {"Assets/Sounds/Menu.wav", 10000}};
    manager->InitBackgroundMusicId = 10012;
    manager->Initialize();
    GameSounds::Get().SwitchMusic(10000, 0.5);  // the first scene is entered at once
    Step(240);
    EXPECT_EQ(Music().Clip(), manager->GetClipFromId(10000));  // not silence, not the boot track
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, RemoteListsAreAppendedAfterTheLocalOnesAndLocalNumbersWin) {
    AddClip("Assets/Sounds/Local.wav", 1);
    AddClip("Assets/Sounds/Remote.wav", 1);
    // The delay of 8 keeps this clip loading at the check after four steps, when the lists
    // themselves have already been merged.
    AddClip("Assets/Sounds/RemoteOnly.wav", 1, 8);
    AddRemoteList("Assets/Sounds/Remote.asset", {{"Assets/Sounds/Remote.wav", 7}, {"Assets/Sounds/RemoteOnly.wav", 8}});
    AddRemoteList("Assets/Sounds/Empty.asset", {});
    manager = std::make_unique<SoundManager>();
    manager->soundList = {{"Assets/Sounds/Local.wav", 7}};
    manager->remoteAssets = {"Assets/Sounds/Remote.asset", "Assets/Sounds/Empty.asset"};
    manager->Initialize();
    bool finished = false;
    // Keeps the latest value delivered, so it turns true at the moment start-up is announced as
    // finished.
    SoundManager::OnInitFinish().Subscribe([&](const bool& v) { finished = v; });
    auto run = LoadRemote();
    Step(4);  // lists merged, one clip still loading
    // One local entry, two from the first remote list and none from the empty one. Number 7 is in
    // there twice, since merging appends and does not remove duplicates.
    EXPECT_EQ(manager->SoundList.size(), 3u);
    EXPECT_FALSE(finished);
    EXPECT_EQ(run->units, 0);
    {
        // Asking too early gives null and a warning that says why, so a clip still on its way can
        // be told from an unknown number.
        test::LogCapture log({LogLevel::Warning});
        EXPECT_EQ(manager->GetClipFromId(8), nullptr);
        EXPECT_TRUE(log.Contains("sound 8 is still loading"));
    }
    StepUntil([&] { return finished; });
    EXPECT_EQ(run->units, 1);
    EXPECT_TRUE(run->completed);
    EXPECT_TRUE(run->error.empty());
    ASSERT_NE(manager->GetClipFromId(7), nullptr);
    // Both lists define number 7, and the local clip is the one returned.
    EXPECT_EQ(manager->GetClipFromId(7)->Name(), "Assets/Sounds/Local.wav");
    ASSERT_NE(manager->GetClipFromId(8), nullptr);
    EXPECT_EQ(manager->GetClipFromId(8)->Name(), "Assets/Sounds/RemoteOnly.wav");
    // Afterwards the stream only says done; nothing is merged twice.
    auto again = LoadRemote();
    EXPECT_EQ(again->units, 1);
    EXPECT_TRUE(again->completed);
    EXPECT_EQ(manager->SoundList.size(), 3u);
    // The second call finishes without fetching the list again, and the merged list keeps its
    // three entries.
    EXPECT_EQ(assets->loads["Assets/Sounds/Remote.asset"], 1);
}

TEST_F(SoundManagerTest, WithoutRemoteListsStartUpFinishesOnceTheLocalClipsAreIn) {
    AddClip("Assets/Sounds/Local.wav", 1, 3);
    manager = std::make_unique<SoundManager>();
    manager->soundList = {{"Assets/Sounds/Local.wav", 1}};
    manager->Initialize();
    auto run = LoadRemote();
    // Even with nothing remote to fetch, the load does not report at once: the local clip is still
    // coming in.
    EXPECT_EQ(run->units, 0);
    StepUntil([&] { return run->completed; });
    EXPECT_EQ(run->units, 1);
    EXPECT_TRUE(SoundManager::IsInitFinished());
}

TEST_F(SoundManagerTest, ARemoteListThatFailsFailsTheLoadWithItsKeyAndARetryLoadsOnlyWhatIsMissing) {
    AddClip("Assets/Sounds/A.wav", 1);
    AddClip("Assets/Sounds/B.wav", 1);
    AddRemoteList("Assets/Sounds/Good.asset", {{"Assets/Sounds/A.wav", 1}});
    manager = std::make_unique<SoundManager>();
    // Late.asset has not been registered yet, so its load fails while the one beside it succeeds.
    manager->remoteAssets = {"Assets/Sounds/Good.asset", "Assets/Sounds/Late.asset"};
    manager->Initialize();
    test::LogCapture log({LogLevel::Error});
    auto first = LoadRemote();
    Step(5);
    EXPECT_NE(first->error.find("\"Assets/Sounds/Late.asset\""), std::string::npos) << first->error;
    EXPECT_TRUE(log.Contains("Assets/Sounds/Late.asset"));
    EXPECT_FALSE(SoundManager::IsInitFinished());
    // A failure does not undo what has been merged, which is what allows the retry to skip the
    // good list.
    EXPECT_EQ(manager->SoundList.size(), 1u);  // the good list is in

    AddRemoteList("Assets/Sounds/Late.asset", {{"Assets/Sounds/B.wav", 2}});  // the content arrives
    auto retry = LoadRemote();
    StepUntil([&] { return retry->completed; });
    EXPECT_TRUE(retry->error.empty());
    EXPECT_EQ(manager->SoundList.size(), 2u);
    // Still one load after two attempts, so the retry fetched the missing list alone.
    EXPECT_EQ(assets->loads["Assets/Sounds/Good.asset"], 1);
    EXPECT_NE(manager->GetClipFromId(2), nullptr);
}

TEST_F(SoundManagerTest, AClipThatDoesNotLoadIsLoggedWithItsNumberAndPlaysNothing) {
    AddClip("Assets/Sounds/Good.wav", 1);
    manager = std::make_unique<SoundManager>();
    // Covers a key that does not exist, a good clip, and an entry with an empty key. Each bad
    // entry must be logged with its number.
    manager->soundList = {{"Assets/Sounds/Missing.wav", 10013}, {"Assets/Sounds/Good.wav", 10015}, {"", 99}};
    test::LogCapture log({LogLevel::Error});
    manager->Initialize();
    auto run = LoadRemote();
    StepUntil([&] { return run->completed; });  // a broken sound does not hold the start
    EXPECT_TRUE(log.Contains("\"Assets/Sounds/Missing.wav\" of sound 10013 not loaded"));
    EXPECT_TRUE(log.Contains("sound 99 names no clip"));
    EXPECT_EQ(manager->GetClipFromId(10013), nullptr);
    Player().PlayEffectSound(10013, false);
    // Without a clip no source is made at all. The good sound played next adds one, which proves
    // that an empty list means the broken sound was refused.
    EXPECT_TRUE(Player().Sources().empty());
    Player().PlayEffectSound(10015, false);
    EXPECT_EQ(Player().Sources().size(), 1u);
}

TEST_F(SoundManagerTest, LoadRemoteAssetsBeforeInitializeFails) {
    manager = std::make_unique<SoundManager>();
    // The mistake is reported through the error callback of the subscription and needs no step to
    // arrive.
    auto run = LoadRemote();
    EXPECT_NE(run->error.find("before Initialize"), std::string::npos);
}

TEST_F(SoundManagerTest, StartUpConnectsTheClickSoundTheSceneMusicAndClipNumbers) {
    AddClip("Assets/Sounds/Click.wav", 0.1);
    AddClip("Assets/Sounds/Level.wav", 12);
    AddClip("Assets/Sounds/Ding.wav", 0.5);
    ClickSound::Play();  // before start-up a press is silent
    Start({{"Assets/Sounds/Click.wav", SoundIds::CommonClick},
           {"Assets/Sounds/Level.wav", SoundIds::LevelMusic},
           {"Assets/Sounds/Ding.wav", SoundIds::CorrectAnswer}},
          0, SoundIds::CommonClick);
    ClickSound::Play();
    // Exactly one effect: the press made before start-up was dropped, not saved up and played now.
    ASSERT_EQ(PlayingEffects().size(), 1u);
    EXPECT_EQ(PlayingEffects()[0]->Clip(), Clip(SoundIds::CommonClick));

    AudioClipID{SoundIds::CorrectAnswer}.PlayAsEffectSound(false);
    // No step has run in between, so the click is still playing and the new effect comes second.
    ASSERT_EQ(PlayingEffects().size(), 2u);
    EXPECT_EQ(PlayingEffects()[1]->Clip(), Clip(SoundIds::CorrectAnswer));

    GameSounds::Get().SwitchMusic(SoundIds::LevelMusic, 1.0);
    Step(180);
    EXPECT_EQ(Music().Clip(), Clip(SoundIds::LevelMusic));
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, AScreensOwnClipBecomesTheMusicAndMusicStillWaitingForItsClipIsDropped) {
    AddClip("Assets/Sounds/Own.wav", 12, 1);
    // A delay of 30 keeps this clip out long enough for both music requests below to be made
    // before it arrives.
    AddClip("Assets/Sounds/Slow.wav", 12, 30);
    manager = std::make_unique<SoundManager>();
    manager->soundList = {{"Assets/Sounds/Own.wav", 20000}, {"Assets/Sounds/Slow.wav", 10000}};
    manager->Initialize();
    // Three steps are enough for the screen's own clip, which has a delay of 1.
    Step(3);
    AudioClip* own = Clip(20000);
    ASSERT_NE(own, nullptr);
    GameSounds::Get().SwitchMusic(10000, 0.2);  // waits for its clip
    GameSounds::Get().SwitchMusicClip(own, 0.5);
    // Waits for the very moment at which a request that was still remembered would take effect.
    // The steps that follow give a wrong switch time to show.
    StepUntil([&] { return manager->AllClipsLoaded(); });
    Step(120);
    EXPECT_EQ(Music().Clip(), own) << "the music waiting for its clip came over the screen's own";
    EXPECT_TRUE(Music().IsPlaying());
    GameSounds::Get().SwitchMusicClip(nullptr, 0.5);  // nothing to play: the music stays
    Step(120);
    EXPECT_EQ(Music().Clip(), own);
}

TEST_F(SoundManagerTest, AClipNumberWithoutAManagerIsLogged) {
    // No manager is created here, so the call must end in a warning and not depend on one being
    // present.
    test::LogCapture log({LogLevel::Warning});
    AudioClipID{10013}.PlayAsEffectSound(false);
    EXPECT_TRUE(log.Contains("sound 10013 not played"));
}

TEST_F(SoundManagerTest, AWrongTapVibratesUnlessVibrationIsMutedAndAlwaysSounds) {
    AddClip("Assets/Sounds/Wrong.wav", 0.4);
    Start({{"Assets/Sounds/Wrong.wav", SoundIds::WrongTap}});
    int rumbles = 0;
    // Replaces the device's rumble with a counter, which also checks the strength and length of
    // every vibration.
    Haptics::Get().SetRumbleForTesting([&](float strength, int milliseconds) {
        EXPECT_FLOAT_EQ(strength, Haptics::kFailureStrength);
        EXPECT_EQ(milliseconds, Haptics::kFailureMilliseconds);
        ++rumbles;
        return true;
    });
    struct Case {
        bool muted;
        int rumbles;
    };
    // The last case repeats the first, to show that vibration comes back once the mute is lifted.
    for (const Case c : {Case{false, 1}, Case{true, 0}, Case{false, 1}}) {
        StatsManager::SetBoolStatsValue(StatsType::VibrationMute, c.muted);
        rumbles = 0;
        // Silences the effect of the previous case; otherwise it could still be playing and the
        // count of one below would be wrong.
        Player().StopAllEffectSound();
        FailureFeedback::WrongTap();
        EXPECT_EQ(rumbles, c.rumbles) << "muted " << c.muted;
        // The sound is expected in all three cases, as the mute setting concerns vibration alone.
        ASSERT_EQ(PlayingEffects().size(), 1u) << "muted " << c.muted;
        EXPECT_EQ(PlayingEffects()[0]->Clip(), Clip(SoundIds::WrongTap));
    }
}

TEST_F(SoundManagerTest, AScreenHoldsTheMusicAndLetsItGoOn) {
    AddClip("Assets/Sounds/Level.wav", 12);
    Start({{"Assets/Sounds/Level.wav", SoundIds::LevelMusic}}, SoundIds::LevelMusic);
    Step(70);
    ASSERT_TRUE(Music().IsPlaying());
    GameSounds::Get().PauseMusic();
    Step(2);
    // Paused and playing are separate states, so both are checked: a track that had simply stopped
    // would pass the second check but not this one.
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_FALSE(Music().IsPlaying());
    GameSounds::Get().ResumeMusic();
    Step(2);
    EXPECT_TRUE(Music().IsPlaying());
    // The same clip goes on after the pause, so resuming neither drops the music nor picks
    // another.
    EXPECT_EQ(Music().Clip(), Clip(SoundIds::LevelMusic));
}

}  // namespace
}  // namespace tx
