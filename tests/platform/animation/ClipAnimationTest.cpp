/*
 * Checks how animation clips give a value for a time and how the ClipAnimation player moves
 * objects with them. The first tests call the sampling, the length and Prepare on plain key lists,
 * without an engine. The later ones put a player on a small object tree, step an Engine by fixed
 * times and compare positions and completion frames. Most of them use a clip that moves x from 0
 * to 10 in a straight line, so x shows directly how far the play has come.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace tx {
namespace {

using animtest::F;
using animtest::V;

// --- Sampling keys --------------------------------------------------------------------------

TEST(AnimationClipSampling, KeysHoldOutsideAndEaseTheSegmentLeavingAKey) {
    // The ease of a key shapes the way to the next key. The last key's "OutBack" therefore has
    // nothing to act on and must not disturb the values after it.
    const std::vector<FloatKey> keys = {F(1, 10, "InQuad"), F(2, 20), F(3, 0, "OutBack")};
    // At 1.5 the ease InQuad gives 0.25 for half the way, so the value is 10 + 10 * 0.25 = 12.5.
    // At 2.5 the second key has no ease, and half the way from 20 to 0 is 10.
    struct Case {
        double time;
        float expected;
    } cases[] = {
        {0.0, 10},                                      // before the first key
        {1.0, 10},                                      // on a key
        {1.5, 10 + 10 * Evaluate(Ease::InQuad, 0.5f)},  // the first key's ease
        {2.0, 20},
        {2.5, 10},  // empty ease: linear
        {3.0, 0},
        {9.0, 0},  // after the last key
    };
    for (const Case& c : cases) EXPECT_NEAR(SampleKeys(keys, c.time), c.expected, 1e-5) << "t = " << c.time;
}

TEST(AnimationClipSampling, TwoKeysAtOneTimeMakeAJump) {
    // Just before time 1 the value still runs toward the first of the two keys. At time 1 itself
    // the later one wins, and the next segment starts from its 5, so 1.5 gives 5.5.
    const std::vector<Vector3Key> keys = {V(0, {0, 0, 0}), V(1, {1, 0, 0}), V(1, {5, 0, 0}), V(2, {6, 0, 0})};
    EXPECT_NEAR(SampleKeys(keys, 0.999).x, 0.999f, 1e-4);
    EXPECT_NEAR(SampleKeys(keys, 1.0).x, 5.0f, 1e-5);
    EXPECT_NEAR(SampleKeys(keys, 1.5).x, 5.5f, 1e-5);
}

TEST(AnimationClipSampling, LengthIsDeclaredOrTheLastKey) {
    AnimationClip clip = animtest::MoveClip("a", 0.8f);
    EXPECT_DOUBLE_EQ(clip.Length(), 0.8f);
    clip.length = 2;
    EXPECT_DOUBLE_EQ(clip.Length(), 2);
    // This key lies later than the last position key at 0.8, so the length has to be taken over
    // all the lists of a track. A declared length of 0 counts as not declared.
    clip.tracks[0].alpha = {F(3.5f, 1)};
    clip.length = 0;
    EXPECT_DOUBLE_EQ(clip.Length(), 3.5);
    EXPECT_DOUBLE_EQ(AnimationClip{}.Length(), 0);
}

TEST(AnimationClipSampling, PrepareSortsKeysAndNamesEveryFault) {
    AnimationClip clip;
    clip.name = "Pop";
    clip.length = -1;
    ClipTrack track;
    track.path = "Icon";
    // The keys are out of order on purpose. The problems name them by their place in this list,
    // not by their place after sorting.
    track.scale = {V(1, {2, 2, 2}), V(0, {1, 1, 1}, "Wobbly"), V(NAN, {0, 0, 0})};
    clip.tracks.push_back(track);
    const auto problems = clip.Prepare("Panel.template");
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("Panel.template clip \"Pop\": length"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("track 0 (\"Icon\") scale key 1: unknown ease \"Wobbly\""), std::string::npos)
        << problems[1];
    EXPECT_NE(problems[2].find("scale key 2: time"), std::string::npos) << problems[2];
    // Sorted by time (the bad time became 0 and keeps its place among the zeros).
    const auto& keys = clip.tracks[0].scale;
    // The values come out as 1, 0, 2: the key at time 0 first, then the one whose time was not a
    // number and became 0, then the key at time 1. The negative length is dropped too, so the clip
    // is as long as its last key.
    EXPECT_EQ(keys[0].value.x, 1);
    EXPECT_EQ(keys[1].value.x, 0);
    EXPECT_EQ(keys[2].value.x, 2);
    EXPECT_DOUBLE_EQ(clip.Length(), 1);
    // The segment leaving the key with the unknown ease is linear.
    EXPECT_NEAR(SampleKeys(keys, 0.5).x, 1.0f, 1e-5);
}

// --- The player -----------------------------------------------------------------------------

class ClipAnimationTest : public ::testing::Test {
protected:
    // The engine is a member declared before the objects, so it exists when they are created here.
    // The handler notes the frame of each completion, which lets tests check when it came and not
    // only that it came.
    ClipAnimationTest() {
        object = GameObject::Create("Door");
        child = GameObject::Create("Handle", object->GetTransform());
        probe = child->AddComponent<animtest::Probe>();
        anim = object->AddComponent<ClipAnimation>();
        anim->Completed().Subscribe([this](const std::string& name) {
            completions.push_back(name);
            completedOnFrame = frame;
        });
    }
    void Step(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the engine steps, so a completion sent during the tenth step is noted
            // as frame 10.
            ++frame;
            engine.Step(dt);
        }
    }
    float X() const { return object->GetTransform()->LocalPosition().x; }

    Engine engine;
    GameObject* object;
    GameObject* child;
    animtest::Probe* probe;
    ClipAnimation* anim;
    std::vector<std::string> completions;
    int frame = 0, completedOnFrame = -1;
};

TEST_F(ClipAnimationTest, PlaysInGameTimeAndCompletesOnTheFrameItReachesItsLength) {
    anim->AddClip(animtest::MoveClip("Open", 1.0f));
    ASSERT_TRUE(anim->Play("Open"));
    // Play sets the first pose itself, before any frame has passed.
    EXPECT_EQ(X(), 0);  // time-0 pose at once
    Step(3);
    EXPECT_NEAR(X(), 3, 1e-4);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    // Nine frames make 0.9 seconds, so nothing may be completed yet.
    Step(6);
    EXPECT_TRUE(completions.empty());
    // Ten additions of 0.1 in double precision come to slightly less than 1, so completing on this
    // very frame means allowing for rounding. The end pose must be exactly 10.
    Step(1);
    EXPECT_EQ(completions, std::vector<std::string>{"Open"});
    EXPECT_EQ(completedOnFrame, 10);
    EXPECT_EQ(X(), 10);
    EXPECT_FALSE(anim->IsPlaying());
    Step(5);
    EXPECT_EQ(completions.size(), 1u);
}

// One sixtieth has no exact binary form either, so this checks the same rounding over many more
// additions. Play without a name takes the first clip added.
TEST_F(ClipAnimationTest, AtSixtyFramesASecondOneSecondIsSixtyFrames) {
    anim->AddClip(animtest::MoveClip("Open", 1.0f));
    anim->Play();
    Step(59, 1.0 / 60);
    EXPECT_TRUE(completions.empty());
    Step(1, 1.0 / 60);
    EXPECT_EQ(completedOnFrame, 60);
}

TEST_F(ClipAnimationTest, TimeScaleSlowsThePlay) {
    anim->AddClip(animtest::MoveClip("Open", 1.0f));
    anim->Play();
    engine.SetTimeScale(0.5);
    // Four frames of 0.1 seconds at half speed make 0.2 seconds of play, so x is 2.
    Step(4);
    EXPECT_NEAR(X(), 2, 1e-4);
}

TEST_F(ClipAnimationTest, ChildTracksRotationAndAlphaFollowTheirKeys) {
    AnimationClip clip;
    clip.name = "Spin";
    ClipTrack track;
    track.path = "Handle";
    track.rotation = {F(0, 0), F(1, 90)};
    track.alpha = {F(0, 1), F(1, 0, "")};
    track.scale = {V(0, {1, 1, 1}, "OutQuad"), V(1, {3, 3, 1})};
    clip.tracks.push_back(track);
    anim->AddClip(clip);
    anim->Play("Spin");
    // Half a second into a one-second clip. The rotation is 45 and the alpha 0.5, while OutQuad
    // gives 0.75 for half the way, so the scale is 1 + 2 * 0.75 = 2.5.
    Step(5);
    Transform* handle = child->GetTransform();
    EXPECT_NEAR(handle->LocalEulerAngles().z, 45, 1e-3);
    ASSERT_FALSE(probe->alpha.empty());
    EXPECT_NEAR(probe->alpha.back(), 0.5f, 1e-5);
    EXPECT_NEAR(handle->LocalScale().x, 1 + 2 * Evaluate(Ease::OutQuad, 0.5f), 1e-4);
    EXPECT_EQ(handle->LocalScale().z, 1);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (Vector3{0, 0, 0}));  // no track for the root
}

TEST_F(ClipAnimationTest, LoopingClipWrapsAndNeverCompletes) {
    anim->AddClip(animtest::MoveClip("Idle", 1.0f, true));
    anim->Play("Idle");
    // After 1.3 seconds the one-second clip has wrapped once and stands at 0.3, so x is 3.
    Step(13);
    EXPECT_NEAR(X(), 3, 1e-3);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_TRUE(completions.empty());
}

TEST_F(ClipAnimationTest, PlayBackwardRunsFromTheEndToTheStart) {
    anim->AddClip(animtest::MoveClip("Open", 0.5f));
    anim->PlayBackward("Open");
    // Backward play starts at the end pose at once. Two frames later 0.3 of the 0.5 seconds
    // remain, so x is 10 * 0.3 / 0.5 = 6, and the completion comes on reaching the start.
    EXPECT_EQ(X(), 10);
    Step(2);
    EXPECT_NEAR(X(), 6, 1e-4);
    Step(3);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(completedOnFrame, 5);
}

TEST_F(ClipAnimationTest, StopKeepsThePoseAndSendsNoCompletion) {
    anim->AddClip(animtest::MoveClip("Open", 1.0f));
    anim->Play();
    Step(4);
    anim->Stop();
    // Long enough for the remaining six frames of the clip to pass, had it gone on.
    Step(10);
    EXPECT_NEAR(X(), 4, 1e-4);
    EXPECT_TRUE(completions.empty());
}

TEST_F(ClipAnimationTest, PlayAgainRestartsWithoutCompletingTheFirstPlay) {
    anim->AddClip(animtest::MoveClip("Open", 1.0f));
    anim->AddClip(animtest::MoveClip("Close", 0.5f));
    anim->Play("Open");
    // Eight frames bring x to 8. Both clips move from 0 to 10, so the 0 after the second Play
    // shows that the new clip started from its own beginning. It ends five frames later, on frame
    // 13.
    Step(8);
    anim->Play("Close");
    EXPECT_EQ(X(), 0);
    Step(5);
    EXPECT_EQ(completions, std::vector<std::string>{"Close"});
    EXPECT_EQ(completedOnFrame, 13);
}

TEST_F(ClipAnimationTest, PausesWhileTheObjectIsOff) {
    anim->AddClip(animtest::MoveClip("Open", 1.0f));
    anim->Play();
    Step(2);
    object->SetActive(false);
    // These five frames must not count. Two frames before and one after make 0.3 seconds, so x is
    // 3.
    Step(5);
    object->SetActive(true);
    Step(1);
    EXPECT_NEAR(X(), 3, 1e-4);
}

TEST_F(ClipAnimationTest, UnknownClipsAndMissingObjectsAreReported) {
    animtest::Problems problems;
    AnimationClip clip = animtest::MoveClip("Open", 1.0f);
    clip.tracks[0].path = "Nowhere";
    anim->AddClip(clip);
    // An unknown name is refused with an error. A track whose object is missing is milder: the
    // clip still plays to its end and completes, with a single warning.
    EXPECT_FALSE(anim->Play("Shut"));
    EXPECT_TRUE(problems.Contains(LogLevel::Error, "ClipAnimation on \"Door\": no clip \"Shut\""));
    EXPECT_EQ(anim->Length("Shut"), 0);
    EXPECT_DOUBLE_EQ(anim->Length("Open"), 1.0);
    EXPECT_DOUBLE_EQ(anim->Length(), 1.0);  // the default clip is the first
    ASSERT_TRUE(anim->Play("Open"));
    Step(10);
    EXPECT_EQ(problems.Count(LogLevel::Warning, "no object \"Nowhere\""), 1);  // once per play, not every frame
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ClipAnimationTest, DefaultClipAndAutomaticPlayFromContentFields) {
    GameObject* other = GameObject::Create("Lamp");
    // Switched off before the component is added, so that the fields can be filled first. The
    // automatic play starts when the object is switched on, and it picks the named default, not
    // the first clip.
    other->SetActive(false);
    auto* lamp = other->AddComponent<ClipAnimation>();
    lamp->clips = {animtest::MoveClip("Blink", 1.0f), animtest::MoveClip("Glow", 0.5f)};
    lamp->defaultClip = "Glow";
    lamp->playAutomatically = true;
    EXPECT_FALSE(lamp->IsPlaying());
    other->SetActive(true);
    EXPECT_TRUE(lamp->IsPlaying("Glow"));
    EXPECT_DOUBLE_EQ(lamp->Length(), 0.5f);
}

TEST_F(ClipAnimationTest, DestroyingTheObjectMidPlaySendsNothing) {
    anim->AddClip(animtest::MoveClip("Open", 1.0f));
    anim->Play();
    Step(3);
    // Seven frames of the clip were still to come, and twenty are stepped. The fixture's pointers
    // to the object and its parts must not be used after this.
    Object::Destroy(object);
    Step(20);
    EXPECT_TRUE(completions.empty());
}

TEST_F(ClipAnimationTest, CompletionHandlerMayPlayTheNextClip) {
    anim->AddClip(animtest::MoveClip("A", 0.2f));
    anim->AddClip(animtest::MoveClip("B", 0.3f));
    // The fixture's handler was subscribed earlier and still records both clips. This one starts
    // "B" from inside the completion of "A", so finishing "A" must not stop the new play.
    anim->Completed().Subscribe([this](const std::string& name) {
        if (name == "A") anim->Play("B");
    });
    anim->Play("A");
    Step(2);
    EXPECT_TRUE(anim->IsPlaying("B"));
    Step(3);
    EXPECT_EQ(completions, (std::vector<std::string>{"A", "B"}));
    // "A" takes two frames and "B" three more, so the frame on which "B" was started does not
    // count toward its time.
    EXPECT_EQ(completedOnFrame, 5);
}

}  // namespace
}  // namespace tx
