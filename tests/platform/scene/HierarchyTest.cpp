/*
 * Checks the object tree: lookup by name and path, component searches, sibling order, world
 * placement and changes of parent. Every test creates an engine first and then builds its own
 * small tree, passing a parent's transform to Create where it wants a child. No frame is stepped,
 * so each change has to be visible as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

// The two empty types exist for their inheritance: a search for the base type must also find the
// derived one.
class Marker : public Component {};
class OtherMarker : public Marker {};

// Compares with a tolerance because rotation and scaling leave small rounding errors.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Hierarchy, FindByNameAndByPath) {
    Engine engine;
    auto* ui = GameObject::Create("UI");
    auto* panel = GameObject::Create("Panel", ui->GetTransform());
    auto* button = GameObject::Create("Button", panel->GetTransform());
    auto* hidden = GameObject::Create("Hidden", panel->GetTransform());
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("UI/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // global find sees active objects only
    // The path is relative to the transform that is searched, so it leaves out "UI" itself.
    EXPECT_EQ(ui->GetTransform()->Find("Panel/Hidden"), hidden->GetTransform());  // local find sees all
    EXPECT_EQ(ui->GetTransform()->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(button->GetTransform()->Path(), "UI/Panel/Button");
}

TEST(Hierarchy, ComponentLookups) {
    Engine engine;
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->GetTransform());
    auto* b = GameObject::Create("b", a->GetTransform());
    auto* off = GameObject::Create("off", root->GetTransform());
    root->AddComponent<Marker>();
    b->AddComponent<OtherMarker>();
    off->AddComponent<Marker>();
    off->SetActive(false);

    // The two hits are the root's own marker and the derived one on b. Passing true adds the one
    // on the inactive object.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(root->GetComponentsInChildren<OtherMarker>().front(), b->GetComponent<OtherMarker>());
    // The search upwards begins at the object itself, so b finds its own component. a has none yet
    // and gets the root's, which is why this check must come before the next lines add one to a.
    EXPECT_EQ(b->GetComponentInParent<Marker>(), b->GetComponent<Marker>());
    EXPECT_EQ(a->GetComponentInParent<Marker>(), root->GetComponent<Marker>());
    EXPECT_NE(a->GetOrAddComponent<Marker>(), nullptr);
    // The second call must return the component added by the first, so the count below stays at 1.
    EXPECT_EQ(a->GetOrAddComponent<Marker>(), a->GetComponent<Marker>());
    EXPECT_EQ(a->GetComponents<Marker>().size(), 1u);
    EXPECT_NE(a->GetComponent<Transform>(), nullptr);
}

// The array keeps the order of creation (0 is a, 1 is b, 2 is c) while the tree changes. From abc,
// moving a last gives bca, moving c first gives cba, and putting b at index 2 gives cab.
TEST(Hierarchy, SiblingOrder) {
    Engine engine;
    auto* parent = GameObject::Create("p");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) kids.push_back(GameObject::Create(n, parent->GetTransform()));
    kids[0]->GetTransform()->SetAsLastSibling();
    auto names = [&] {
        std::string s;
        for (Transform* t : parent->GetTransform()->Children()) s += t->GetGameObject()->Name();
        return s;
    };
    EXPECT_EQ(names(), "bca");
    kids[2]->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "cba");
    kids[1]->GetTransform()->SetSiblingIndex(2);
    EXPECT_EQ(names(), "cab");
    EXPECT_EQ(kids[1]->GetTransform()->GetSiblingIndex(), 2u);
}

TEST(Hierarchy, WorldValuesFollowParents) {
    Engine engine;
    auto* parent = GameObject::Create("p");
    Transform* pt = parent->GetTransform();
    pt->SetLocalPosition({10, 0, 0});
    pt->SetLocalEulerAngles({0, 0, 90});
    pt->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c", pt);
    Transform* ct = child->GetTransform();
    ct->SetLocalPosition({1, 0, 0});
    // The parent's scale turns (1, 0, 0) into (2, 0, 0), its 90 degree turn about z makes that (0,
    // 2, 0), and its position adds 10 on x.
    ExpectNear(ct->Position(), {10, 2, 0});
    ExpectNear(ct->LossyScale(), {2, 2, 1});
    ct->SetPosition({10, 4, 0});
    // The same steps backwards: (10, 4, 0) less the parent's position is (0, 4, 0), turned back
    // (4, 0, 0), and divided by the scale (2, 0, 0).
    ExpectNear(ct->LocalPosition(), {2, 0, 0});
    ExpectNear(pt->InverseTransformPoint(pt->TransformPoint({3, -1, 0})), {3, -1, 0});
    // The child has no rotation of its own, so the 90 degrees come from the parent.
    EXPECT_NEAR(ct->Rotation().EulerAngles().z, 90, 1e-3);
}

TEST(Hierarchy, ReparentingKeepsWorldPlacementWhenAsked) {
    Engine engine;
    auto* a = GameObject::Create("a");
    a->GetTransform()->SetLocalPosition({5, 5, 0});
    a->GetTransform()->SetLocalScale({2, 2, 2});
    auto* b = GameObject::Create("b");
    b->GetTransform()->SetLocalPosition({1, 1, 0});
    // With true the world placement stays, so the local scale becomes 1 / 2 = 0.5 to offset the
    // new parent.
    b->GetTransform()->SetParent(a->GetTransform(), true);
    ExpectNear(b->GetTransform()->Position(), {1, 1, 0});
    ExpectNear(b->GetTransform()->LocalScale(), {0.5f, 0.5f, 0.5f});
    auto* c = GameObject::Create("c");
    c->GetTransform()->SetLocalPosition({1, 1, 0});
    // With false the local values stay and the world position moves: 5 + 1 * 2 = 7 on x and y.
    c->GetTransform()->SetParent(a->GetTransform(), false);
    ExpectNear(c->GetTransform()->Position(), {7, 7, 0});
    EXPECT_EQ(World::Get().LiveScene().RootCount(), 1u);
    c->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(World::Get().LiveScene().RootCount(), 2u);
}

// Either call would close a loop in the tree. Both must return false and leave the existing links
// as they were.
TEST(Hierarchy, ParentingIntoOwnSubtreeIsRefused) {
    Engine engine;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->GetTransform());
    EXPECT_FALSE(a->GetTransform()->SetParent(b->GetTransform()));
    EXPECT_FALSE(a->GetTransform()->SetParent(a->GetTransform()));
    EXPECT_EQ(b->GetTransform()->Parent(), a->GetTransform());
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
}

TEST(Hierarchy, InstanceIdsAreUnique) {
    Engine engine;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    // Objects and their components draw on the same set of ids, so an object must also differ from
    // its own transform.
    EXPECT_NE(a->GetInstanceID(), a->GetTransform()->GetInstanceID());
}

}  // namespace
}  // namespace tx
