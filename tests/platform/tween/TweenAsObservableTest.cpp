/*
 * Turns a tween into a stream and records the game time of what the stream sends. The tween is
 * held paused until someone subscribes; a first value comes at once, a second with the tween's
 * end, followed by completion. Disposing the subscription earlier kills the tween, and then
 * neither of the last two arrives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Observable.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"

namespace tx {
namespace {

// A negative `completedAt` means that the stream has not completed, which the tests check with a
// comparison against 0.
struct Recorder {
    std::vector<double> values;  // game time of each value
    double completedAt = -1;
};

// The callbacks hold `engine` and `r` by reference, so both must outlive the subscription.
Disposable Watch(Engine& engine, const Observable<Unit>& stream, Recorder& r) {
    return stream.Subscribe([&](const Unit&) { r.values.push_back(engine.Time()); },
                            [&] { r.completedAt = engine.Time(); });
}

TEST(TweenAsObservable, FirstValueAtOnceSecondAfterDelayPlusDuration) {
    Engine engine;
    float x = 0;
    Tween tween =
        Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.3).SetDelay(0.1).SetEase(Ease::Linear);
    Observable<Unit> stream = TweenAsObservable::AsObservable(tween);
    engine.StepFrames(3, 0.1);  // paused: nothing moves before the subscription
    EXPECT_EQ(x, 0.0f);
    Recorder r;
    const double start = engine.Time();
    auto sub = Watch(engine, stream, r);
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_DOUBLE_EQ(r.values[0], start);
    // 0.3 s covers the delay and two thirds of the move. The second value is due at 0.1 + 0.3 =
    // 0.4 s, one frame later.
    engine.StepFrames(3, 0.1);
    EXPECT_EQ(r.values.size(), 1u);
    engine.Step(0.1);
    ASSERT_EQ(r.values.size(), 2u);
    EXPECT_NEAR(r.values[1] - start, 0.4, 1e-9);
    EXPECT_NEAR(r.completedAt - start, 0.4, 1e-9);
    EXPECT_EQ(x, 10.0f);  // exactly the end value
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenAsObservable, DisposingEarlyKillsTheTweenWhereItStands) {
    Engine engine;
    float x = 0;
    Tween tween =
        Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.3).SetDelay(0.1).SetEase(Ease::Linear);
    Recorder r;
    auto sub = Watch(engine, TweenAsObservable::AsObservable(tween), r);
    engine.StepFrames(2, 0.1);  // 0.2 s: 0.1 s into the tween
    const float reached = x;
    EXPECT_NEAR(reached, 10.0f / 3, 1e-4);
    // Kills without completing, so `x` keeps its value and the stream stays silent.
    sub.Dispose();
    EXPECT_FALSE(tween.IsActive());
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(x, reached);
    EXPECT_EQ(r.values.size(), 1u);
    EXPECT_LT(r.completedAt, 0);
}

TEST(TweenAsObservable, LoopsCountAndCompletionCallbacksStillRun) {
    Engine engine;
    float x = 0;
    int completions = 0;
    Tween tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.25)
                      .SetLoops(2, LoopType::Yoyo)
                      .SetEase(Ease::OutBack)
                      .OnComplete([&] { ++completions; });
    Recorder r;
    auto sub = Watch(engine, TweenAsObservable::AsObservable(tween), r);
    // Two loops of 0.25 s last 0.5 s. At 0.4 s the tween is on its way back, and the end of the
    // first loop has not completed the stream.
    engine.StepFrames(4, 0.1);
    EXPECT_LT(r.completedAt, 0);
    engine.Step(0.1);
    EXPECT_NEAR(r.completedAt, 0.5, 1e-9);
    EXPECT_EQ(x, 0.0f);  // a yoyo of two loops ends where it started
    // The stream's own completion must not replace the callback set on the tween.
    EXPECT_EQ(completions, 1);
}

TEST(TweenAsObservable, InfiniteLoopsNeverComplete) {
    Engine engine;
    float x = 0;
    Tween tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.2).SetLoops(-1);
    Recorder r;
    auto sub = Watch(engine, TweenAsObservable::AsObservable(tween), r);
    // 5 s is 25 loops of 0.2 s, none of which may count as the end.
    engine.StepFrames(50, 0.1);
    EXPECT_LT(r.completedAt, 0);
    EXPECT_TRUE(tween.IsPlaying());
    sub.Dispose();
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace tx
