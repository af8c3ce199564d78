// Handing a node's completion to game code: the handlers see the parameters and finish the
// action through the callback, now or later.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ActionTestStage.h"
#include "../../support/LogCapture.h"
#include "nodes/actions/CustomAction.h"

namespace tx {
namespace {

// Checks how a CustomAction leaves its completion to handlers reached through CustomActionEvent.
// The fixture fills the parameter lists; its tests then set handler names, a listener or neither,
// start the action and look at whether the run completes. Named handlers are kept outside the
// action, so a test has to register them before Start. The last two tests need no action: they
// bring up one Engine after another to show which entries go with an engine and which stay.
class CustomActionTest : public test::ActionTestStage {
protected:
    CustomActionTest() {
        action = Add<CustomAction>();
        other = GameObject::Create("Param");
        // The second reference is empty on purpose: the test below expects two entries, so an
        // empty one must be passed on rather than dropped.
        action->objectParams = {other, Ref<GameObject>()};
        action->boolParams = {true, false, true};
        action->intParams = {7, -1};
    }
    CustomAction* action = nullptr;
    GameObject* other = nullptr;
};

TEST_F(CustomActionTest, HandlersRunInOrderWithTheParametersAndTheCallbackFinishes) {
    std::vector<std::string> calls;
    // Lives outside the listener so that the callback can be kept and called long after the
    // handler has returned.
    std::function<void()> finish;
    // Registering only makes the name available. The handler runs because the name is also put
    // into `handlers` below.
    CustomActionEvent::RegisterHandler("Named", [&](const CustomData& data) {
        calls.push_back("named");
        EXPECT_EQ(data.objectParams.size(), 2u);
        EXPECT_EQ(data.objectParams[0].Get(), other);
        EXPECT_EQ(data.boolParams, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(data.intParams, (std::vector<std::int32_t>{7, -1}));
    });
    action->action.handlers = {"Named"};
    action->action.AddListener([&](const CustomData& data) {
        calls.push_back("listener");
        finish = data.callback;
    });
    test::ActionRun run = Start(action);
    EXPECT_EQ(calls, (std::vector<std::string>{"named", "listener"}));
    engine.StepFrames(30);
    EXPECT_FALSE(run.Completed()) << "finishes only through the callback";
    ASSERT_TRUE(finish);
    finish();
    // The callback alone does not end the run, which looks at the action again on the next frame.
    engine.Step(kFrame);
    EXPECT_TRUE(run.Completed());
}

TEST_F(CustomActionTest, AHandlerCallingBackAtOnceFinishesWithinOnComplete) {
    // The callback runs inside Start, before the run first looks at the action, so no frame has to
    // be stepped.
    action->action.AddListener([](const CustomData& data) { data.callback(); });
    EXPECT_TRUE(Start(action).Completed());
}

TEST_F(CustomActionTest, WithoutHandlersItNeverFinishes) {
    test::LogCapture log({LogLevel::Warning});
    test::ActionRun run = Start(action);
    engine.StepFrames(120);
    EXPECT_FALSE(run.Completed());
    EXPECT_TRUE(log.Contains("no handlers"));
}

TEST_F(CustomActionTest, UnknownAndFailingHandlersAreLoggedAndTheNextOneStillRuns) {
    test::LogCapture log({LogLevel::Error});
    CustomActionEvent::RegisterHandler("Broken", [](const CustomData&) { throw std::runtime_error("boom"); });
    CustomActionEvent::RegisterHandler("Finisher", [](const CustomData& data) { data.callback(); });
    // Three outcomes in one list: a name nobody registered, a handler that throws, and one that
    // calls back. Completion proves that the first two were passed over and the exception did not
    // leave the action.
    action->action.handlers = {"Missing", "Broken", "Finisher"};
    EXPECT_TRUE(Start(action).Completed());
    EXPECT_TRUE(log.Contains("\"Missing\""));
    EXPECT_TRUE(log.Contains("boom"));
    // The log also has to name the object that carries the action, so that the faulty content can
    // be found.
    EXPECT_TRUE(log.Contains("\"Node\""));
    EXPECT_FALSE(log.Contains("never finishes")) << "a handler the game offers is there";
}

TEST_F(CustomActionTest, WhenNoHandlerItNamesIsOfferedItIsLoggedAndNeverFinishes) {
    test::LogCapture log({LogLevel::Error});
    // Unlike an empty list, which only gives a warning, names that lead nowhere are logged as
    // errors.
    action->action.handlers = {"Nowhere.One", "Nowhere.Two"};
    test::ActionRun run = Start(action);
    engine.StepFrames(60);
    EXPECT_FALSE(run.Completed());
    EXPECT_TRUE(
        log.Contains("CustomAction on \"Node\": none of its handlers is offered by the game; it never finishes"));
    // Checks the second name, which shows that the lookup goes on after the first miss.
    EXPECT_TRUE(log.Contains("no handler is registered as \"Nowhere.Two\""));
}

TEST(CustomActionEventTest, NamedHandlersAreRemovedByNullAndForgottenWithTheEngine) {
    {
        Engine engine;
        CustomActionEvent::RegisterHandler("Kept", [](const CustomData&) {});
        CustomActionEvent::RegisterHandler("Removed", [](const CustomData&) {});
        // Registering null under a name takes the entry away, so HasHandler must not count it as a
        // handler.
        CustomActionEvent::RegisterHandler("Removed", nullptr);
        EXPECT_TRUE(CustomActionEvent::HasHandler("Kept"));
        EXPECT_FALSE(CustomActionEvent::HasHandler("Removed"));
    }
    Engine next;  // a game started again in the same process
    EXPECT_FALSE(CustomActionEvent::HasHandler("Kept"));
}

TEST(CustomActionEventTest, DeclaredHandlersOutliveTheEngineAndARegistrationUnderTheNameWinsWhileItLasts) {
    std::vector<std::string> calls;
    // Declared before an Engine exists. The 1 comes back as `objectParams` of the declaration
    // below.
    CustomActionEvent::DeclareHandler(
        "Test.Declared", [&](const CustomData&) { calls.push_back("declared"); }, 1, "a target");
    {
        Engine engine;
        ASSERT_NE(CustomActionEvent::FindDeclared("Test.Declared"), nullptr);
        EXPECT_EQ(CustomActionEvent::FindDeclared("Test.Declared")->objectParams, 1u);
        CustomActionEvent event;
        event.handlers = {"Test.Declared"};
        event.Invoke({}, "test");
        // The registration hides the declaration without replacing it. It goes with the engine at
        // the end of this block, and the declared handler answers again.
        CustomActionEvent::RegisterHandler("Test.Declared", [&](const CustomData&) { calls.push_back("registered"); });
        event.Invoke({}, "test");
    }
    Engine next;
    EXPECT_TRUE(CustomActionEvent::HasHandler("Test.Declared")) << "declared with the game's types, not per engine";
    CustomActionEvent event;
    event.handlers = {"Test.Declared"};
    event.Invoke({}, "test");
    // The first call finds only the declaration, the second the registration over it, and the
    // third, under the next engine, the declaration again.
    EXPECT_EQ(calls, (std::vector<std::string>{"declared", "registered", "declared"}));
    // A declaration stays until it is removed, and this one refers to the local `calls`, so it has
    // to go before the test returns.
    CustomActionEvent::DeclareHandler("Test.Declared", nullptr);
    EXPECT_FALSE(CustomActionEvent::HasHandler("Test.Declared"));
}

}  // namespace
}  // namespace tx
