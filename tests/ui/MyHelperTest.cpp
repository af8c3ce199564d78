/*
 * Checks the helpers for object lifetime, ids, off-screen movement and bounds, together with the
 * conversions and text of the serializable vector. Tests that create game objects keep an Engine
 * alive for their whole body. The movement tests share a fixture with a fixed screen and camera,
 * so the expected distances can be worked out by hand, and time moves in explicit engine.Step
 * calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/MyHelper.h"
#include "ui/SerializableVector3.h"

namespace tx {
namespace {

TEST(MyHelper, IsNullOrDestroyed) {
    Engine engine;
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(ref));
    EXPECT_TRUE(MyHelper::IsNullOrDestroyed(Ref<GameObject>()));
    EXPECT_TRUE(MyHelper::IsNullOrDestroyed(static_cast<const GameObject*>(nullptr)));
    Object::Destroy(go);
    // A frame runs between Destroy and the check; the reference is set but must now count as gone.
    engine.Step(0.1);
    EXPECT_TRUE(MyHelper::IsNullOrDestroyed(ref));
    // The helper also accepts pointers to types that are not engine objects; for these a set
    // pointer counts as alive.
    const std::string plain = "not an engine object";
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(&plain));
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(std::make_shared<int>(1)));
}

TEST(MyHelper, GuidStringsAreBase64WithoutPlusOrPadding) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = MyHelper::CreateGUIDString();
        EXPECT_LE(id.size(), 22u);  // 16 bytes are 22 Base64 digits before "==" padding
        // An id may be shorter than 22 characters, so the length is checked as a range and not as
        // one value.
        EXPECT_GE(id.size(), 16u);
        EXPECT_EQ(id.find_first_of("+="), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/"),
                  std::string::npos)
            << id;
        seen.insert(id);
    }
    // The set drops duplicates, so 200 entries mean that no two ids were equal.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(SerializableVector3, ConversionsAndText) {
    const SerializableVector3 a(1.5f, -2.0f);
    EXPECT_EQ(a.z, 0.0f);
    const Vector3 v = SerializableVector3(Vector3{1, 2, 3});
    EXPECT_EQ(v, (Vector3{1, 2, 3}));
    // Going to two dimensions drops z: (4, 5, 6) becomes (4, 5).
    const Vector2 flat = SerializableVector3(4, 5, 6);
    EXPECT_EQ(flat, (Vector2{4, 5}));
    EXPECT_EQ(SerializableVector3(1, 2.5f, -3).ToString(), "[1, 2.5, -3]");
    // 0.1f is not exactly 0.1, so printing all its digits would give 0.100000001; the text must
    // stay short.
    EXPECT_EQ(SerializableVector3(0.1f, 0, 0).ToString(), "[0.1, 0, 0]");
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

struct MyHelperScreen : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::Get().SetScreenSize(1080, 1920);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // The orthographic size is half the visible height, so the height is 2 × 9.6 = 19.2 and
        // the width 19.2 × 1080 / 1920 = 10.8.
        camera->SetOrthographicSize(9.6f);  // 100 pixels per unit: 10.8 × 19.2 units visible
        camera->GetTransform()->SetPosition({0, 0, -10});
    }
};

TEST_F(MyHelperScreen, SetOutOfSceneMovesOneVisibleScreenEachWay) {
    const struct {
        MyHelper::Direction dir;
        Vector3 expected;
    } cases[] = {
        {MyHelper::Direction::Up, {1, 2 + 19.2f, 3}},
        {MyHelper::Direction::Down, {1, 2 - 19.2f, 3}},
        {MyHelper::Direction::Left, {1 - 10.8f, 2, 3}},
        {MyHelper::Direction::Right, {1 + 10.8f, 2, 3}},
    };
    // Each case moves a fresh object from (1, 2, 3) along one axis: Up ends at y = 21.2, Left at x
    // = -9.8. The other two coordinates must stay as they were.
    for (const auto& c : cases) {
        Transform* t = GameObject::Create("Moved")->GetTransform();
        t->SetPosition({1, 2, 3});
        MyHelper::SetOutOfScene(t, c.dir);
        EXPECT_NEAR(t->Position().x, c.expected.x, 1e-4);
        EXPECT_NEAR(t->Position().y, c.expected.y, 1e-4);
        EXPECT_NEAR(t->Position().z, c.expected.z, 1e-4);
    }
    MyHelper::SetOutOfScene(nullptr, MyHelper::Direction::Up);  // nothing to move, no crash
}

TEST_F(MyHelperScreen, MoveOutOfSceneTweensAwayOrBackFromOneScreenAway) {
    Transform* away = GameObject::Create("Away")->GetTransform();
    Transform* back = GameObject::Create("Back")->GetTransform();
    away->SetPosition({1, 1, 0});
    back->SetPosition({1, 1, 0});
    // The last argument picks the direction of travel. With false the object goes from x = 1 to
    // -9.8 and is at -4.4 half way; with true it is first put one screen off, at y = -18.2, and
    // comes back to 1, passing -8.6.
    MyHelper::MoveOutOfScene(away, MyHelper::Direction::Left, 0.5, Ease::Linear, false);
    MyHelper::MoveOutOfScene(back, MyHelper::Direction::Down, 0.5, Ease::Linear, true);
    engine.Step(0.25);
    EXPECT_NEAR(away->Position().x, 1 - 10.8f / 2, 1e-3);  // half way after 0.25 s of 0.5 s
    EXPECT_NEAR(back->Position().y, 1 - 19.2f / 2, 1e-3);
    // The steps now add up to 1 s, twice the duration, so this also shows that the end positions
    // hold once the tweens are over.
    for (int i = 0; i < 3; ++i) engine.Step(0.25);
    EXPECT_NEAR(away->Position().x, 1 - 10.8f, 1e-3);
    EXPECT_NEAR(back->Position().y, 1, 1e-3);
    EXPECT_FALSE(MyHelper::MoveOutOfScene(nullptr, MyHelper::Direction::Up, 1, Ease::Linear, false).IsActive());
}

TEST(MyHelper, TransformBoundsToEnclosesTheRectangleInTheTargetsSpace) {
    Engine engine;
    GameObject* targetGo = GameObject::Create("Target");
    targetGo->GetTransform()->SetPosition({100, 0, 0});
    targetGo->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* sourceGo = GameObject::Create("Source");
    auto* source = sourceGo->AddComponent<RectTransform>();
    source->SetSizeDelta({40, 20});
    sourceGo->GetTransform()->SetPosition({100, 50, 0});
    sourceGo->GetTransform()->SetLocalEulerAngles({0, 0, 90});  // turned: 20 wide, 40 high

    // Turned by 90 degrees, the source covers x 90 to 110 and y 30 to 70 in the world. Relative to
    // the target at (100, 0) that is -10 to 10 and 30 to 70, and the target's scale of 2 halves it
    // to -5 to 5 and 15 to 35.
    const Bounds3 box = MyHelper::TransformBoundsTo(source, targetGo->GetTransform());
    EXPECT_NEAR(box.min.x, -5, 1e-3);
    EXPECT_NEAR(box.max.x, 5, 1e-3);
    EXPECT_NEAR(box.min.y, 15, 1e-3);
    EXPECT_NEAR(box.max.y, 35, 1e-3);
    EXPECT_EQ(MyHelper::TransformBoundsTo(nullptr, targetGo->GetTransform()), Bounds3{});
}

}  // namespace
}  // namespace tx
