// What fires a node: event setups (family and event, name, reference) one dispatch pass
// later, and the scene setups inside the publish with their locks.
#include <gtest/gtest.h>

#include <memory>

#include "nodes/EnterSceneSetup.h"
#include "nodes/EventMessageSetupByActionType.h"
#include "nodes/EventMessageSetupByName.h"
#include "nodes/EventMessageSetupByReference.h"
#include "nodes/LeaveSceneSetup.h"
#include "nodes/NodeTestSupport.h"
#include "nodes/PointerEventSender.h"
#include "platform/input/PointerEventData.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneManagerState.h"

namespace tx {
namespace {

using test::ProbeAction;
using Lines = std::vector<std::string>;

// Each test builds a small stage, publishes on the default MessageBroker and reads the probe
// action's run count as the sign that the node fired. Event setups need a Step() between publish
// and count, because their run starts in a later dispatch pass.
class NodeSetupTest : public test::NodeStage {
protected:
    // The raw event number means something only within its family: EventTypeValue(family, event)
    // pairs the two, so the same number sent in two families gives two different events.
    static void Send(EventMessageType family, std::int32_t event, Object* object) {
        EventMessage m;
        m.messageType = family;
        m.eventType = EventTypeValue(family, event);
        m.passingObject = object;
        MessageBroker::Default().Publish(m);
    }
    // The lookup is by name and the result is dereferenced unchecked, so a "Listener" with a probe
    // action must be in the scene. The count grows over the object's whole life.
    static int Runs(const std::string& name) { return Part<ProbeAction>(name)->runs; }

    // A listener node named "Listener" with a probe action and the given setup component.
    GameObject* Listener(const std::string& setup, const std::string& data = "{}") {
        // The setup text is pasted as raw JSON ahead of the probe action and the controller. The
        // probe finishes at once, so no run stays open to affect the next one. The returned object
        // is the root "Stage", not the listener.
        return Build(R"({"name": "Stage", "children": [
          {"name": "Target"},
          {"name": "Listener", "components": [)" +
                     setup +
                     R"(, {"$type": "NodeProbeAction", "finishAtOnce": true}, {"$type": "NodeController", "_data": )" +
                     data + R"(}]}]})");
    }
};

TEST_F(NodeSetupTest, ByNameMatchesTheNameExactlyOrItsStart) {
    struct Case {
        bool startWith;
        const char* name;
        bool fires;
    };
    // With startWith the object's name must begin with the target name, not the reverse: "Ite" is
    // too short for "Item", and "MyItem" holds it in the wrong place.
    const Case cases[] = {{false, "Item", true}, {false, "Item_01", false}, {false, "ItemBox", false},
                          {true, "Item", true},  {true, "Item_01", true},   {true, "ItemBox", true},
                          {true, "Ite", false},  {true, "MyItem", false}};
    GameObject* root = Listener(
        R"({"$type": "EventMessageSetupByName", "targetEventType": 3, "targetType": 1, "targetName": "Item"})");
    auto* setup = Part<EventMessageSetupByName>("Listener");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One setup serves all the cases, so the flag has to take effect when a message arrives
        // rather than when the setup starts.
        setup->startWith = c.startWith;
        GameObject* object = GameObject::Create(c.name, root->GetTransform());
        // The count carries over from earlier cases, so each case is judged by its difference.
        const int before = Runs("Listener");
        Send(EventMessageType::PointerEventType, 1, object);
        EXPECT_EQ(Runs("Listener"), before) << "never within the publish";
        Step();
        EXPECT_EQ(Runs("Listener"), before + (c.fires ? 1 : 0));
        if (c.fires) {
            EXPECT_EQ(setup->lastEvent().passingObject.Get(), object);
        }
        Object::Destroy(object);
    }
    // A message without an object must be turned down by the name check without being
    // dereferenced.
    Send(EventMessageType::PointerEventType, 1, nullptr);
    Send(EventMessageType::PointerEventType, 2, GameObject::Find("Stage"));
    Step();
    // Four is the sum of the firing cases: "Item" by exact name, then "Item", "Item_01" and
    // "ItemBox" by their start.
    EXPECT_EQ(Runs("Listener"), 4) << "no object never matches, nor another event";
}

TEST_F(NodeSetupTest, ByReferenceFiresOnClicksOnItsTargetReportedByAPointerEventSender) {
    Listener(R"({"$type": "EventMessageSetupByReference", "target": "Target"})");
    auto* setup = Part<EventMessageSetupByReference>("Listener");
    // The template names neither field, so these are the defaults, and they are what makes the
    // setup answer to pointer clicks.
    EXPECT_EQ(setup->targetEventType, 3);
    EXPECT_EQ(setup->targetType, 1);
    GameObject* target = GameObject::Find("Target");
    auto* sender = target->AddComponent<PointerEventSender>();
    // Shared ownership lets the sender pass on this very object; the last check compares pointers,
    // not contents.
    auto data = std::make_shared<PointerEventData>();
    sender->OnPointerDown(*data);
    sender->OnPointerClick(*data);
    Send(EventMessageType::PointerEventType, 1, GameObject::Find("Stage"));
    Step();
    // Three messages give one run: the press on the target is another event, and the last send has
    // the right event but the wrong object.
    EXPECT_EQ(Runs("Listener"), 1);
    EXPECT_EQ(setup->lastEvent().passingEventData, data);
}

TEST_F(NodeSetupTest, ByActionTypeFiresOnEveryMessageOfItsFamilyAndEventInOrderOfArrival) {
    Listener(R"({"$type": "EventMessageSetupByActionType", "targetEventType": 2, "targetType": 4})");
    // Only the first and fourth messages match. The second differs in its event, and the third has
    // the same number 4 but in another family. No object is needed for a match here, unlike the
    // setups by name and by reference.
    Send(EventMessageType::PanelMessageType, 4, nullptr);
    Send(EventMessageType::PanelMessageType, 5, nullptr);
    Send(EventMessageType::PointerEventType, 4, nullptr);
    Send(EventMessageType::PanelMessageType, 4, GameObject::Find("Target"));
    Step();
    // Both matches run in the one pass, and the later arrival is the one left in lastEvent().
    EXPECT_EQ(Runs("Listener"), 2);
    EXPECT_EQ(Part<EventMessageSetupByActionType>("Listener")->lastEvent().passingObject.Get(),
              GameObject::Find("Target"));
}

TEST_F(NodeSetupTest, AnEventSetupStopsListeningWithItsComponent) {
    Listener(R"({"$type": "EventMessageSetupByActionType", "targetEventType": 2, "targetType": 4})");
    // Only the setup goes; the controller and the probe stay, so a run could still be counted if
    // the subscription outlived its component.
    Object::Destroy(Part<EventMessageSetupByActionType>("Listener"));
    Step();
    Send(EventMessageType::PanelMessageType, 4, nullptr);
    // An event setup fires one pass late, so without this step a count of 0 would prove nothing.
    Step();
    EXPECT_EQ(Runs("Listener"), 0);
}

// Scene setups compare their names with SceneManagerState and the published scene, and fire inside
// Publish. The order is therefore build, Place, Publish, and the count can be read without a
// Step().
class SceneSetupTest : public NodeSetupTest {
protected:
    void SetUp() override {
        NodeSetupTest::SetUp();
        // The state and the messages refer to these objects by address. Holding each through a
        // unique_ptr keeps its address fixed while the vector grows.
        for (const char* name : {"Menu", "Levels", "Play"}) scenes.push_back(std::make_unique<SceneInfo>(name));
    }
    SceneInfo* Info(const std::string& name) {
        for (auto& s : scenes)
            if (s->Name() == name) return s.get();
        return nullptr;
    }
    // The state is shared by the whole process, so both fields are written on every call and
    // nothing from an earlier case remains. A null name stands for having no such scene.
    void Place(const char* last, const char* current) {
        SceneManagerState& state = SceneManagerState::Get();
        state.LastScene = last ? Info(last) : nullptr;
        state.CurrentScene = current ? Info(current) : nullptr;
    }
    void Publish(BaseEventType event, SceneInfo* scene) {
        EventMessage m;
        m.messageType = EventMessageType::BaseEventType;
        m.eventType = event;
        m.passingObject = scene;
        MessageBroker::Default().Publish(m);
    }
    // A listener whose action waits until told.
    GameObject* Waiting(const std::string& setup, const std::string& data = "{}") {
        // Without finishAtOnce the run stays open until Finish() is called, which gives the tests
        // time to look at locks held during it. The setup text may hold several components
        // separated by commas.
        return Build(R"({"name": "Stage", "children": [{"name": "Listener", "components": [)" + setup +
                     R"(, {"$type": "NodeProbeAction"}, {"$type": "NodeController", "_data": )" + data + R"(}]}]})");
    }

    std::vector<std::unique_ptr<SceneInfo>> scenes;
};

TEST_F(SceneSetupTest, EnterSceneFiresWhenTheScenesMatch) {
    struct Case {
        const char* from;
        const char* to;
        const char* last;
        const char* current;
        bool fires;
    };
    // An empty name accepts any scene, even a missing one, as the first row shows. A named
    // sceneFrom needs a last scene of that name, so "Menu" fails when there is none. In the
    // seventh row "Levels" is the scene being left, which does not satisfy sceneTo.
    const Case cases[] = {
        {"", "", nullptr, "Menu", true},
        {"", "", "Menu", "Levels", true},
        {"Menu", "", "Menu", "Levels", true},
        {"Menu", "", "Play", "Levels", false},
        {"Menu", "", nullptr, "Levels", false},
        {"", "Levels", "Menu", "Levels", true},
        {"", "Levels", "Levels", "Play", false},
        {"Menu", "Levels", "Menu", "Levels", true},
        {"Menu", "Levels", "Play", "Levels", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        GameObject* root = Listener(std::string(R"({"$type": "EnterSceneSetup", "sceneFrom": ")") + c.from +
                                    R"(", "sceneTo": ")" + c.to + R"("})");
        Place(c.last, c.current);
        Publish(BaseEventType::SceneInstantiated, SceneManagerState::Get().CurrentScene);
        EXPECT_EQ(Runs("Listener"), c.fires ? 1 : 0) << "within the publish";
        Publish(BaseEventType::SceneLoaded, SceneManagerState::Get().CurrentScene);
        EXPECT_EQ(Runs("Listener"), c.fires ? 1 : 0) << "other scene messages do not fire it";
        // The old listener has to be gone before the next case, since lookups go by the same name
        // and its setup would still hear the broker.
        Object::Destroy(root);
        Step();
    }
}

TEST_F(SceneSetupTest, EnterSceneLocksInputUntilTheRunEnds) {
    Waiting(R"({"$type": "EnterSceneSetup"})");
    // The input lock is held under the setup's own instance ID, so the test can tell whose lock it
    // is and not just that one exists.
    const std::int32_t key = Part<EnterSceneSetup>("Listener")->GetInstanceID();
    Place("Menu", "Levels");
    Publish(BaseEventType::SceneInstantiated, Info("Levels"));
    EXPECT_EQ(locks, (std::set<std::int32_t>{key}));
    // Passing frames alone must not release the lock; only the end of the run does.
    Step(3);
    EXPECT_EQ(locks.size(), 1u);
    // Finish() only sets a flag. The following step lets the waiting run see it, end and give the
    // lock back.
    Part<ProbeAction>("Listener")->Finish();
    Step();
    EXPECT_TRUE(locks.empty());
}

TEST_F(SceneSetupTest, LeaveSceneFiresWhenTheScenesMatch) {
    struct Case {
        const char* from;
        const char* to;
        const char* current;
        const char* destination;
        bool fires;
    };
    // Here sceneFrom is compared with the current scene and sceneTo with the scene in the message.
    // With sceneTo "Play", leaving "Play" for "Levels" does not fire, because "Play" is on the
    // wrong side.
    const Case cases[] = {
        {"", "", "Menu", "Levels", true},          {"Menu", "", "Menu", "Levels", true},
        {"Menu", "", "Levels", "Play", false},     {"", "Play", "Levels", "Play", true},
        {"", "Play", "Play", "Levels", false},     {"Levels", "Play", "Levels", "Play", true},
        {"Levels", "Play", "Menu", "Play", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        GameObject* root = Listener(std::string(R"({"$type": "LeaveSceneSetup", "sceneFrom": ")") + c.from +
                                    R"(", "sceneTo": ")" + c.to + R"("})");
        Place(nullptr, c.current);
        Publish(BaseEventType::StartEnterScene, Info(c.destination));
        EXPECT_EQ(Runs("Listener"), c.fires ? 1 : 0);
        Object::Destroy(root);
        Step();
    }
}

TEST_F(SceneSetupTest, LeaveSceneHoldsTheSceneLocksItIsToldToUntilTheRunEnds) {
    struct Case {
        bool instantiate, release;
    };
    // The two flags are independent, so all four combinations run. Case{true, false}, for
    // instance, must set the instantiate lock and leave the release lock alone.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.instantiate) + std::to_string(c.release));
        GameObject* root = Waiting(std::string(R"({"$type": "LeaveSceneSetup", "addInstantiateLock": )") +
                                   (c.instantiate ? "true" : "false") + R"(, "addReleaseLock": )" +
                                   (c.release ? "true" : "false") + "}");
        Place(nullptr, "Menu");
        Publish(BaseEventType::StartEnterScene, Info("Levels"));
        EXPECT_EQ(SceneInfoManager::SceneInstantiateLock(), c.instantiate);
        EXPECT_EQ(SceneInfoManager::SceneReleaseLock(), c.release);
        EXPECT_TRUE(locks.empty()) << "a leave setup does not lock input";
        Part<ProbeAction>("Listener")->Finish();
        Step();
        EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock());
        EXPECT_FALSE(SceneInfoManager::SceneReleaseLock());
        Object::Destroy(root);
        Step();
    }
}

TEST_F(SceneSetupTest, ARunDiscardedBehindTheSetupsOwnRunLeavesThatRunsLocksInPlace) {
    // Both setups drive the same node, so they share its execute type: while one run is open, a
    // run asked for by either setup is discarded.
    Waiting(
        R"({"$type": "EnterSceneSetup"}, {"$type": "LeaveSceneSetup", "addInstantiateLock": true, "addReleaseLock": true})",
        R"({"ExecuteType": "NotExecuteWhenActionExist"})");
    Place("Menu", "Levels");
    Publish(BaseEventType::SceneInstantiated, Info("Levels"));  // runs, and holds input
    Publish(BaseEventType::StartEnterScene, Info("Play"));      // discarded behind it
    Publish(BaseEventType::SceneInstantiated, Info("Levels"));  // discarded behind it
    EXPECT_EQ(Runs("Listener"), 1);
    // The third message comes from the very setup whose run is open and uses the same key. If its
    // discarded run released that key, input would be unlocked too early.
    EXPECT_EQ(locks.size(), 1u) << "the running one keeps the input lock";
    EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock());

    // With FreeAction the next two publishes start runs beside the open one, so one input-lock
    // holder and two runs of the leave setup wait on the same probe.
    Node("Listener").ExecuteType = CommandHandler::ExecuteType::FreeAction;
    Publish(BaseEventType::StartEnterScene, Info("Play"));
    Publish(BaseEventType::StartEnterScene, Info("Play"));
    auto* action = Part<ProbeAction>("Listener");
    action->Finish();  // ends all three runs that wait on it, one frame at a time at most
    Step();
    EXPECT_TRUE(locks.empty());
    EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock());
    EXPECT_FALSE(SceneInfoManager::SceneReleaseLock());
}

TEST_F(SceneSetupTest, TwoRunsOfOneLeaveSetupHoldTheSceneUntilTheLaterHasEnded) {
    // No action is attached, so the delay alone keeps a run open: 0.5 s is 30 frames at 60 a
    // second.
    Build(R"({"name": "Stage", "children": [
      {"name": "Listener", "components": [
        {"$type": "LeaveSceneSetup", "addReleaseLock": true},
        {"$type": "NodeController", "_data": {"FireDelay": 0.5}}]}]})");
    Place(nullptr, "Menu");
    Publish(BaseEventType::StartEnterScene, Info("Levels"));
    Step(15);
    Publish(BaseEventType::StartEnterScene, Info("Play"));
    Step(20);  // the first run is over, the second is not
    // At frame 35 the first run, due at about 30, has ended, and the second, started at 15, lasts
    // until about 45. A plain flag cleared by the first end would already read false, so the holds
    // of separate runs must be kept apart.
    EXPECT_TRUE(SceneInfoManager::SceneReleaseLock());
    // This reaches frame 55, past the end of both runs.
    Step(20);
    EXPECT_FALSE(SceneInfoManager::SceneReleaseLock());
}

TEST_F(SceneSetupTest, ASceneSetupWhoseRunIsDiscardedOrReplacedLeavesNothingLocked) {
    // Never() does not complete, so queue 1 stays occupied for the whole test, and a node set to
    // NotExecuteWhenActionExist on that queue has its runs discarded.
    CommandHandler::ExecuteCommand(Observable<Unit>::Never(), CommandHandler::ExecuteType::AddToQueue, "busy", 1);
    const std::string discarded = R"({"ExecuteType": "NotExecuteWhenActionExist", "ExecuteQueueIndex": 1})";
    Waiting(
        R"({"$type": "EnterSceneSetup"}, {"$type": "LeaveSceneSetup", "addInstantiateLock": true, "addReleaseLock": true})",
        discarded);
    Place("Menu", "Levels");
    Publish(BaseEventType::SceneInstantiated, Info("Levels"));
    Publish(BaseEventType::StartEnterScene, Info("Play"));
    EXPECT_EQ(Runs("Listener"), 0);
    EXPECT_TRUE(locks.empty());
    EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock());
    EXPECT_FALSE(SceneInfoManager::SceneReleaseLock());

    int replaced = 0;
    Subject<Unit> replacement;
    // The key is "NA-" followed by the node object's name. The subject takes the place of the
    // node's own run, and DoOnCompleted counts its end.
    CommandHandler::AddReplacementCommand("NA-Listener", replacement.DoOnCompleted([&] { ++replaced; }));
    // FreeAction keeps the busy queue from discarding this run, so that it gets as far as the
    // replacement.
    Node("Listener").ExecuteType = CommandHandler::ExecuteType::FreeAction;
    Publish(BaseEventType::StartEnterScene, Info("Play"));
    EXPECT_TRUE(SceneInfoManager::SceneInstantiateLock());
    // Completing the subject ends the run inside this call, so the locks are checked without a
    // step.
    replacement.OnCompleted();
    EXPECT_EQ(replaced, 1);
    EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock()) << "the replacement's end releases the locks";
    // The replacement ran instead of the node's action, so the probe was never reached although
    // the locks were taken and released.
    EXPECT_EQ(Runs("Listener"), 0);
}

}  // namespace
}  // namespace tx
