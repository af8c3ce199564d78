/*
 * Drives background music and effect sounds one 1/60 s frame at a time and reads back clip,
 * volume, position and playing state. SetUp registers five clips with fixed lengths and hands a
 * number-to-clip list to Start, so a test begins with its clips loaded. A test then calls the
 * player, changes volumes through StatsManager, and steps the engine until a fade, silence or clip
 * end is due. Frame counts in the tests are therefore durations: 60 frames make one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/SoundTestSupport.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using test::kFrame;

constexpr std::int64_t kTrackA = 1, kTrackB = 2, kShort = 3, kOther = 4, kLoop = 5;

class SoundPlayerTest : public test::SoundFixture {
protected:
    void SetUp() override {
        // The base step comes first because it creates the fake asset backend that AddClip writes
        // into.
        SoundFixture::SetUp();
        AddClip("Assets/Sounds/A.wav", 12);
        AddClip("Assets/Sounds/B.wav", 10);
        AddClip("Assets/Sounds/Short.wav", 0.5);
        AddClip("Assets/Sounds/Other.wav", 0.5);
        AddClip("Assets/Sounds/Loop.wav", 0.3);
        // The clips have to be registered before this call, since Start loads the list and steps
        // until every clip in it is in.
        Start({{"Assets/Sounds/A.wav", kTrackA},
               {"Assets/Sounds/B.wav", kTrackB},
               {"Assets/Sounds/Short.wav", kShort},
               {"Assets/Sounds/Other.wav", kOther},
               {"Assets/Sounds/Loop.wav", kLoop}});
    }
    // Lists the effect sources in pool order. Comparing two such lists by pointer shows both that
    // the pool did not grow and that no source was replaced.
    std::vector<AudioSource*> Pool() const {
        std::vector<AudioSource*> out;
        for (const auto& source : Player().Sources()) out.push_back(source.Get());
        return out;
    }
};

TEST_F(SoundPlayerTest, PlayBackgroundMusicFadesInOverOneSecondToFullVolumeWhateverBG_Vol) {
    // A value other than 1 is set first, so that a fade ending at 1.0 can be told from one ending
    // at the statistic.
    StatsManager::SetFloatStatsValue(StatsType::BG_Vol, 0.4f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.4f);  // the music source follows BG_Vol at once
    Player().PlayBackgroundMusic(kTrackA);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip(), Clip(kTrackA));
    EXPECT_TRUE(Music().Loop());
    // Clip, looping and zero volume are checked before any frame is stepped: the call sets them
    // itself, and only the fade needs time.
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0f);
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        EXPECT_NEAR(Music().Volume(), frame / 60.0f, 1e-4) << "frame " << frame;  // linear
    }
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    EXPECT_FALSE(Player().IsMusicChanging());
    // The next change of the statistic applies it.
    StatsManager::SetFloatStatsValue(StatsType::BG_Vol, 0.3f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
}

TEST_F(SoundPlayerTest, ChangingBG_VolDuringAFadeInEndsTheFadeAtTheNewVolume) {
    Player().PlayBackgroundMusic(kTrackA);
    // Twenty of the fade's 60 frames have passed. The 60 frames stepped after the volume change go
    // beyond the fade's own end at frame 60, so a fade still alive would have pulled the volume to
    // 1.0.
    Step(20);
    StatsManager::SetFloatStatsValue(StatsType::BG_Vol, 0.25f);
    Step(60);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.25f);  // not back at the fade's end value
    EXPECT_TRUE(Music().IsPlaying());
}

// Frame by frame, a switch of duration 1 at 60 frames a second: 60 frames of fade-out, 60 of
// silence, 60 of fade-in to BG_Vol; full volume exactly three seconds after the start.
TEST_F(SoundPlayerTest, SwitchWithDurationOneTakesThreeSecondsOutSilenceIn) {
    StatsManager::SetFloatStatsValue(StatsType::BG_Vol, 0.8f);
    Player().PlayBackgroundMusic(kTrackA);
    Step(60);
    // The opening fade ended at 1.0, not at the statistic. Setting the same value again still
    // applies it to the source, which gives the switch 0.8 to fade out from.
    StatsManager::SetFloatStatsValue(StatsType::BG_Vol, 0.8f);  // the boot track at BG_Vol
    ASSERT_FLOAT_EQ(Music().Volume(), 0.8f);

    Player().SwitchBackgroundMusic(kTrackB, 1.0f);
    for (int frame = 1; frame <= 180; ++frame) {
        Step();
        const std::string at = "frame " + std::to_string(frame);
        if (frame < 60) {
            EXPECT_EQ(Music().Clip(), Clip(kTrackA)) << at;
            EXPECT_TRUE(Music().IsPlaying()) << at;
            // Halfway through the fade-out, frame 30 expects 0.8 * (1 - 0.5) = 0.4.
            EXPECT_NEAR(Music().Volume(), 0.8f * (1 - frame / 60.0f), 1e-4) << at;
        } else if (frame < 120) {
            // The clip is exchanged as soon as the fade-out ends, at frame 60, although it is not
            // heard until frame 120.
            EXPECT_EQ(Music().Clip(), Clip(kTrackB)) << at;
            EXPECT_FALSE(Music().IsPlaying()) << at;  // silence
            EXPECT_FLOAT_EQ(Music().Volume(), 0.0f) << at;
        } else if (frame == 120) {
            EXPECT_TRUE(Music().IsPlaying()) << at;  // starts at 2 s, from silence
            EXPECT_FLOAT_EQ(Music().Volume(), 0.0f) << at;
        } else {
            EXPECT_TRUE(Music().IsPlaying()) << at;
            // Counted from frame 120: frame 150 expects 0.8 * 30 / 60 = 0.4.
            EXPECT_NEAR(Music().Volume(), 0.8f * (frame - 120) / 60.0f, 1e-4) << at;
            if (frame < 180) {
                // Guards against a fade-in that ends early. The last frame checked, 179, expects
                // 0.8 * 59 / 60, about 0.787, which is under the 0.799 limit.
                EXPECT_LT(Music().Volume(), 0.8f - 1e-3) << at;
                EXPECT_TRUE(Player().IsMusicChanging()) << at;
            }
        }
    }
    EXPECT_FLOAT_EQ(Music().Volume(), 0.8f);
    EXPECT_FALSE(Player().IsMusicChanging());
}

TEST_F(SoundPlayerTest, SwitchToTheTrackAlreadyPlayingStillFadesOutPausesAndStartsAgain) {
    Player().PlayBackgroundMusic(kTrackA);
    // After 1.5 s the position is well past one second, so the later check for a position under
    // 0.05 can only be met by a restart, not by the track playing on.
    Step(90);
    ASSERT_GT(Music().Time(), 1.0);
    Player().SwitchBackgroundMusic(kTrackA, 0.5f);
    // With duration 0.5 each of the three phases takes 30 frames, and the steps below stop at the
    // end of each.
    Step(30);
    EXPECT_FALSE(Music().IsPlaying());
    Step(30);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_LT(Music().Time(), 0.05);  // from its beginning
    Step(30);
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
}

TEST_F(SoundPlayerTest, ALaterSwitchReplacesOneUnderWay) {
    Player().PlayBackgroundMusic(kTrackA);
    Step(60);
    Player().SwitchBackgroundMusic(kTrackB, 1.0f);
    Step(90);  // in the silence before B
    Player().SwitchBackgroundMusic(kTrackA, 0.25f);
    // Three phases of 0.25 s are 15 frames each, with two frames to spare. The total is counted
    // from the second call, so nothing of the first switch's remaining silence is waited for.
    Step(15 * 3 + 2);
    EXPECT_EQ(Music().Clip(), Clip(kTrackA));
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    // The first switch had 90 of its 180 frames left when it was replaced. Stepping 120 more
    // passes every moment at which it could still have changed the clip or the volume.
    Step(120);  // the first switch's timer never fires into the second
    EXPECT_EQ(Music().Clip(), Clip(kTrackA));
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
}

TEST_F(SoundPlayerTest, PauseHoldsTheMusicAndASwitchUnderWayUntilResume) {
    Player().PlayBackgroundMusic(kTrackA);
    Step(60);
    const double before = Music().Time();
    Player().PauseBackgroundMusic();
    Step(30);
    EXPECT_FALSE(Music().IsPlaying());
    Player().ResumeBackgroundMusic();
    Step();
    EXPECT_TRUE(Music().IsPlaying());
    // Only the one frame after resuming counts. Had the 30 paused frames counted too, the position
    // would be half a second further on.
    EXPECT_NEAR(Music().Time(), before + kFrame, 1e-6);  // from where it was

    // Paused while a switch runs: the new clip is taken but waits.
    Player().SwitchBackgroundMusic(kTrackB, 0.5f);
    Step(10);
    Player().PauseBackgroundMusic();
    // The whole switch lasts 90 frames and 10 have run, so its clip change falls inside the pause.
    Step(120);
    EXPECT_EQ(Music().Clip(), Clip(kTrackB));
    EXPECT_FALSE(Music().IsPlaying());
    Player().ResumeBackgroundMusic();
    Step();
    EXPECT_TRUE(Music().IsPlaying());
    // Full volume one frame after resuming: no fade-in is left to play by then.
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);

    // A switch asked for after a pause plays as usual (a scene change brings the music back).
    Player().PauseBackgroundMusic();
    Player().SwitchBackgroundMusic(kTrackA, 0.25f);
    // Three phases of 15 frames end at frame 45, so the switch is complete here without any call
    // to resume.
    Step(50);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip(), Clip(kTrackA));
}

TEST_F(SoundPlayerTest, EffectsShareAPoolThatGrowsToTheMostHeardAtOnceAndIsReused) {
    EXPECT_TRUE(Player().Sources().empty());
    Player().PlayEffectSound(kShort, false);
    Player().PlayEffectSound(kOther, false);
    const std::vector<AudioSource*> two = Pool();
    ASSERT_EQ(two.size(), 2u);
    // The music has its own source outside the pool, so an effect can never take it over.
    EXPECT_NE(two[0], Player().Background());
    EXPECT_EQ(two[0]->Clip(), Clip(kShort));
    EXPECT_EQ(two[1]->Clip(), Clip(kOther));
    EXPECT_TRUE(two[0]->IsPlaying() && two[1]->IsPlaying());
    EXPECT_FALSE(two[0]->Loop());

    // Forty frames are about 0.67 s, longer than the 0.5 s clips.
    Step(40);  // both half-second effects are over
    EXPECT_FALSE(two[0]->IsPlaying() || two[1]->IsPlaying());
    Player().PlayEffectSound(kOther, false);
    EXPECT_EQ(Pool(), two);  // no new source
    // With both sources idle, the first one in pool order is chosen.
    EXPECT_EQ(two[0]->Clip(), Clip(kOther));
    EXPECT_TRUE(two[0]->IsPlaying());
    EXPECT_FALSE(two[1]->IsPlaying());

    // The same clip twice at once takes two sources; a third at once grows the pool.
    Player().PlayEffectSound(kOther, false);
    // Source 0 is already playing and the call above took source 1, so no idle source is left and
    // a third is added at the end of the pool.
    Player().PlayEffectSound(kShort, false);
    EXPECT_EQ(Pool().size(), 3u);
    EXPECT_EQ(Pool()[2]->Clip(), Clip(kShort));
}

TEST_F(SoundPlayerTest, ALoopingEffectKeepsItsSourceUntilStoppedByClipOrAll) {
    Player().PlayEffectSound(kLoop, true);
    Player().PlayEffectSound(kShort, false);
    Step(60);  // the loop is 0.3 s long: it went round several times
    const std::vector<AudioSource*> pool = Pool();
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_TRUE(pool[0]->IsPlaying());
    EXPECT_TRUE(pool[0]->Loop());
    EXPECT_FALSE(pool[1]->IsPlaying());

    Player().PlayEffectSound(kOther, false);
    EXPECT_EQ(Pool(), pool);  // took the idle one, not the looping one
    EXPECT_EQ(pool[1]->Clip(), Clip(kOther));
    EXPECT_FALSE(pool[1]->Loop());  // a reused source takes the new looping flag

    Player().StopEffectSound(kOther);  // another clip: the loop goes on
    EXPECT_TRUE(pool[0]->IsPlaying());
    // The stop takes effect within the call; no frame is stepped before this check.
    EXPECT_FALSE(pool[1]->IsPlaying());
    Player().StopEffectSound(kLoop);
    EXPECT_FALSE(pool[0]->IsPlaying());

    Player().PlayEffectSound(kLoop, true);
    Player().PlayEffectSound(kLoop, true);
    // Music is started as well, so that stopping all effects can be seen to leave it alone.
    Player().PlayBackgroundMusic(kTrackA);
    Player().StopAllEffectSound();
    for (AudioSource* source : Pool()) EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Music().IsPlaying());  // effects only
}

TEST_F(SoundPlayerTest, ES_VolReachesEveryEffectSourceMadeSoFarPlayingOrNot) {
    StatsManager::SetFloatStatsValue(StatsType::ES_Vol, 0.6f);
    Player().PlayEffectSound(kShort, false);
    Player().PlayEffectSound(kLoop, true);
    for (AudioSource* source : Pool()) EXPECT_FLOAT_EQ(source->Volume(), 0.6f);  // new sources start at it
    // Outlasts the half-second clip but not the loop, leaving one idle and one playing source to
    // receive the next volume.
    Step(40);
    ASSERT_FALSE(Pool()[0]->IsPlaying());
    StatsManager::SetFloatStatsValue(StatsType::ES_Vol, 0.2f);
    EXPECT_FLOAT_EQ(Pool()[0]->Volume(), 0.2f);  // idle
    EXPECT_FLOAT_EQ(Pool()[1]->Volume(), 0.2f);  // playing
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);     // the music follows BG_Vol only
}

TEST_F(SoundPlayerTest, UnknownNumbersAndNullClipsDoNothingAndTheNumberIsLogged) {
    Player().PlayBackgroundMusic(kTrackA);
    // Lets the fade-in finish, so that volume 1.0 and no change under way are the settled state
    // each case must preserve.
    Step(60);
    Player().PlayEffectSound(kLoop, true);
    const auto sources = Pool();
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // The cases run in order on one player. Each must leave the music, the pool and the looping
    // effect as they were, or the next case would start from a different state.
    const std::vector<Case> cases = {
        {"play music", [&] { Player().PlayBackgroundMusic(424242); }},
        {"switch music", [&] { Player().SwitchBackgroundMusic(424242, 1.0f); }},
        {"play effect", [&] { Player().PlayEffectSound(424242, false); }},
        {"stop effect", [&] { Player().StopEffectSound(424242); }},
        {"manager effect", [&] { manager->PlayEffectSound(424242, true); }},
        {"null music", [&] { Player().SwitchBackgroundMusic(static_cast<AudioClip*>(nullptr), 1.0f); }},
        {"null effect", [&] { Player().PlayEffectSound(static_cast<AudioClip*>(nullptr), false); }},
        {"null stop", [&] { Player().StopEffectSound(static_cast<AudioClip*>(nullptr)); }},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a message logged by an earlier one from satisfying a
        // later check.
        test::LogCapture log({LogLevel::Warning});
        c.call();
        // Gives a switch or fade that should not have started a few frames in which to show up in
        // the volume.
        Step(5);
        EXPECT_EQ(Music().Clip(), Clip(kTrackA)) << c.what;
        EXPECT_FLOAT_EQ(Music().Volume(), 1.0f) << c.what;
        EXPECT_FALSE(Player().IsMusicChanging()) << c.what;
        EXPECT_EQ(Pool(), sources) << c.what;
        EXPECT_TRUE(sources[0]->IsPlaying()) << c.what;
        // A match of rfind at position 0 means the name begins with "null". Those cases pass no
        // number, so there is none to look for in the log.
        if (std::string(c.what).rfind("null", 0) != 0) {
            EXPECT_TRUE(log.Contains("no sound with id 424242")) << c.what;
        }
    }
}

TEST_F(SoundPlayerTest, DestroyingThePlayerDuringASwitchEndsItsFadeAndTimer) {
    Player().PlayBackgroundMusic(kTrackA);
    Player().SwitchBackgroundMusic(kTrackB, 0.5f);
    // The fade-out ends at frame 30 and the silence at frame 60, so frame 40 lies between them
    // with the timer still pending.
    Step(40);  // in the silence
    Object::Destroy(Player().GetGameObject());
    // Runs past frames 60 and 90, when the fade-in would have started and ended, so a timer
    // outliving the player would have fired.
    Step(120);
    EXPECT_EQ(SoundManager::Player(), nullptr);
    EXPECT_EQ(AudioDevice::Get().VoiceCount(), 0);
}

}  // namespace
}  // namespace tx
