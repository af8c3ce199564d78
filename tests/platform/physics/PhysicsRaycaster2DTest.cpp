/*
 * Follows a screen point through the main camera to the colliders under it, as the event system
 * reports them and as a tap uses them. The fixture fixes screen and camera so that pixels convert
 * to world units by hand; the tests then place colliders, ask for the hits at a pixel and compare
 * names in order. Sprite sorting ranks colliders first and distance second, while an interface
 * object goes before a collider.
 */
#include "platform/physics/PhysicsRaycaster2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/PointerTestSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace tx::test {
namespace {

// A 100 × 100 screen; the main camera at (0, 0, -10) shows 10 pixels per world unit, so
// the screen centre (50, 50) is the world origin.
class PhysicsRaycaster2DTest : public PointerTest {
protected:
    PhysicsRaycaster2DTest() {
        Screen::Get().SetScreenSize(100, 100);
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(5);
        camera->GetTransform()->SetPosition({0, 0, -10});
        // Called for its effect alone: the tests expect the raycaster to be registered with the
        // event system from here on.
        PhysicsRaycaster2D::Get();
    }
    BoxCollider2D* Box(const std::string& name, Vector3 at, Vector2 size = {2, 2}) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    std::vector<std::string> Hits(Vector2 screen) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::Get().RaycastAll(screen)) names.push_back(r.Object()->Name());
        return names;
    }
    using Names = std::vector<std::string>;
    Camera* camera = nullptr;
};

TEST_F(PhysicsRaycaster2DTest, RegistersItselfAndHitsCollidersUnderThePointNearerFirst) {
    EXPECT_TRUE(PhysicsRaycaster2D::Get().IsRegistered());
    Box("far", {0, 0, 5});
    Box("near", {0.5f, 0, 1});
    Box("aside", {3, 0, 0});
    EXPECT_EQ(Hits({50, 50}), (Names{"near", "far"}));
    EXPECT_EQ(Hits({80, 50}), (Names{"aside"}));
    EXPECT_TRUE(Hits({5, 5}).empty());

    // Pixel (55, 52) is 5 right of and 2 above the centre, hence world (0.5, 0.2), inside both
    // boxes. Distance is the collider's z minus the camera's, 1 + 10 = 11 and 5 + 10 = 15, and the
    // hit position takes its z from the collider.
    const std::vector<RaycastResult> hits = EventSystem::Get().RaycastAll({55, 52});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].distance, 11);  // z relative to the camera
    EXPECT_FLOAT_EQ(hits[1].distance, 15);
    EXPECT_FLOAT_EQ(hits[0].worldPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(hits[0].worldPosition.y, 0.2f);
    EXPECT_FLOAT_EQ(hits[0].worldPosition.z, 1);
}

// "near" has no sprite, yet it is ranked with the sprites: it loses to order 5 or layer 2 and wins
// over layer -1. The order returns to 0 before the layer changes, so the layer alone decides from
// then on.
TEST_F(PhysicsRaycaster2DTest, SpriteSortingOnTheSameObjectDecidesBeforeDistance) {
    Box("near", {0, 0, 0});
    auto* back = Box("drawn-in-front", {0, 0, 3});
    auto* sprite = back->GetGameObject()->AddComponent<SpriteRenderer>();
    sprite->SetSortingOrder(5);
    EXPECT_EQ(Hits({50, 50}), (Names{"drawn-in-front", "near"}));
    sprite->SetSortingOrder(0);
    sprite->SetSortingLayer(2);
    EXPECT_EQ(Hits({50, 50}), (Names{"drawn-in-front", "near"}));
    sprite->SetSortingLayer(-1);
    EXPECT_EQ(Hits({50, 50}), (Names{"near", "drawn-in-front"}));
}

TEST_F(PhysicsRaycaster2DTest, FollowsTheMainCamera) {
    Box("right", {3, 0, 0});
    camera->GetTransform()->SetPosition({3, 0, -10});
    EXPECT_EQ(Hits({50, 50}), (Names{"right"}));
    camera->SetOrthographicSize(10);  // 5 pixels per unit: world (3, 0) stays at the centre
    // Five pixels left of the centre are now one unit, so this is world x = 2, the box's left
    // edge, and the edge counts as hit.
    EXPECT_EQ(Hits({45, 50}), (Names{"right"}));
    camera->SetEnabled(false);  // no camera: nothing to see through
    EXPECT_TRUE(Hits({50, 50}).empty());
}

TEST_F(PhysicsRaycaster2DTest, TriggersAreHitButSwitchedOffCollidersAreNot) {
    Box("trigger", {0, 0, 0})->SetIsTrigger(true);
    Box("disabled", {0, 0, 0})->SetEnabled(false);
    Box("inactive", {0, 0, 0})->GetGameObject()->SetActive(false);
    auto* circle = GameObject::Create("circle")->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);
    EXPECT_EQ(Hits({50, 50}).size(), 2u);
    // Both remaining colliders share one depth and have no sprite, so the newer circle comes
    // first.
    EXPECT_EQ(Hits({50, 50}), (Names{"circle", "trigger"}));

    PhysicsRaycaster2D::Get().SetEnabled(false);
    EXPECT_TRUE(Hits({50, 50}).empty());
}

TEST_F(PhysicsRaycaster2DTest, AnInterfaceHitIsInFrontOfAColliderAndTakesTheTap) {
    // At 10 pixels per unit the door covers pixels 30 to 70 on both axes and so surrounds the
    // panel.
    auto* door = Box("door", {0, 0, -5}, {4, 4});
    Handler<Clickable>(door->GetGameObject());
    UiObject<Clickable>("panel", 40, 40, 60, 60);
    EXPECT_EQ(Hits({50, 50}), (Names{"panel", "door"}));
    // The door lies under this tap as well, but the tap goes to the front hit alone and is not
    // passed on behind it.
    Tap({50, 50});
    EXPECT_EQ(log, (EventLog{"panel.down", "panel.up", "panel.click"}));

    log.clear();
    Tap({52, 65});  // outside the panel: the collider's object takes it
    EXPECT_EQ(log, (EventLog{"door.down", "door.up", "door.click"}));
}

}  // namespace
}  // namespace tx::test
