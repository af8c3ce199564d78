/*
 * Checks collider geometry by placing an object, giving it a box, circle or polygon collider and
 * asking whether world points lie inside. Queries follow directly on changes to the transform or
 * the shape, with no engine step in between, so a collider has to bring its shape up to date when
 * asked. The tables name a point that should hit and often one that would hit only if a rotation,
 * scale, offset or mirroring were ignored. Further tests cover world outlines, bounds and shapes
 * without area.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/GameObject.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

struct PointCase {
    const char* name;
    Vector3 position;
    float rotation;  // degrees about z
    Vector3 scale;
    Vector2 point;
    bool inside;
};

class ColliderShapeTest : public ::testing::Test {
protected:
    // Applies only the transform part of the case; the caller adds the collider and checks point
    // against inside.
    GameObject* Place(const PointCase& c) {
        auto* go = GameObject::Create(c.name);
        go->GetTransform()->SetPosition(c.position);
        go->GetTransform()->SetLocalEulerAngles({0, 0, c.rotation});
        go->GetTransform()->SetLocalScale(c.scale);
        return go;
    }
    // Exists before the test body starts and outlives it, so the objects a body creates live
    // within one engine.
    Engine engine;
};

// A 2 x 1 box with offset (1, 0): in object space it spans x 0..2, y -0.5..0.5.
TEST_F(ColliderShapeTest, BoxPointTestFollowsPositionRotationScaleAndOffset) {
    // A point can be checked by undoing the transform. For "scaled and turned", (1, 4.9) less the
    // position (1, 1) is (0, 3.9); turned back 90 degrees it is (3.9, 0), and divided by the x
    // scale 2 it is (1.95, 0), just inside 0..2. For "turned 45 corner gone", (1.9, 0.4) turns
    // back to about (1.63, -1.06), below the box.
    const PointCase cases[] = {
        {"plain inside", {0, 0, 0}, 0, {1, 1, 1}, {1.9f, 0.4f}, true},
        {"plain outside left of offset", {0, 0, 0}, 0, {1, 1, 1}, {-0.1f, 0}, false},
        {"edge counts", {0, 0, 0}, 0, {1, 1, 1}, {2, 0.5f}, true},
        {"moved", {10, 5, 0}, 0, {1, 1, 1}, {11.5f, 5.2f}, true},
        {"moved outside", {10, 5, 0}, 0, {1, 1, 1}, {1.5f, 0.2f}, false},
        {"turned 90: box now along +y", {0, 0, 0}, 90, {1, 1, 1}, {0.2f, 1.8f}, true},
        {"turned 90: old place empty", {0, 0, 0}, 90, {1, 1, 1}, {1.5f, 0}, false},
        {"turned 45", {0, 0, 0}, 45, {1, 1, 1}, {1.0f, 1.0f}, true},
        {"turned 45 corner gone", {0, 0, 0}, 45, {1, 1, 1}, {1.9f, 0.4f}, false},
        {"scaled x3 reaches 6", {0, 0, 0}, 0, {3, 1, 1}, {5.9f, 0}, true},
        {"scaled y0.5 thinner", {0, 0, 0}, 0, {1, 0.5f, 1}, {1, 0.4f}, false},
        {"mirrored x", {0, 0, 0}, 0, {-1, 1, 1}, {-1.5f, 0}, true},
        {"mirrored x old side empty", {0, 0, 0}, 0, {-1, 1, 1}, {1.5f, 0}, false},
        {"scaled and turned", {1, 1, 0}, 90, {2, 1, 1}, {1, 4.9f}, true},
    };
    for (const PointCase& c : cases) {
        auto* box = Place(c)->AddComponent<BoxCollider2D>();
        box->SetSize({2, 1});
        box->SetOffset({1, 0});
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.name;
        // Destroyed and stepped once before the next case, so that the cases do not pile up in the
        // engine.
        Object::Destroy(box->GetGameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(ColliderShapeTest, ObjectTurnedOverIsMirrored) {
    // Turned 180 degrees about y (a card flip), the box with offset (1, 0) lies left of the object.
    auto* parent = GameObject::Create("flip");
    parent->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    auto* go = GameObject::Create("box", parent->GetTransform());
    go->GetTransform()->SetLocalPosition({0, 1, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({1, 0.25f});
    // In object space the box spans x 0..2 and y -0.25..0.75. The flip negates x and the child
    // sits 1 higher, so in the world it covers x -2..0 and y 0.75..1.75. The second point would
    // hit if the flip were ignored; the third lies just below the box.
    EXPECT_TRUE(box->OverlapPoint({-1.9f, 1.7f}));
    EXPECT_FALSE(box->OverlapPoint({1, 1.2f}));
    EXPECT_FALSE(box->OverlapPoint({-1, 0.6f}));
    // Turned 90 about x, it is seen edge-on and holds nothing.
    parent->GetTransform()->SetLocalEulerAngles({90, 0, 0});
    // The height has shrunk to nothing, leaving the line y = 0 from x 0 to 2. The point lies on
    // that line and still does not count as inside.
    EXPECT_FALSE(box->OverlapPoint({1, 0}));
}

// A circle stays a circle under uneven scale: the radius takes the larger factor by magnitude,
// while the offset scales per axis. With offset (2, 0), radius 1 and scale (2, 1) the centre is
// (4, 0) and the radius 2, so (4, 1.9) and (2.1, 0) are inside and (6.1, 0) is not.
TEST_F(ColliderShapeTest, CirclePointTestTakesTheLargerScale) {
    struct Case {
        const char* name;
        Vector2 offset;
        float rotation;
        Vector3 scale;
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {"inside", {0, 0}, 0, {1, 1, 1}, {0.5f, 0.5f}, true},
        {"outside", {0, 0}, 0, {1, 1, 1}, {0.8f, 0.8f}, false},
        {"offset turns with the object", {2, 0}, 90, {1, 1, 1}, {0, 2}, true},
        {"offset turned away", {2, 0}, 90, {1, 1, 1}, {2, 0}, false},
        {"x scale widens y too", {2, 0}, 0, {2, 1, 1}, {4, 1.9f}, true},
        {"x scale doubles the offset", {2, 0}, 0, {2, 1, 1}, {2.1f, 0}, true},
        {"x scale doubles the offset, far side", {2, 0}, 0, {2, 1, 1}, {6.1f, 0}, false},
        {"negative scale", {2, 0}, 0, {-1, -1, 1}, {-2, -0.9f}, true},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create(c.name);
        go->GetTransform()->SetLocalEulerAngles({0, 0, c.rotation});
        go->GetTransform()->SetLocalScale(c.scale);
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(1);
        circle->SetOffset(c.offset);
        EXPECT_EQ(circle->OverlapPoint(c.point), c.inside) << c.name;
        Object::Destroy(go);
        engine.Step(1.0 / 60);
    }
}

// An L shape (not convex) with more corners than one engine polygon holds.
const std::vector<Vector2> kLShape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// Ten corners, tips and inner corners in turn, listed clockwise, whereas the L runs
// counter-clockwise.
const std::vector<Vector2> kStar{{0, 3},     {0.7f, 1}, {3, 1},         {1.2f, -0.3f}, {2, -3},
                                 {0, -1.5f}, {-2, -3},  {-1.2f, -0.3f}, {-3, 1},       {-0.7f, 1}};

TEST_F(ColliderShapeTest, PolygonPointTestHandlesConcaveOutlinesEitherWinding) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float rotation;
        Vector3 scale;
        Vector2 point;
        bool inside;
    };
    // The same outline clockwise; the results must not depend on the direction in which the
    // corners are listed. The mirrored case turns the direction round as well, through its
    // negative x scale.
    std::vector<Vector2> reversed(kLShape.rbegin(), kLShape.rend());
    const Case cases[] = {
        {"L foot", kLShape, 0, {1, 1, 1}, {2.5f, 0.5f}, true},
        {"L stem", kLShape, 0, {1, 1, 1}, {0.5f, 2.5f}, true},
        {"L notch is empty", kLShape, 0, {1, 1, 1}, {2, 2}, false},
        {"clockwise L notch is empty", reversed, 0, {1, 1, 1}, {2, 2}, false},
        {"clockwise L foot", reversed, 0, {1, 1, 1}, {2.5f, 0.5f}, true},
        {"L turned 180", kLShape, 180, {1, 1, 1}, {-2.5f, -0.5f}, true},
        {"L turned 180 notch", kLShape, 180, {1, 1, 1}, {-2, -2}, false},
        {"L mirrored", kLShape, 0, {-1, 1, 1}, {-2.5f, 0.5f}, true},
        {"L scaled", kLShape, 0, {2, 2, 1}, {5.5f, 1.5f}, true},
        {"star tip", kStar, 0, {1, 1, 1}, {0, 2.5f}, true},
        {"star between tips", kStar, 0, {1, 1, 1}, {1.5f, 2}, false},
        {"star centre", kStar, 0, {1, 1, 1}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create(c.name);
        go->GetTransform()->SetLocalEulerAngles({0, 0, c.rotation});
        go->GetTransform()->SetLocalScale(c.scale);
        auto* polygon = go->AddComponent<PolygonCollider2D>();
        polygon->SetPoints(c.points);
        EXPECT_EQ(polygon->OverlapPoint(c.point), c.inside) << c.name;
        Object::Destroy(go);
        engine.Step(1.0 / 60);
    }
}

TEST_F(ColliderShapeTest, WorldPointsAreTheOutlinePlaced) {
    auto* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({1, 2, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    auto* go = GameObject::Create("child", parent->GetTransform());
    go->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    auto* polygon = go->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    polygon->SetOffset({1, 0});
    const auto world = polygon->WorldPoints();
    ASSERT_EQ(world.size(), 3u);
    // The offset applies first, then the child's turn, then the parent's scale and position.
    // Corner (1, 0) becomes (2, 0) with the offset, (0, 2) turned by 90 degrees, (0, 4) scaled by
    // 2 and (1, 6) once moved by (1, 2). The corners keep the order in which they were set.
    const Vector2 expected[] = {{1, 4}, {1, 6}, {-1, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(world[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(world[i].y, expected[i].y, 1e-5f) << i;
    }
    EXPECT_TRUE(polygon->OverlapPoint({0.5f, 4.5f}));
    EXPECT_FALSE(polygon->OverlapPoint({1.5f, 4.5f}));
}

// No engine step runs in this test, so each query must already see the change made just before it.
// After the move the box covers x 8..12, which holds 11.9; at scale 0.5 it shrinks to 9..11 and no
// longer does.
TEST_F(ColliderShapeTest, ShapeFollowsChangesBetweenQueries) {
    auto* go = GameObject::Create("box");
    auto* box = go->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(box->OverlapPoint({0.4f, 0}));
    box->SetSize({4, 4});
    EXPECT_TRUE(box->OverlapPoint({1.9f, 0}));
    go->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_FALSE(box->OverlapPoint({1.9f, 0}));
    EXPECT_TRUE(box->OverlapPoint({11.9f, 0}));
    go->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(box->OverlapPoint({11.9f, 0}));
}

TEST_F(ColliderShapeTest, BoundsCoverTheTurnedShape) {
    auto* go = GameObject::Create("box");
    go->GetTransform()->SetPosition({1, 1, 0});
    go->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({4, 2});
    // A 4 x 2 box turned 90 degrees is 2 wide and 4 high; around (1, 1) that gives x 0..2 and y
    // -1..3.
    const Bounds2D b = box->Bounds();
    EXPECT_NEAR(b.min.x, 0, 1e-4f);
    EXPECT_NEAR(b.max.x, 2, 1e-4f);
    EXPECT_NEAR(b.min.y, -1, 1e-4f);
    EXPECT_NEAR(b.max.y, 3, 1e-4f);
    auto* circle = GameObject::Create("c")->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->GetTransform()->SetLocalScale({3, 1, 1});
    // The x scale of 3 makes the radius 1.5, so the circle is 3 high although y is not scaled.
    EXPECT_NEAR(circle->Bounds().Size().y, 3, 1e-4f);
}

TEST_F(ColliderShapeTest, DegenerateShapesHoldNothingAndDoNotFail) {
    test::LogCapture log({LogLevel::Warning});
    auto* flat = GameObject::Create("flat");
    flat->GetTransform()->SetLocalScale({0, 1, 1});
    auto* box = flat->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    // With no width there is no shape, and the bounds are those of a default Bounds2D rather than
    // a thin strip.
    EXPECT_EQ(box->Bounds(), Bounds2D{});

    auto* line = GameObject::Create("line")->AddComponent<PolygonCollider2D>();
    // Three corners on one line enclose no area; even the middle corner, queried next, is not
    // inside.
    line->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_FALSE(line->OverlapPoint({1, 1}));
    line->SetPoints({{0, 0}, {1, 0}});
    EXPECT_FALSE(line->OverlapPoint({0.5f, 0}));
    line->SetPoints({});
    EXPECT_FALSE(line->OverlapPoint({0, 0}));

    // A bow tie crosses itself: cut approximately, and said so.
    auto* bow = GameObject::Create("bow")->AddComponent<PolygonCollider2D>();
    bow->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // The result is left unchecked because this is where the edges cross; the query is made for
    // the warning it brings about.
    bow->OverlapPoint({1, 1});
    EXPECT_TRUE(log.Contains("'bow'")) << (log.Count() ? log.lines.back().text : "nothing logged");
    bow->GetTransform()->SetLocalScale({2, 2, 1});
    // At scale 2 this is (0.1, 1.75) in object space, inside the left half of the bow tie, the
    // triangle (0, 0), (1, 1), (0, 2).
    EXPECT_TRUE(bow->OverlapPoint({0.2f, 3.5f}));  // a shape is still there, rebuilt at the new scale
    EXPECT_EQ(log.Count(LogLevel::Warning, "'bow'"), 1) << "reported once, not on every rebuild";
    // The degenerate colliders are still alive here, so the step also shows that the engine can
    // run with them present.
    engine.Step(1.0 / 60);
}

}  // namespace
}  // namespace tx
