// Nodes: the completion table, the run and its two branches, parallel nodes, children, locks,
// late controllers, the press effect.
#include "nodes/NodeData.h"

#include <gtest/gtest.h>

#include "nodes/CommandHandler.h"
#include "nodes/NodeTestSupport.h"
#include "platform/scene/Transform.h"
#include "support/LogCapture.h"
#include "widgets/ButtonClickEffectScript.h"

namespace tx {
namespace {

using test::ProbeAction;
using test::ProbeCheck;
using Lines = std::vector<std::string>;

// One row of the completion table. The calls list needs one entry per check, because it is
// compared whole with the counters; an entry of 0 says that the check must not be asked at all.
struct TableRow {
    std::vector<bool> checks;
    bool needAll, invert, complete;
    std::vector<int> calls;  // evaluations of each check
};

TEST(NodeCompletionTest, TheChecksDecideByTheTableAndStopAsSoonAsTheOutcomeIsKnown) {
    // An empty list counts as passed with or without needAll, so there the invert flag alone
    // decides. Inversion is applied to the combined result and not to the single checks: {false,
    // true} without needAll passes on its second check, and inverting that gives false.
    const std::vector<TableRow> rows = {
        {{}, false, false, true, {}},
        {{}, true, false, true, {}},
        {{}, false, true, false, {}},
        {{}, true, true, false, {}},
        {{true, true}, true, false, true, {1, 1}},
        {{false, true}, true, false, false, {1, 0}},
        {{true, false}, true, true, true, {1, 1}},
        {{true, true}, true, true, false, {1, 1}},
        {{true, false}, false, false, true, {1, 0}},
        {{false, false}, false, false, false, {1, 1}},
        {{false, false}, false, true, true, {1, 1}},
        {{false, true}, false, true, false, {1, 1}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TableRow& row = rows[r];
        NodeData node;
        node.NeedAllComplete = row.needAll;
        node.InvertCheckResult = row.invert;
        // Sized before the checks are added, since they write to their slot by reference. For a
        // row without checks it stays empty and so equals the {} in the table.
        std::vector<int> calls(row.checks.size(), 0);
        for (std::size_t i = 0; i < row.checks.size(); ++i)
            node.NodeCompletionChecks.push_back([&calls, i, pass = row.checks[i]] {
                ++calls[i];
                return pass;
            });
        EXPECT_EQ(node.IsComplete(), row.complete) << "row " << r;
        // The counters show the early stop, which the outcome alone can't: with needAll, {false,
        // true} is settled by the first check, so the second must stay at 0.
        EXPECT_EQ(calls, row.calls) << "row " << r;
    }
}

TEST(NodeCompletionTest, EveryRecordHasALockKeyOfItsOwnAlsoACopy) {
    NodeData a, b;
    // Locks are held by key, so a copy that took over its source's key would release the source's
    // lock when its own run ended.
    NodeData copy = a;
    EXPECT_NE(a.LockKey(), b.LockKey());
    EXPECT_NE(a.LockKey(), copy.LockKey());
    EXPECT_LT(a.LockKey(), 0) << "never an object's instance id";
}

// Build makes the stage from JSON, and Controller, Node and Part look things up by object name.
// Journal hands out the lines gathered since its last call, so each expectation covers only what
// is new, and a bare call drops lines a test doesn't care about. The events list is not emptied
// with it: its front is still the first start event after several Journal calls.
class NodeDataTest : public test::NodeStage {};

TEST_F(NodeDataTest, ChildrenFireOnlyAfterEveryActionHasFinished) {
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [
          {"$type": "NodeProbeAction"},
          {"$type": "NodeProbeAction", "StartDelay": 0.5},
          {"$type": "NodeController", "_data": {"CompleteChildNodes": ["B", "B"]}}]},
        {"name": "B", "components": [{"$type": "NodeController", "_data": {}}]}
      ]
    })");
    auto actions = GameObject::Find("A")->GetComponents<ProbeAction>();
    ASSERT_EQ(actions.size(), 2u);
    // A has no checks, so it counts as complete and takes the branch with the actions and
    // CompleteChildNodes.
    Controller("A")->CheckCompletion();
    EXPECT_EQ(Journal(), (Lines{"start A", "A act"})) << "the delayed action waits for its start delay";
    actions[0]->Finish();
    // These few steps must stay below the 0.5 start delay. One finished action is not enough to
    // let B fire while the other has yet to start.
    Step(3);
    EXPECT_EQ(Journal(), Lines{});
    Step(30);
    // This line comes from the second action, whose delay has now passed; the first one is not run
    // again.
    EXPECT_EQ(Journal(), (Lines{"A act"}));
    actions[1]->Finish();
    Step();
    // A's finish comes after B's, because a run includes the runs of its children.
    EXPECT_EQ(Journal(), (Lines{"start B", "finish B", "finish A"})) << "a child listed twice fires once";
    // A complete run passes the game object in its events; an incomplete one passes the node's
    // record instead, as AnIncompleteRunFiresTheIncompleteChildrenAndNoActions checks.
    EXPECT_EQ(events.front().passingObject.Get(), GameObject::Find("A"));
    EXPECT_TRUE(events.front().passingBool);
}

TEST_F(NodeDataTest, ANodeWithoutPartsPublishesStartAndFinishBackToBackAndEndsAtOnce) {
    Build(
        R"({"name": "Stage", "children": [{"name": "B", "components": [{"$type": "NodeController", "_data": {}}]}]})");
    bool ended = false;
    // Subscribing is what starts the run. No Step follows before the check, so the completion has
    // to arrive within this call.
    Controller("B")->GetObservable().SubscribeCompleted([&] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(Journal(), (Lines{"start B", "finish B"}));
}

TEST_F(NodeDataTest, AnIncompleteRunFiresTheIncompleteChildrenAndNoActions) {
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [
          {"$type": "NodeProbeAction", "finishAtOnce": true},
          {"$type": "NodeController", "_data": {"InvertCheckResult": true, "CompleteChildNodes": ["B"], "IncompleteChildNodes": ["C"]}}]},
        {"name": "B", "components": [{"$type": "NodeController", "_data": {}}]},
        {"name": "C", "components": [{"$type": "NodeController", "_data": {}}]}
      ]
    })");
    EXPECT_FALSE(Controller("A")->IsComplete()) << "inverting no checks: never complete";
    Controller("A")->CheckCompletion();
    // There is no "A act" although the action would finish at once, and B stays silent: an
    // incomplete run skips the actions and fires only IncompleteChildNodes.
    EXPECT_EQ(Journal(), (Lines{"start A", "start C", "finish C", "finish A"}));
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.front().passingBool);
    // The cast tells a record from a game object, since passingObject can carry either one.
    const auto* record = dynamic_cast<const NodeRecord*>(events.front().passingObject.Get());
    ASSERT_NE(record, nullptr) << "the record itself, not its holder or its object";
    EXPECT_EQ(&record->Record(), Controller("A")->Node());
    EXPECT_EQ(record->Name(), "A");
    for (const EventMessage& event : events) {
        // C has no checks and runs as complete, so its events carry the game object. The flag and
        // the name keep this comparison to A's own start and finish.
        if (!event.passingBool && event.passingString == "A") {
            EXPECT_EQ(event.passingObject.Get(), record) << "the start and the finish carry the same record";
        }
    }
}

TEST_F(NodeDataTest, ParallelNodesRunBesideTheActionsByTheirOwnCheckAndTheCaseTheyActOn) {
    // Both acting flags default to true: Failing sets neither and runs in both cases, while the
    // other two each switch one case off.
    const char* stage = R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [
          {"$type": "NodeProbeCheck"},
          {"$type": "NodeProbeAction"},
          {"$type": "NodeController", "_data": {"ParallelActingNodes": [
            {"Node": "OnComplete", "ActingOnIncomplete": false},
            {"Node": "OnIncomplete", "ActingOnComplete": false},
            {"Node": "Failing"}]}}]},
        {"name": "OnComplete", "components": [
          {"$type": "NodeProbeAction"},
          {"$type": "NodeController", "_data": {"FireDelay": 5, "AddEventLock": true}}]},
        {"name": "OnIncomplete", "components": [{"$type": "NodeController", "_data": {}}]},
        {"name": "Failing", "components": [
          {"$type": "NodeProbeCheck", "result": false},
          {"$type": "NodeProbeAction"},
          {"$type": "NodeController", "_data": {"IncompleteChildNodes": ["OnIncomplete"]}}]}
      ]
    })";
    struct Case {
        bool complete;
        Lines started;
    };
    // Failing is incomplete in both cases, so it runs its incomplete child; OnIncomplete has no
    // checks, so beside an incomplete A it runs its completion run.
    const Lines failing = {"start Failing", "start OnIncomplete", "finish OnIncomplete", "finish Failing"};
    // There is no finish for OnComplete or A, because their actions are never told to finish. A's
    // own action starts last, after the parallel nodes have been started in list order.
    Lines whenComplete = {"start A", "start OnComplete", "OnComplete act"};
    whenComplete.insert(whenComplete.end(), failing.begin(), failing.end());
    whenComplete.push_back("A act");
    // OnIncomplete runs twice here, first as A's parallel node and then as the incomplete child of
    // Failing. Nothing in this case waits, so A finishes in the same call.
    Lines whenIncomplete = {"start A", "start OnIncomplete", "finish OnIncomplete"};
    whenIncomplete.insert(whenIncomplete.end(), failing.begin(), failing.end());
    whenIncomplete.push_back("finish A");
    for (const Case& c : {Case{true, whenComplete}, Case{false, whenIncomplete}}) {
        SCOPED_TRACE(c.complete ? "complete" : "incomplete");
        GameObject* root = Build(stage);
        // Set before the run starts, because the check is asked during CheckCompletion.
        Part<ProbeCheck>("A")->result = c.complete;
        Controller("A")->CheckCompletion();
        // OnComplete has a fire delay of 5, yet its act line is expected without a single Step.
        EXPECT_EQ(Journal(), c.started) << "a parallel node's own delay does not apply";
        EXPECT_TRUE(locks.empty()) << "nor its event lock";
        EXPECT_EQ(Part<ProbeAction>("Failing")->runs, 0) << "an incomplete parallel node runs no actions";
        // The lookups go by name, so the old stage has to be gone before the next case builds the
        // same names again. The Step carries out the destruction, and the Journal call drops
        // whatever it left behind.
        Object::Destroy(root);
        Step();
        Journal();
    }
}

TEST_F(NodeDataTest, TheRunWaitsForOtherParallelNodesBeforeTheChildren) {
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [{"$type": "NodeController", "_data": {"ParallelActingNodes": [{"Node": "P"}], "CompleteChildNodes": ["B"]}}]},
        {"name": "P", "components": [{"$type": "NodeProbeAction"}, {"$type": "NodeController", "_data": {}}]},
        {"name": "B", "components": [{"$type": "NodeController", "_data": {}}]}
      ]
    })");
    // A has no actions of its own, so P's unfinished action is the only thing holding back B.
    Controller("A")->CheckCompletion();
    EXPECT_EQ(Journal(), (Lines{"start A", "start P", "P act"}));
    Part<ProbeAction>("P")->Finish();
    Step();
    // P's finish precedes B's start: the children wait for the parallel node's whole run, not just
    // for its start.
    EXPECT_EQ(Journal(), (Lines{"finish P", "start B", "finish B", "finish A"}));
}

TEST_F(NodeDataTest, ADestroyedActionEndsItsPartOfTheRun) {
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [{"$type": "NodeProbeAction"}, {"$type": "NodeController", "_data": {"CompleteChildNodes": ["B"]}}]},
        {"name": "B", "components": [{"$type": "NodeController", "_data": {}}]}
      ]
    })");
    Controller("A")->CheckCompletion();
    Journal();
    // Only the action component is destroyed and A itself lives on, so its run continues with the
    // children as if the action had finished. Compare
    // ARunWhoseControllerGoesEndsAndReleasesItsLock, where the whole object goes.
    Object::Destroy(Part<ProbeAction>("A"));
    Step();
    EXPECT_EQ(Journal(), (Lines{"start B", "finish B", "finish A"}));
}

TEST_F(NodeDataTest, TheEventLockIsKeyedByTheNodeSoTheFirstOfTwoOverlappingRunsReleasesIt) {
    Build(R"({
      "name": "Stage",
      "children": [{"name": "A", "components": [
        {"$type": "NodeProbeAction"},
        {"$type": "NodeController", "_data": {"AddEventLock": true, "FireDelay": 0.25}}]}]
    })");
    NodeData& node = Node("A");
    ProbeAction* action = Part<ProbeAction>("A");
    // The returned Disposable is dropped, and the run goes on regardless; only an explicit Dispose
    // cancels it, as with the third run below.
    node.GetObservable().Subscribe();
    EXPECT_EQ(locks, (std::set<std::int32_t>{node.LockKey()})) << "locked from the start, through the fire delay";
    // Enough steps to pass the 0.25 fire delay, so the first run is now waiting on its action.
    Step(20);
    EXPECT_EQ(action->runs, 1);
    // The second run locks with the same LockKey. The set still holds one entry, with no count of
    // how many runs want it.
    node.GetObservable().Subscribe();
    action->Finish();  // the first run ends while the second still waits out its delay
    Step();
    // The second run is still in its delay but no longer holds input, since the first run's end
    // removed the shared key.
    EXPECT_TRUE(locks.empty());

    Disposable third = node.GetObservable().Subscribe();
    EXPECT_FALSE(locks.empty());
    third.Dispose();  // a cancelled run releases it as well
    EXPECT_TRUE(locks.empty());
}

TEST_F(NodeDataTest, ARunWhoseControllerGoesEndsAndReleasesItsLock) {
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [{"$type": "NodeProbeAction"}, {"$type": "NodeController", "_data": {"AddEventLock": true, "CompleteChildNodes": ["B"]}}]},
        {"name": "B", "components": [{"$type": "NodeController", "_data": {}}]}
      ]
    })");
    bool ended = false;
    // Starts the run, which then waits on the unfinished action, so the object is destroyed in the
    // middle of it.
    Controller("A")->GetObservable().SubscribeCompleted([&] { ended = true; });
    Journal();
    Object::Destroy(GameObject::Find("A"));
    Step();
    // Subscribers still get their completion, so whatever waits for this node is not left hanging.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(locks.empty());
    EXPECT_EQ(Journal(), Lines{}) << "a node that is gone fires no children and no finish event";
}

TEST_F(NodeDataTest, TheChecksAreLookedAtOnlyAfterTheFireDelay) {
    Build(R"({
      "name": "Stage",
      "children": [{"name": "A", "components": [
        {"$type": "NodeProbeCheck", "result": false},
        {"$type": "NodeController", "_data": {"FireDelay": 0.5}}]}]
    })");
    ProbeCheck* check = Part<ProbeCheck>("A");
    Controller("A")->CheckCompletion();
    Step(10);
    EXPECT_EQ(check->calls, 0);
    // Changed during the delay on purpose: a result read at the start would be false, so a
    // complete run shows that the check was asked afterwards.
    check->result = true;
    Step(30);
    // One call for the whole run: the branch and the flag in the start event come from the same
    // answer.
    EXPECT_EQ(check->calls, 1);
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.front().passingBool);
}

TEST_F(NodeDataTest, ADynamicNodeCollectsItsPartsAtEveryRunAndAFixedOneOnlyAtTheStart) {
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "Dynamic", "components": [{"$type": "NodeController", "_data": {"Dynamic": true, "InvertCheckResult": true}}]},
        {"name": "Fixed", "components": [{"$type": "NodeController", "_data": {"InvertCheckResult": true}}]}
      ]
    })");
    // The parts are added after Build, when both controllers have already collected theirs. Only a
    // new collection can find them.
    for (const char* name : {"Dynamic", "Fixed"}) {
        GameObject::Find(name)->AddComponent<ProbeCheck>()->result = false;
        GameObject::Find(name)->AddComponent<ProbeAction>()->finishAtOnce = true;
    }
    // IsComplete does not collect parts itself. It still sees an empty list, which inversion turns
    // into incomplete.
    EXPECT_FALSE(Controller("Dynamic")->IsComplete()) << "never run: no checks yet";
    Controller("Dynamic")->CheckCompletion();
    Controller("Fixed")->CheckCompletion();
    // The run of Dynamic finds the false check, inverts it to complete and so runs the action.
    // Fixed still has no checks, stays incomplete through the inversion and runs nothing.
    EXPECT_EQ(Journal(), (Lines{"start Dynamic", "Dynamic act", "finish Dynamic", "start Fixed", "finish Fixed"}));
    EXPECT_EQ(Node("Dynamic").NodeCompletionChecks.size(), 1u);
    EXPECT_TRUE(Node("Fixed").NodeCompletionChecks.empty());
}

TEST_F(NodeDataTest, ANodeFiredBeforeItsControllerIsCreatedFiresWhenItIs) {
    test::LogCapture log({LogLevel::Error});
    // A fires as it starts; its child B comes later in the tree, so its controller is not
    // created yet when A's run reaches it.
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [{"$type": "NodeController", "_data": {"FireOnStart": true, "CompleteChildNodes": ["B"]}}]},
        {"name": "B", "components": [{"$type": "NodeController", "_data": {}}]}
      ]
    })");
    EXPECT_TRUE(log.Contains("\"B\" fired without a live controller"));
    // A doesn't wait for the child it couldn't fire: it finishes first, and B's run follows once
    // its controller exists.
    EXPECT_EQ(Journal(), (Lines{"start A", "finish A", "start B", "finish B"}));
    // The mark is cleared when it is used, otherwise B would still be due to fire after its late
    // run.
    EXPECT_FALSE(Node("B").MarkToFire);
}

TEST_F(NodeDataTest, ALoopOfNodesThatNeverWaitsIsCutOffInsteadOfOverflowing) {
    test::LogCapture log({LogLevel::Error});
    Build(R"({"name": "Stage", "children": [
      {"name": "Ping", "components": [{"$type": "NodeController", "_data": {"CompleteChildNodes": ["Pong"]}}]},
      {"name": "Pong", "components": [{"$type": "NodeController", "_data": {"CompleteChildNodes": ["Ping"]}}]}]})");
    bool ended = false;
    // Neither node has anything to wait for, so each would start the other inside its own call and
    // the stack would grow without end. The cut-off still completes the subscriber.
    Controller("Ping")->GetObservable().SubscribeCompleted([&] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(log.Contains("without waiting"));
    Journal();

    // The same loop with a waiting action goes round and round, one turn per wait.
    GameObject::Find("Pong")->AddComponent<ProbeAction>();
    // Pong is not Dynamic, so the action added after Build is picked up only by a new Setup.
    Node("Pong").Setup();
    Controller("Ping")->CheckCompletion();
    for (int turn = 0; turn < 3; ++turn) {
        Part<ProbeAction>("Pong")->Finish();
        Step();
    }
    // One run from the CheckCompletion call, plus one for each of the three turns, as finishing
    // Pong's action fires Ping, which fires Pong again: 1 + 3 = 4.
    EXPECT_EQ(Part<ProbeAction>("Pong")->runs, 4);
}

TEST_F(NodeDataTest, AReplacementRunsInsteadOfTheNode) {
    Build(R"({"name": "Stage", "children": [{"name": "A", "components": [
      {"$type": "NodeProbeAction", "finishAtOnce": true},
      {"$type": "NodeController", "_data": {"ExecuteType": "AddToQueue"}}]}]})");
    int replaced = 0;
    // The key is "NA-" plus the node's name, the same text the queue shows as its title. Defer
    // runs the block anew for each subscription, which lets the counter count runs.
    CommandHandler::AddReplacementCommand("NA-A", Observable<Unit>::Defer([&] {
                                              ++replaced;
                                              return Observable<Unit>::Return(Unit{});
                                          }));
    Controller("A")->CheckCompletion();
    Controller("A")->CheckCompletion();
    // The replacement stays registered after use, so the second call gets it too.
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(Journal(), Lines{});
    // The node is set to AddToQueue, but a replaced run must leave nothing behind in the queue.
    EXPECT_EQ(CommandHandler::QueueLength(0), 0u);
}

TEST_F(NodeDataTest, AQueuedNodeWaitsForItsTurn) {
    Build(R"({"name": "Stage", "children": [
      {"name": "A", "components": [{"$type": "NodeProbeAction"}, {"$type": "NodeController", "_data": {"ExecuteType": "AddToQueue", "ExecuteQueueIndex": 4}}]},
      {"name": "B", "components": [{"$type": "NodeController", "_data": {"ExecuteType": "AddToQueue", "ExecuteQueueIndex": 4}}]}]})");
    Controller("A")->CheckCompletion();
    Controller("B")->CheckCompletion();
    // The running command keeps its place at the front until it ends, so A is listed although its
    // action has already started.
    EXPECT_EQ(CommandHandler::QueueTitles(4), (Lines{"NA-A", "NA-B"}));
    Part<ProbeAction>("A")->Finish();
    Step();
    // The journal is read only here and so covers the whole test: B's start must not appear before
    // A's finish.
    EXPECT_EQ(Journal(), (Lines{"start A", "A act", "finish A", "start B", "finish B"}));
}

TEST_F(NodeDataTest, InitialisationCleansTheListsAndStartsEverySetupItCan) {
    test::LogCapture log({LogLevel::Error});
    Build(R"({
      "name": "Stage",
      "children": [
        {"name": "A", "components": [
          {"$type": "NodeFailingSetup"},
          {"$type": "NodeCountingSetup"},
          {"$type": "NodeController", "_data": {
            "CompleteChildNodes": [null, "B", "A", "B"],
            "ParallelActingNodes": [{"Node": null}, {"Node": "B"}, {"Node": "A"}]}}]},
        {"name": "B", "components": [{"$type": "NodeController", "_data": {}}]}
      ]
    })");
    // From [null, "B", "A", "B"] the null, the node itself and the repeated B are removed, which
    // leaves one child. The parallel list loses its null and A in the same way and keeps B.
    NodeData& node = Node("A");
    EXPECT_EQ(node.CompleteChildNodes.size(), 1u);
    EXPECT_EQ(node.ParallelActingNodes.size(), 1u);
    EXPECT_TRUE(log.Contains("no trigger to listen to"));
    EXPECT_TRUE(log.Contains("lists itself as its own child"));
    EXPECT_TRUE(log.Contains("lists itself as its own parallel node"));
    // The failing setup is listed before the counting one, so this count shows that the loop went
    // on after the failure.
    EXPECT_EQ(Part<test::CountingSetup>("A")->inits, 1) << "a failing setup does not stop the others";
    EXPECT_TRUE(Controller("A")->Initialized());
}

TEST_F(NodeDataTest, AControllerWithoutARecordSaysSoAndStaysUnbound) {
    test::LogCapture log({LogLevel::Error});
    // The _data field is left out altogether. An empty "_data": {}, as other stages use, does
    // create a record and binds normally.
    Build(R"({"name": "Stage", "children": [{"name": "Empty", "components": [{"$type": "NodeController"}]}]})");
    EXPECT_TRUE(log.Contains("NC missing node data: Empty"));
    EXPECT_FALSE(Controller("Empty")->Initialized());
    Step(2);  // the later deferred initialisation changes nothing
    EXPECT_FALSE(Controller("Empty")->Initialized());
}

TEST_F(NodeDataTest, ThePressEffectIsAddedOnceAtTheObjectsScale) {
    Build(R"({"name": "Stage", "children": [
      {"name": "Plain", "transform": {"scale": 2}, "components": [
        {"$type": "NodeController", "_data": {"AddButtonClickEffect": true, "ClickScaleModulus": 1.3}}]},
      {"name": "Pressable", "components": [
        {"$type": "ButtonClickEffectScript", "clickScaleModulus": 1.05},
        {"$type": "NodeController", "_data": {"AddButtonClickEffect": true, "ClickScaleModulus": 1.3}}]}]})");
    // Plain had no effect component, so the one found here was added by the controller, with the
    // modulus from the record.
    auto* added = Part<ButtonClickEffectScript>("Plain");
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->clickScaleModulus, 1.3f);
    // The object's scale is 2, so the effect must take that as its resting scale and not assume 1.
    EXPECT_FLOAT_EQ(added->originScale.x, 2.0f);
    // An effect that is already on the object wins: no second one is added, and its own 1.05 is
    // not overwritten by the record's 1.3.
    EXPECT_EQ(GameObject::Find("Pressable")->GetComponents<ButtonClickEffectScript>().size(), 1u);
    EXPECT_FLOAT_EQ(Part<ButtonClickEffectScript>("Pressable")->clickScaleModulus, 1.05f);
}

}  // namespace
}  // namespace tx
