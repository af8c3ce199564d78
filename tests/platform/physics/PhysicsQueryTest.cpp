/*
 * Places colliders in a live scene and asks which of them a point, circle, box or other collider
 * overlaps. The tests cover the order of the answers, who takes part, the exact geometry and how
 * fresh the positions are. Most queries run straight after the scene is changed, without an engine
 * step, so the answers have to reflect the current transforms and enabled states. Results are
 * compared by object name through the fixture's helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

class PhysicsQueryTest : public ::testing::Test {
protected:
    // Callers rely on the order of their Make calls: among colliders equal in z and draw order,
    // the one made later is listed first.
    template <class T = BoxCollider2D>
    T* Make(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<T>();
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (Collider2D* c : colliders) out.push_back(c->GetGameObject()->Name());
        return out;
    }
    using Names_ = std::vector<std::string>;
    Engine engine;
};

TEST_F(PhysicsQueryTest, PointQueriesOrderBySmallerZThenDrawOrderThenNewest) {
    Make("back", {0, 0, 5});
    Make("front", {0.2f, 0, -1});
    Make("middle-old", {0, 0.2f, 0});
    Make("middle-new", {0, -0.2f, 0});
    Make("elsewhere", {5, 0, -10});
    // "front" leads with z -1, the two at z 0 come newest first, and "back" at z 5 is last.
    // "elsewhere" has the smallest z of all but does not contain the point, so z orders the hits
    // and does not create them.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0})), (Names_{"front", "middle-new", "middle-old", "back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0})->GetGameObject()->Name(), "front");
    EXPECT_EQ(Physics2D::OverlapPoint({20, 20}), nullptr);

    // The renderer's draw order decides among equal z: drawn later comes first.
    PhysicsWorld2D::Get().SetDrawOrder(
        [](const Collider2D& c) -> std::int64_t { return c.GetGameObject()->Name() == "middle-old" ? 10 : 0; });
    // Just the pair at z 0 swaps: the callback's 10 beats 0, but z is compared before draw order,
    // so "front" and "back" keep their places.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0})), (Names_{"front", "middle-old", "middle-new", "back"}));
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesMadeEarlierInTheFrame) {
    auto* box = Make("box", {0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    // No step runs between this move and the queries, so a position cached at the last step would
    // give the old answer.
    box->GetTransform()->SetPosition({3, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), box);
}

TEST_F(PhysicsQueryTest, CollidersThatDoNotTakePartAreLeftOut) {
    auto* off = Make("off", {0, 0, 0});
    off->GetGameObject()->SetActive(false);
    // The collider's own object stays active here; it is the inactive parent that takes it out.
    auto* parent = GameObject::Create("parent");
    auto* underOff = Make("under-off", {0, 0, 0}, parent->GetTransform());
    parent->SetActive(false);
    auto* disabled = Make("disabled", {0, 0, 0});
    disabled->SetEnabled(false);
    auto* trigger = Make("trigger", {0, 0, 0});
    trigger->SetIsTrigger(true);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Names_{"trigger"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (Names_{"trigger"}));
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {1, 1})), (Names_{"trigger"}));
    // Asking a collider directly follows the same rule as the world queries: one that takes no
    // part contains no point, has empty bounds and overlaps nothing.
    EXPECT_FALSE(off->OverlapPoint({0, 0}));
    EXPECT_FALSE(underOff->OverlapPoint({0, 0}));
    EXPECT_FALSE(disabled->OverlapPoint({0, 0}));
    EXPECT_EQ(disabled->Bounds(), Bounds2D{});
    EXPECT_TRUE(Physics2D::OverlapCollider(off).empty());

    parent->SetActive(true);
    disabled->SetEnabled(true);
    // The order still follows creation. "trigger" was not switched off and on like the others, yet
    // it stays first, so coming back does not make a collider the newest.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Names_{"trigger", "disabled", "under-off"}));
    Object::Destroy(trigger->GetGameObject());
    // The destruction is given a step to take effect before the world is asked again.
    engine.Step(1.0 / 60);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Names_{"disabled", "under-off"}));
}

TEST_F(PhysicsQueryTest, CircleAndBoxQueriesTestTheShapesNotTheirBounds) {
    // A box turned 45 degrees: its bounds reach (0.7, 0.7) but its corner region is empty.
    auto* diamond = Make("diamond", {0, 0, 0});
    diamond->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    auto* circle = Make<CircleCollider2D>("circle", {4, 0, 0});
    circle->SetRadius(1);
    struct Case {
        const char* name;
        bool box;
        Vector2 center;
        Vector2 size;  // box size, or radius in x
        float angle;
        Names_ expected;
    };
    // The diamond's edge lies on x + y = 0.707, which is 0.56 away from (0.75, 0.75): radius 0.25
    // misses it and 0.6 reaches it, though both would hit the bounds. For the last two rows, the
    // turned box's near edge is 0.70 from the circle's centre at (3.2, 0.9) and 1.06 at (2.7,
    // 0.9), against a radius of 1. Left unturned, the last box would hit, at 0.89.
    const Case cases[] = {
        {"circle near the diamond's empty corner", false, {0.75f, 0.75f}, {0.25f, 0}, 0, {}},
        {"circle reaching the diamond's edge", false, {0.75f, 0.75f}, {0.6f, 0}, 0, {"diamond"}},
        {"circle over both", false, {2, 0}, {2, 0}, 0, {"diamond", "circle"}},
        {"circles just apart", false, {2.5f, 0}, {0.45f, 0}, 0, {}},
        {"box between", true, {2, 0}, {1, 1}, 0, {}},
        {"long box across", true, {2, 0}, {6, 0.2f}, 0, {"diamond", "circle"}},
        {"long box turned upright", true, {2, 0}, {6, 0.2f}, 90, {}},
        {"box corner into the circle", true, {3.2f, 0.9f}, {1, 1}, 45, {"circle"}},
        {"box corner short of the circle", true, {2.7f, 0.9f}, {1, 1}, 45, {}},
    };
    for (const Case& c : cases) {
        auto found = c.box ? Physics2D::OverlapBoxAll(c.center, c.size, c.angle)
                           : Physics2D::OverlapCircleAll(c.center, c.size.x);
        auto names = Names(found);
        // Both lists are sorted because the order of hits is not the subject here.
        std::sort(names.begin(), names.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.name;
    }
    EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 0.1f), circle);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}), diamond);
    // The centre lies inside the diamond, so the negative radius alone is what empties the result.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
}

TEST_F(PhysicsQueryTest, OverlappingCollidersOfAPolygonAndContainment) {
    // Hiding-place style checks: which colliders overlap a character's outline, and whether a
    // place holds every vertex of it.
    auto* character = Make<PolygonCollider2D>("character", {0, 0, 0});
    character->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
    auto* place = Make("place", {0, 0, 0});
    place->SetSize({2, 2});
    // The circle covers x from 0.2 to 1.2 and the character's right side is at x = 0.25 for y = 0,
    // so the two overlap by a narrow margin.
    auto* neighbour = Make<CircleCollider2D>("neighbour", {0.7f, 0, 0});
    neighbour->SetRadius(0.5f);
    Make("far", {5, 5, 0});

    auto overlapping = Names(character->Overlapping());
    std::sort(overlapping.begin(), overlapping.end());
    EXPECT_EQ(overlapping, (Names_{"neighbour", "place"}));
    EXPECT_TRUE(character->IsTouching(place));
    EXPECT_FALSE(character->IsTouching(character));

    // Testing the vertices is enough for a convex holder such as this box or circle; it stops at
    // the first vertex outside.
    auto inside = [&](Collider2D* holder) {
        for (Vector2 v : character->WorldPoints())
            if (!holder->OverlapPoint(v)) return false;
        return true;
    };
    EXPECT_TRUE(inside(place));
    EXPECT_FALSE(inside(neighbour));
    // The vertices move to x = 0.7, 1.7 and 1.2 while the place ends at x = 1, so the character
    // still overlaps it but is no longer contained.
    character->GetTransform()->SetPosition({1.2f, 0, 0});
    EXPECT_FALSE(inside(place));
    neighbour->SetEnabled(false);
    EXPECT_EQ(Names(character->Overlapping()), (Names_{"place"}));
}

}  // namespace
}  // namespace tx
