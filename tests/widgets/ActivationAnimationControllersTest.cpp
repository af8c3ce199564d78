// Rules every show/hide controller keeps: one continuation per transition through
// SetActiveOnce, and loading from content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/scene/Transform.h"
#include "widgets/ActivationAnimationTestSupport.h"
#include "widgets/ActivationAnimationWithTween.h"
#include "widgets/BuildInAnimActivationAnimation.h"
#include "widgets/CanvasActivationAnimation.h"
#include "widgets/FadeActivationAnimation.h"

namespace tx {
namespace {

// Each controller with a transition of 0.3 s each way, on `panel`.
struct Kind {
    // Labels failures and names the panel. It is also compared with "fade" to choose an expected
    // count, so renaming that kind changes a test.
    const char* name;
    // Adds the controller and the components it drives to the panel, and returns the controller.
    // The tests run one frame afterwards, before they ask for a transition.
    std::function<ActivationAnimationControllerBase*(GameObject*)> make;
};

// The list is built on the first call and then shared. The functions in it hold no state and add
// new components on each call, so tests do not affect each other through it.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"tween animations",
         [](GameObject* panel) {
             for (const char* id : {"open", "close"}) {
                 auto* a = panel->AddComponent<TweenAnimation>();
                 a->id = id;
                 a->animationType = TweenAnimationType::Scale;
                 a->endValue = std::string(id) == "open" ? Vector3{1, 1, 1} : Vector3{0, 0, 0};
                 a->duration = 0.3f;
                 // Without autoPlay the animations wait for the controller to start them.
                 a->autoPlay = false;
             }
             auto* c = panel->AddComponent<ActivationAnimationWithTween>();
             // Here the panel carries its own animations; the template test below points the
             // controller at a child instead.
             c->targetController = panel;
             return c;
         }},
        {"clip animation",
         [](GameObject* panel) {
             auto* clip = panel->AddComponent<ClipAnimation>();
             AnimationClip open;
             open.name = "Open";
             open.tracks.push_back({});
             // The last key lies at 0.3 s, in line with the other kinds. This is the only clip
             // supplied, so the hide tests run without a separate closing clip.
             open.tracks[0].scale = {{0, {0, 0, 1}, ""}, {0.3f, {1, 1, 1}, ""}};
             clip->AddClip(open);
             auto* c = panel->AddComponent<BuildInAnimActivationAnimation>();
             c->anim = clip;
             return c;
         }},
        {"canvas group",
         [](GameObject* panel) {
             panel->AddComponent<CanvasGroup>();
             auto* c = panel->AddComponent<CanvasActivationAnimation>();
             c->duration = 0.3f;
             return c;
         }},
        {"fade",
         [](GameObject* panel) {
             panel->AddComponent<SpriteRenderer>();
             auto* c = panel->AddComponent<FadeActivationAnimation>();
             c->fadeTime = 0.3f;
             return c;
         }},
    };
    return kinds;
}

class ActivationAnimationOnceTest : public test::ActivationAnimationTest {
protected:
    // Runs `callback` once per value of the stream, as a panel does with its continuation.
    static void OnEach(const Observable<Unit>& stream, int& count) {
        // The counter is captured by reference, so it must outlive the subscription's last call.
        // The tests declare it before subscribing and run the frames that end the transition in
        // the same scope.
        stream.Subscribe([&count](const Unit&) { ++count; });
    }
};

TEST_F(ActivationAnimationOnceTest, OpenThenCloseAtOnceRunsEachCallbackOnce) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        panel = GameObject::Create(kind.name, canvas->GetTransform());
        // The panel is off before the controller is added, so the opening starts from a hidden
        // panel.
        panel->SetActive(false);
        ActivationAnimationControllerBase* c = kind.make(panel);
        Frames(1);
        int opened = 0, closed = 0;
        OnEach(c->SetActiveOnce(true), opened);
        Frames(1);
        // Only one frame, 0.1 s of the 0.3 s, has passed, so the close cuts into a running open.
        // The open's callback must neither get lost nor run a second time.
        OnEach(c->SetActiveOnce(false), closed);
        // Ten frames are 1 s, far more than both transitions need, so a late extra call would be
        // counted as well.
        Frames(10);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(panel->ActiveSelf());
    }
}

TEST_F(ActivationAnimationOnceTest, CloseTwiceRunsBothCallbacksOnceEach) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        panel = GameObject::Create(kind.name, canvas->GetTransform());
        ActivationAnimationControllerBase* c = kind.make(panel);
        Frames(1);
        int first = 0, second = 0;
        OnEach(c->SetActiveOnce(false), first);
        Frames(1);
        // The second close arrives while the first is still running. Each caller has its own
        // continuation, so neither request may swallow the other's callback or trigger it again.
        OnEach(c->SetActiveOnce(false), second);
        Frames(10);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_FALSE(panel->ActiveSelf());
    }
}

// The continuation belongs to the caller: it still runs, once, when the panel goes mid-way.
TEST_F(ActivationAnimationOnceTest, DestroyedMidAnimationRunsTheCallbackOnceWhenItGoes) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        panel = GameObject::Create(kind.name, canvas->GetTransform());
        ActivationAnimationControllerBase* c = kind.make(panel);
        Frames(1);
        int closed = 0;
        OnEach(c->SetActiveOnce(false), closed);
        Frames(1);
        // A count of zero proves that the transition is still under way, so the call counted below
        // comes from the destruction and not from a normal end.
        EXPECT_EQ(closed, 0);
        Object::Destroy(panel);
        Frames(1);
        EXPECT_EQ(closed, 1);
        // These frames run past the time at which the hide would have ended, to catch a leftover
        // timer or tween that would call again.
        Frames(10);
        EXPECT_EQ(closed, 1);
    }
}

// The streams themselves stay as they are: the fade says "started" and "done".
TEST_F(ActivationAnimationOnceTest, OnlyTheFadeStreamHasAValueAtTheStart) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        panel = GameObject::Create(kind.name, canvas->GetTransform());
        ActivationAnimationControllerBase* c = kind.make(panel);
        Frames(1);
        int values = 0;
        // This uses SetActive and not SetActiveOnce, so the raw stream is counted: two values for
        // the fade, one for the others. The tests above show that SetActiveOnce brings the fade
        // down to one.
        OnEach(c->SetActive(false), values);
        Frames(10);
        EXPECT_EQ(values, std::string(kind.name) == "fade" ? 2 : 1);
    }
}

TEST(ActivationAnimationContent, ControllersLoadFromATemplateAndFindEachOther) {
    // The types are registered before the load, because the template names its components by
    // "$type".
    RegisterGameTypes();
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
    Engine engine;
    // With the copied notice this makes two scene roots, which deferred initialisation needs.
    GameObject::Create("other root");
    // Reference paths start at the template's root: the component on "Clip" names its own object
    // as "Clip", not as an empty path. The close animation has 0.1 s of delay and 0.2 s of
    // duration, which matters for the time checked below.
    const std::string json = R"({
      "name": "Notice",
      "components": [{"$type": "ActivationAnimationWithTween", "targetController": {"path": "Body"}}],
      "children": [
        {"name": "Body", "components": [
          {"$type": "TweenAnimation", "id": "open", "animationType": "Scale", "endValue": [1, 1, 1],
           "duration": 0.3, "ease": "OutBack", "autoPlay": false},
          {"$type": "TweenAnimation", "id": "close", "animationType": "Scale", "endValue": [0, 0, 1],
           "duration": 0.2, "delay": 0.1, "autoPlay": false}]},
        {"name": "Shade", "components": [{"$type": "SpriteRenderer"},
          {"$type": "FadeActivationAnimation", "fadeTime": 0.5, "fadeEase": "InOutSine", "startValue": 0.2,
           "fadeType": "Sprite"}]},
        {"name": "Group", "components": [{"$type": "CanvasGroup"},
          {"$type": "CanvasActivationAnimation", "duration": 0.4}]},
        {"name": "Clip", "components": [{"$type": "ClipAnimation", "clips": [{"name": "Pop", "length": 0.6}]},
          {"$type": "BuildInAnimActivationAnimation", "anim": {"path": "Clip"}}]}
      ]
    })";
    std::vector<ContentProblem> problems;
    GameObject* original = TemplateLoader::Load(json, "Assets/UI/Notice.template", &problems);
    // Each load problem becomes a failure of its own before the null check ends the test, so a
    // failed load also says why.
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_NE(original, nullptr);
    GameObject* notice = Instantiate(*original);
    // The controllers prepare themselves in this first frame; the times and the tween checked
    // below are read after it.
    engine.Step(0.1);

    auto* tween = notice->GetComponent<ActivationAnimationWithTween>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(ActivationAnimationControllerBase::Of(notice), tween);
    // The reference must lead to the Body of the copy, not to that of the original template.
    EXPECT_EQ(tween->targetController.Get(), notice->GetTransform()->Find("Body")->GetGameObject());
    EXPECT_FLOAT_EQ(tween->openMaxTime, 0.3f);
    // Delay counts towards the wait: 0.1 + 0.2 = 0.3 s.
    EXPECT_FLOAT_EQ(tween->closeMaxTime, 0.3f);
    auto* fade = notice->GetTransform()->Find("Shade")->GetComponent<FadeActivationAnimation>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->fadeEase, Ease::InOutSine);
    // The template sets only fadeTime; the fade-out time takes the same 0.5 s.
    EXPECT_FLOAT_EQ(fade->fadeOutTime, 0.5f);
    // The startValue of 0.2 has not touched the sprite yet: with no transition asked for, it is
    // still opaque.
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
    auto* group = notice->GetTransform()->Find("Group")->GetComponent<CanvasActivationAnimation>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->twnr);
    // The duration comes from a float, so it is compared with 0.4f. Widened to double that is
    // about 0.400000006, and a plain 0.4 would not match.
    EXPECT_DOUBLE_EQ(group->twnr.Duration(), 0.4f);
    auto* clip = notice->GetTransform()->Find("Clip")->GetComponent<BuildInAnimActivationAnimation>();
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->anim);
    EXPECT_DOUBLE_EQ(clip->anim->Length(), 0.6f);
}

}  // namespace
}  // namespace tx
