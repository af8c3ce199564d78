/*
 * Checks the TweenAnimation component: which property each kind drives, how its playback calls
 * move it, and how it is loaded from content. Add puts a linear one-second animation on an object
 * with automatic play off; a test then adjusts the fields, starts it and advances by frames of 0.1
 * s, so a frame count reads directly as tenths of the way. The playback tests depend on when the
 * tween exists: it is made when first needed and, with autoKill on, dropped at the end. Shared
 * expectations are the completion stream, the count of active tweens and errors logged once.
 */
#include "platform/animation/TweenAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/animation/TweenAnimationTypes.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

constexpr double kDt = 0.1;  // tweens below last whole tenths of a second

class TweenAnimationTest : public ::testing::Test {
protected:
    // A linear one-second animation that waits to be played.
    TweenAnimation* Add(TweenAnimationType type, std::string id = "", GameObject* on = nullptr) {
        // Without a given object the animation goes on the fixture's own.
        auto* a = (on ? on : go)->AddComponent<TweenAnimation>();
        a->animationType = type;
        a->id = std::move(id);
        a->ease = Ease::Linear;
        a->duration = 1;
        // Switching this off after AddComponent is early enough, because automatic play does not
        // begin before the first frame.
        a->autoPlay = false;
        return a;
    }
    void Frames(int n) { engine.StepFrames(n, kDt); }
    float X() const { return go->GetTransform()->LocalPosition().x; }

    Engine engine;
    // Must stay below the engine: members are initialised in the order they are declared, and this
    // one creates an object right there.
    GameObject* go = GameObject::Create("animated");
};

// Each kind moves its property half way in half the time and lands exactly on the end value.
TEST_F(TweenAnimationTest, EachKindDrivesItsProperty) {
    // One row per kind: setUp adds the needed components and sets the end value, probe reads the
    // driven property, and mid and end are its values after 5 and 10 frames.
    struct Case {
        const char* name;
        TweenAnimationType type;
        std::function<void(GameObject*, TweenAnimation*)> setUp;
        std::function<float(GameObject*)> probe;
        float mid, end;
    };
    const std::vector<Case> cases = {
        {"move (world position, under a moved parent)", TweenAnimationType::Move,
         [](GameObject* g, TweenAnimation* a) {
             GameObject* parent = GameObject::Create("parent");
             parent->GetTransform()->SetLocalPosition({10, 0, 0});
             g->GetTransform()->SetParent(parent->GetTransform(), false);
             // The end value is a world position. Under a parent at x = 10 it means local x = 14 -
             // 10 = 4, so the probe sees 2 half way and 4 at the end.
             a->endValue = {14, 0, 0};
         },
         [](GameObject* g) { return g->GetTransform()->LocalPosition().x; }, 2, 4},
        {"local move", TweenAnimationType::LocalMove,
         [](GameObject*, TweenAnimation* a) {
             a->endValue = {0, 6, 0};
         },
         [](GameObject* g) { return g->GetTransform()->LocalPosition().y; }, 3, 6},
        {"scale", TweenAnimationType::Scale,
         [](GameObject*, TweenAnimation* a) {
             a->endValue = {3, 3, 1};
         },
         [](GameObject* g) { return g->GetTransform()->LocalScale().x; }, 2, 3},
        {"fade of a canvas group (preferred over the image beside it)", TweenAnimationType::Fade,
         [](GameObject* g, TweenAnimation* a) {
             g->AddComponent<Image>();
             g->AddComponent<CanvasGroup>();
             a->endAlpha = 0;
         },
         [](GameObject* g) {
             // Also catches an image that fades along: while it stays opaque the second term is 0
             // and the sum is the group's alpha. Were both at 0.5, the sum would be 0.5 + 10 * 0.5
             // = 5.5.
             return g->GetComponent<CanvasGroup>()->Alpha() + 10 * (1 - g->GetComponent<Image>()->GetColor().a);
         },
         0.5f, 0},
        {"fade of an image", TweenAnimationType::Fade,
         [](GameObject* g, TweenAnimation* a) {
             g->AddComponent<Image>();
             // From 1 down to 0.2, so half way is 0.6.
             a->endAlpha = 0.2f;
         },
         [](GameObject* g) { return g->GetComponent<Image>()->GetColor().a; }, 0.6f, 0.2f},
        {"fade of a sprite", TweenAnimationType::Fade,
         [](GameObject* g, TweenAnimation* a) {
             g->AddComponent<SpriteRenderer>();
             a->endAlpha = 0;
         },
         [](GameObject* g) { return g->GetComponent<SpriteRenderer>()->GetColor().a; }, 0.5f, 0},
        {"colour of an image", TweenAnimationType::Color,
         [](GameObject* g, TweenAnimation* a) {
             g->AddComponent<Image>();
             a->endColor = {0, 1, 1, 1};
         },
         [](GameObject* g) { return g->GetComponent<Image>()->GetColor().r; }, 0.5f, 0},
        {"colour of a sprite", TweenAnimationType::Color,
         [](GameObject* g, TweenAnimation* a) {
             g->AddComponent<SpriteRenderer>();
             // Only alpha differs from the white start, which shows that a colour animation drives
             // the alpha too.
             a->endColor = {1, 1, 1, 0};
         },
         [](GameObject* g) { return g->GetComponent<SpriteRenderer>()->GetColor().a; }, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object per case, since the components on it decide what a fade or colour
        // animation works on.
        GameObject* g = GameObject::Create(c.name);
        TweenAnimation* a = Add(c.type, "", g);
        c.setUp(g, a);
        a->PlayForward();
        Frames(5);
        EXPECT_NEAR(c.probe(g), c.mid, 1e-4);
        EXPECT_TRUE(a->IsPlaying());
        Frames(5);
        EXPECT_NEAR(c.probe(g), c.end, 1e-5);
        EXPECT_FALSE(a->IsPlaying());
    }
}

TEST_F(TweenAnimationTest, PlaysBackwardsRewindsAndRestarts) {
    TweenAnimation* a = Add(TweenAnimationType::LocalMove);
    a->endValue = {10, 0, 0};
    // Keeps the tween after its end; PlayBackwards below needs one to run back.
    a->autoKill = false;
    a->PlayForward();
    Frames(10);
    EXPECT_NEAR(X(), 10, 1e-5);
    a->PlayBackwards();  // from the end it retraces the way back
    Frames(3);
    EXPECT_NEAR(X(), 7, 1e-4);
    a->PlayForward();  // and turns round where it stands
    Frames(2);
    EXPECT_NEAR(X(), 9, 1e-4);
    a->Rewind();  // to the start, paused
    EXPECT_NEAR(X(), 0, 1e-5);
    Frames(3);
    EXPECT_NEAR(X(), 0, 1e-5);
    a->Play();
    Frames(4);
    EXPECT_NEAR(X(), 4, 1e-4);
    a->Pause();
    Frames(3);
    EXPECT_NEAR(X(), 4, 1e-4);
    a->Restart();
    // Restart jumps to the start at once, before any frame, and also ends the pause.
    EXPECT_NEAR(X(), 0, 1e-5);
    Frames(6);
    EXPECT_NEAR(X(), 6, 1e-4);
}

TEST_F(TweenAnimationTest, AutoKillDecidesWhetherAFinishedAnimationCanGoBack) {
    TweenAnimation* kept = Add(TweenAnimationType::LocalMove);
    kept->endValue = {10, 0, 0};
    kept->autoKill = false;
    GameObject* other = GameObject::Create("other");
    TweenAnimation* killed = Add(TweenAnimationType::LocalMove, "", other);
    killed->endValue = {10, 0, 0};
    kept->PlayForward();
    killed->PlayForward();
    Frames(10);
    EXPECT_TRUE(kept->GetTween());
    // At its end the tween was dropped, so PlayBackwards below has nothing to run and the object
    // stays at 10.
    EXPECT_FALSE(killed->GetTween());
    kept->PlayBackwards();
    killed->PlayBackwards();
    Frames(10);
    EXPECT_NEAR(X(), 0, 1e-5);
    EXPECT_NEAR(other->GetTransform()->LocalPosition().x, 10, 1e-5);
    // Played again, the finished one is made anew and starts from where it stands.
    killed->isRelative = true;
    // Towards the absolute value 10 a new tween from 10 would show no movement. As a relative
    // value it ends at 10 + 10 = 20.
    killed->PlayForward();
    Frames(10);
    EXPECT_NEAR(other->GetTransform()->LocalPosition().x, 20, 1e-4);
}

TEST_F(TweenAnimationTest, DelayAndLoopsCountInTheDurationAndTheTiming) {
    TweenAnimation* a = Add(TweenAnimationType::LocalMove);
    a->endValue = {10, 0, 0};
    a->delay = 0.5f;
    a->loops = 2;
    a->loopType = LoopType::Yoyo;
    EXPECT_DOUBLE_EQ(a->Delay(), 0.5);
    // Two loops of one second. The delay is not part of this value; Delay gives it separately.
    EXPECT_DOUBLE_EQ(a->Duration(), 2.0);
    int completions = 0;
    a->Completed().Subscribe([&](const Unit&) { ++completions; });
    a->PlayForward();
    Frames(5);
    EXPECT_NEAR(X(), 0, 1e-5);  // still waiting
    Frames(10);
    // 1.5 s in all: 0.5 s of delay and the first loop of one second.
    EXPECT_NEAR(X(), 10, 1e-4);  // first loop out
    Frames(5);
    // Half way through the second loop, which runs from 10 back to 0.
    EXPECT_NEAR(X(), 5, 1e-4);  // second loop on the way back
    EXPECT_EQ(completions, 0);
    Frames(5);
    EXPECT_NEAR(X(), 0, 1e-4);
    // One completion for the whole run at 0.5 + 2 * 1 = 2.5 s, not one per loop.
    EXPECT_EQ(completions, 1);

    a->loops = -1;
    // A negative loop count means endless, so the duration is infinite.
    EXPECT_TRUE(std::isinf(a->Duration()));
    a->loops = 0;      // taken as one play
    a->duration = -3;  // nonsense counts as nothing
    EXPECT_DOUBLE_EQ(a->Duration(), 0);
}

TEST_F(TweenAnimationTest, FromAndRelativeValues) {
    go->GetTransform()->SetLocalPosition({5, 0, 0});
    TweenAnimation* a = Add(TweenAnimationType::LocalMove);
    a->endValue = {2, 0, 0};
    a->isRelative = true;
    a->PlayForward();
    Frames(10);
    EXPECT_NEAR(X(), 7, 1e-4);

    // The first animation finished on its tenth frame, so the two do not compete for the position.
    TweenAnimation* b = Add(TweenAnimationType::LocalMove);
    b->useFrom = true;
    b->fromValue = {-4, 0, 0};
    b->endValue = {0, 0, 0};
    b->PlayForward();
    EXPECT_NEAR(X(), -4, 1e-5);  // the from value is set at once
    Frames(5);
    // The end value is absolute here: half way from -4 to 0.
    EXPECT_NEAR(X(), -2, 1e-4);
}

TEST_F(TweenAnimationTest, PlayByIdRestartsEveryMatchingAnimationOfTheObjectOnly) {
    go->AddComponent<SpriteRenderer>();
    TweenAnimation* move = Add(TweenAnimationType::LocalMove, "open");
    // Fixes the start for every play. Otherwise a tween made anew would begin at the 10 where the
    // last one ended.
    move->useFrom = true;
    move->endValue = {10, 0, 0};
    TweenAnimation* fade = Add(TweenAnimationType::Fade, "open");
    fade->useFrom = true;
    fade->fromAlpha = 0;
    fade->endAlpha = 1;
    TweenAnimation* close = Add(TweenAnimationType::Scale, "close");
    close->endValue = {0, 0, 0};
    GameObject* child = GameObject::Create("child", go->GetTransform());
    TweenAnimation* childOpen = Add(TweenAnimationType::LocalMove, "open", child);
    childOpen->endValue = {3, 0, 0};

    // Only the two on the object itself count: one has another id, and the child's has the same id
    // but belongs to another object. An unknown id or a null object gives 0.
    EXPECT_EQ(TweenAnimation::PlayById(go, "open"), 2);
    EXPECT_EQ(TweenAnimation::PlayById(go, "missing"), 0);
    EXPECT_EQ(TweenAnimation::PlayById(nullptr, "open"), 0);
    Frames(10);
    EXPECT_NEAR(X(), 10, 1e-4);
    EXPECT_NEAR(go->GetComponent<SpriteRenderer>()->GetColor().a, 1, 1e-5);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().x, 0);
    // A tween is only made when the animation is played, so this one has none.
    EXPECT_FALSE(close->GetTween());

    // A second play runs them again from their start, finished or half way.
    EXPECT_EQ(TweenAnimation::PlayById(go, "open"), 2);
    Frames(5);
    EXPECT_NEAR(X(), 5, 1e-4);
    EXPECT_EQ(TweenAnimation::PlayById(go, "open"), 2);
    Frames(1);
    // The play before was half way, at 5. One frame later x is 1 and not 6, so it did start over.
    EXPECT_NEAR(X(), 1, 1e-4);
}

TEST_F(TweenAnimationTest, AutoPlayStartsOnTheFirstFrameAndAgainOnEveryEnable) {
    TweenAnimation* a = Add(TweenAnimationType::LocalMove);
    a->useFrom = true;
    a->endValue = {10, 0, 0};
    a->autoPlay = true;  // set after AddComponent: still used, the first play waits for Start
    // One frame more than the tween's ten, because the first play waits for Start.
    Frames(11);
    EXPECT_NEAR(X(), 10, 1e-4);
    go->SetActive(false);
    go->SetActive(true);
    // Enabling again plays at once: the start value is set before any frame, and five frames later
    // x is exactly half way.
    EXPECT_NEAR(X(), 0, 1e-5);
    Frames(5);
    EXPECT_NEAR(X(), 5, 1e-4);
}

TEST_F(TweenAnimationTest, CompleteJumpsToTheEndAndTellsTheStream) {
    TweenAnimation* a = Add(TweenAnimationType::LocalMove);
    a->endValue = {10, 0, 0};
    int completions = 0;
    a->Completed().Subscribe([&](const Unit&) { ++completions; });
    a->Complete();  // also before it was ever played
    EXPECT_NEAR(X(), 10, 1e-5);
    // The notice comes within the call; no frame has run.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, DestroyingTheObjectOrTheAnimatedTargetKillsTheTween) {
    go->AddComponent<SpriteRenderer>();
    TweenAnimation* a = Add(TweenAnimationType::Fade);
    a->PlayForward();
    bool ended = false;
    // The first callback receives completions, the second the end of the stream. Destroying the
    // object must end the stream without a completion.
    a->Completed().Subscribe([](const Unit&) { ADD_FAILURE() << "a destroyed animation completed"; },
                             [&] { ended = true; });
    Frames(3);
    EXPECT_EQ(Tweens::TotalActive(), 1);
    Object::Destroy(go);
    Frames(1);
    EXPECT_TRUE(ended);
    Frames(1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
    // Runs beyond the one second of the fade, so a late completion would reach the failing
    // callback above.
    Frames(10);

    // An animation of another object: that object going kills the tween, and playing again
    // says why nothing moves, once.
    test::LogCapture log({LogLevel::Error});
    GameObject* holder = GameObject::Create("holder");
    GameObject* picture = GameObject::Create("picture");
    picture->AddComponent<SpriteRenderer>();
    TweenAnimation* b = Add(TweenAnimationType::Fade, "fade", holder);
    // The component sits on one object and fades another; the tween must end with the faded one
    // even though the component lives on.
    b->target = picture;
    b->Restart();
    Frames(3);
    Object::Destroy(picture);
    Frames(1);
    EXPECT_FALSE(b->GetTween());
    b->Restart();
    b->Restart();
    EXPECT_EQ(log.Count(LogLevel::Error, "TweenAnimation \"fade\" (Fade) on \"holder\": its target object is gone"), 1);
}

TEST_F(TweenAnimationTest, MissingFadeOrColourTargetIsReportedOnceAndNothingRuns) {
    test::LogCapture log({LogLevel::Error});
    TweenAnimation* fade = Add(TweenAnimationType::Fade, "open");
    TweenAnimation* tint = Add(TweenAnimationType::Color, "tint");
    // Three attempts for each animation, yet one error line each: a component that is played again
    // and again does not flood the log.
    for (int i = 0; i < 3; ++i) {
        fade->PlayForward();
        tint->Restart();
    }
    EXPECT_FALSE(fade->GetTween());
    EXPECT_EQ(log.Count(LogLevel::Error, "\"animated\" has no CanvasGroup, Graphic or SpriteRenderer to fade"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"animated\" has no Graphic or SpriteRenderer to tint"), 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenAnimationTest, LoadsFromContentWithEasesAndLoopTypesByName) {
    // The loader finds a component by its "$type" name, so the types must be registered before
    // loading.
    RegisterTweenAnimationTypes();
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
    const std::string json = R"({
      "name": "Panel",
      "components": [{"$type": "TweenAnimation", "id": "open", "animationType": "Scale", "endValue": [2, 2, 1],
                      "duration": 0.5, "delay": 0.25, "ease": "InOutSine", "loops": 3, "loopType": "Yoyo",
                      "autoPlay": false, "autoKill": false}]
    })";
    std::vector<ContentProblem> problems;
    GameObject* original = TemplateLoader::Load(json, "Assets/UI/Panel.template", &problems);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_NE(original, nullptr);
    // The values are checked on a copy, so they have to survive both loading and copying.
    GameObject* panel = Instantiate(*original);
    auto* a = panel->GetComponent<TweenAnimation>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ease, Ease::InOutSine);
    EXPECT_EQ(a->loopType, LoopType::Yoyo);
    EXPECT_DOUBLE_EQ(a->Delay(), 0.25);
    // Three loops of 0.5 s, without the delay of 0.25 s.
    EXPECT_DOUBLE_EQ(a->Duration(), 1.5);
    EXPECT_EQ(TweenAnimation::PlayById(panel, "open"), 1);

    // Emptied so that the first entry below belongs to the second template.
    problems.clear();
    TemplateLoader::Load(R"({"components": [{"$type": "TweenAnimation", "ease": "OutWobble"}]})",
                         "Assets/UI/Bad.template", &problems);
    ASSERT_FALSE(problems.empty());
    // The report must contain the unknown ease name, so that its writer can find it.
    EXPECT_NE(problems.front().ToString().find("OutWobble"), std::string::npos) << problems.front().ToString();
}

}  // namespace
}  // namespace tx
