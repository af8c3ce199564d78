#pragma once
// One node of a scene script: a configuration record bound at run time to the scene object of
// its NodeController. That object carries the node's parts as further components: setups
// (NodeSetup) decide when the node fires, checks (INodeCompletionCheck) whether it counts as
// complete, actions (NodeCompleteAction) what it does when complete.
//
// Authoring: the record is the `_data` of its NodeController in a template. Other nodes are
// named by a reference to the NodeController that carries them (a template path, optionally
// with "component": "NodeController"); the record of such a node is that controller's `_data`.
// A node's name is the name of its controller's scene object.
//
// Identity: every record has its own lock key (LockKey(), a negative number unique in the
// process, never an object's instance id); a copy of a record gets a key of its own. Event
// locks of a node's runs are keyed by it, so when two runs of one node overlap the first to
// end releases the lock.
//
// One run of a node (GetObservable): with AddEventLock, all player input is locked while the
// run goes on; after FireDelay seconds (game time) a Dynamic node collects its checks and
// actions anew; then the checks decide between the completion run (OnComplete: start event,
// the parallel nodes acting on complete and the actions together, then the complete-children
// together, then the finish event) and the incompletion run (OnIncomplete: the same with the
// parallel nodes acting on incomplete, no actions and the incomplete-children). Each run yields
// one Unit and completes when it is over. A run fired while the node has no live controller
// logs the node, marks it (MarkToFire) and does nothing; the node fires when a controller
// initialises it.
//
// The start and finish events of a completion run carry the controller's scene object; those
// of an incompletion run carry the record itself, as its NodeRecord (AsObject()).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nodes/CommandHandler.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Object.h"

namespace tx {

class NodeController;
class NodeData;

// A node record as an engine object, for messages that carry the record itself. It belongs to
// its record (NodeData::AsObject) and goes with it.
class NodeRecord : public Object {
public:
    NodeRecord(NodeData& record, std::string name) : Object(std::move(name)), record_(&record) {}
    NodeData& Record() const { return *record_; }

private:
    NodeData* record_;
};

// A node run beside another node's actions.
struct ParallelNode {
    Ref<NodeController> Node;
    bool ActingOnComplete = true;
    bool ActingOnIncomplete = true;

    static void Reflect(TypeInfo<ParallelNode>& t);
};

class NodeData {
public:
    // Run-time: the controller the node is bound to (set by Initialize).
    Ref<NodeController> _holder;
    std::int32_t ExecuteQueueIndex = 0;
    CommandHandler::ExecuteType ExecuteType = CommandHandler::ExecuteType::FreeAction;
    bool Dynamic = false;
    bool FireOnStart = false;
    bool NeedAllComplete = false;
    bool InvertCheckResult = false;
    float FireDelay = 0;
    std::vector<ParallelNode> ParallelActingNodes;
    std::vector<Ref<NodeController>> CompleteChildNodes;
    std::vector<Ref<NodeController>> IncompleteChildNodes;
    bool AddButtonClickEffect = false;
    float ClickScaleModulus = 1.1f;
    bool AddEventLock = false;
    // Run-time: the checks and the actions of the holder's object, in component order.
    std::vector<std::function<bool()>> NodeCompletionChecks;
    std::vector<Observable<Unit>> CompleteActions;
    // Run-time: fired without a live controller; fires when a controller initialises it.
    bool MarkToFire = false;

    static void Reflect(TypeInfo<NodeData>& t);

    // Binds the node to `nc`: cleans the node lists, collects checks and actions (unless
    // Dynamic), initialises the setups, and fires when FireOnStart or MarkToFire is set.
    void Initialize(NodeController* nc);
    // Collects the checks and actions of the holder's object anew.
    void Setup();
    // The checks, evaluated now in order, stopping as soon as the outcome is known.
    bool IsComplete() const;
    // Fires the node: its run goes to the command queues under "NA-" + Name().
    void CheckCompletion();
    // One run of the node; building it starts nothing, every subscription is a new run.
    Observable<Unit> GetObservable();
    Observable<Unit> OnComplete();
    Observable<Unit> OnIncomplete();

    // The name of the controller's scene object ("" while the record belongs to none).
    std::string Name() const;
    // The title of this node's commands: "NA-" + Name().
    std::string CommandTitle() const { return "NA-" + Name(); }
    std::int32_t LockKey() const { return lockKey_.value; }

    // The controller whose `_data` this record is (kept by NodeController).
    void SetOwner(NodeController* owner);
    // This record as an engine object (made on first use, named after the node then); a copy
    // of the record has its own.
    NodeRecord* AsObject();

private:
    Observable<Unit> BranchRun(bool complete);

    // A key of its own for every record, also for a copy.
    struct Key {
        Key();
        Key(const Key&) : Key() {}
        Key& operator=(const Key&) { return *this; }
        std::int32_t value;
    };
    // The owner is not copied: a copy belongs to the controller that takes it.
    struct Owner {
        Owner() = default;
        Owner(const Owner&) {}
        Owner& operator=(const Owner&) { return *this; }
        Ref<NodeController> controller;
    };
    struct RecordObject {
        RecordObject() = default;
        RecordObject(const RecordObject&) {}
        RecordObject& operator=(const RecordObject&) { return *this; }
        std::unique_ptr<NodeRecord> object;
    };
    Owner owner_;
    Key lockKey_;
    RecordObject recordObject_;
};

}  // namespace tx
