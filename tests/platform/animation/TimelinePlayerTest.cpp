/*
 * Plays timelines on a TimelinePlayer in steps of 0.1 s and checks what activation, animation and
 * focus tracks and markers do to their objects, and on which frame the notices come. The fixture
 * builds the player and the objects it acts on, and records the frame of each stop and the name
 * and frame of each signal. A test fills in the timeline first, then calls Play, which already
 * applies time 0, and moves on with Step. Further tests cover looping, replaying from a handler,
 * objects destroyed while playing and the reporting of bad values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace tx {
namespace {

class TimelinePlayerTest : public ::testing::Test {
protected:
    TimelinePlayerTest() {
        root = GameObject::Create("Finish");
        door = GameObject::Create("Door", root->GetTransform());
        flag = GameObject::Create("Flag", root->GetTransform());
        camera = GameObject::Create("Camera");
        goal = GameObject::Create("Goal");
        player = root->AddComponent<TimelinePlayer>();
        player->Stopped().Subscribe([this](Unit) { stoppedOn.push_back(frame); });
        player->Signals().Subscribe(
            [this](const std::string& name) { signals.push_back(name + "@" + std::to_string(frame)); });
    }
    void Step(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the engine step, so a notice from the tenth step is recorded as 10,
            // while one sent by Play before the first step is recorded as 0.
            ++frame;
            engine.Step(dt);
        }
    }
    // Builds a track with a single span, given as start and length in seconds. The last argument
    // decides the target's state once the timeline has stopped.
    ActivationTrack Activation(GameObject* target, float start, float duration,
                               ActivationPostPlayback post = ActivationPostPlayback::LeaveAsIs) {
        ActivationTrack track;
        track.target = target;
        track.spans.push_back({start, duration});
        track.postPlayback = post;
        return track;
    }

    // Members are constructed before the constructor body runs, so the engine already exists when
    // the objects are created there.
    Engine engine;
    GameObject *root, *door, *flag, *camera, *goal;
    TimelinePlayer* player;
    std::vector<int> stoppedOn;
    std::vector<std::string> signals;
    int frame = 0;
};

TEST_F(TimelinePlayerTest, DurationIsDeclaredOrTheEndOfTheLastClip) {
    player->timeline.activationTracks.push_back(Activation(door, 0.5f, 1.0f));
    player->timeline.markers.push_back({2.0f, "late"});
    // With no declared duration the latest end counts: the span ends at 0.5 + 1.0 = 1.5, the
    // marker at 2.0 is later.
    EXPECT_DOUBLE_EQ(player->Duration(), 2.0);
    AnimationTrack anim;
    anim.target = flag;
    // The clip's own duration is 0, so the length of the animation is used: 1.5 + 1.0 = 2.5.
    anim.clips.push_back({1.5f, 0, animtest::MoveClip("Wave", 1.0f)});
    player->timeline.animationTracks.push_back(anim);
    EXPECT_DOUBLE_EQ(player->Duration(), 2.5);
    player->timeline.duration = 4;
    // A declared duration wins over the derived one.
    EXPECT_DOUBLE_EQ(player->Duration(), 4.0);
}

TEST_F(TimelinePlayerTest, StoppedNoticeComesOnTheFrameTheEndIsReached) {
    player->timeline.duration = 1.0f;
    int listenerRuns = 0;
    player->AddStoppedListener(nullptr, [&] {
        ++listenerRuns;
        // The player has already left the playing state when listeners run; a handler that calls
        // Play again relies on this.
        EXPECT_FALSE(player->IsPlaying());
    });
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    Step(5);
    EXPECT_NEAR(player->Time(), 0.5, 1e-9);
    Step(4);
    EXPECT_TRUE(stoppedOn.empty());
    Step(1);
    EXPECT_EQ(stoppedOn, std::vector<int>{10});
    EXPECT_EQ(listenerRuns, 1);
    // Stopping puts the time back to 0 rather than leaving it at the end.
    EXPECT_EQ(player->Time(), 0);
    Step(10);
    EXPECT_EQ(stoppedOn.size(), 1u);
}

TEST_F(TimelinePlayerTest, ActivationTracksSwitchInsideTheirSpansAndApplyPostPlayback) {
    struct Case {
        ActivationPostPlayback post;
        bool startActive;
        bool expectedAfter;
    } cases[] = {
        {ActivationPostPlayback::LeaveAsIs, false, false},  // the span ended before the end: off
        {ActivationPostPlayback::Active, false, true},
        {ActivationPostPlayback::Inactive, true, false},
        {ActivationPostPlayback::Revert, true, true},
    };
    for (const Case& c : cases) {
        door->SetActive(c.startActive);
        // The same player and door serve all four cases, so the timeline is replaced and the
        // door's state set again before each Play.
        player->timeline = {};
        player->timeline.duration = 1.0f;
        player->timeline.activationTracks.push_back(Activation(door, 0.3f, 0.4f, c.post));
        player->Play();
        // No step has run: Play itself switches the door off, also in the cases that start with it
        // on.
        EXPECT_FALSE(door->ActiveSelf()) << "off before its span";
        Step(3);
        EXPECT_TRUE(door->ActiveSelf()) << "on at 0.3";
        Step(4);
        EXPECT_FALSE(door->ActiveSelf()) << "off from 0.7";
        Step(3);
        EXPECT_FALSE(player->IsPlaying());
        // Revert is the telling case: the door was off on the last frames, yet it comes back on
        // because it was on before Play.
        EXPECT_EQ(door->ActiveSelf(), c.expectedAfter) << static_cast<int>(c.post);
    }
}

TEST_F(TimelinePlayerTest, SpanReachingTheEndLeavesItsObjectOnWithLeaveAsIs) {
    door->SetActive(false);
    // The derived duration is 0.5 + 0.5 = 1.0, so span and timeline end together. The span is not
    // treated as over on the last frame, and LeaveAsIs keeps the door on.
    player->timeline.activationTracks.push_back(Activation(door, 0.5f, 0.5f));
    player->Play();
    Step(10);
    EXPECT_EQ(stoppedOn.size(), 1u);
    EXPECT_TRUE(door->ActiveSelf());
}

TEST_F(TimelinePlayerTest, StopEndsEarlyWithPostPlaybackAndTheNotice) {
    player->timeline.duration = 2;
    player->timeline.activationTracks.push_back(Activation(door, 0, 2, ActivationPostPlayback::Inactive));
    player->Play();
    Step(3);
    player->Stop();
    // Stop sends the notice at once, with no step in between, so it carries the current frame 3.
    EXPECT_EQ(stoppedOn, std::vector<int>{3});
    EXPECT_FALSE(door->ActiveSelf());
    player->Stop();  // not playing: nothing
    EXPECT_EQ(stoppedOn.size(), 1u);
}

TEST_F(TimelinePlayerTest, AnimationTracksPlayTheirClipsOnTheBoundObject) {
    AnimationTrack track;
    track.target = flag;
    track.clips.push_back({0.5f, 0, animtest::MoveClip("Rise", 0.5f)});
    player->timeline.animationTracks.push_back(track);
    player->Play();
    Step(5);
    EXPECT_EQ(flag->GetTransform()->LocalPosition().x, 0);
    Step(2);
    // At 0.7 s the clip is 0.2 s into its 0.5 s: x = 10 * 0.4 = 4.
    EXPECT_NEAR(flag->GetTransform()->LocalPosition().x, 4, 1e-3);
    Step(3);
    EXPECT_EQ(flag->GetTransform()->LocalPosition().x, 10);  // the last frame shows the end pose
    EXPECT_EQ(stoppedOn, std::vector<int>{10});
}

TEST_F(TimelinePlayerTest, AClipPassedWithinOneFrameStillLeavesItsEndPose) {
    AnimationTrack track;
    track.target = flag;
    track.clips.push_back({0.1f, 0, animtest::MoveClip("Blip", 0.2f)});
    player->timeline.animationTracks.push_back(track);
    player->timeline.duration = 2;
    player->Play();
    // One step of 0.5 s jumps over the whole clip, which runs from 0.1 to 0.3 s. Its end pose must
    // still be applied, or the object would depend on the frame rate.
    Step(1, 0.5);
    EXPECT_EQ(flag->GetTransform()->LocalPosition().x, 10);
}

TEST_F(TimelinePlayerTest, MarkersSignalOnceWhenPassedAndListenersFollowTheirOwner) {
    player->timeline.markers = {{0, "start"}, {0.25f, "quarter"}, {1.0f, "end"}};
    GameObject* listener = GameObject::Create("Listener");
    int quarters = 0;
    player->AddSignalListener(listener, "quarter", [&] { ++quarters; });
    player->Play();
    // The marker at 0 is signalled by Play itself.
    EXPECT_EQ(signals, std::vector<std::string>{"start@0"});
    Step(10);
    // The marker at 0.25 is passed on the step to 0.3 s, frame 3. The one at 1.0 coincides with
    // the end and is still signalled.
    EXPECT_EQ(signals, (std::vector<std::string>{"start@0", "quarter@3", "end@10"}));
    EXPECT_EQ(quarters, 1);
    Object::Destroy(listener);
    Step(1);
    player->Play();
    Step(10);
    EXPECT_EQ(quarters, 1);  // the owner is gone
    // Two stops show that the second play did run to its end and passed the quarter marker again.
    EXPECT_EQ(stoppedOn.size(), 2u);
}

TEST_F(TimelinePlayerTest, FocusClipMovesTheBoundToTheTargetWithItsEase) {
    camera->GetTransform()->SetPosition({0, 0, -10});
    goal->GetTransform()->SetPosition({4, 8, 3});
    FocusTrack track;
    track.bound = camera->GetTransform();
    // Start, length, target and ease name: the move runs from 0.2 to 0.7 s.
    track.clips.push_back({0.2f, 0.5f, goal->GetTransform(), "Linear"});
    player->timeline.focusTracks.push_back(track);
    std::vector<int> focusOn;
    player->FocusStarted().Subscribe([&](const FocusEvent& e) {
        EXPECT_EQ(e.bound.Get(), camera->GetTransform());
        EXPECT_EQ(e.target.Get(), goal->GetTransform());
        focusOn.push_back(frame);
    });
    player->Play();
    Step(2);
    EXPECT_EQ(focusOn, std::vector<int>{2});
    // On the frame the focus starts, its progress is 0 and the camera has not moved.
    EXPECT_EQ(camera->GetTransform()->Position(), (Vector3{0, 0, -10}));
    Step(2);
    // At 0.4 s the progress is (0.4 - 0.2) / 0.5 = 0.4, which gives 4 * 0.4 = 1.6 and 8 * 0.4 =
    // 3.2.
    EXPECT_NEAR(camera->GetTransform()->Position().x, 1.6f, 1e-4);
    EXPECT_NEAR(camera->GetTransform()->Position().y, 3.2f, 1e-4);
    EXPECT_EQ(camera->GetTransform()->Position().z, -10);  // depth kept
    goal->GetTransform()->SetPosition({10, 0, 0});         // a moving target is followed
    Step(1);
    // Progress 0.6 between the position at the start of the clip and the target's present one: 0 +
    // 10 * 0.6 = 6. Moving on from the last position instead would give another value.
    EXPECT_NEAR(camera->GetTransform()->Position().x, 6, 1e-4);
    EXPECT_NEAR(camera->GetTransform()->Position().y, 0, 1e-4);
    Step(2);
    EXPECT_EQ(stoppedOn, std::vector<int>{7});
    EXPECT_NEAR(camera->GetTransform()->Position().x, 10, 1e-5);
    EXPECT_EQ(focusOn.size(), 1u);
    // Each play focuses again.
    player->Play();
    Step(2);
    EXPECT_EQ(focusOn.size(), 2u);
}

TEST_F(TimelinePlayerTest, FocusWithoutEaseUsesOutQuad) {
    goal->GetTransform()->SetPosition({10, 0, 0});
    FocusTrack track;
    track.bound = camera->GetTransform();
    track.clips.push_back({0, 1.0f, goal->GetTransform(), ""});
    player->timeline.focusTracks.push_back(track);
    player->Play();
    Step(5);
    // OutQuad at half time is 0.75, so x is 7.5 where a linear move would be at 5.
    EXPECT_NEAR(camera->GetTransform()->Position().x, 10 * Evaluate(Ease::OutQuad, 0.5f), 1e-4);
}

TEST_F(TimelinePlayerTest, LoopingTimelineStartsAgainAndNeverStops) {
    player->timeline.loop = true;
    player->timeline.duration = 0.5f;
    player->timeline.markers = {{0, "begin"}};
    player->timeline.activationTracks.push_back(Activation(door, 0, 0.2f));
    player->Play();
    Step(5);
    // The fifth step reaches 0.5 s and wraps to 0 on the same frame, inside the span from 0 to 0.2
    // s. Without the wrap the door would still be off.
    EXPECT_TRUE(door->ActiveSelf());  // a new round began
    Step(7);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(stoppedOn.empty());
    // Twelve steps cover rounds that begin on frames 0, 5 and 10, and the marker at 0 is signalled
    // in each.
    EXPECT_EQ(signals, (std::vector<std::string>{"begin@0", "begin@5", "begin@10"}));
}

TEST_F(TimelinePlayerTest, DestroyingThePlayerMidPlaySendsNoNoticeAndRunsNoListener) {
    player->timeline.duration = 1;
    player->timeline.markers = {{0.8f, "late"}};
    int runs = 0;
    player->AddStoppedListener(nullptr, [&] { ++runs; });
    player->Play();
    Step(3);
    Object::Destroy(root);
    // Runs past both the marker at 0.8 s and the end at 1.0 s, which must stay silent.
    Step(20);
    EXPECT_TRUE(stoppedOn.empty());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(signals.empty());
}

TEST_F(TimelinePlayerTest, BoundObjectsDestroyedMidPlayAreSkipped) {
    player->timeline.duration = 1;
    player->timeline.activationTracks.push_back(Activation(door, 0.5f, 0.5f, ActivationPostPlayback::Active));
    AnimationTrack track;
    track.target = flag;
    track.clips.push_back({0, 0, animtest::MoveClip("Wave", 1.0f)});
    player->timeline.animationTracks.push_back(track);
    FocusTrack focus;
    focus.bound = camera->GetTransform();
    focus.clips.push_back({0.5f, 0.5f, goal->GetTransform(), ""});
    player->timeline.focusTracks.push_back(focus);
    player->Play();
    Step(2);
    // At 0.2 s the flag's clip is running while the door's span and the focus are still to come,
    // so both running and waiting tracks lose an object. The door's Active setting would also
    // touch it at the end.
    Object::Destroy(door);
    Object::Destroy(flag);
    Object::Destroy(goal);
    Step(8);
    EXPECT_EQ(stoppedOn, std::vector<int>{10});
}

TEST_F(TimelinePlayerTest, StoppedHandlerMayPlayAgain) {
    player->timeline.duration = 0.3f;
    int plays = 0;
    player->Stopped().Subscribe([&](Unit) {
        // Starts the timeline again from inside its own notice, twice. Each round of 0.3 s begins
        // at 0 on the frame the last one ended, hence stops on 3, 6 and 9.
        if (++plays < 3) player->Play();
    });
    player->Play();
    Step(9);
    EXPECT_EQ(stoppedOn, (std::vector<int>{3, 6, 9}));
}

TEST_F(TimelinePlayerTest, BadTimesAreReportedWithTheirPlace) {
    animtest::Problems problems;
    GameObject* other = GameObject::Create("Ending");
    other->SetActive(false);
    auto* bad = other->AddComponent<TimelinePlayer>();
    bad->timeline.markers = {{-1, "early"}};
    FocusTrack focus;
    focus.clips.push_back({0, 1, nullptr, "Sideways"});
    bad->timeline.focusTracks.push_back(focus);
    bad->Play();  // no bound, no target: plays through
    // No step is needed: Play checks the timeline and reports at once, naming the object, the
    // entry's index and the bad value.
    EXPECT_TRUE(problems.Contains(LogLevel::Error, "TimelinePlayer on \"Ending\" marker 0 (\"early\")"));
    EXPECT_TRUE(problems.Contains(LogLevel::Error, "focus track 0 clip 0: unknown ease \"Sideways\""));
}

}  // namespace
}  // namespace tx
