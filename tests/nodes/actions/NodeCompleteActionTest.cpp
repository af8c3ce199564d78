// One run of a node action: start delay in game time, the finish flag looked at at once and
// once a frame, every subscription a run of its own, and the end of the run when the action
// component goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "ActionTestStage.h"
#include "../../support/LogCapture.h"

namespace tx {
namespace {

// Pins down the life of a node action's run, with a probe whose effect counts its starts and then
// throws, finishes or stays open as told. Subscribing clears FinishActing, lets StartDelay pass
// and calls OnComplete; the run then completes once the flag is seen, right after that call or at
// a later frame. Completion alone does not mean success: a finished run also gives one value,
// while a run cut short by destruction gives none, so the tests look at both.
class ProbeAction : public NodeCompleteAction {
public:
    int started = 0;
    bool finishAtOnce = false;
    bool fail = false;
    std::shared_ptr<int> starts = std::make_shared<int>(0);  // readable after the action went

protected:
    // Counting comes first so that a start that throws is recorded too. With neither switch set
    // the run stays open, and the test finishes it by setting FinishActing itself.
    void OnComplete() override {
        ++started;
        ++*starts;
        if (fail) throw std::runtime_error("probe broke");
        if (finishAtOnce) FinishActing = true;
    }
};

class NodeCompleteActionTest : public test::ActionTestStage {};

TEST_F(NodeCompleteActionTest, AnActionFinishingInsideOnCompleteCompletesWithinTheSubscription) {
    auto* action = Add<ProbeAction>();
    action->finishAtOnce = true;
    test::ActionRun run = Start(action);
    EXPECT_TRUE(run.Completed());
    EXPECT_EQ(*run.values, 1) << "a finished run says so with one value";
    EXPECT_EQ(action->started, 1);
}

TEST_F(NodeCompleteActionTest, TheFlagIsLookedAtOnceAFrameAndClearedAtEveryRun) {
    auto* action = Add<ProbeAction>();
    action->FinishActing = true;  // left over from an earlier run
    test::ActionRun run = Start(action);
    EXPECT_FALSE(run.Completed()) << "each run clears the flag first";
    engine.StepFrames(5);
    EXPECT_FALSE(run.Completed());
    action->FinishActing = true;
    EXPECT_FALSE(run.Completed()) << "setting the flag later is seen at the next look";
    engine.Step(kFrame);
    EXPECT_TRUE(run.Completed());

    // The stream is reusable: a second subscription is a second run.
    test::ActionRun again = Start(action);
    EXPECT_EQ(action->started, 2);
    // The first run ended with the flag set, so a second run that is still open shows that the
    // flag was cleared again.
    EXPECT_FALSE(again.Completed());
    action->FinishActing = true;
    engine.Step(kFrame);
    EXPECT_TRUE(again.Completed());
}

TEST_F(NodeCompleteActionTest, StartDelayIsGameTime) {
    struct Case {
        float delay;
        double timeScale;
        int firstFrame;  // the frame OnComplete runs in
    };
    // At 60 frames a second 0.5 s takes 30 frames; at time scale 0.5 a frame brings half as much
    // game time, so 60. At scale 2 a delay of 0.25 s lasts 7.5 frames, so the start falls in the
    // 8th.
    const Case cases[] = {{0.5f, 1.0, 30}, {0.5f, 0.5, 60}, {0.25f, 2.0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " at time scale " << c.timeScale);
        auto* action = Add<ProbeAction>();
        action->finishAtOnce = true;
        action->StartDelay = c.delay;
        engine.SetTimeScale(c.timeScale);
        test::ActionRun run = Start(action);
        EXPECT_EQ(action->started, 0) << "nothing starts before the delay";
        EXPECT_EQ(FramesUntilDone(run), c.firstFrame);
        EXPECT_EQ(action->started, 1);
        // The next case adds another probe to the same node, so the old one is removed and a frame
        // stepped to let the destruction take effect.
        Object::Destroy(action);
        engine.Step(kFrame);
    }
}

TEST_F(NodeCompleteActionTest, DestroyingTheActionEndsItsRunWithoutFinishing) {
    struct Case {
        const char* name;
        float delay;
    };
    for (const Case c : {Case{"while its effect runs", 0}, Case{"during its start delay", 1}}) {
        SCOPED_TRACE(c.name);
        auto* action = Add<ProbeAction>();
        action->StartDelay = c.delay;
        // Taken before the destruction, because reading action->starts afterwards would go through
        // a component that is gone.
        const std::shared_ptr<int> starts = action->starts;
        test::ActionRun run = Start(action);
        // Three frames are 50 ms: far inside the delay of 1 s, while the case without a delay has
        // already started.
        engine.StepFrames(3);
        Object::Destroy(action);
        engine.Step(kFrame);
        EXPECT_TRUE(run.Completed());
        EXPECT_EQ(*run.values, 0) << "ended, not finished";
        // 90 frames are 1.5 s, beyond the end of the 1 s delay, so a start still waiting somewhere
        // would be counted.
        engine.StepFrames(90);
        EXPECT_EQ(*starts, c.delay > 0 ? 0 : 1) << "an action destroyed in its delay never starts";
    }
}

TEST_F(NodeCompleteActionTest, ARunOfAnActionAlreadyGoneIsEmpty) {
    auto* action = Add<ProbeAction>();
    // The stream is taken while the action exists and used after it, so it must cope with an
    // action that is marked for destruction and with one that is gone.
    const Observable<Unit> stream = action->GetObservable();
    Object::Destroy(action);
    bool completed = false;
    stream.SubscribeCompleted([&] { completed = true; });
    EXPECT_TRUE(completed) << "destruction pending: the run ends at once";
    engine.Step(kFrame);
    // Reset, or the second check would pass on the completion of the first subscription.
    completed = false;
    stream.SubscribeCompleted([&] { completed = true; });
    EXPECT_TRUE(completed) << "destroyed: the run ends at once";
}

TEST_F(NodeCompleteActionTest, AnEffectThatThrowsIsLoggedAndTakenAsFinished) {
    test::LogCapture log({LogLevel::Error});
    auto* action = Add<ProbeAction>();
    action->fail = true;
    // The exception is thrown while the run is being started, so it must be caught on the way and
    // not reach this call.
    test::ActionRun run = Start(action);
    EXPECT_TRUE(run.Completed()) << "a broken action must not hold its node's run open";
    EXPECT_TRUE(log.Contains("probe broke"));
    EXPECT_TRUE(log.Contains("\"Node\""));
}

}  // namespace
}  // namespace tx
