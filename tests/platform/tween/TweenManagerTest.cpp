/*
 * Checks what tweens share through their manager: the object they are bound to, the ids and counts
 * used for bulk calls, and the engine that owns them. The Transform shortcuts come first and bind
 * their tweens to the transform. The target tests then follow what happens when that object is
 * killed by call, replaced, destroyed or simply freed. The last tests make their engines
 * themselves, or none at all, to see what handles and callbacks do outside an engine's life.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTestSupport.h"

namespace tx {
namespace {

// One engine for each test, so the manager-wide counts start from zero.
class TweenManagerTest : public ::testing::Test {
protected:
    // `sets` counts the writes. It shows whether a tween still calls its setter, which the value
    // alone cannot tell once it has stopped changing.
    Tween Counted(float& v, int& sets, float end, double duration) {
        return Tweens::To([&v] { return v; },
                          [&v, &sets](float x) {
                              v = x;
                              ++sets;
                          },
                          end, duration)
            .SetEase(Ease::Linear);
    }
    // Holds `v` by reference. The even speed makes the expected values plain fractions: 0.1 s of
    // 0.4 s gives 0.25.
    static Tween Linear(float& v, float end, double duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    void Step(int frames = 1, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
};

// World positions and angles are converted through the parent or a rotation, so they are compared
// with a small tolerance. `what` names the case that failed.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// --- Transform shortcuts ----------------------------------------------------------------------

struct ShortcutCase {
    const char* name;
    // Makes a tween of 0.2 s, so that one frame reaches `halfway` and a second one `end`.
    std::function<Tween(Transform*)> make;
    // Reads the property in the space the shortcut works in, world or local.
    std::function<Vector3(Transform*)> read;
    Vector3 halfway, end;
};

TEST_F(TweenManagerTest, TransformShortcutsMoveScaleAndRotate) {
    // The child starts at local (1, 2, 0) under a parent at (10, 0, 0) scaled by 2: world (12, 4, 0).
    auto world = [](Transform* t) { return t->Position(); };
    auto local = [](Transform* t) { return t->LocalPosition(); };
    auto scale = [](Transform* t) { return t->LocalScale(); };
    auto euler = [](Transform* t) { return t->LocalEulerAngles(); };
    // The untouched axes are part of the check: MoveX takes world x from 12 through 16 to 20 while
    // y stays at 4. The parent's offset and scale make a mix-up of world and local show.
    const ShortcutCase cases[] = {
        {"Move",
         [](Transform* t) {
             return Tweens::Move(t, {20, 8, 0}, 0.2);
         },
         world,
         {16, 6, 0},
         {20, 8, 0}},
        {"MoveX", [](Transform* t) { return Tweens::MoveX(t, 20, 0.2); }, world, {16, 4, 0}, {20, 4, 0}},
        {"MoveY", [](Transform* t) { return Tweens::MoveY(t, 0, 0.2); }, world, {12, 2, 0}, {12, 0, 0}},
        {"LocalMove",
         [](Transform* t) {
             return Tweens::LocalMove(t, {3, 4, 2}, 0.2);
         },
         local,
         {2, 3, 1},
         {3, 4, 2}},
        {"LocalMoveX", [](Transform* t) { return Tweens::LocalMoveX(t, -1, 0.2); }, local, {0, 2, 0}, {-1, 2, 0}},
        {"LocalMoveY", [](Transform* t) { return Tweens::LocalMoveY(t, 6, 0.2); }, local, {1, 4, 0}, {1, 6, 0}},
        {"Scale",
         [](Transform* t) {
             return Tweens::Scale(t, Vector3{2, 3, 5}, 0.2);
         },
         scale,
         {1.5f, 2, 3},
         {2, 3, 5}},
        {"Scale uniform",
         [](Transform* t) { return Tweens::Scale(t, 0.0f, 0.2); },
         scale,
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
        {"LocalRotate",
         [](Transform* t) {
             return Tweens::LocalRotate(t, {0, 0, 90}, 0.2);
         },
         euler,
         {0, 0, 45},
         {0, 0, 90}},
    };
    for (const ShortcutCase& c : cases) {
        // A fresh pair for each case, as the tweens start from whatever the transform holds.
        GameObject* parent = GameObject::Create("parent");
        parent->GetTransform()->SetLocalPosition({10, 0, 0});
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        GameObject* child = GameObject::Create("child", parent->GetTransform());
        Transform* t = child->GetTransform();
        t->SetLocalPosition({1, 2, 0});
        Tween tween = c.make(t).SetEase(Ease::Linear);
        // The shortcut binds the tween to the transform by itself, which is what lets it be found
        // and killed by target.
        EXPECT_EQ(tween.Target(), t) << c.name;
        EXPECT_TRUE(Tweens::IsTweening(t)) << c.name;
        Step();
        ExpectNear(c.read(t), c.halfway, std::string(c.name) + " halfway");
        Step();
        ExpectNear(c.read(t), c.end, std::string(c.name) + " at the end");
        EXPECT_FALSE(Tweens::IsTweening(t)) << c.name;
        Object::Destroy(parent);
        // Destruction waits for the end of a frame, so one more step clears this pair before the
        // next case.
        Step();
    }
}

TEST_F(TweenManagerTest, SingleAxisMovesCombine) {
    Transform* t = GameObject::Create("mover")->GetTransform();
    // Two tweens work on one position for a while. Each may write only its own axis; writing a
    // whole vector would undo the other's move. At 0.2 s x is done and y is at half of -2.
    Tweens::LocalMoveX(t, 4, 0.2).SetEase(Ease::Linear);
    Tweens::LocalMoveY(t, -2, 0.4).SetEase(Ease::Linear);
    Step(2);
    ExpectNear(t->LocalPosition(), {4, -1, 0}, "after 0.2 s");
    Step(2);
    ExpectNear(t->LocalPosition(), {4, -2, 0}, "after 0.4 s");
}

TEST_F(TweenManagerTest, LocalRotateTurnsTheShortWayUnlessRelative) {
    Transform* t = GameObject::Create("spinner")->GetTransform();
    t->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 is 20 degrees forwards or 340 back, and the tween has to take the 20.
    Tweens::LocalRotate(t, {0, 0, 10}, 0.2).SetEase(Ease::Linear);
    Step();
    const float z = t->LocalEulerAngles().z;
    // The halfway angle may read as just above 0 or just below 360, so the distance to the nearer
    // of the two is checked.
    EXPECT_LT(std::min(z, 360 - z), 0.01f) << "halfway from 350 to 10 is 0, got " << z;
    Step();
    EXPECT_NEAR(t->LocalEulerAngles().z, 10, 0.01f);

    // A relative turn keeps its full size. From 10, half of 360 gives 190; the short way would see
    // no turn at all.
    Tweens::LocalRotate(t, {0, 0, 360}, 0.2).SetEase(Ease::Linear).SetRelative();
    Step();
    EXPECT_NEAR(t->LocalEulerAngles().z, 190, 0.01f);
}

TEST_F(TweenManagerTest, ShortcutsWithoutATransformMakeNothing) {
    tweentest::LogCapture log;
    // The result is a dead handle and a log line, so a caller can still chain on it or ask about
    // it.
    Tween tween = Tweens::LocalMove(nullptr, {1, 1, 1}, 0.2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("no transform"));
}

// --- Targets ----------------------------------------------------------------------------------

TEST_F(TweenManagerTest, KillByTarget) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    float a = 0, b = 0, c = 0;
    Linear(a, 1, 0.4).SetTarget(first);
    Linear(b, 1, 0.4).SetTarget(first);
    Tween other = Linear(c, 1, 0.4).SetTarget(second);
    Step();
    // Returns how many tweens it killed. They stop at 0.25, and asking again finds none.
    EXPECT_EQ(Tweens::Kill(first), 2);
    EXPECT_FALSE(Tweens::IsTweening(first));
    EXPECT_TRUE(Tweens::IsTweening(second));
    EXPECT_EQ(Tweens::Kill(first), 0);
    Step();
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    // With true the tween is completed before it is killed, so `c` jumps from 0.5 to its end.
    EXPECT_EQ(Tweens::Kill(second, true), 1);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenManagerTest, RetargetingMovesTheTweenToTheNewTarget) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    float a = 0;
    // The second call replaces the first. The old target must forget the tween, or destroying it
    // below would kill a tween that no longer belongs to it.
    Tween tween = Linear(a, 1, 0.4).SetTarget(first).SetTarget(second);
    EXPECT_FALSE(Tweens::IsTweening(first));
    EXPECT_TRUE(Tweens::IsTweening(second));
    EXPECT_EQ(tween.Target(), second);
    Object::Destroy(first);
    Step(2);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenManagerTest, DestroyingTheTargetKillsItsTweens) {
    GameObject* go = GameObject::Create("target");
    float a = 0;
    int sets = 0, kills = 0, completions = 0;
    Tween tween = Counted(a, sets, 1, 0.5).SetTarget(go).OnKill([&] { ++kills; }).OnComplete([&] { ++completions; });
    Step();
    Object::Destroy(go);
    EXPECT_TRUE(tween.IsActive()) << "destruction waits for the end of the frame";
    Step();
    // One write in the frame before the destroy call and one in the frame that carried it out.
    EXPECT_EQ(sets, 2) << "the object was still there during this frame's tweens";
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(kills, 1);
    // Long enough for the 0.5 s to run out, so a tween that had survived would write again and
    // complete.
    Step(5);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenManagerTest, TransformTweensDieWithTheirObjectsSubtree) {
    GameObject* root = GameObject::Create("root");
    // Two levels below `root`, so the tweens' target is never destroyed by name, only along with
    // its ancestor.
    GameObject* leaf = GameObject::Create("leaf", GameObject::Create("middle", root->GetTransform())->GetTransform());
    int kills = 0;
    Tween move = Tweens::LocalMove(leaf->GetTransform(), {5, 5, 5}, 1).OnKill([&] { ++kills; });
    Tween scale = Tweens::Scale(leaf->GetTransform(), 2.0f, 1).OnKill([&] { ++kills; });
    Step();
    Object::Destroy(root);
    Step();
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    Step(12);  // the transform is gone; nothing may touch it
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenManagerTest, ATargetOfAComponentDiesWithItsObject) {
    GameObject* go = GameObject::Create("holder");
    Transform* t = go->GetTransform();
    float a = 0;
    int sets = 0;
    // Bound to the component, while the game object that holds it is what gets destroyed.
    Tween tween = Counted(a, sets, 1, 1).SetTarget(t);
    Object::Destroy(go);
    Step();
    EXPECT_FALSE(tween.IsActive());
    Step(2);
    // The object was still there for the first frame, which gives one write; the later frames add
    // none.
    EXPECT_EQ(sets, 1);
}

TEST_F(TweenManagerTest, DestroyingTheTargetFromItsOwnUpdate) {
    GameObject* go = GameObject::Create("self");
    float a = 0;
    int sets = 0;
    Tween tween = Counted(a, sets, 1, 1).SetTarget(go);
    // Asks for the destruction while the tween itself is being stepped. The current step finishes
    // normally and the tween goes at the end of the frame.
    tween.OnUpdate([&] { Object::Destroy(go); });
    Step(3);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenManagerTest, ATargetThatIsNoLongerThereStopsTheTween) {
    // A plain engine object is freed by its owner, without a destroy step: the tween notices
    // before its next step and never calls the setter again.
    auto asset = std::make_unique<Object>("asset");
    float a = 0;
    int sets = 0, kills = 0;
    Tween tween = Counted(a, sets, 1, 1).SetTarget(asset.get()).OnKill([&] { ++kills; });
    Step();
    asset.reset();
    Step(2);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
    // The handle must give null here and not the address of the freed object.
    EXPECT_EQ(tween.Target(), nullptr);
}

// --- Manager-wide operations ------------------------------------------------------------------

TEST_F(TweenManagerTest, PauseAllAndPlayAll) {
    float a = 0, b = 0, c = 0, kept = 0;
    Linear(a, 1, 0.4);
    Linear(b, 1, 0.4);
    Tween tc = Linear(c, 1, 0.4);
    // Finishes on the first frame but stays active, so it tests that a finished tween is counted
    // neither as playing nor as resumed.
    Tween done = Linear(kept, 1, 0.1).SetAutoKill(false);
    Step();
    tc.Pause();
    EXPECT_EQ(Tweens::TotalPlaying(), 2);
    // Counts only the tweens it really paused: `tc` was paused already and `done` has ended.
    EXPECT_EQ(Tweens::PauseAll(), 2);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    // Unlike a scope's resume, this also starts `tc`, which had been paused by hand.
    EXPECT_EQ(Tweens::PlayAll(), 3) << "the finished kept tween stays finished";
    EXPECT_FALSE(done.IsPlaying());
    Step();
    // The two frames spent paused do not count: 0.1 s before and 0.1 s after make half of 0.4 s.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(tc.IsPlaying());
}

TEST_F(TweenManagerTest, KillAllAndKillById) {
    float a = 0, b = 0, c = 0;
    int kills = 0;
    Linear(a, 1, 0.4).SetId("open").OnKill([&] { ++kills; });
    Linear(b, 1, 0.4).SetId("open").OnKill([&] { ++kills; });
    Linear(c, 1, 0.4).SetId("close").OnKill([&] { ++kills; });
    Step();
    // The id takes in both tweens, and true brings them to their end values first. The other id is
    // untouched.
    EXPECT_EQ(Tweens::KillById("open", true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(Tweens::KillById("missing"), 0);
    EXPECT_EQ(Tweens::TotalActive(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    // KillAll without an argument stops tweens where they are, here after one frame.
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenManagerTest, KillAllFromInsideAnUpdate) {
    std::vector<float> values(5, 0.0f);
    int kills = 0;
    for (float& v : values) Linear(v, 1, 0.4).OnKill([&] { ++kills; });
    // This tween kills all of them, itself included, while the manager is still stepping through
    // them. It has no kill callback, which is why five calls are expected for six tweens.
    Linear(values[0], 1, 0.4).OnUpdate([] { Tweens::KillAll(); });
    Step(2);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenManagerTest, TheManagerIsAnEngineService) {
    float a = 0;
    Linear(a, 1, 1);
    // Looking the manager up through the engine and through the static accessor must give the same
    // object, or tweens could be made in a manager that the engine does not step.
    EXPECT_EQ(&engine.Service<TweenManager>(), TweenManager::Active());
}

// --- Engine lifetime --------------------------------------------------------------------------

TEST(TweenLifetime, HandlesFromAnEarlierEngineStayDead) {
    float a = 0, b = 0;
    // Declared outside the block so that the handle outlives its engine.
    Tween old;
    {
        Engine first;
        old = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0);
        first.Step(0.1);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    Engine second;
    // The first tween of the new engine, as `old` was of the first, so a handle that only
    // remembered a position could mistake one for the other.
    Tween fresh = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0);
    EXPECT_FALSE(old.IsActive());
    // Killing through a dead handle does nothing, and above all does not reach `fresh`.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST(TweenLifetime, ShutdownReleasesCallbacksOfLiveTweens) {
    // Each callback below holds its own copy, so the use count tells how many of them are still
    // alive.
    auto token = std::make_shared<int>(0);
    {
        Engine engine;
        GameObject* go = GameObject::Create("target");
        float a = 0;
        // `a` is declared after the engine and is gone before it, so the shutdown has to drop this
        // tween without calling its getter or setter.
        Tweens::To([&a] { return a; }, [&a](float v) { a = v; }, 1.0f, 5.0).OnComplete([token] { ++*token; });
        Tweens::LocalMove(go->GetTransform(), {1, 1, 1}, 5).OnKill([token] { ++*token; });
        auto seq = Tweens::Sequence();
        seq.AppendCallback([token] { ++*token; }).AppendInterval(5);
        engine.Step(0.1);
        EXPECT_GT(token.use_count(), 1);
    }
    // Back to the test's own copy: the callbacks of running tweens and of the sequence were
    // released with the engine.
    EXPECT_EQ(token.use_count(), 1);
}

TEST(TweenLifetime, WithoutAnEngineNothingIsMade) {
    tweentest::LogCapture log;
    float a = 0;
    // No engine exists in this test, so the calls log the reason and return dead handles, and the
    // bulk calls below count zero.
    Tween tween = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(Tweens::Sequence().IsActive());
    EXPECT_TRUE(log.Contains("no engine"));
    EXPECT_EQ(Tweens::KillAll(), 0);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

}  // namespace
}  // namespace tx
