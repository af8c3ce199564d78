#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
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
    engine.Step(0.1);
    EXPECT_TRUE(MyHelper::IsNullOrDestroyed(ref));
    const std::string plain = "not an engine object";
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(&plain));
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(std::make_shared<int>(1)));
}

TEST(MyHelper, GuidStringsAreBase64WithoutPlusOrPadding) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = MyHelper::CreateGUIDString();
        EXPECT_LE(id.size(), 22u);  // 16 bytes are 22 Base64 digits before "==" padding
        EXPECT_GE(id.size(), 16u);
        EXPECT_EQ(id.find_first_of("+="), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/"),
                  std::string::npos)
            << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(SerializableVector3, ConversionsAndText) {
    const SerializableVector3 a(1.5f, -2.0f);
    EXPECT_EQ(a.z, 0.0f);
    const Vector3 v = SerializableVector3(Vector3{1, 2, 3});
    EXPECT_EQ(v, (Vector3{1, 2, 3}));
    const Vector2 flat = SerializableVector3(4, 5, 6);
    EXPECT_EQ(flat, (Vector2{4, 5}));
    EXPECT_EQ(SerializableVector3(1, 2.5f, -3).ToString(), "[1, 2.5, -3]");
    EXPECT_EQ(SerializableVector3(0.1f, 0, 0).ToString(), "[0.1, 0, 0]");
}

}  // namespace
}  // namespace tx
