/*
 * Builds timelines out of small tweens, steps a private engine by fixed frame times and checks the
 * values the tweens have written after chosen frames. The tweens write straight into the fixture's
 * floats, so a float shows where its tween stands on the timeline. The tests go from layout
 * (append, join, insert, prepend, nesting) to loops, rewinding, playing backwards and jumping, and
 * then to refused additions, kills and destroyed targets. Additions have to come before the
 * sequence's first step, since its layout is fixed from then on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTestSupport.h"

namespace tx {
namespace {

// The tweens are made through static calls that find the running engine, so the fixture's engine
// has to exist before a test body makes its first tween.
class SequenceTest : public ::testing::Test {
protected:
    // Keeps a reference to `v`, which must outlive the tween. The linear ease is set because the
    // default, OutQuad, would give 0.75 at half time where these tests expect 0.5.
    static Tween Linear(float& v, float end, double duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // With the default of 0.1 s, a tween of 0.2 s is at its middle after one frame and at its end
    // after two.
    void Step(int frames = 1, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    float a = 0, b = 0, c = 0, d = 0;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    std::vector<std::string> events;
    Sequence seq = Tweens::Sequence();
    // Join starts together with the tween appended last, while Insert takes an absolute time.
    // Neither moves the end of the timeline here, so `c` still begins at 0.2.
    seq.Append(Linear(a, 1, 0.2))        // 0.0 – 0.2
        .Join(Linear(b, 1, 0.1))         // 0.0 – 0.1
        .Append(Linear(c, 1, 0.2))       // 0.2 – 0.4
        .Insert(0.1, Linear(d, 1, 0.1))  // 0.1 – 0.2
        .AppendInterval(0.1)             // 0.4 – 0.5
        .AppendCallback([&] { events.push_back("callback"); });
    seq.OnComplete([&] { events.push_back("complete"); });
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.5);

    struct Frame {
        float a, b, c, d;
    };
    // The values after 0.1, 0.2, 0.3, 0.4 and 0.5 s. At 0.3 s, for example, `c` is halfway through
    // 0.2 – 0.4 and the others are done.
    const Frame frames[] = {
        {0.5f, 1, 0, 0}, {1, 1, 0, 1}, {1, 1, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1},
    };
    for (int f = 0; f < 5; ++f) {
        Step();
        EXPECT_FLOAT_EQ(a, frames[f].a) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(b, frames[f].b) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(c, frames[f].c) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(d, frames[f].d) << "frame " << f + 1;
        // The tweens are finished at frame 4, but the interval holds the callback and the
        // completion back until frame 5.
        EXPECT_EQ(events.empty(), f < 4) << "frame " << f + 1;
    }
    // Both fall at 0.5 s; the timeline's own callback runs before the sequence reports that it is
    // complete.
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenTheSequenceReachesThem) {
    Sequence seq = Tweens::Sequence();
    // The second tween adds 1 to the value it finds when its turn comes: 1 at 0.2 s, so it ends at
    // 2. A start read while building would be 0 and the end only 1.
    seq.Append(Linear(a, 1, 0.2)).Append(Linear(a, 1, 0.2).SetRelative());
    Step(2);
    EXPECT_FLOAT_EQ(a, 1);
    Step();
    EXPECT_FLOAT_EQ(a, 1.5f);
    Step();
    EXPECT_FLOAT_EQ(a, 2);
}

TEST_F(SequenceTest, NestedDelaysAndLoopsTakePartInTheLayout) {
    Sequence seq = Tweens::Sequence();
    // The delay counts once and the loops twice: 0.1 + 2 * 0.1 = 0.3 s for `a`, then 0.1 s for
    // `b`. The yoyo brings `a` back to 0 before `b` starts.
    seq.Append(Linear(a, 1, 0.1).SetDelay(0.1).SetLoops(2, LoopType::Yoyo)).Append(Linear(b, 1, 0.1));
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.4);
    const float as[] = {0, 1, 0, 0};
    const float bs[] = {0, 0, 0, 1};
    for (int f = 0; f < 4; ++f) {
        Step();
        EXPECT_FLOAT_EQ(a, as[f]) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(b, bs[f]) << "frame " << f + 1;
    }
}

TEST_F(SequenceTest, EndsOnTheExactFrameAtSixtieths) {
    bool done = false;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.1)).Append(Linear(b, 1, 0.1)).Append(Linear(c, 1, 0.1));
    seq.OnComplete([&] { done = true; });
    // 0.3 s is 18 frames of 1/60. Both the frame times and the three lengths of 0.1 are rounded
    // sums, and that rounding must not push the end to frame 19.
    Step(17, 1.0 / 60);
    EXPECT_FALSE(done);
    Step(1, 1.0 / 60);
    EXPECT_TRUE(done);
    // Compared exactly: the last step has to land on the end value, not close to it.
    EXPECT_EQ(c, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    int atStart = 0, atEnd = 0, steps = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.2)).InsertCallback(0, [&] { ++atStart; }).AppendCallback([&] { ++atEnd; });
    seq.SetLoops(2).OnStepComplete([&] { ++steps; });
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.4);
    const float as[] = {0.5f, 1, 0.5f, 1};
    // Frame 2 lands on the border between the loops and still belongs to the first: `a` shows 1
    // and the end callback has run, but the start callback waits for frame 3.
    const int starts[] = {1, 1, 2, 2};
    const int ends[] = {0, 1, 1, 2};
    for (int f = 0; f < 4; ++f) {
        Step();
        EXPECT_FLOAT_EQ(a, as[f]) << "frame " << f + 1;
        EXPECT_EQ(atStart, starts[f]) << "frame " << f + 1;
        EXPECT_EQ(atEnd, ends[f]) << "frame " << f + 1;
    }
    // The last loop counts as a step too, besides completing the sequence.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBack) {
    int calls = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.2)).AppendCallback([&] { ++calls; });
    seq.SetLoops(2, LoopType::Yoyo);
    // The second loop runs from 0.2 s back to 0, so `a` falls through 0.5 to its start value.
    const float as[] = {0.5f, 1, 0.5f, 0};
    for (float expected : as) {
        Step();
        EXPECT_FLOAT_EQ(a, expected);
    }
    EXPECT_EQ(calls, 1) << "callbacks fire going forwards only";
}

TEST_F(SequenceTest, SequenceDelay) {
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.2));
    // The delay uses up the first frame, so `a` is halfway after 0.2 s instead of 0.1 s.
    seq.SetDelay(0.1);
    EXPECT_DOUBLE_EQ(seq.Delay(), 0.1);
    Step();
    EXPECT_EQ(a, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(a, 1);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    Sequence seq = Tweens::Sequence();
    // Each prepend shifts what is already there: `a` moves to 0.1 and then to 0.2, `b` to 0.1. The
    // interval ends up covering 0 – 0.1.
    seq.Append(Linear(a, 1, 0.2)).Prepend(Linear(b, 1, 0.1)).PrependInterval(0.1);
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.4);  // interval, b, a
    Step();
    EXPECT_EQ(b, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(a, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, SequencesNest) {
    int innerCalls = 0;
    Sequence inner = Tweens::Sequence();
    inner.Append(Linear(a, 1, 0.2)).AppendCallback([&] { ++innerCalls; });
    Sequence outer = Tweens::Sequence();
    // The inner sequence takes 0.1 – 0.3 of the outer one, so its closing callback is due at 0.3 s
    // on the outer clock.
    outer.AppendInterval(0.1).Append(inner).Append(Linear(b, 1, 0.1));
    EXPECT_DOUBLE_EQ(outer.Duration(), 0.4);
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(innerCalls, 0);
    Step();
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(innerCalls, 1);
    Step();
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RewindRestoresSharedPropertiesInReverseOrder) {
    int zeroCalls = 0;
    Sequence seq = Tweens::Sequence();
    // Two tweens share `a` and have different starts, 0 and 1. Undoing the first one first would
    // let the second put 1 back, so the rewind has to go from last to first.
    seq.InsertCallback(0, [&] { ++zeroCalls; }).Append(Linear(a, 1, 0.2)).Append(Linear(a, 1, 0.2).SetRelative());
    Step(3);
    EXPECT_FLOAT_EQ(a, 1.5f);
    seq.Rewind();
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(seq.IsPlaying());
    // Rewinding also pauses, so this frame must change nothing.
    Step();
    EXPECT_EQ(a, 0.0f);
    seq.Restart();
    Step();
    EXPECT_FLOAT_EQ(a, 0.5f);
    // Restarting passes time 0 again and fires the callback there a second time.
    EXPECT_EQ(zeroCalls, 2);
    Step(3);
    EXPECT_FLOAT_EQ(a, 2);
}

TEST_F(SequenceTest, KeptSequencePlaysBackwards) {
    int rewinds = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.2)).Append(Linear(b, 1, 0.2));
    // Without this the sequence would be killed on completion and could not be played backwards.
    seq.SetAutoKill(false).OnRewind([&] { ++rewinds; });
    Step(4);
    ASSERT_TRUE(seq.IsComplete());
    seq.PlayBackwards();
    // The values at 0.3, 0.2, 0.1 and 0 s: `b` is undone first, then `a`.
    const float as[] = {1, 1, 0.5f, 0};
    const float bs[] = {0.5f, 0, 0, 0};
    for (int f = 0; f < 4; ++f) {
        Step();
        EXPECT_FLOAT_EQ(a, as[f]) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(b, bs[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(rewinds, 1);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTest, CompleteBeforeTheFirstStepFinishesEverything) {
    std::vector<std::string> events;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.2).OnComplete([&] { events.push_back("a"); }))
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Linear(b, 2, 0.2).OnComplete([&] { events.push_back("b"); }));
    seq.OnComplete([&] { events.push_back("sequence"); });
    // No frame has run, so the nested tweens have not even read their starts. Completing must
    // still take them in timeline order, with their callbacks in between.
    seq.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "callback", "b", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens) {
    int kills = 0;
    Tween inner = Linear(a, 1, 0.4).OnKill([&] { ++kills; });
    Sequence seq = Tweens::Sequence();
    seq.Append(inner).OnKill([&] { ++kills; });
    Step();
    seq.Kill();
    // One call for the nested tween and one for the sequence. `a` stays where one frame of four
    // left it, as a kill does not complete.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FLOAT_EQ(a, 0.25f);
    Step(3);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, KillingANestedTweenLeavesTheRestRunning) {
    Tween first = Linear(a, 1, 0.2);
    Sequence seq = Tweens::Sequence();
    seq.Append(first).Join(Linear(b, 1, 0.2));
    Step();
    // Only this tween leaves the timeline: `a` stays at 0.5 while `b` uses the second frame to
    // finish.
    first.Kill();
    Step();
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTest, NestedTweensIgnoreTheirOwnPlayControls) {
    tweentest::LogCapture log;
    Tween inner = Linear(a, 1, 0.2);
    Sequence seq = Tweens::Sequence();
    seq.Append(inner);
    // The sequence drives the nested tween, so both calls are logged and ignored. Its playing
    // state follows the sequence, as the pause below shows.
    inner.Pause();
    inner.Complete();
    EXPECT_TRUE(log.Contains("inside a sequence"));
    Step();
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(inner.IsPlaying());
    seq.Pause();
    EXPECT_FALSE(inner.IsPlaying());
}

TEST_F(SequenceTest, RefusedAdditions) {
    tweentest::LogCapture log;
    Tween started = Linear(a, 1, 0.4);
    Step();  // `started` has moved
    Sequence other = Tweens::Sequence();
    Tween taken = Linear(b, 1, 0.2);
    other.Append(taken);
    Tween endless = Linear(c, 1, 0.2).SetLoops(-1);
    Tween dead = Linear(d, 1, 0.2);
    dead.Kill();

    Sequence seq = Tweens::Sequence();
    // A refused tween is logged and adds no time, and the chain carries on, so one statement tries
    // five reasons and the duration stays 0.
    seq.Append(started).Append(taken).Append(endless).Append(dead).Append(seq);
    EXPECT_EQ(seq.Duration(), 0.0);
    EXPECT_TRUE(log.Contains("already started"));
    EXPECT_TRUE(log.Contains("already in a sequence"));
    EXPECT_TRUE(log.Contains("infinite loops"));
    EXPECT_TRUE(log.Contains("not active"));
    EXPECT_TRUE(log.Contains("cannot contain itself"));

    Sequence outer = Tweens::Sequence();
    outer.Append(other);
    other.Append(Linear(d, 1, 0.1));  // `other` is inside `outer` now: its layout is fixed
    EXPECT_TRUE(log.Contains("inside another sequence"));
    EXPECT_DOUBLE_EQ(outer.Duration(), 0.2);

    Sequence running = Tweens::Sequence();
    running.Append(Linear(d, 1, 1));
    // One frame is enough to start `running`, after which its layout may not grow.
    Step();
    running.AppendInterval(1);
    EXPECT_TRUE(log.Contains("after the sequence has started"));
    EXPECT_DOUBLE_EQ(running.Duration(), 1.0);
    // The refused tweens went on by themselves.
    EXPECT_FLOAT_EQ(a, 0.5f);
    // `endless` was made after the first frame, so it has had just one 0.1 s frame of its own.
    EXPECT_GT(c, 0.0f);
}

TEST_F(SequenceTest, ANestedTweenOfADestroyedTargetStopsAndTheSequenceGoesOn) {
    GameObject* go = GameObject::Create("target");
    int sets = 0;
    Tween nested = Tweens::To([&] { return a; },
                              [&](float v) {
                                  a = v;
                                  ++sets;
                              },
                              1.0f, 0.4)
                       .SetEase(Ease::Linear)
                       .SetTarget(go);
    Sequence seq = Tweens::Sequence();
    // The joined tween has no target, so it shows that the timeline keeps its full 0.4 s after
    // `nested` is gone.
    seq.Append(nested).Join(Linear(b, 1, 0.4));
    Step();
    Object::Destroy(go);
    Step();  // still set this frame; the object goes at the end of it
    const int setsBefore = sets;
    Step(2);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(nested.IsActive());
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ACallbackMayKillOrRestartItsOwnSequence) {
    Sequence killed = Tweens::Sequence();
    // The kill at 0.2 s stops the timeline on the spot, so `b` is never reached.
    killed.Append(Linear(a, 1, 0.2)).AppendCallback([&] { killed.Kill(); }).Append(Linear(b, 1, 0.2));
    int restarts = 0;
    Sequence restarted = Tweens::Sequence();
    restarted.Append(Linear(c, 1, 0.2)).AppendCallback([&] {
        // Restarts only the first time; otherwise the sequence would start over at each pass and
        // never end.
        if (restarts++ == 0) restarted.Restart();
    });
    Step(2);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_TRUE(restarted.IsActive());
    // The restart puts `c` back to 0 within the same frame, and what is left of the frame does not
    // move it.
    EXPECT_EQ(c, 0.0f) << "restarted from within its callback";
    Step(3);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(restarts, 2);
    EXPECT_FALSE(restarted.IsActive());
}

TEST_F(SequenceTest, GotoSetsEveryChildForThatTime) {
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.2)).Append(Linear(b, 1, 0.2));
    // Jumps there without a frame having run. By default the sequence is paused afterwards;
    // passing true, as further down, lets it play on.
    seq.Goto(0.3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FALSE(seq.IsPlaying());
    seq.Goto(0.1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // Going back from 0.3 to 0.1 s passes the start of `b`, which has to return to its start
    // value.
    EXPECT_EQ(b, 0.0f);
    seq.Goto(0.1, true);
    Step(3);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace tx
