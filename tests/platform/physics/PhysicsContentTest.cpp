/*
 * Checks that physics components described as JSON survive the content path: declared types are
 * looked up, a template is loaded into a dormant original, the original is instantiated, and the
 * copy's fields and query answers are compared with the template. The fixture supplies a live
 * engine and registers the physics types before a test body runs, because both the lookup and the
 * loading go by type name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

constexpr const char* kTemplate = R"({
  "name": "Threat",
  "transform": {"position": [2, 0]},
  "components": [
    {"$type": "BoxCollider2D", "isTrigger": true, "size": [2, 1], "offset": [0.5, 0]},
    {"$type": "Rigidbody2D", "bodyType": "Kinematic"}
  ],
  "children": [
    {"name": "Pose", "components": [
      {"$type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]], "$enabled": false}
    ]},
    {"name": "Round", "components": [{"$type": "CircleCollider2D", "radius": 0.25}]}
  ]
})";

class PhysicsContentTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPhysicsTypes(); }
    Engine engine;
};

TEST_F(PhysicsContentTest, DeclarationsAreSound) {
    // Faults that name neither string are ignored here. "Collider2D" is matched as a substring, so
    // it also catches the box, circle and polygon colliders.
    for (const std::string& fault : ContentTypes::CheckDeclarations())
        for (const char* name : {"Collider2D", "Rigidbody2D"}) EXPECT_EQ(fault.find(name), std::string::npos) << fault;
    const TypeDescriptor* box = ContentTypes::Find("BoxCollider2D");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(ContentTypes::IsA(*box, typeid(Collider2D)));
    EXPECT_TRUE(ContentTypes::Find("Collider2D")->abstract);
}

TEST_F(PhysicsContentTest, TemplateFieldsLoadAndCopiesWork) {
    std::vector<ContentProblem> problems;
    GameObject* original = TemplateLoader::Load(kTemplate, "Assets/Test/Threat.template", &problems);
    ASSERT_NE(original, nullptr);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    // Lifeless in the holder scene: it takes no part.
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}), nullptr);

    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    auto* box = copy->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), (Vector2{2, 1}));
    EXPECT_EQ(box->Offset(), (Vector2{0.5f, 0}));
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Kinematic);
    auto* pose = copy->GetTransform()->Find("Pose")->GetGameObject()->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(pose->Points(), (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(pose->Enabled());
    EXPECT_FLOAT_EQ(copy->GetTransform()->Find("Round")->GetGameObject()->GetComponent<CircleCollider2D>()->Radius(),
                    0.25f);

    // Just inside the right edge at 3.5; without the offset the box would end at x = 3 and miss
    // this point.
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0}), box);
    // Relative to the pose this is (0.1, 0.4), inside its triangle because 0.1 + 0.4 < 1, so the
    // disabled flag is what keeps the polygon from being a candidate.
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0.4f}), box) << "the disabled pose does not answer";
}

}  // namespace
}  // namespace tx
