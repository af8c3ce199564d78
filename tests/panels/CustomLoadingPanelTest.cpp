// The full-screen transition, frame by frame: the wipe closing in (type 1), the fade to a
// colour (type 2), hiding, one transition taking over from another, and the wipe effect.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/QuadEffects.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "base/Transition.h"
#include "panels/CustomLoadingPanelScript.h"

namespace tx {
namespace {

// All waits here are counted in frames of this length, so a duration in seconds times 60 gives its
// frames: 0.3 s is 18 frames and 0.5 s is 30. The tests step a few frames beyond that before they
// expect an end.
constexpr double kFrame = 1.0 / 60;

// Sets the flag only after the hide's task has ended, which lets a test tell "still fading" from
// "ended". The coroutine lives on after the call returns, so the flag behind `done` must outlive
// it.
Task<void> AwaitHide(Ref<CustomLoadingPanelScript> panel, bool* done) {
    co_await panel->Hide();
    *done = true;
}

// Takes the task by value so that the coroutine itself holds it while it is awaited; a reference
// to the caller's temporary would dangle at the first suspension.
Task<void> AwaitTask(Task<void> task, bool* done) {
    co_await task;
    *done = true;
}

class CustomLoadingPanelTest : public ::testing::Test {
protected:
    // Builds the panel switched off and then runs one frame. Before that step there is no
    // instance; after it the panel has set itself up although its object is inactive, and the
    // tests rely on that. The effect is registered first because the panel's material uses it.
    CustomLoadingPanelTest() {
        CustomLoadingPanelScript::RegisterEffect();
        GameObject::Create("Other root");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        object = GameObject::Create("Transition", canvas->GetTransform());
        object->AddComponent<RectTransform>();
        image = object->AddComponent<Image>();
        panel = object->AddComponent<CustomLoadingPanelScript>();
        object->SetActive(false);
        EXPECT_EQ(CustomLoadingPanelScript::Instance(), nullptr);
        engine.Step(kFrame);
    }
    // The wipe's openness, read from the panel's own material: 1 leaves the screen uncovered, 0
    // covers it fully.
    float Fade() const { return panel->mat()->GetFloat(panel->FadeAmount); }
    float Alpha() const { return image->GetColor().a; }

    // Declared first so that it exists before the constructor body creates objects and is
    // destroyed after the other members. The pointers below are plain views of scene objects,
    // which the fixture does not delete.
    Engine engine;
    GameObject* object = nullptr;
    Image* image = nullptr;
    CustomLoadingPanelScript* panel = nullptr;
};

TEST_F(CustomLoadingPanelTest, InitialisesAsTheInstanceWithAWipeMaterial) {
    EXPECT_EQ(CustomLoadingPanelScript::Instance(), panel);
    ASSERT_NE(panel->mat(), nullptr);
    EXPECT_EQ(panel->mat()->Effect(), CustomLoadingPanelScript::kEffect);
    EXPECT_EQ(panel->FadeAmount, Material::PropertyToID("_FadeAmount"));
}

TEST_F(CustomLoadingPanelTest, TypeOneWipesTheColourInOverItsDuration) {
    int done = 0;
    const Color target(0, 0, 0, 1);
    panel->ShowTransitionType1(target, 1.0, [&] { ++done; });
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(image->GetColor(), target);
    EXPECT_FLOAT_EQ(Fade(), 1.0f) << "nothing covered at the start";
    std::vector<float> fades;
    // One second is 60 frames; the ten extra ones show that the value stays at 0 and that the
    // continuation does not run again.
    for (int frame = 0; frame < 70; ++frame) {
        engine.Step(kFrame);
        fades.push_back(Fade());
    }
    for (std::size_t i = 1; i < fades.size(); ++i) EXPECT_LE(fades[i], fades[i - 1]) << "frame " << i;
    // Index 30 holds the value after 31 steps, so a linear wipe stands near 1 - 31/60 = 0.48,
    // inside the tolerance.
    EXPECT_NEAR(fades[30], 0.5f, 0.05f) << "linear: half way at half the time";
    EXPECT_FLOAT_EQ(fades.back(), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(object->ActiveSelf()) << "the covered screen stays until hidden";
}

TEST_F(CustomLoadingPanelTest, TypeTwoFadesTheColourInAndHideFadesItOut) {
    int done = 0;
    panel->ShowTransitionType2(Color(0.2f, 0.1f, 0, 1), 0.3, [&] { ++done; });
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f);
    EXPECT_FLOAT_EQ(Fade(), 0.0f) << "the wipe shows everything; the alpha does the fade";
    // Ten of the fade's 18 frames give an alpha near 10/18 = 0.56. The twelve that follow bring
    // the total to 22, past the end.
    engine.StepFrames(10);
    EXPECT_NEAR(Alpha(), 0.5f, 0.07f);
    EXPECT_EQ(done, 0);
    engine.StepFrames(12);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(done, 1);

    bool hidden = false;
    Tasks::Start(object, AwaitHide(panel, &hidden));
    // Hide takes no duration from the caller. Half the alpha gone after nine frames means a fade
    // of about 18 frames, so the 21 stepped in total are enough to finish it and switch the object
    // off.
    engine.StepFrames(9);
    EXPECT_NEAR(Alpha(), 0.5f, 0.07f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(hidden);
    engine.StepFrames(12);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(hidden) << "the task ends with the fade";
    // Idle frames after the hide would expose a show continuation that ran a second time.
    engine.StepFrames(30);
    EXPECT_EQ(done, 1);
}

TEST_F(CustomLoadingPanelTest, HideRunsWithoutBeingAwaited) {
    panel->ShowTransitionType2(Color(0, 0, 0, 1), 0.1, {});
    engine.StepFrames(10);
    (void)panel->Hide();  // the fade starts on the call, not on an await
    // The show above needed six frames and had ten, so this hide starts from a finished fade, and
    // 25 frames cover its whole length.
    engine.StepFrames(25);
    EXPECT_FALSE(object->ActiveSelf());
}

// Three transitions overlap here: a fade, a hide that cuts it short, and a wipe that cuts the hide
// short. Each one overtaken has to finish its own caller's wait, yet must leave the object to its
// successor.
TEST_F(CustomLoadingPanelTest, ATransitionTakesOverFromTheOneUnderWay) {
    int first = 0;
    panel->ShowTransitionType2(Color(0, 0, 0, 1), 1.0, [&] { ++first; });
    // Ten of 60 frames: the fade is far from done, so its continuation can only have run because
    // the hide took over.
    engine.StepFrames(10);
    bool hidden = false;
    Tasks::Start(object, AwaitHide(panel, &hidden));
    EXPECT_EQ(first, 1) << "the fade that was overtaken finishes at once, its continuation once";
    engine.StepFrames(6);
    // A show during the hide: the hide's end must not switch the new transition off.
    int second = 0;
    panel->ShowTransitionType1(Color(0, 0, 0, 1), 0.5, [&] { ++second; });
    // The wipe needs 30 frames. Forty also go past the point where the overtaken hide would have
    // ended, so a late switch-off by it would show up in the check on the object.
    engine.StepFrames(40);
    EXPECT_TRUE(hidden) << "an overtaken hide still ends its task";
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

TEST_F(CustomLoadingPanelTest, TheSceneManagersFadeToBlackGoesThroughIt) {
    bool complete = false;
    // No owner object is passed to the start, and the first effects are checked before any step:
    // the panel is switched on and coloured black with zero alpha within the call itself.
    Tasks::Start(AwaitTask(Transition::Get().FadeToBlack(0.3), &complete));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(image->GetColor(), Color(0, 0, 0, 0));
    engine.StepFrames(10);
    EXPECT_FALSE(complete);
    engine.StepFrames(12);
    EXPECT_TRUE(complete);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(CustomLoadingPanelTest, AsTheTransitionRoleItCoversWithTypeOneAndHides) {
    bool covered = false;
    const Color target(0.1f, 0.2f, 0.3f, 1);
    Tasks::Start(AwaitTask(Transition::Get().Cover(target, 0.5), &covered));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(image->GetColor(), target);
    EXPECT_FLOAT_EQ(Fade(), 1.0f);
    // Half a second is 30 frames, so the task is still pending after 20 and has ended after 32.
    engine.StepFrames(20);
    EXPECT_FALSE(covered);
    engine.StepFrames(12);
    EXPECT_TRUE(covered) << "done once the wipe has closed";
    EXPECT_FLOAT_EQ(Fade(), 0.0f);

    bool hidden = false;
    Tasks::Start(AwaitTask(Transition::Get().Hide(), &hidden));
    engine.StepFrames(21);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(CustomLoadingPanelTest, OnceThePanelIsGoneTheRoleIsDoneAtOnce) {
    Object::Destroy(object);
    // The destruction needs a frame to take effect before the instance is gone.
    engine.Step(kFrame);
    EXPECT_EQ(CustomLoadingPanelScript::Instance(), nullptr);
    bool covered = false, faded = false;
    Tasks::Start(AwaitTask(Transition::Get().Cover(Color(0, 0, 0, 1), 1.0), &covered));
    Tasks::Start(AwaitTask(Transition::Get().FadeToBlack(1.0), &faded));
    // No step lies between the starts and these checks, and the one-second durations are ignored.
    // A caller waiting for a cover therefore goes on when there is no panel to end its wait.
    EXPECT_TRUE(covered);
    EXPECT_TRUE(faded);
}

TEST(CircleWipe, ClearsAGrowingCircleAroundTheMiddle) {
    Engine engine;
    CustomLoadingPanelScript::RegisterEffect();
    const QuadEffect* effect = QuadEffects::ForDrawing(CustomLoadingPanelScript::kEffect);
    ASSERT_NE(effect, nullptr);
    // Pixel positions are measured from the middle, so this quad reaches 50 across and 100 up; the
    // two samples below lie half a unit from the middle and half a unit inside a corner.
    const Vector2 size{100, 200};
    struct Case {
        float amount;
        float centre, corner;  // alpha left at the middle and at a corner
    };
    // At 0.5 the circle has cleared the middle but not reached the corner; at 1 it has passed the
    // corner as well. Amounts outside the range act like its ends: 1.5 like 1, and -1 like 0.
    const Case cases[] = {{0.0f, 1, 1}, {0.5f, 0, 1}, {1.0f, 0, 0}, {1.5f, 0, 0}, {-1.0f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Material material(CustomLoadingPanelScript::kEffect);
        material.SetFloat("_FadeAmount", c.amount);
        std::vector<EffectPixel> pixels(2);
        pixels[0] = {0, 0, 0, 1, {0.5f, 0.5f}};
        pixels[1] = {0, 0, 0, 1, {49.5f, 99.5f}};
        (*effect)(material, size, pixels);
        EXPECT_FLOAT_EQ(pixels[0].a, c.centre);
        EXPECT_FLOAT_EQ(pixels[1].a, c.corner);
    }
}

}  // namespace
}  // namespace tx
