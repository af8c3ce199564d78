/*
 * Checks that renderers under a SortingGroup draw as one unit, that pointer hits follow the same
 * order, and that sorting layers are found by name and by place. The group tests build objects on
 * the RenderStage fixture, step the engine, and then look at the names from
 * SoftwareRenderer::DrawOrder, a pixel of the frame or the first raycast hit. The layer tests go
 * through the SortingLayers table, the template loader and the by-name setters.
 */
#include "platform/render/SortingGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/input/EventSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTestSupport.h"  // tests/ is on the include path
#include "platform/render/RenderTypes.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using test::kGreen;
using test::kRed;

class SortingGroupTest : public test::RenderStage {
protected:
    // The names of the drawn renderers' objects, back to front.
    static std::string Order() {
        // Names are joined with one space, so a test object's name must hold no space, or two
        // different orders could read alike.
        std::string out;
        for (SpriteRenderer* r : SoftwareRenderer::DrawOrder())
            out += std::string(out.empty() ? "" : " ") + r->GetGameObject()->Name();
        return out;
    }
    SpriteRenderer* Part(const std::string& name, Transform* parent, int order, int layer = 0) {
        SpriteRenderer* r = Place(name, sprite, {}, parent);
        r->SetSortingOrder(order);
        r->SetSortingLayer(layer);
        return r;
    }
    static SortingGroup* Group(const std::string& name, int order, Transform* parent = nullptr) {
        auto* group = GameObject::Create(name, parent)->AddComponent<SortingGroup>();
        group->SetSortingOrder(order);
        return group;
    }
    Sprite* sprite = Solid(kRed);
};

// Two characters of two parts each (a body behind, a head in front): without groups the parts
// interleave by their own orders; with groups each character is drawn whole.
TEST_F(SortingGroupTest, AGroupDrawsItsPartsAsOneUnitAmongTheOthers) {
    struct Case {
        const char* name;
        bool grouped;
        int frontGroupOrder;  // order of the group of character B (A's group has 0)
        const char* order;
    };
    // The parts carry orders 0, 5, 1 and 6 for ABody, AHead, BBody and BHead. Ungrouped they sort
    // as 0, 1, 5, 6 and the characters mix; grouped, each pair stays together and the groups' own
    // orders decide which pair comes first.
    const Case cases[] = {
        {"no groups: the parts sort by their own orders", false, 0, "ABody BBody AHead BHead"},
        {"groups of equal order: hierarchy, A then B", true, 0, "ABody AHead BBody BHead"},
        {"B's group behind A's", true, -1, "BBody BHead ABody AHead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        if (c.grouped) {
            a->AddComponent<SortingGroup>();
            b->AddComponent<SortingGroup>()->SetSortingOrder(c.frontGroupOrder);
        }
        Part("ABody", a->GetTransform(), 0);
        Part("AHead", a->GetTransform(), 5);
        Part("BBody", b->GetTransform(), 1);
        Part("BHead", b->GetTransform(), 6);
        engine.Step(1.0 / 60);
        EXPECT_EQ(Order(), c.order);
        // Destruction waits for the end of the frame, so the step below is needed to remove both
        // characters; without it the next case would find their renderers still in the draw order.
        Object::Destroy(a);
        Object::Destroy(b);
        engine.Step(1.0 / 60);
    }
}

// Layer is compared first, then order, with the group standing in for its parts. Kid at 3 lands
// between Loose2 and Loose4, and its parts run from -100 to 100 within that slot.
TEST_F(SortingGroupTest, TheGroupsLayerAndOrderPlaceItAmongLooseRenderers) {
    SortingGroup* group = Group("Kid", 3);
    Part("Arm", group->GetTransform(), 100);  // a high order inside stays inside
    Part("Loose2", nullptr, 2);
    Part("Loose4", nullptr, 4);
    Part("OnGame", nullptr, -50, 1);                 // a higher layer beats any order
    Part("GroupsOwn", group->GetTransform(), -100);  // under the group, however low its order
    engine.Step(1.0 / 60);
    EXPECT_EQ(Order(), "Loose2 GroupsOwn Arm Loose4 OnGame");

    // No step follows these setters: the next DrawOrder call already sees them. Kid and OnGame now
    // share layer 1, where -60 sorts before -50, so the group passes the loose parts but stays
    // behind OnGame.
    group->SetSortingLayer(1);
    group->SetSortingOrder(-60);
    EXPECT_EQ(Order(), "Loose2 Loose4 GroupsOwn Arm OnGame");

    // A group that is switched off does not group.
    group->SetEnabled(false);
    // With the group off the parts compete by their own values again: -100, 2, 4 and 100 on layer
    // 0, then OnGame on layer 1.
    engine.Step(1.0 / 60);
    EXPECT_EQ(Order(), "GroupsOwn Loose2 Loose4 Arm OnGame");
}

// A nested group is one entry in its parent's order. Inner stands at 1 in Outer, so InnerA's 9
// cannot pass Outer's own renderer at 2, nor can InnerB's -9 get below OuterPart at 0.
TEST_F(SortingGroupTest, GroupsNestAndTheRendererOnTheGroupsObjectBelongsToIt) {
    SortingGroup* outer = Group("Outer", 0);
    SortingGroup* inner = Group("Inner", 1, outer->GetTransform());
    Part("InnerA", inner->GetTransform(), 9);
    Part("InnerB", inner->GetTransform(), -9);
    Part("OuterPart", outer->GetTransform(), 0);
    auto* self = outer->GetGameObject()->AddComponent<SpriteRenderer>();
    self->SetSprite(sprite);
    self->SetSortingOrder(2);
    Part("Other", nullptr, 1);
    engine.Step(1.0 / 60);
    // Outer (order 0) before Other (1); inside it: OuterPart 0, the inner group 1, Outer's own 2.
    EXPECT_EQ(Order(), "OuterPart InnerB InnerA Outer Other");
}

// Both sprites are placed at the same spot, so the pixel shows whichever is drawn last.
// BehindHead's order of 10 counts inside a group of order -1 and cannot lift it over the group of
// order 0.
TEST_F(SortingGroupTest, TheFrontCharacterCoversEveryPartOfTheOneBehind) {
    Sprite* green = Solid(kGreen);
    SortingGroup* behind = Group("Behind", -1);
    SortingGroup* front = Group("Front", 0);
    Part("BehindHead", behind->GetTransform(), 10);
    SpriteRenderer* body = Place("FrontBody", green, {}, front->GetTransform());
    body->SetSortingOrder(0);
    engine.Step(1.0 / 60);
    Draw();
    EXPECT_EQ(frame.PixelAt(20, 10), kGreen);
    behind->SetSortingOrder(1);
    Draw();
    EXPECT_EQ(frame.PixelAt(20, 10), kRed);
}

TEST_F(SortingGroupTest, APointerHitsTheObjectOfTheGroupInFront) {
    RegisterPhysicsTypes();
    engine.Service<PhysicsRaycaster2D>();
    SortingGroup* back = Group("Back", 0);
    SortingGroup* front = Group("Front", 1);
    // The collider objects carry no renderer; their groups decide. Created last, the back one
    // would come first on equal standing.
    GameObject* frontPose = GameObject::Create("FrontPose", front->GetTransform());
    frontPose->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    GameObject* backPose = GameObject::Create("BackPose", back->GetTransform());
    backPose->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    // A renderer of order 50 below the back collider must not win: it counts inside Back, whose
    // order 0 is under Front's 1.
    Part("BackPart", backPose->GetTransform(), 50);
    engine.Step(1.0 / 60);
    std::vector<RaycastResult> hits = EventSystem::Get().RaycastAll({20, 10});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.Get(), frontPose);
    // Order 2 now beats Front's 1, and the raycast is repeated without a step, so hits must be
    // sorted by the current group order.
    back->SetSortingOrder(2);
    hits = EventSystem::Get().RaycastAll({20, 10});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.Get(), backPose);
}

// Goes over the table both ways: a layer's value is its index in Names. A duplicate name would
// break this, since one name cannot give two indices.
TEST(SortingLayersTest, TheTableNamesEachLayerOnceBackToFront) {
    const std::vector<std::string>& names = SortingLayers::Names();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.front(), "Default");
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(SortingLayers::ValueOf(names[i]), static_cast<int>(i)) << names[i];
        EXPECT_EQ(SortingLayers::NameOf(static_cast<int>(i)), names[i]);
    }
    EXPECT_LT(*SortingLayers::ValueOf("Game"), *SortingLayers::ValueOf("GameUi"));
    EXPECT_LT(*SortingLayers::ValueOf("GameUi"), *SortingLayers::ValueOf("Mask"));
    EXPECT_FALSE(SortingLayers::ValueOf("game"));
    EXPECT_EQ(SortingLayers::NameOf(-1), "");
    EXPECT_EQ(SortingLayers::NameOf(static_cast<int>(names.size())), "");
}

// Content names the layers of renderers, groups and masks; numbers are the layers' places.
TEST(SortingLayersTest, ContentNamesLayersAndAnUnknownNameIsAProblemWithItsPlace) {
    // A plain TEST has no stage, so the engine is made here, and the render types are registered
    // before loading so that each "$type" can be resolved.
    Engine engine;
    RegisterRenderTypes();
    struct Case {
        const char* name;
        const char* components;
        const char* problem;  // "" when it reads cleanly
    };
    const Case cases[] = {
        {"names",
         R"([{"$type": "SpriteRenderer", "sortingLayer": "GameUi"}, {"$type": "SortingGroup", "sortingLayer": "Mask"}, {"$type": "SpriteMask", "customRange": true, "backSortingLayer": "Game", "frontSortingLayer": "CloseUp"}])",
         ""},
        {"a number is the layer's place", R"([{"$type": "SpriteRenderer", "sortingLayer": 1}])", ""},
        {"an unknown name", R"([{"$type": "SpriteRenderer", "sortingLayer": "Gmae"}])", "components[0].sortingLayer"},
        {"an unknown name on a group", R"([{"$type": "SortingGroup", "sortingLayer": "Top"}])",
         "components[0].sortingLayer"},
        {"a number outside the table", R"([{"$type": "SpriteMask", "frontSortingLayer": 9}])",
         "components[0].frontSortingLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ContentProblem> problems;
        const std::string json = std::string(R"({"name": "Probe", "components": )") + c.components + "}";
        GameObject* root = TemplateLoader::Load(json, "Assets/Test/Layers.template", &problems);
        // A bad layer is reported but does not stop the load: an object must come back in the
        // failing cases too.
        ASSERT_NE(root, nullptr);
        if (!*c.problem) {
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].message);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "Assets/Test/Layers.template");
        EXPECT_EQ(problems[0].path, c.problem);
        EXPECT_NE(problems[0].message.find("SortingLayer"), std::string::npos) << problems[0].message;
    }
    std::vector<ContentProblem> problems;
    GameObject* root = TemplateLoader::Load(
        R"({"name": "P", "components": [{"$type": "SpriteRenderer", "sortingLayer": "GameUi"}, {"$type": "SortingGroup", "sortingLayer": "Game", "sortingOrder": -2}, {"$type": "SpriteMask", "customRange": true, "backSortingLayer": "Game", "frontSortingLayer": "Mask"}]})",
        "Assets/Test/Read.template", &problems);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<SpriteRenderer>()->SortingLayer(), *SortingLayers::ValueOf("GameUi"));
    EXPECT_EQ(root->GetComponent<SortingGroup>()->SortingLayer(), *SortingLayers::ValueOf("Game"));
    EXPECT_EQ(root->GetComponent<SortingGroup>()->SortingOrder(), -2);
    const SpriteMask* mask = root->GetComponent<SpriteMask>();
    // The range runs from Game to Mask; GameUi lies between them in the table and the default
    // layer lies outside.
    EXPECT_TRUE(mask->AppliesTo(*SortingLayers::ValueOf("GameUi")));
    EXPECT_FALSE(mask->AppliesTo(SortingLayers::kDefault));
    // A copy keeps the group.
    GameObject* copy = Instantiate(*root, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<SortingGroup>()->SortingOrder(), -2);
}

// The renderer is first moved to GameUi, so a failed call that fell back to the default layer
// would show; the group was never given a layer and must still be on the default one.
TEST(SortingLayersTest, SettingAnUnknownLayerByNameIsLoggedAndChangesNothing) {
    Engine engine;
    test::LogCapture log;
    auto* object = GameObject::Create("Kid");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    auto* group = object->AddComponent<SortingGroup>();
    EXPECT_TRUE(renderer->SetSortingLayerName("GameUi"));
    EXPECT_EQ(renderer->SortingLayer(), *SortingLayers::ValueOf("GameUi"));
    EXPECT_FALSE(renderer->SetSortingLayerName("Overlay"));
    EXPECT_FALSE(group->SetSortingLayerName("Overlay"));
    EXPECT_EQ(renderer->SortingLayer(), *SortingLayers::ValueOf("GameUi"));
    EXPECT_EQ(group->SortingLayer(), SortingLayers::kDefault);
    EXPECT_TRUE(log.Contains("\"Kid\": there is no sorting layer \"Overlay\""));
}

}  // namespace
}  // namespace tx
