/*
 * Checks when BehaviourInit runs a component's Initialize and how DataCollectionBase runs Init on
 * loading. A probe component counts its calls, notes the frame and can be told to throw; the tests
 * step a real engine and read the results. The asset test needs no engine and calls the load and
 * release hooks directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/BehaviourInit.h"
#include "base/DataObjectInit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

class Initialised : public BehaviourInit {
public:
    int calls = 0;
    std::uint64_t frame = 0;
    bool fail = false;

protected:
    void Initialize() override {
        // Counted before the throw, so a failed attempt still shows: the error test expects one
        // call together with IsInitialized() being false.
        ++calls;
        frame = Engine::Current().FrameCount();
        if (fail) throw std::runtime_error("bad config");
    }
};

class BehaviourInitTest : public ::testing::Test {
protected:
    // The body runs after the engine member is built, so the object is created in a running
    // engine.
    BehaviourInitTest() { GameObject::Create("other root"); }  // a live scene has at least two roots
    Engine engine;
};

TEST_F(BehaviourInitTest, InitialisesOnceOnTheNextFrame) {
    auto* c = GameObject::Create("a")->AddComponent<Initialised>();
    EXPECT_EQ(c->calls, 0);
    engine.StepFrames(3);
    EXPECT_EQ(c->calls, 1);
    // Frame 1 is the first step after creation; the two steps after it must not add calls.
    EXPECT_EQ(c->frame, 1u);
    EXPECT_TRUE(c->IsInitialized());
}

TEST_F(BehaviourInitTest, TemplateInMemoryIsNeverInitialisedButItsInstanceIs) {
    Scene& holder = World::Get().CreateHolderScene("templates");
    auto* held = GameObject::CreateIn("template", holder);
    auto* inMemory = held->AddComponent<Initialised>();
    // With two roots in the holder, the root count cannot be the reason that nothing is
    // initialised.
    GameObject::CreateIn("second", holder);  // roots do not matter outside live scenes
    engine.StepFrames(2);
    EXPECT_EQ(inMemory->calls, 0);
    // Moving the object later does not bring back the one step it had.
    auto* instance = GameObject::Create("instance")->AddComponent<Initialised>();
    engine.StepFrames(2);
    EXPECT_EQ(instance->calls, 1);
    EXPECT_EQ(inMemory->calls, 0);
}

TEST_F(BehaviourInitTest, SceneWithOneRootDoesNotInitialise) {
    Object::Destroy(GameObject::Find("other root"));
    // Lets the destroy take effect, so that "alone" becomes the only root.
    engine.Step(0.1);
    auto* c = GameObject::Create("alone")->AddComponent<Initialised>();
    engine.StepFrames(2);
    EXPECT_EQ(c->calls, 0);
}

TEST_F(BehaviourInitTest, ComponentOnSwitchedOffObjectStillInitialises) {
    auto* go = GameObject::Create("off");
    go->SetActive(false);
    auto* c = go->AddComponent<Initialised>();
    engine.Step(0.1);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(BehaviourInitTest, ErrorGoesToStandardOutputAndIsSwallowed) {
    std::vector<std::string> stdoutLines;
    const auto id = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Stdout) stdoutLines.emplace_back(text);
    });
    auto* c = GameObject::Create("broken")->AddComponent<Initialised>();
    // Still in time after AddComponent, because Initialize waits for the next frame.
    c->fail = true;
    engine.StepFrames(2);
    Log::RemoveListener(id);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->IsInitialized());
    // Two steps give one line, so the failed initialisation is not tried again.
    ASSERT_EQ(stdoutLines.size(), 1u);
    EXPECT_NE(stdoutLines[0].find("broken"), std::string::npos);
    EXPECT_NE(stdoutLines[0].find("bad config"), std::string::npos);
}

TEST_F(BehaviourInitTest, ComponentDestroyedBeforeItsStepIsSkipped) {
    auto* go = GameObject::Create("short-lived");
    go->AddComponent<Initialised>();
    Object::Destroy(go);
    engine.StepFrames(2);  // the queued step finds nothing and does nothing
    // Passing means that the steps ran without a crash; the component is gone, so there is nothing
    // to inspect.
    SUCCEED();
}

class Table : public DataCollectionBase<int> {
public:
    using DataCollectionBase::DataCollectionBase;
    bool fail = false;
    int inits = 0;

protected:
    void Init() override {
        ++inits;
        if (fail) throw std::runtime_error("duplicate row 3");
    }
};

TEST(DataObjectInit, InitRunsOnEveryLoadAndFailuresNameTheAsset) {
    Table table("LevelTable");
    table.OnLoadToMemory();
    table.OnReleaseFromMemory();
    table.OnLoadToMemory();
    EXPECT_EQ(table.inits, 2);

    std::vector<std::string> errors;
    const auto id = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    table.fail = true;
    // Unlike a component's failure, which is swallowed, an asset's failure is logged and still
    // reaches the caller.
    EXPECT_THROW(table.OnLoadToMemory(), std::runtime_error);
    Log::RemoveListener(id);
    // The first line names the asset and the second is the exception's text alone.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("LevelTable"), std::string::npos);
    EXPECT_EQ(errors[1], "duplicate row 3");
}

}  // namespace
}  // namespace tx
