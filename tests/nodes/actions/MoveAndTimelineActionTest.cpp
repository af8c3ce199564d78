// The actions that wait for something that plays: a screen move, a timeline.
#include <gtest/gtest.h>

#include "ActionTestStage.h"
#include "../../support/LogCapture.h"
#include "nodes/actions/MoveOutScreenAction.h"
#include "nodes/actions/PlayTimelineAction.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace tx {
namespace {

// Checks actions that stay open while something else plays: an object moving off or onto the
// screen, or a timeline. The fixtures set up a play of half a second, and the tests count frames
// until the run completes; at 60 frames a second that is 30, plus a small margin for noticing the
// end. Both groups also take the target away, before or during the play, and expect the run to
// complete rather than hold its node.
class MoveOutScreenActionTest : public test::ActionTestStage {
protected:
    MoveOutScreenActionTest() {
        // The aspect is 1080 / 1920 = 0.5625. An orthographic size of 9.6 is half the height, so
        // the view is 19.2 high and 19.2 × 0.5625 = 10.8 wide, the distances the expected
        // positions are built from.
        Screen::Get().SetScreenSize(1080, 1920);
        Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);  // 10.8 × 19.2 units visible
        camera->GetTransform()->SetPosition({0, 0, -10});
        moved = GameObject::Create("Moved")->GetTransform();
        moved->SetPosition({1, 1, 0});
        action = Add<MoveOutScreenAction>();
        action->target = moved;
        action->duration = 0.5f;
        action->ease = Ease::Linear;
    }
    Transform* moved = nullptr;
    MoveOutScreenAction* action = nullptr;
};

TEST_F(MoveOutScreenActionTest, FinishesWhenTheMoveEnds) {
    struct Case {
        MyHelper::Direction dir;
        bool setFrom;
        Vector3 end;
    };
    // Without setFrom the object leaves by one screen width, from x = 1 to 1 - 10.8 = -9.8. With
    // setFrom it first jumps to y = 1 + 19.2 = 20.2 and then comes back, so it ends where it
    // stood.
    const Case cases[] = {{MyHelper::Direction::Left, false, {1 - 10.8f, 1, 0}},
                          {MyHelper::Direction::Up, true, {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        // The first case leaves the object at x = -9.8, and the move is measured from where it
        // stands, so it has to be put back.
        moved->SetPosition({1, 1, 0});
        action->dir = c.dir;
        action->setFrom = c.setFrom;
        test::ActionRun run = Start(action);
        if (c.setFrom) {
            // Read before a frame is stepped: the jump to the far side belongs to the start of the
            // action.
            EXPECT_NEAR(moved->Position().y, 1 + 19.2f, 1e-3) << "starts one screen away";
        }
        const int frames = FramesUntilDone(run);
        EXPECT_GE(frames, 30);
        EXPECT_LE(frames, 32);
        EXPECT_NEAR(moved->Position().x, c.end.x, 1e-3);
        EXPECT_NEAR(moved->Position().y, c.end.y, 1e-3);
    }
}

TEST_F(MoveOutScreenActionTest, AMovedObjectDestroyedMidwayStillFinishesAtTheMovesEnd) {
    test::ActionRun run = Start(action);
    engine.StepFrames(5);
    // Five of the 30 frames are used up, so about 25 remain; the run keeps the length of the move
    // instead of ending with the object.
    Object::Destroy(moved->GetGameObject());
    const int frames = FramesUntilDone(run);
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 27);
}

TEST_F(MoveOutScreenActionTest, WithoutATargetItIsLoggedAndFinishes) {
    test::LogCapture log({LogLevel::Error});
    action->target = Ref<Transform>();
    EXPECT_TRUE(Start(action).Completed());
    EXPECT_TRUE(log.Contains("no target"));
}

// The player sits on an object of its own, so a test can destroy it without removing the action
// and ending the run that way.
class PlayTimelineActionTest : public test::ActionTestStage {
protected:
    PlayTimelineActionTest() {
        player = GameObject::Create("Timeline")->AddComponent<TimelinePlayer>();
        player->timeline.duration = 0.5f;
        action = Add<PlayTimelineAction>();
        action->target = player;
        engine.Step(kFrame);
    }
    TimelinePlayer* player = nullptr;
    PlayTimelineAction* action = nullptr;
};

TEST_F(PlayTimelineActionTest, StartsThePlayAndFinishesWhenItStops) {
    test::ActionRun run = Start(action);
    EXPECT_TRUE(player->IsPlaying());
    const int frames = FramesUntilDone(run);
    EXPECT_GE(frames, 30) << "the timeline is 0.5 s long";
    EXPECT_LE(frames, 32);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(PlayTimelineActionTest, AStopBeforeTheEndFinishesIt) {
    test::ActionRun run = Start(action);
    engine.StepFrames(5);
    player->Stop();
    // The stop is noticed one frame later; the 25 or so frames left of the timeline are not waited
    // out.
    EXPECT_EQ(FramesUntilDone(run, 3), 1);
}

TEST_F(PlayTimelineActionTest, ALoopingTimelineNeverFinishesIt) {
    player->timeline.loop = true;
    test::ActionRun run = Start(action);
    // 150 frames are 2.5 s, five lengths of the timeline, so a run that ended at a wrap-around
    // would show.
    engine.StepFrames(150);
    EXPECT_FALSE(run.Completed());
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(PlayTimelineActionTest, AMissingOrDestroyedPlayerIsLoggedAndFinishes) {
    test::LogCapture log({LogLevel::Error});
    test::ActionRun run = Start(action);
    engine.StepFrames(5);
    Object::Destroy(player->GetGameObject());
    const int frames = FramesUntilDone(run, 3);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 2);
    EXPECT_TRUE(log.Contains("destroyed before it stopped"));

    // With no player from the outset there is nothing to wait for, so this run completes inside
    // the start. The capture still holds the earlier error, which is why the messages are told
    // apart by their text.
    action->target = Ref<TimelinePlayer>();
    EXPECT_TRUE(Start(action).Completed());
    EXPECT_TRUE(log.Contains("no timeline player"));
}

}  // namespace
}  // namespace tx
