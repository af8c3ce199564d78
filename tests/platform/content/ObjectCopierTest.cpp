/*
 * Checks that copying a GameObject tree gives an independent tree: field values carry over, owned
 * records are duplicated, references inside the tree are remapped to the copy, and references
 * leading outside it keep their target. Source trees come from template JSON, which is built
 * lifeless in a scene that is not live, or from GameObject::Create and AddComponent at run time.
 * LifeProbe writes its constructor and lifecycle calls to one shared list, which the tests drain
 * between steps to see when a copy wakes. Faults in a copy are read from captured error logs,
 * faults in a load from a list of ContentProblem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentHolder.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using test::AllKinds;
using test::LabelProbe;
using test::LifeProbe;

// gtest builds a new fixture object for each test, so every test runs with its own Engine; the
// type registrations and the LifeProbe event list live outside the fixture and have to be prepared
// in SetUp.
class ObjectCopierTest : public ::testing::Test {
protected:
    // The event list is static and outlives a test, so entries left by an earlier test would show
    // up in the first Take() without this clearing.
    void SetUp() override {
        test::RegisterContentTestTypes();
        LifeProbe::Events().clear();
    }
    // Every problem becomes a non-fatal test failure, so a mistake in a test's JSON is shown with
    // its text. The root is still returned and may be null, which is why callers assert on it
    // before use.
    GameObject* Load(const std::string& json) {
        std::vector<ContentProblem> problems;
        GameObject* root = TemplateLoader::Load(json, "Assets/Test/Copy.template", &problems);
        for (const auto& p : problems) ADD_FAILURE() << p.ToString();
        return root;
    }
    // Hands over the events and leaves the list empty in one step, so each call sees only what
    // happened since the previous one.
    static std::vector<std::string> Take() { return std::exchange(LifeProbe::Events(), {}); }
    Engine engine;
};

// The fixture's template: every field kind with references into the tree.
const std::string FullTemplate = std::string(TANXUN_SOURCE_DIR) +
                                 "/tests/fixtures/content/clean/Assets/UI/StartPanel.template.json";

// Compares plain values only. The owned shapes and the object references are left to the caller,
// because in a correct copy those pointers differ from the original's.
void ExpectSameFields(const AllKinds& a, const AllKinds& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.i8, b.i8);
    EXPECT_EQ(a.u64, b.u64);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fruit, b.fruit);
    EXPECT_EQ(a.v2, b.v2);
    EXPECT_EQ(a.v3, b.v3);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.when, b.when);
    EXPECT_EQ(a.icon, b.icon);
    EXPECT_EQ(a.panelKey, b.panelKey);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.switches, b.switches);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.fruits, b.fruits);
    EXPECT_EQ(a.grid, b.grid);
    EXPECT_EQ(a.stat.key, b.stat.key);
    EXPECT_EQ(a.stat.count, b.stat.count);
    // The loop below indexes both vectors by a's size, so unequal sizes must stop here. ASSERT
    // returns from this helper only; the calling test carries on.
    ASSERT_EQ(a.stats.size(), b.stats.size());
    for (std::size_t i = 0; i < a.stats.size(); ++i) {
        EXPECT_EQ(a.stats[i].key, b.stats[i].key);
        EXPECT_EQ(a.stats[i].count, b.stats[i].count);
    }
}

TEST_F(ObjectCopierTest, ACopyOfATemplateHasEveryFieldAndItsOwnReferences) {
    // The tree holds references in several directions: from the root down to A/B, from the root to
    // itself through the empty path, and from B back up to the root. The u64 value is the largest
    // there is, so a detour through a double would change it.
    GameObject* original = Load(R"({
      "name": "Root", "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, 2]},
      "components": [{
        "$type": "TestAllKinds",
        "flag": true, "i8": -5, "u64": 18446744073709551615, "f": 2.5, "d": 1e-9, "text": "文字", "fruit": "Pear",
        "v2": [1, 2], "v3": [3, 4, 5], "color": [0.1, 0.2, 0.3, 0.4], "when": "2026-12-23T10:05:00.25+08:00",
        "icon": "Assets/S/a.png", "panelKey": "Assets/P.template", "numbers": [1, 2], "switches": [false, true],
        "keys": ["Assets/k.png"], "fruits": ["Plum"], "grid": [[1], [2, 3]], "stat": {"key": "s", "count": 2},
        "stats": [{"key": "x", "count": 1}],
        "shape": {"$type": "TestSquare", "label": "sq", "side": 4, "marks": [{"key": "m", "count": 3}]},
        "shapes": [{"$type": "TestCircle", "radius": 1}, null],
        "object": "A/B", "place": "A", "probe": "A/B", "labelled": "A/B", "anyComponent": {"path": "", "component": "TestAllKinds"},
        "probes": ["A/B", ""]
      }, {"$type": "TestProbe", "value": 3}],
      "children": [{"name": "A", "active": false, "children": [
        {"name": "B", "components": [{"$type": "TestProbe", "value": 9, "target": "", "other": ""},
                                     {"$type": "TestLabelProbe", "label": "L", "$enabled": false}]}]}]
    })");
    ASSERT_NE(original, nullptr);
    // With no parent given, the copy becomes a root in the live scene, although its source sits in
    // a scene that is not live.
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copy->GetScene(), &World::Get().LiveScene());
    EXPECT_EQ(copy->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    // Compared with the original instead of a literal, since the JSON gives an angle of 30 degrees
    // and the transform holds a rotation built from it.
    EXPECT_EQ(copy->GetTransform()->LocalRotation(), original->GetTransform()->LocalRotation());
    // The template gives a scale of two numbers, so z stays at its default of 1.
    EXPECT_EQ(copy->GetTransform()->LocalScale(), Vector3(2, 2, 1));

    auto* a = original->GetComponent<AllKinds>();
    auto* b = copy->GetComponent<AllKinds>();
    ASSERT_NE(b, nullptr);
    ExpectSameFields(*a, *b);
    // Owned records are copies, not shared.
    ASSERT_NE(b->shape, nullptr);
    // Different addresses prove separate ownership; the casts and values below prove that the
    // derived type and its own fields came along, not just the base part.
    EXPECT_NE(b->shape.get(), a->shape.get());
    auto* square = dynamic_cast<test::Square*>(b->shape.get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->label, "sq");
    EXPECT_EQ(square->marks.size(), 1u);
    ASSERT_EQ(b->shapes.size(), 2u);
    EXPECT_NE(b->shapes[0].get(), a->shapes[0].get());
    EXPECT_NE(dynamic_cast<test::Circle*>(b->shapes[0].get()), nullptr);
    // A null entry keeps its place in the list, so later indexes would not shift.
    EXPECT_EQ(b->shapes[1], nullptr);

    // References into the tree point into the copy.
    Transform* copyA = copy->GetTransform()->Find("A");
    GameObject* copyB = copy->GetTransform()->Find("A/B")->GetGameObject();
    EXPECT_EQ(b->object.Get(), copyB);
    EXPECT_EQ(b->place.Get(), copyA);
    EXPECT_EQ(b->probe.Get(), copyB->GetComponent<LifeProbe>());
    EXPECT_EQ(b->labelled.Get(), copyB->GetComponent<LabelProbe>());
    // The empty path names the root itself, so in the copy the component refers to itself and not
    // to the AllKinds of the template.
    EXPECT_EQ(b->anyComponent.Get(), b);
    ASSERT_EQ(b->probes.size(), 2u);
    EXPECT_EQ(b->probes[0].Get(), copyB->GetComponent<LifeProbe>());
    // The empty path again: the first LifeProbe on the root, which is the TestProbe with value 3
    // next to AllKinds.
    EXPECT_EQ(b->probes[1].Get(), copy->GetComponent<LifeProbe>());
    // A reference upwards, from a grandchild to the root, is remapped just like one that leads
    // down.
    EXPECT_EQ(copyB->GetComponent<LifeProbe>()->target.Get(), copy);
    EXPECT_EQ(copyB->GetComponent<LifeProbe>()->value, 9);
    EXPECT_EQ(copyB->GetComponent<LabelProbe>()->label, "L");
    // Switches come along.
    EXPECT_FALSE(copyA->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(copyB->GetComponent<LabelProbe>()->Enabled());
    EXPECT_TRUE(copyB->GetComponent<LifeProbe>()->Enabled());
    // The template is untouched.
    EXPECT_EQ(a->object.Get(), original->GetTransform()->Find("A/B")->GetGameObject());
    EXPECT_FALSE(original->GetScene()->IsLive());
}

// The probe holds one reference out of the tree and one into it, so a single copy shows both rules
// side by side.
TEST_F(ObjectCopierTest, ReferencesOutsideTheCopiedTreeKeepTheirTarget) {
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideProbe = outside->AddComponent<LifeProbe>();
    GameObject* original = GameObject::Create("Original");
    GameObject* child = GameObject::Create("Child", original->GetTransform());
    auto* probe = child->AddComponent<LifeProbe>();
    probe->other = outsideProbe;
    probe->target = child;
    probe->value = 42;  // changed at run time: the copy takes the current value

    // The argument is the original itself, reached through its child. The copy is placed under the
    // very object that the probe refers to, and that object still counts as outside because it was
    // not part of the copied tree.
    GameObject* copy = Instantiate(*child->GetTransform()->Parent()->GetGameObject(), outside->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), outside->GetTransform());
    auto* copied = copy->GetTransform()->Find("Child")->GetGameObject()->GetComponent<LifeProbe>();
    EXPECT_EQ(copied->other.Get(), outsideProbe);
    // The target was the child that carries the probe, so the copied probe has to point at its own
    // object.
    EXPECT_EQ(copied->target.Get(), copied->GetGameObject());
    EXPECT_EQ(copied->value, 42);

    // Copying only the child: a reference to the child's parent points outside the copy.
    probe->target = original;
    // Passing a component copies the whole object it sits on and returns the matching component of
    // the copy. The child's parent is not copied, so the reference to it stays as it is, and the
    // new object has no parent.
    auto* second = ObjectCopier::Instantiate(*probe);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, probe);
    EXPECT_EQ(second->target.Get(), original);
    EXPECT_EQ(second->GetGameObject()->GetTransform()->Parent(), nullptr);
}

TEST_F(ObjectCopierTest, TheCopyComesAliveOnlyWhenAttached) {
    GameObject* original = Load(R"({"name": "T", "components": [{"$type": "TestProbe"}],
        "children": [{"name": "Off", "active": false, "components": [{"$type": "TestProbe"}]}]})");
    ASSERT_NE(original, nullptr);
    // One constructor call for each of the two probes and nothing more: loading runs no lifecycle
    // call.
    EXPECT_EQ(Take(), (std::vector<std::string>{"constructed", "constructed"}));
    // Frames pass so that a late Awake or Start on the template would be caught.
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());

    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = Instantiate(*original, parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    // Built lifeless (constructors only), then created and enabled on attaching; the switched-off
    // child is created but not enabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"constructed", "constructed", "T.Awake", "T.OnEnable", "Off.Awake"}));
    // Start waits for the next frame, and only the enabled probe gets it; the one on the inactive
    // child has had Awake alone.
    engine.Step(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"T.Start"}));

    // A copy under a parent in a holder scene stays lifeless.
    GameObject* holderParent = GameObject::CreateIn("Holder", ContentHolder::Get().Templates());
    // The source here is the live copy, whose probes are already awake. That state does not carry
    // over: whether a copy wakes depends on the scene of its new parent.
    GameObject* lifeless = Instantiate(*copy, holderParent->GetTransform());
    ASSERT_NE(lifeless, nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"constructed", "constructed"}));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(lifeless->GetScene()->IsLive());
}

TEST_F(ObjectCopierTest, WorldPositionFormPlacesTheCopyBeforeItWakes) {
    GameObject* original = GameObject::Create("O");
    original->GetTransform()->SetLocalPosition({5, 5, 0});
    GameObject* parent = GameObject::Create("P");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    // The position and rotation are in world space and replace the original's own (5, 5, 0). The
    // parent stands at x = 10 with a scale of 2, so the local x becomes (12 - 10) / 2 = 1. The
    // parent is not rotated, so the world rotation stays 90 degrees.
    GameObject* copy = Instantiate(*original, Vector3(12, 4, 0), Quaternion::Euler(0, 0, 90), parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    const Vector3 world = copy->GetTransform()->Position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    EXPECT_NEAR(copy->GetTransform()->LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(copy->GetTransform()->Rotation().EulerAngles().z, 90, 1e-3);

    // Without a parent, local and world space are the same, so the position can be compared
    // exactly.
    GameObject* root = Instantiate(*original, Vector3(-1, -2, 0), Quaternion::Identity());
    EXPECT_EQ(root->GetTransform()->Position(), Vector3(-1, -2, 0));
    EXPECT_EQ(root->GetScene(), &World::Get().LiveScene());
}

TEST_F(ObjectCopierTest, UnregisteredComponentsAreLeftOutWithAnError) {
    GameObject* original = GameObject::Create("Box");
    GameObject* inner = GameObject::Create("Inner", original->GetTransform());
    auto* stray = inner->AddComponent<test::StrayComponent>();
    auto* probe = inner->AddComponent<LifeProbe>();
    probe->value = 5;
    auto* kinds = original->AddComponent<AllKinds>();
    // Points at the component that cannot be copied, to see what becomes of a reference whose
    // target has no counterpart in the copy.
    kinds->anyComponent = stray;

    test::LogCapture log({LogLevel::Error});
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    // One error for the component itself; the reference to it must not add a second.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("\"Box/Inner\""));
    EXPECT_TRUE(log.Contains("StrayComponent"));
    GameObject* copiedInner = copy->GetTransform()->Find("Inner")->GetGameObject();
    EXPECT_EQ(copiedInner->GetComponent<test::StrayComponent>(), nullptr);
    // The probe was added after the stray component, so leaving one component out does not end the
    // copying of those that follow.
    ASSERT_NE(copiedInner->GetComponent<LifeProbe>(), nullptr);
    EXPECT_EQ(copiedInner->GetComponent<LifeProbe>()->value, 5);
    // A reference to the component left out reads empty rather than reaching into the original.
    EXPECT_EQ(copy->GetComponent<AllKinds>()->anyComponent.Get(), nullptr);
}

TEST_F(ObjectCopierTest, AComponentThatFailsToBeMadeIsLeftOutOfTheLoadAndTheCopy) {
    // A static switch that makes the construction of a Touchy fail. It has to be off while the
    // original is built below, on again for the copy, and off at the end so that later tests are
    // not affected.
    test::Touchy::Refuse() = true;
    std::vector<ContentProblem> problems;
    GameObject* loaded = TemplateLoader::Load(
        R"({"name": "T", "components": [{"$type": "TestTouchy"}, {"$type": "TestProbe", "value": 2}]})",
        "Assets/T.template", &problems);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "components[0].$type");
    EXPECT_NE(problems[0].message.find("making a TestTouchy failed: not today"), std::string::npos);
    // The component after the failed one is still built and filled.
    EXPECT_EQ(loaded->GetComponent<LifeProbe>()->value, 2);

    test::Touchy::Refuse() = false;
    GameObject* original = GameObject::Create("O");
    original->AddComponent<test::Touchy>();
    original->AddComponent<LifeProbe>()->value = 3;
    test::Touchy::Refuse() = true;
    test::LogCapture log({LogLevel::Error});
    GameObject* copy = Instantiate(*original);
    // Reset before the assertions, because a failing ASSERT would leave the test at once with the
    // switch still on.
    test::Touchy::Refuse() = false;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Contains("making its TestTouchy failed (not today)"));
    EXPECT_EQ(copy->GetComponent<test::Touchy>(), nullptr);
    EXPECT_EQ(copy->GetComponent<LifeProbe>()->value, 3);
}

TEST_F(ObjectCopierTest, CopyFieldsMovesRegisteredFieldsBetweenTwoComponents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* from = a->AddComponent<LabelProbe>();
    from->value = 3;
    from->label = "x";
    from->target = a;
    auto* to = b->AddComponent<LabelProbe>();
    // Tells the copier that a stands for b, so a reference to a in the source is written as a
    // reference to b.
    ObjectCopier::CopyMap map{{a, b}};
    EXPECT_TRUE(ObjectCopier::CopyFields(*from, *to, map));
    EXPECT_EQ(to->value, 3);  // a field of the registered base
    EXPECT_EQ(to->label, "x");
    EXPECT_EQ(to->target.Get(), b);
    auto* other = b->AddComponent<LifeProbe>();
    // The source is a LabelProbe and the destination a LifeProbe. Sharing a registered base is not
    // enough, and the refusal is reported through the return value.
    EXPECT_FALSE(ObjectCopier::CopyFields(*from, *other));
}

}  // namespace
}  // namespace tx
