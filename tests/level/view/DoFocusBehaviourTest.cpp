/*
 * Checks that a focus clip on a timeline reaches the picture view's DoFocus with the track's bound
 * object, once for each play. A recording picture takes the view's seat, and the test plays the
 * timeline and counts the calls as frames pass.
 */
#include "level/view/DoFocusBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "level/LevelView.h"
#include "platform/rx/Tasks.h"
#include "level/view/LevelViewFixture.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/TimelinePlayer.h"

namespace tx {
namespace {

class DoFocusBehaviourTest : public test::LevelViewFixture {};

TEST_F(DoFocusBehaviourTest, EachPlayOfAFocusClipMovesTheViewOnceToTheBoundObject) {
    RegisterAnimationTypes();
    struct Focuses : LevelPictureView {
        Task<void> DoFocus(Transform* target) override {
            focused.push_back(target);
            return Tasks::Done();
        }
        std::vector<Transform*> focused;
    } picture;
    Seating seat = Seat<LevelPictureView>::Take(picture);
    std::vector<Transform*>& focused = picture.focused;
    GameObject* thing = GameObject::Create("Vase");

    GameObject* go = GameObject::CreateIn("Intro", Holder());
    auto* player = go->AddComponent<TimelinePlayer>();
    FocusTrack track;
    track.bound = thing->GetTransform();
    FocusClip clip;
    // The clip starts a little way in, so the test can tell a call made on time from one made as
    // soon as the timeline plays.
    clip.start = 0.1f;
    track.clips.push_back(clip);
    player->timeline.focusTracks.push_back(track);
    player->timeline.duration = 1;
    go->AddComponent<DoFocusBehaviour>();
    TimelinePlayer* live = Live<TimelinePlayer>(go);
    ASSERT_NE(live, nullptr);

    live->Play();
    Frames(3);
    EXPECT_TRUE(focused.empty());
    Frames(10);
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0], thing->GetTransform());
    EXPECT_TRUE(live->GetGameObject()->GetComponent<DoFocusBehaviour>()->started);
    // Running on past the clip's start must not call DoFocus again.
    Frames(60);
    EXPECT_EQ(focused.size(), 1u);
    // A new play must make the clip fire again, although it has already started once.
    live->Play();
    Frames(60);
    EXPECT_EQ(focused.size(), 2u);
}

}  // namespace
}  // namespace tx
