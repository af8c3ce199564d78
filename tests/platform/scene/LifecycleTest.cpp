/*
 * Checks the order in which components receive lifecycle calls while objects are created,
 * switched, moved and destroyed. Probe appends "tag.Call" lines to g_log, and Take returns and
 * empties that log, so an expectation covers only what happened since the previous Take. Creation
 * and switching act at once, while Start, the per-frame calls and destruction wait for
 * engine.Step. The SceneTest fixture gives each of its tests a new Engine; the shutdown test
 * manages its own engines instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

// Global because AddComponent<Probe>() creates the component itself and takes no log to write to.
std::vector<std::string> g_log;

class Probe : public Component {
public:
    // Can be set only after AddComponent returns. On a live, active object Awake and OnEnable have
    // run by then, so those two lines carry the default "p".
    std::string tag = "p";
    bool destroySelfInStart = false;
    bool addSiblingInUpdate = false;

protected:
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override {
        g_log.push_back(tag + ".Start");
        // Destruction is deferred, so the component is still valid when Start returns.
        if (destroySelfInStart) Object::Destroy(this);
    }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (addSiblingInUpdate) {
            // Cleared before adding, so that only one sibling is ever made.
            addSiblingInUpdate = false;
            GetGameObject()->AddComponent<Probe>()->tag = tag + "2";
        }
    }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    // The engine of an earlier test logs disable and destroy lines while shutting down, after that
    // test's last Take, so leftovers are dropped here.
    void SetUp() override { g_log.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
    Engine engine;
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    engine.Step(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
    go->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable"}));
    engine.Step(0.1);
    // A switched-off object gets no per-frame calls at all.
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    engine.Step(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "p.Update", "p.LateUpdate"}));  // no second Start
    Object::Destroy(go);
    EXPECT_TRUE(Take().empty());  // deferred
    engine.Step(0.1);
    // A component that is going receives no more per-frame calls.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, ComponentOnSwitchedOffObjectIsCreatedButNotEnabledOrStarted) {
    auto* go = GameObject::Create("off");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // Awake does not depend on the switch; OnEnable and Start are held back until the object is
    // active.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake"}));
    engine.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable"}));
    engine.Step(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(SceneTest, ParentSwitchGovernsChildren) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->GetTransform());
    child->AddComponent<Probe>()->tag = "c";
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    // The child is already inactive through its parent, so turning off its own switch logs no
    // second OnDisable.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty());  // still off by its own switch
    child->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(SceneTest, ComponentDestroyedDuringItsOwnFirstFrameNeverUpdates) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>()->destroySelfInStart = true;
    Take();
    engine.Step(0.1);
    // Start and Update normally share a component's first frame; the pending destroy suppresses
    // Update and LateUpdate, and the component is removed by the end of that frame. Its object
    // stays.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    engine.Step(0.1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>()->addSiblingInUpdate = true;
    engine.Step(0.1);
    // Drops the first frame, including the Awake and OnEnable lines of the sibling added during
    // Update.
    Take();
    engine.Step(0.1);
    // Pending Start calls run before any Update of the frame, so p2.Start comes ahead of p.Update
    // although p is the older component.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p2.Start", "p.Update", "p2.Update", "p.LateUpdate", "p2.LateUpdate"}));
}

TEST_F(SceneTest, DisabledComponentWaitsForItsSwitch) {
    auto* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>();
    probe->SetEnabled(false);
    Take();
    engine.Step(0.1);
    EXPECT_TRUE(Take().empty());
    probe->SetEnabled(true);
    engine.Step(0.1);
    // Start was never used up while the component was off, so it runs in the first frame after
    // enabling.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(SceneTest, DestroyingAParentDisablesTopDownAndDestroysChildrenFirst) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>()->tag = "parent";
    auto* child = GameObject::Create("child", parent->GetTransform());
    child->AddComponent<Probe>()->tag = "child";
    Ref<GameObject> childRef(child);
    engine.Step(0.1);
    Take();
    Object::Destroy(parent);
    // Destroying the parent marks its children at once, before any frame runs.
    EXPECT_TRUE(child->IsDestroyPending());
    engine.Step(0.1);
    const auto log = Take();
    // Only the last four lines matter here: disabling goes from parent to child, destruction from
    // child to parent.
    const std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(SceneTest, RefsReadEmptyAfterDestroyButNotBefore) {
    auto* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>();
    Ref<GameObject> goRef(go);
    Ref<Probe> probeRef(probe);
    // A handle to the derived type converts to one of its base and must go empty together with it.
    Ref<Component> asBase = probeRef;
    Object::Destroy(go);
    EXPECT_EQ(goRef.Get(), go);  // still there until the end of the frame
    engine.Step(0.1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(goRef == nullptr);
    // A new object reusing the slot does not revive the old handle.
    auto* other = GameObject::Create("b");
    EXPECT_FALSE(goRef);
    EXPECT_NE(other->GetInstanceID(), 0);
}

TEST_F(SceneTest, DestroyCallbacksRunOnceAtDestruction) {
    auto* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>();
    int objectCalls = 0, componentCalls = 0, removedCalls = 0;
    go->AddDestroyCallback([&] { ++objectCalls; });
    probe->AddDestroyCallback([&] { ++componentCalls; });
    const auto id = probe->AddDestroyCallback([&] { ++removedCalls; });
    // Removed by the id that registration returned, so its counter must stay at 0.
    probe->RemoveDestroyCallback(id);
    Object::Destroy(go);
    Object::Destroy(go);  // twice is harmless
    // The second frame shows that the callbacks are not repeated after destruction.
    engine.StepFrames(2);
    EXPECT_EQ(objectCalls, 1);
    EXPECT_EQ(componentCalls, 1);
    EXPECT_EQ(removedCalls, 0);
}

TEST_F(SceneTest, ObjectsInAHolderSceneStayLifelessUntilMovedIntoTheLiveScene) {
    Scene& holder = World::Get().CreateHolderScene("templates");
    auto* root = GameObject::CreateIn("template", holder);
    root->AddComponent<Probe>();
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    // Attaching to a parent in the live scene moves the object there, and the Awake and OnEnable
    // held back so far run inside this call.
    root->GetTransform()->SetParent(GameObject::Create("stage")->GetTransform());
    EXPECT_EQ(root->GetScene(), &World::Get().LiveScene());
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(SceneTest, ClearingTheSceneKeepsPersistentRoots) {
    auto* kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept), goneRef(GameObject::Create("gone"));
    World::Get().ClearScene(World::Get().LiveScene());
    // The clear is checked after a frame, since destruction takes effect when the engine steps.
    engine.Step(0.1);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

// A plain test without the fixture, because it must end one engine and start another itself; it
// therefore also clears the log by hand.
TEST(SceneShutdown, ShutdownRunsDestroyStepsAndTheNextEngineStartsEmpty) {
    g_log.clear();
    {
        Engine engine;
        GameObject::Create("a")->AddComponent<Probe>();
        engine.Step(0.1);
    }
    EXPECT_EQ(g_log.back(), "p.OnDestroy");
    Engine next;
    // World::Get() is reached without an engine argument, so objects left from the previous engine
    // would be counted here.
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

}  // namespace
}  // namespace tx
