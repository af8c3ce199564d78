/*
 * Checks single tweens against exact frame times, from creation through delay, steps and loops to
 * completion or kill. The fixture owns an engine and one float; FloatTween makes a linear tween
 * that writes to this float, and Step advances the engine by 0.1 s a frame unless told otherwise.
 * Expected values therefore follow from elapsed time over duration, so 0.1 s into a 0.4 s tween
 * from 0 to 10 gives 2.5. Controls such as Kill, Complete, Rewind and Goto are checked right after
 * the call, without a step between. The last group changes tweens from inside their own callbacks,
 * while the update is still running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTestSupport.h"

namespace tx {
namespace {

// Google Test builds a new fixture for each test, so each one starts with its own engine, a value
// of 0 and no setter calls.
class TweenTest : public ::testing::Test {
protected:
    // The returned handle may be dropped: the tween runs on without it. Callers can still replace
    // the linear ease by calling SetEase again.
    Tween FloatTween(float end, double duration) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++sets;
                          },
                          end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(int frames = 1, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    float value = 0;
    // Counts setter calls, which tells a tween that wrote nothing from one that wrote the value
    // already there.
    int sets = 0;
};

// --- Timing -----------------------------------------------------------------------------------

TEST_F(TweenTest, OneEaseOfEachFamilyReachesItsEndOnTheFourthFrame) {
    // Delay 0.1 and duration 0.3 at dt = 0.1: the delay takes the first frame, the end comes on the 4th.
    const Ease eases[] = {Ease::Linear,     Ease::OutSine,   Ease::InQuad,   Ease::OutCubic,
                          Ease::InOutQuart, Ease::InQuint,   Ease::OutExpo,  Ease::InCirc,
                          Ease::OutElastic, Ease::InOutBack, Ease::OutBounce};
    for (Ease ease : eases) {
        value = 0;
        int frame = 0, completedOn = -1, completions = 0;
        // The callback reads frame by reference, so completedOn holds the number of the step
        // during which the tween completed.
        Tween tween = FloatTween(10, 0.3).SetEase(ease).SetDelay(0.1).OnComplete([&] {
            ++completions;
            completedOn = frame;
        });
        // Frame 1 is used up by the delay. Frames 2 and 3 stand at 0.1 and 0.2 of 0.3 s, so the
        // ease is evaluated at 1/3 and 2/3.
        const float expected[] = {0, 10 * Evaluate(ease, 1.0f / 3), 10 * Evaluate(ease, 2.0f / 3), 10};
        for (frame = 1; frame <= 4; ++frame) {
            Step();
            EXPECT_NEAR(value, expected[frame - 1], 1e-4f) << EaseName(ease) << ", frame " << frame;
        }
        EXPECT_EQ(value, 10.0f) << EaseName(ease) << ": the end value is exact";
        EXPECT_EQ(completions, 1) << EaseName(ease);
        EXPECT_EQ(completedOn, 4) << EaseName(ease);
        EXPECT_FALSE(tween.IsActive()) << EaseName(ease) << ": auto-killed";
    }
}

TEST_F(TweenTest, DurationIsExactWithSixtiethsOfASecond) {
    // 30 steps of 1/60 add up to a hair under 0.5; the tween still ends on the 30th.
    bool done = false;
    FloatTween(1, 0.5).OnComplete([&] { done = true; });
    // 29 steps reach about 0.483 s, one step short of the end.
    Step(29, 1.0 / 60);
    EXPECT_FALSE(done);
    EXPECT_LT(value, 1.0f);
    Step(1, 1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Tween tween;
    engine.NextFrame([&] { tween = FloatTween(10, 0.2); });
    Step();  // made in this frame's Frame phase: the Tweens phase leaves it alone
    ASSERT_TRUE(tween.IsActive());
    // No setter call at all, which is stricter than checking that value is still 0.
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(tween.Elapsed(), 0.0);
    Step();
    EXPECT_FLOAT_EQ(value, 5);
    Step();
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LeftoverOfTheDelayCountsTowardsTheTween) {
    // The first step of 0.1 s leaves 0.05 s after the delay, and 0.05 / 0.2 * 10 = 2.5. The third
    // stands at 0.25 s, past the end, and must stop at 10.
    FloatTween(10, 0.2).SetDelay(0.05);
    Step();
    EXPECT_NEAR(value, 2.5f, 1e-5f);  // 0.05 s past the delay
    Step();
    EXPECT_NEAR(value, 7.5f, 1e-5f);
    Step();
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    value = 2;
    FloatTween(10, 0.2).SetDelay(0.2);
    Step();
    value = 6;  // changed during the delay
    Step();     // delay over: the start is read now
    EXPECT_EQ(value, 6.0f);
    Step();
    // Halfway from 6 to 10 is 8. A start read at creation would give 6 here, halfway from 2 to 10.
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTest, TimeScaleAndRealTime) {
    float real = 0;
    Tween scaled = FloatTween(10, 0.4);
    // Same length and end as the scaled tween, so the two differ only in the clock they follow.
    Tween unscaled = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 10.0f, 0.4)
                         .SetEase(Ease::Linear)
                         .SetIgnoreTimeScale();
    engine.SetTimeScale(0);
    Step(2);
    EXPECT_EQ(value, 0.0f) << "game time stood still";
    EXPECT_FLOAT_EQ(real, 5);
    engine.SetTimeScale(0.5);
    // Two steps at half speed add 0.1 s of game time, a quarter of 0.4 s, while the real-time
    // tween gets its remaining 0.2 s and ends.
    Step(2);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(real, 10.0f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(unscaled.IsActive());
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryComponent) {
    Vector2 v2{0, 10};
    Vector3 v3{1, 1, 1};
    Color colour{1, 1, 1, 1};
    // The components rise, fall or stand still independently: at half time x has gone from 0 to 2
    // while y has dropped from 10 to 5.
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, 0}, 0.2).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, -1, 5}, 0.2).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0.5f, 1, 0}, 0.2).SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(v2.x, 2);
    EXPECT_FLOAT_EQ(v2.y, 5);
    EXPECT_FLOAT_EQ(v3.x, 2);
    EXPECT_FLOAT_EQ(v3.y, 0);
    EXPECT_FLOAT_EQ(v3.z, 3);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.75f);
    EXPECT_FLOAT_EQ(colour.b, 1);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    Step();
    EXPECT_EQ(v2, (Vector2{4, 0}));
    EXPECT_EQ(v3, (Vector3{3, -1, 5}));
    EXPECT_EQ(colour, (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstStep) {
    int completions = 0;
    FloatTween(3, 0).OnComplete([&] { ++completions; });
    // Creation alone writes nothing, even with no time to wait; the end value comes with the first
    // step.
    EXPECT_EQ(value, 0.0f);
    Step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // Built without FloatTween, which would set a linear ease. At half time OutQuad gives 1 - (1 -
    // 0.5)² = 0.75, where linear would give 0.5.
    Tween tween = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.2);
    Step();
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_TRUE(tween.IsActive());
}

// --- Loops ------------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // after each frame of 0.1 s, for a 0 → 10 tween of 0.2 s
};

TEST_F(TweenTest, LoopsPlayByTheirType) {
    // Yoyo ends at 0 after an even count and at 10 after an odd one. Incremental starts each loop
    // where the last one ended, so two loops from 0 to 10 finish at 20.
    const LoopCase cases[] = {
        {"restart", 3, LoopType::Restart, {5, 10, 5, 10, 5, 10}},
        {"yoyo", 2, LoopType::Yoyo, {5, 10, 5, 0}},
        {"yoyo, odd count", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {"incremental", 2, LoopType::Incremental, {5, 10, 15, 20}},
    };
    for (const LoopCase& c : cases) {
        value = 0;
        int steps = 0, completions = 0;
        Tween tween = FloatTween(10, 0.2).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completions;
        });
        // The total covers all loops, 0.6 s for three of 0.2 s; passing false asks for a single
        // loop.
        EXPECT_DOUBLE_EQ(tween.Duration(), 0.2 * c.loops) << c.name;
        EXPECT_DOUBLE_EQ(tween.Duration(false), 0.2) << c.name;
        for (std::size_t f = 0; f < c.values.size(); ++f) {
            Step();
            EXPECT_NEAR(value, c.values[f], 1e-4f) << c.name << ", frame " << f + 1;
            // A loop takes two frames, so the integer division counts finished loops: frame 3
            // gives 1, frame 4 gives 2. The last loop counts as a step too, in the same frame as
            // the completion.
            EXPECT_EQ(steps, static_cast<int>(f + 1) / 2) << c.name << ", frame " << f + 1;
            EXPECT_EQ(completions, f + 1 == c.values.size() ? 1 : 0) << c.name << ", frame " << f + 1;
        }
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    int kills = 0, completions = 0;
    Tween tween = FloatTween(10, 0.2).SetLoops(-1).OnKill([&] { ++kills; }).OnComplete([&] { ++completions; });
    EXPECT_EQ(tween.Duration(), std::numeric_limits<double>::infinity());
    // 2.5 s hold 12 whole loops of 0.2 s and half of the thirteenth, hence the value of 5. The
    // looser tolerance below allows for the rounding of 25 added steps.
    Step(25);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.CompletedLoops(), 12);
    EXPECT_NEAR(value, 5, 1e-3f);
    tween.Complete();  // no end to jump to
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(kills, 1);
    // Neither the refused Complete nor the plain Kill may announce a completion.
    EXPECT_EQ(completions, 0);
    const float stopped = value;
    Step(3);
    EXPECT_EQ(value, stopped);
}

// --- Relative and From ------------------------------------------------------------------------

struct StartCase {
    const char* name;
    float initial;
    float end;
    bool relative;
    int from;  // 0: To, 1: From(), 2: From(start), 3: SetRelative after From()
    // Read only when from is 2.
    float fromValue;
    // From writes its start value at once, before any step, so this differs from initial in those
    // cases.
    float firstValue;  // right after creation
    float finalValue;
};

TEST_F(TweenTest, RelativeAndFromTweens) {
    // A plain From swaps the ends: the tween starts at end and runs to the initial value. With
    // relative set, 5 and 2 give a start of 5 + 2 = 7. A given start is taken as it is, and only
    // the end is offset from it: 1 + 10 = 11.
    const StartCase cases[] = {
        {"to", 5, 1, false, 0, 0, 5, 1},
        {"to, relative", 5, 3, true, 0, 0, 5, 8},
        {"from end", 5, 1, false, 1, 0, 1, 5},
        {"from end, relative", 5, 2, true, 1, 0, 7, 5},
        {"from end, relative set afterwards", 5, 2, true, 3, 0, 7, 5},
        {"from a given start", 5, 10, false, 2, 0, 0, 10},
        {"from a given start, relative", 5, 10, true, 2, 1, 1, 11},
    };
    for (const StartCase& c : cases) {
        value = c.initial;
        Tween tween = FloatTween(c.end, 0.2);
        if (c.relative && c.from != 3) tween.SetRelative();
        if (c.from == 1 || c.from == 3) tween.From();
        if (c.from == 2) tween.From(c.fromValue);
        // Called after From() on purpose: the order of the two calls must not change the result,
        // so value must be 7 here as well.
        if (c.from == 3) tween.SetRelative();
        EXPECT_FLOAT_EQ(value, c.firstValue) << c.name;
        Step();
        // Half the duration at a linear ease is the mean of both ends, for instance (7 + 5) / 2 =
        // 6.
        EXPECT_FLOAT_EQ(value, (c.firstValue + c.finalValue) / 2) << c.name;
        Step();
        EXPECT_FLOAT_EQ(value, c.finalValue) << c.name;
    }
}

TEST_F(TweenTest, FromWithAStartOfAnotherTypeIsRefused) {
    tweentest::LogCapture log;
    value = 4;
    // The refused call leaves an ordinary tween from 4 to 8. Had it been taken as a From, the
    // tween would not end at 8.
    FloatTween(8, 0.2).From(Vector3{1, 2, 3});
    EXPECT_TRUE(log.Contains("another type"));
    Step(2);
    EXPECT_EQ(value, 8.0f);
}

// --- Kill, complete, controls -----------------------------------------------------------------

TEST_F(TweenTest, KillWithoutCompleteStaysWhereItIs) {
    int kills = 0, completions = 0;
    Tween tween = FloatTween(10, 0.4).OnKill([&] { ++kills; }).OnComplete([&] { ++completions; });
    Step(2);
    // OnKill fires inside the call, so the counts can be checked without another step.
    tween.Kill();
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(static_cast<bool>(tween));
    Step(3);
    EXPECT_FLOAT_EQ(value, 5);
    // Everything on a dead handle does nothing.
    tween.Restart();
    tween.Complete();
    tween.Goto(0.1);
    tween.Kill(true);
    // Setters on a dead handle still return something to chain on. Adding 100 would make a
    // callback that was attached and fired stand out from the one real kill.
    tween.SetDelay(1).OnKill([&] { kills += 100; });
    Step(2);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tween.Duration(), 0.0);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    std::vector<std::string> events;
    Tween tween = FloatTween(10, 0.4).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    Step();
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    // OnComplete has to come before OnKill.
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteBeforeTheFirstStepStartsAndEnds) {
    value = 2;
    std::vector<std::string> events;
    Tween tween =
        FloatTween(3, 1).SetRelative().SetDelay(0.5).OnStart([&] { events.push_back("start"); }).OnComplete([&] {
            events.push_back("complete");
        });
    // Called while the delay still runs. The tween must start first, reading 2 as its start, or
    // the relative end of 2 + 3 = 5 could not be worked out.
    tween.Complete();
    EXPECT_EQ(value, 5.0f);  // the start was read, then the relative end applied
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PauseAndTogglePause) {
    Tween tween = FloatTween(10, 0.4);
    Step();
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Time spent paused is not made up later: after the toggle, one step moves the value from 2.5
    // to 5.
    Step(3);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.TogglePause();
    EXPECT_TRUE(tween.IsPlaying());
    Step();
    EXPECT_FLOAT_EQ(value, 5);
    tween.TogglePause();
    Step();
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, KeptTweenPlaysBackwardsToItsStart) {
    int rewinds = 0, completions = 0;
    // Without auto-kill the tween stays active at its end, complete but no longer playing, and can
    // be played again in either direction.
    Tween tween = FloatTween(10, 0.4).SetAutoKill(false).OnRewind([&] { ++rewinds; }).OnComplete([&] {
        ++completions;
    });
    Step(4);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();  // already at its end going forwards
    EXPECT_FALSE(tween.IsPlaying());

    tween.PlayBackwards();
    EXPECT_TRUE(tween.IsBackwards());
    const float back[] = {7.5f, 5, 2.5f, 0};
    for (float expected : back) {
        Step();
        EXPECT_FLOAT_EQ(value, expected);
    }
    // Arriving at the start fires OnRewind and stops the tween there, but does not kill it.
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_EQ(value, 0.0f);

    tween.PlayForward();
    Step(4);
    EXPECT_EQ(value, 10.0f);
    // OnComplete fires on each arrival at the end, not just the first.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, PlayBackwardsHalfWayReturnsFromWhereItStands) {
    Tween tween = FloatTween(10, 0.4).SetAutoKill(false);
    Step(3);
    tween.PlayBackwards();
    // Three steps forward reached 7.5, so one step back gives 5.
    Step();
    EXPECT_FLOAT_EQ(value, 5);
    Step(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, PlayBackwardsAtTheStartDoesNothing) {
    Tween tween = FloatTween(10, 0.4).SetAutoKill(false);
    // Rewind pauses the tween, so the checks below can see that PlayBackwards neither resumes it
    // nor turns its direction.
    tween.Rewind();
    tween.PlayBackwards();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.IsBackwards());
    Step(2);
    EXPECT_EQ(sets, 0);
}

TEST_F(TweenTest, RewindGoesToTheStartPaused) {
    int rewinds = 0;
    Tween tween = FloatTween(10, 0.4).OnRewind([&] { ++rewinds; });
    Step(2);
    // Takes effect inside the call: value is back at 0 and OnRewind has fired before any step.
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0.0);
    Step(2);
    EXPECT_EQ(value, 0.0f);
    tween.PlayForward();
    Step();
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, RestartPlaysAgainWithOrWithoutTheDelay) {
    for (bool includeDelay : {true, false}) {
        value = 0;
        int starts = 0;
        Tween tween = FloatTween(10, 0.2).SetDelay(0.1).SetAutoKill(false).OnStart([&] { ++starts; });
        // Three steps cover the delay of 0.1 s and the duration of 0.2 s.
        Step(3);
        EXPECT_EQ(value, 10.0f);
        tween.Restart(includeDelay);
        EXPECT_EQ(value, 0.0f) << "back at the start at once";
        EXPECT_TRUE(tween.IsPlaying());
        Step();
        // With the delay played again, the first step only uses it up and two more are needed.
        // Without it, the first step is already halfway.
        EXPECT_FLOAT_EQ(value, includeDelay ? 0.0f : 5.0f);
        Step(includeDelay ? 2 : 1);
        EXPECT_EQ(value, 10.0f);
        EXPECT_EQ(starts, 1) << "OnStart fires only the first time";
        // The kept tween's callback refers to starts, which goes out of scope with this pass of
        // the loop.
        tween.Kill();
    }
}

TEST_F(TweenTest, GotoJumpsAndCompletesAtTheEnd) {
    int completions = 0;
    Tween tween = FloatTween(10, 0.4).SetDelay(0.3).OnComplete([&] { ++completions; });
    // Jumps over the delay, which the position does not count: 0.1 of 0.4 s gives 2.5. By default
    // the tween is left paused; passing true, as below, lets it play on from the new place.
    tween.Goto(0.1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_DOUBLE_EQ(tween.Elapsed(), 0.1);
    Step();
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Goto(0.3, true);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Step();  // no delay any more
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, QueriesReportTheSettings) {
    Tween tween = FloatTween(1, 0.35).SetDelay(0.2).SetLoops(2, LoopType::Yoyo).SetId("open");
    EXPECT_DOUBLE_EQ(tween.Delay(), 0.2);
    EXPECT_DOUBLE_EQ(tween.Duration(false), 0.35);
    // Two loops of 0.35 s; the delay of 0.2 s is not part of it.
    EXPECT_DOUBLE_EQ(tween.Duration(), 0.7);
    EXPECT_EQ(tween.Loops(), 2);
    EXPECT_EQ(tween.Id(), "open");
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(tween.Target(), nullptr);
    EXPECT_FALSE(Tween().IsActive());
    EXPECT_EQ(LoopTypeFromName("Yoyo"), LoopType::Yoyo);
    // Names are matched by case, and an unknown one gives an empty optional, not a default type.
    EXPECT_FALSE(LoopTypeFromName("yoyo").has_value());
}

TEST_F(TweenTest, BadDurationsAreTakenAsZero) {
    tweentest::LogCapture log;
    Tween tween = FloatTween(4, -1);
    EXPECT_TRUE(log.Contains("duration"));
    EXPECT_EQ(tween.Duration(), 0.0);
    // NaN compares false with every number, so a test for duration < 0 alone would let it through.
    Tween nan = FloatTween(4, std::nan(""));
    EXPECT_EQ(nan.Duration(), 0.0);
    Step();
    EXPECT_EQ(value, 4.0f);
}

// --- Callbacks that change tweens during the update --------------------------------------------

TEST_F(TweenTest, KillingItselfFromOnCompleteIsHarmless) {
    int kills = 0;
    Tween tween;
    // The callback captures tween by reference and runs only during Step, when the handle has been
    // assigned. Its kill and the auto-kill after completion must add up to a single OnKill.
    tween = FloatTween(1, 0.1).OnComplete([&] { tween.Kill(); }).OnKill([&] { ++kills; });
    Step(2);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RestartFromOnCompleteKeepsTheTweenAlive) {
    int completions = 0;
    Tween tween;
    tween = FloatTween(10, 0.2).OnComplete([&] {
        // The auto-kill has to notice that the callback started the tween again. The first two
        // completions restart it; the third leaves it to be killed.
        if (++completions < 3) tween.Restart();
    });
    Step(2);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(value, 0.0f);
    Step(4);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, ACallbackKillsLaterAndEarlierTweens) {
    float a = 0, b = 0, c = 0;
    int killsB = 0, killsC = 0;
    Tween tweenA, tweenB, tweenC;
    // Made first, so C is advanced before A in each frame and B after it. When A's callback runs,
    // C has already moved to 2.5 and B has not moved at all.
    tweenC = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 10.0f, 0.4).SetEase(Ease::Linear).OnKill([&] {
        ++killsC;
    });
    tweenA = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10.0f, 0.4).SetEase(Ease::Linear).OnUpdate([&] {
        tweenB.Kill();  // made after A: not advanced any more this frame
        tweenC.Kill();  // made before A: already advanced this frame
    });
    tweenB = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 0.4).SetEase(Ease::Linear).OnKill([&] {
        ++killsB;
    });
    Step();
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 2.5f);
    EXPECT_EQ(killsB, 1);
    EXPECT_EQ(killsC, 1);
    Step(3);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 2.5f);
}

TEST_F(TweenTest, TweensMadeInACallbackWaitForTheNextFrame) {
    // Enough new tweens to grow the pool while it is being walked.
    std::vector<float> values(600, 0.0f);
    std::vector<Tween> made;
    FloatTween(1, 0.1).OnComplete([&] {
        // Each lambda keeps a reference to its element of values, which is not resized after this.
        for (float& v : values)
            made.push_back(Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.2).SetEase(Ease::Linear));
    });
    Step();
    ASSERT_EQ(made.size(), values.size());
    for (float v : values) ASSERT_EQ(v, 0.0f);
    Step();
    for (float v : values) ASSERT_FLOAT_EQ(v, 0.5f);
    Step();
    for (float v : values) ASSERT_EQ(v, 1.0f);
    // The tween that made the others is gone from the count as well.
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, ACallbackMayReplaceItselfOrCompleteItsOwnTween) {
    int first = 0, second = 0, completions = 0;
    Tween tween;
    tween = FloatTween(10, 1).OnComplete([&] { ++completions; });
    // The running callback replaces itself, so the tween must keep the old function alive until it
    // returns. The new one takes over in the second frame and completes the tween from within its
    // own update.
    tween.OnUpdate([&] {
        ++first;
        tween.OnUpdate([&] {
            ++second;
            tween.Complete();
        });
    });
    Step();
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ReusedSlotsDoNotReviveOldHandles) {
    Tween old = FloatTween(1, 0.1);
    Step(2);  // completed, then released on the next Tweens phase
    ASSERT_FALSE(old.IsActive());
    // May be given the slot that old used. The old handle must then neither look active, nor kill
    // the new tween, nor compare equal to it.
    Tween fresh = FloatTween(1, 0.5);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old == fresh);
}

}  // namespace
}  // namespace tx
