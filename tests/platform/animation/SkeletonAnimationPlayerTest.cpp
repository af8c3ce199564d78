/*
 * Checks when a SkeletonAnimationPlayer shows its frames and poses and when it reports
 * completions, by moving an engine in steps of 0.1 s. The fixture builds one character with two
 * animations, a 0.4 s sprite sequence and a 0.3 s rotation clip, and stores each completion as the
 * animation name plus the frame number. A test starts an animation on a track, calls Step and
 * compares the stored strings, so an early, late or doubled notice shows as a different list. The
 * last test needs no fixture and checks the registration of the animation types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/SkeletonAnimationPlayer.h"
#include "platform/content/ContentTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

class SkeletonAnimationPlayerTest : public ::testing::Test {
protected:
    SkeletonAnimationPlayerTest() {
        character = GameObject::Create("Character");
        probe = character->AddComponent<animtest::Probe>();
        player = character->AddComponent<SkeletonAnimationPlayer>();
        SkeletonAnimation idle;
        idle.name = "待机";
        idle.frames = {"Assets/Idle/0.png", "Assets/Idle/1.png", "Assets/Idle/2.png", "Assets/Idle/3.png"};
        idle.frameRate = 10;  // 0.4 s
        SkeletonAnimation nod;
        nod.name = "点头说话";
        ClipTrack head;
        head.rotation = {animtest::F(0, 0), animtest::F(0.3f, 20)};
        nod.tracks.push_back(head);  // 0.3 s
        player->animations = {idle, nod};
        player->Completed().Subscribe(
            [this](const std::string& name) { completions.push_back(name + "@" + std::to_string(frame)); });
    }
    void Step(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the engine runs, so a completion sent during the third step is stored
            // as "@3".
            ++frame;
            engine.Step(dt);
        }
    }

    Engine engine;
    GameObject* character;
    animtest::Probe* probe;
    SkeletonAnimationPlayer* player;
    std::vector<std::string> completions;
    int frame = 0;
};

TEST_F(SkeletonAnimationPlayerTest, PlayOnceCompletesOnceAndHoldsTheEnd) {
    ASSERT_TRUE(player->SetAnimation(0, "点头说话", false));
    Step(2);
    // 0.2 s into a 0.3 s clip that turns from 0 to 20 degrees: 20 * 2/3 = 13.333.
    EXPECT_NEAR(character->GetTransform()->LocalEulerAngles().z, 13.333f, 1e-2);
    Step(1);
    EXPECT_EQ(completions, std::vector<std::string>{"点头说话@3"});
    EXPECT_TRUE(player->IsComplete(0));
    EXPECT_EQ(player->CurrentAnimation(0), "点头说话");
    Step(5);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_NEAR(character->GetTransform()->LocalEulerAngles().z, 20, 1e-3);
}

TEST_F(SkeletonAnimationPlayerTest, LoopCompletesEveryCycleAndShowsFramesInTurn) {
    player->SetAnimation(0, "待机", true);
    // SetAnimation shows the first sprite itself; no step has run yet.
    EXPECT_EQ(probe->sprites.back(), "Assets/Idle/0.png");
    Step(1);
    EXPECT_EQ(player->CurrentFrame(0), 1);
    Step(2);
    EXPECT_EQ(probe->sprites.back(), "Assets/Idle/3.png");
    Step(5);
    // Eight steps make 0.8 s, two cycles of 0.4 s. The second cycle ends on this very frame, so
    // the track is back at frame 0 and a looping track does not count as complete.
    EXPECT_EQ(completions, (std::vector<std::string>{"待机@4", "待机@8"}));
    EXPECT_TRUE(player->IsLooping(0));
    EXPECT_FALSE(player->IsComplete(0));
    EXPECT_EQ(player->CurrentFrame(0), 0);
}

TEST_F(SkeletonAnimationPlayerTest, SettingAnotherAnimationReplacesTheTrackWithoutACompletion) {
    player->SetAnimation(0, "待机", true);
    Step(2);
    // The sprite loop is cut off at 0.2 s. The new clip starts from its own zero, so it completes
    // on frame 2 + 3 = 5.
    player->SetAnimation(0, "点头说话", false);
    Step(3);
    EXPECT_EQ(completions, std::vector<std::string>{"点头说话@5"});
    EXPECT_EQ(player->CurrentAnimation(0), "点头说话");
}

TEST_F(SkeletonAnimationPlayerTest, CompletionHandlerGoesBackToIdle) {
    player->Completed().Subscribe([this](const std::string& name) {
        // Replaces the track from inside its own completion notice, so the player must cope with a
        // track that changes while it is being advanced.
        if (name == "点头说话") player->SetAnimation(0, "待机", true);
    });
    player->SetAnimation(0, "点头说话", false);
    Step(3);
    EXPECT_EQ(player->CurrentAnimation(0), "待机");
    // No time is carried over into the new animation: it starts at 0 on frame 3, which puts its
    // first completion at 3 + 4 = 7.
    EXPECT_EQ(player->TrackTime(0), 0);
    Step(4);
    EXPECT_EQ(completions, (std::vector<std::string>{"点头说话@3", "待机@7"}));
}

TEST_F(SkeletonAnimationPlayerTest, TracksRunSideBySide) {
    player->SetAnimation(0, "待机", true);
    player->SetAnimation(2, "点头说话", false);
    // Track 1 lies between two used tracks but was never set; it reads as empty.
    EXPECT_EQ(player->CurrentAnimation(1), "");
    Step(4);
    EXPECT_EQ(completions, (std::vector<std::string>{"点头说话@3", "待机@4"}));
    player->ClearTrack(0);
    EXPECT_EQ(player->CurrentAnimation(0), "");
    EXPECT_EQ(player->CurrentFrame(0), -1);
}

TEST_F(SkeletonAnimationPlayerTest, UnknownNamesAndTracksAreRefused) {
    animtest::Problems problems;
    EXPECT_FALSE(player->SetAnimation(0, "跳舞", true));
    EXPECT_FALSE(player->SetAnimation(-1, "待机", true));
    EXPECT_TRUE(problems.Contains(LogLevel::Error, "SkeletonAnimationPlayer on \"Character\": no animation \"跳舞\""));
    EXPECT_TRUE(problems.Contains(LogLevel::Error, "track -1 does not exist"));
    EXPECT_EQ(player->CurrentAnimation(0), "");
}

TEST_F(SkeletonAnimationPlayerTest, DestroyingTheObjectMidPlaySendsNothing) {
    player->SetAnimation(0, "待机", true);
    Step(2);
    Object::Destroy(character);
    // Runs well past frame 4, where the first cycle would have completed.
    Step(10);
    EXPECT_TRUE(completions.empty());
}

TEST_F(SkeletonAnimationPlayerTest, StartAnimationLoopsOnTrackZeroWhenEnabled) {
    GameObject* other = GameObject::Create("Npc");
    // Inactive while the fields are filled in: enabling is what starts the animation, so the list
    // and the start name must be there by then.
    other->SetActive(false);
    auto* npc = other->AddComponent<SkeletonAnimationPlayer>();
    npc->animations = player->animations;
    npc->startAnimation = "待机";
    EXPECT_EQ(npc->CurrentAnimation(0), "");
    other->SetActive(true);
    EXPECT_EQ(npc->CurrentAnimation(0), "待机");
    EXPECT_TRUE(npc->IsLooping(0));
}

TEST(AnimationTypes, RegisterEveryComponentAndRecordWithoutDeclarationFaults) {
    RegisterAnimationTypes();
    RegisterAnimationTypes();  // again: nothing changes
    for (const char* name : {"ClipAnimation", "TimelinePlayer", "SkeletonAnimationPlayer", "AnimationClip",
                             "TimelineAsset", "FocusClip", "SkeletonAnimation"})
        EXPECT_NE(ContentTypes::Find(name), nullptr) << name;
    const auto faults = ContentTypes::CheckDeclarations();
    // The check may also return faults of other registered types; only those that mention an
    // animation type by one of these words fail here.
    for (const std::string& fault : faults)
        EXPECT_TRUE(fault.find("Animation") == std::string::npos && fault.find("Timeline") == std::string::npos &&
                    fault.find("Focus") == std::string::npos && fault.find("Key") == std::string::npos)
            << fault;
}

}  // namespace
}  // namespace tx
