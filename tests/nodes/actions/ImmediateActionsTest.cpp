// The actions that hand a request to a manager and go on at once, whether or not the request
// could be served; a request that cannot be served is logged by whoever refuses it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionTestStage.h"
#include "../../support/LogCapture.h"
#include "nodes/actions/BackSceneAction.h"
#include "nodes/actions/EnterSceneAction.h"
#include "nodes/actions/OpenUrlAction.h"
#include "nodes/actions/PlayEffectSoundAction.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace tx {
namespace {

// Runs actions that only pass a request on and checks that the node completes within Start, even
// when the request fails. A table pairs each action with the text it should log. The last test
// leaves the fixture aside, opens a HeadlessBackend and watches the action's observable directly.
class ImmediateActionsTest : public test::ActionTestStage {};

TEST_F(ImmediateActionsTest, FinishAtOnceWithoutTheirManagers) {
    struct Case {
        const char* name;
        // Adds the action to the object it is given. The cases share one node, so the components
        // pile up there, but each round starts only the one it made.
        std::function<NodeCompleteAction*(GameObject*)> make;
        const char* logged;  // empty: nothing to say
    };
    const Case cases[] = {
        {"back", [](GameObject* o) { return o->AddComponent<BackSceneAction>(); }, ""},
        {"enter unknown",
         [](GameObject* o) {
             auto* a = o->AddComponent<EnterSceneAction>();
             a->target = "NoSuchScene";
             return a;
         },
         "NoSuchScene"},
        {"enter nothing", [](GameObject* o) { return o->AddComponent<EnterSceneAction>(); },
         "no scene named in \"target\""},
        {"sound",
         [](GameObject* o) {
             auto* a = o->AddComponent<PlayEffectSoundAction>();
             a->id.id = 10013;
             return a;
         },
         "sound 10013 not played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the zero count below is not upset by what an
        // earlier case logged.
        test::LogCapture log({LogLevel::Warning, LogLevel::Error});
        EXPECT_TRUE(Start(c.make(node)).Completed());
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            EXPECT_EQ(log.Count(), 0u);
        }
    }
}

TEST(OpenUrlHeadless, AHeadlessRunOnlyLogsTheAddress) {
    Engine engine;
    HeadlessBackend backend(HeadlessOptions{});
    std::string error;
    ASSERT_TRUE(backend.Open(engine, error)) << error;
    GameObject::Create("Other root");
    auto* action = GameObject::Create("Node")->AddComponent<OpenUrlAction>();
    action->URL = "https://example.com/privacy";
    test::LogCapture log({LogLevel::Info, LogLevel::Error});
    bool completed = false;
    // No frame is stepped after this, so completion has to arrive during the subscription itself.
    action->GetObservable().SubscribeCompleted([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(log.Contains("headless: no browser is started for \"https://example.com/privacy\""));
    // A refused address completes the action too, so completion alone would not show that the
    // address was accepted.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "address not opened"));
    backend.Close();
}

}  // namespace
}  // namespace tx
