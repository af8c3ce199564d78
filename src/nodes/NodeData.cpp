/*
 * Runs one node of a graph: judges it complete or incomplete, runs that branch, then the matching
 * children. Initialize binds the controller and starts the setups; after that CheckCompletion
 * queues the stream from GetObservable, which leads through the checks into BranchRun. Streams
 * hold a controller Ref and a raw record pointer, and their stages pass both through Resolve, so a
 * run whose record has gone ends quietly. Children subscribe inside their parent's stream, without
 * the command queue, so a run lasts until its children's runs have ended.
 */
#include "nodes/NodeData.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "base/InputLocks.h"
#include "messages/EventMessage.h"
#include "nodes/INodeCompletionCheck.h"
#include "nodes/NodeCompleteAction.h"
#include "nodes/NodeController.h"
#include "nodes/NodeSetup.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ObjectLifetime.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

std::atomic<std::int32_t> nextLockKey{-1};

// The record `self`, while `holder` lives (is not being destroyed) and still holds it.
NodeData* Resolve(const Ref<NodeController>& holder, NodeData* self) {
    // `self` is compared here, not dereferenced, so a pointer to a record already replaced gives
    // null.
    NodeController* controller = holder.Get();
    return controller && !ObjectLifetime::IsGone(controller) && controller->_data.get() == self ? self : nullptr;
}

Observable<Unit> Done() { return Observable<Unit>::Return(Unit{}); }

// Node runs that start one another without ever waiting (a loop of nodes without actions,
// say) would nest without end; past this depth a run is refused.
constexpr int kMaxNestedRuns = 64;
// Counts subscriptions on the call stack now, not runs in progress: a run that waits on a timer
// has left its Subscribe call and no longer counts.
int nestedRuns = 0;

struct NestedRun {
    NestedRun() { ++nestedRuns; }
    ~NestedRun() { --nestedRuns; }
    NestedRun(const NestedRun&) = delete;
    NestedRun& operator=(const NestedRun&) = delete;
};

void Publish(NodeController* holder, NodeData& node, bool complete, NCEventType event) {
    EventMessage message;
    message.messageType = EventMessageType::NCEventType;
    message.eventType = event;
    if (complete)
        message.passingObject = holder->GetGameObject();
    else
        message.passingObject = node.AsObject();
    message.passingBool = complete;
    message.passingString = node.Name();
    MessageBroker::Default().Publish(message);
}

template <class T>
void DropMissingAndDuplicates(std::vector<Ref<T>>& list) {
    // Keeps the first of each entry, in order: A, none, B, A becomes A, B.
    std::vector<Ref<T>> kept;
    for (const Ref<T>& entry : list) {
        if (!entry) continue;
        if (std::find(kept.begin(), kept.end(), entry) == kept.end()) kept.push_back(entry);
    }
    list = std::move(kept);
}

}  // namespace

NodeData::Key::Key() : value(nextLockKey.fetch_sub(1)) {
    if (value >= 0) value = nextLockKey = -1;  // wrapped after two thousand million records
}

void ParallelNode::Reflect(TypeInfo<ParallelNode>& t) {
    t.Field("Node", &ParallelNode::Node);
    t.Field("ActingOnComplete", &ParallelNode::ActingOnComplete);
    t.Field("ActingOnIncomplete", &ParallelNode::ActingOnIncomplete);
}

void NodeData::Reflect(TypeInfo<NodeData>& t) {
    t.Field("ExecuteQueueIndex", &NodeData::ExecuteQueueIndex);
    t.Field("ExecuteType", &NodeData::ExecuteType);
    t.Field("Dynamic", &NodeData::Dynamic);
    t.Field("FireOnStart", &NodeData::FireOnStart);
    t.Field("NeedAllComplete", &NodeData::NeedAllComplete);
    t.Field("InvertCheckResult", &NodeData::InvertCheckResult);
    t.Field("FireDelay", &NodeData::FireDelay);
    t.Field("ParallelActingNodes", &NodeData::ParallelActingNodes);
    t.Field("CompleteChildNodes", &NodeData::CompleteChildNodes);
    t.Field("IncompleteChildNodes", &NodeData::IncompleteChildNodes);
    t.Field("AddButtonClickEffect", &NodeData::AddButtonClickEffect);
    t.Field("ClickScaleModulus", &NodeData::ClickScaleModulus);
    t.Field("AddEventLock", &NodeData::AddEventLock);
}

void NodeData::SetOwner(NodeController* owner) { owner_.controller = owner; }

NodeRecord* NodeData::AsObject() {
    if (!recordObject_.object) recordObject_.object = std::make_unique<NodeRecord>(*this, Name());
    return recordObject_.object.get();
}

std::string NodeData::Name() const {
    const NodeController* controller = owner_.controller.Get();
    if (!controller) controller = _holder.Get();
    const GameObject* object = controller ? controller->GetGameObject() : nullptr;
    return object ? object->Name() : std::string();
}

void NodeData::Initialize(NodeController* nc) {
    _holder = nc;
    if (nc && !owner_.controller) owner_.controller = nc;
    // Parallel entries lose missing nodes only; a node listed twice here can run twice, while the
    // child lists drop repeats.
    std::erase_if(ParallelActingNodes, [](const ParallelNode& p) { return !p.Node; });
    DropMissingAndDuplicates(CompleteChildNodes);
    DropMissingAndDuplicates(IncompleteChildNodes);
    // A node that runs itself would run without end.
    const Ref<NodeController> own(nc);
    auto dropSelf = [&](auto& list, const char* what, auto refOf) {
        const auto before = list.size();
        std::erase_if(list, [&](const auto& entry) { return nc && refOf(entry) == own; });
        if (list.size() != before)
            Log::Error("node \"" + Name() + "\" lists itself as its own " + what + "; that entry is left out");
    };
    dropSelf(ParallelActingNodes, "parallel node", [](const ParallelNode& p) { return p.Node; });
    dropSelf(CompleteChildNodes, "child", [](const Ref<NodeController>& r) { return r; });
    dropSelf(IncompleteChildNodes, "child", [](const Ref<NodeController>& r) { return r; });
    // A Dynamic node gathers its checks and actions when its own run starts. For the others the
    // set found here stays until Setup is called again, so components added later go unnoticed.
    if (!Dynamic) Setup();
    GameObject* object = nc ? nc->GetGameObject() : nullptr;
    if (object) {
        for (NodeSetup* setup : object->GetComponents<NodeSetup>()) {
            try {
                setup->Init(this);
            } catch (const std::exception& e) {
                Log::Error("node \"" + Name() + "\": a setup failed to start: " + e.what());
            } catch (...) {
                Log::Error("node \"" + Name() + "\": a setup failed to start");
            }
        }
    }
    // The setups have been initialised by now, so they can hear messages from this first run.
    // MarkToFire is left by a GetObservable call that found no live controller; with FireOnStart
    // also set there is still one run.
    if (FireOnStart || MarkToFire) {
        CheckCompletion();
        MarkToFire = false;
    }
}

void NodeData::Setup() {
    NodeCompletionChecks.clear();
    CompleteActions.clear();
    NodeController* holder = _holder.Get();
    GameObject* object = holder ? holder->GetGameObject() : nullptr;
    if (!object) return;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (dynamic_cast<INodeCompletionCheck*>(component)) {
            Ref<Component> ref(component);
            // A check whose component is gone does not pass.
            NodeCompletionChecks.push_back([ref] {
                auto* check = dynamic_cast<INodeCompletionCheck*>(ref.Get());
                return check && check->Check();
            });
        }
    }
    // This only builds streams: an action starts when a branch subscribes, and the same stream
    // serves later runs.
    for (NodeCompleteAction* action : object->GetComponents<NodeCompleteAction>())
        CompleteActions.push_back(action->GetObservable());
}

bool NodeData::IsComplete() const {
    // Without checks the node counts as complete. any_of over an empty list would say false, so
    // this case is split off.
    if (NodeCompletionChecks.empty()) return !InvertCheckResult;
    bool result;
    // Evaluation stops at the deciding check, so later ones may not be called. For results true,
    // false: NeedAllComplete gives false, otherwise true; InvertCheckResult then swaps the answer.
    if (NeedAllComplete)
        result = std::all_of(NodeCompletionChecks.begin(), NodeCompletionChecks.end(),
                             [](const auto& check) { return check(); });
    else
        result = std::any_of(NodeCompletionChecks.begin(), NodeCompletionChecks.end(),
                             [](const auto& check) { return check(); });
    return InvertCheckResult ? !result : result;
}

void NodeData::CheckCompletion() {
    CommandHandler::ExecuteCommand(GetObservable(), ExecuteType, CommandTitle(), ExecuteQueueIndex);
}

Observable<Unit> NodeData::GetObservable() {
    NodeController* holder = _holder.Get();
    if (!holder || ObjectLifetime::IsGone(holder)) {
        Log::Error("node \"" + Name() + "\" fired without a live controller; it fires when its controller starts");
        // The caller gets a finished stream, so it is not held up; Initialize picks the flag up
        // and fires then.
        MarkToFire = true;
        return Done();
    }
    Ref<NodeController> h = holder;
    NodeData* self = this;
    // Deferred, so the lock is taken and the delay read at subscription, not when the stream is
    // built; until then this record locks no input for the run.
    Observable<Unit> run = Observable<Unit>::Defer([h, self]() -> Observable<Unit> {
        NodeData* d = Resolve(h, self);
        if (!d) return Done();
        const bool lock = d->AddEventLock;
        const std::int32_t key = d->LockKey();
        if (lock) InputLocks::Get().Add(key);
        Observable<Unit> wait = d->FireDelay > 0 ? Rx::Timer(d->FireDelay) : Done();
        Observable<Unit> run = wait.ContinueWith([h, self]() -> Observable<Unit> {
            NodeData* node = Resolve(h, self);
            if (!node) return Done();
            if (node->Dynamic) node->Setup();
            return node->IsComplete() ? node->OnComplete() : node->OnIncomplete();
        });
        if (!lock) return run;
        // The lock covers the delay, the branch and the children; Finally takes it off on
        // completion, error or cancellation alike.
        return run.Finally([key] { InputLocks::Get().Remove(key); });
    });
    return Observable<Unit>::Create([run, h, self](const Observer<Unit>& o) -> Disposable {
        // When each run subscribes inside the one before, the first sees depth 0, the 64th sees
        // 63, and the 65th sees 64 and is refused.
        if (nestedRuns >= kMaxNestedRuns) {
            NodeData* d = Resolve(h, self);
            Log::Error("node \"" + (d ? d->Name() : std::string()) + "\": " + std::to_string(kMaxNestedRuns) +
                       " node runs started one another without waiting (a loop of nodes?); this run is left out");
            // A refused run still emits and completes, so the run that started it can go on.
            o.OnNext(Unit{});
            o.OnCompleted();
            return {};
        }
        NestedRun nested;
        return run.Subscribe(o);
    });
}

Observable<Unit> NodeData::OnComplete() { return BranchRun(true); }
Observable<Unit> NodeData::OnIncomplete() { return BranchRun(false); }

// Four stages in order: start message, parallel nodes together with the node's own actions
// (complete branch only), children, finish message. The record is resolved again between stages
// because actions or children may have destroyed it.
Observable<Unit> NodeData::BranchRun(bool complete) {
    Ref<NodeController> h = _holder;
    NodeData* self = this;
    return Observable<Unit>::Defer([h, self, complete]() -> Observable<Unit> {
        NodeData* d = Resolve(h, self);
        if (!d) return Done();
        Publish(h.Get(), *d, complete, NCEventType::NodeControllerStart);
        std::vector<Observable<Unit>> together;
        for (const ParallelNode& p : d->ParallelActingNodes) {
            if (!(complete ? p.ActingOnComplete : p.ActingOnIncomplete)) continue;
            NodeController* controller = p.Node.Get();
            NodeData* parallel = controller ? controller->Node() : nullptr;
            if (!parallel) continue;
            // The parallel node enters its branch directly, so its own FireDelay, AddEventLock and
            // Dynamic gathering do not apply. Its checks are judged here, before the streams
            // collected in this list start.
            together.push_back(parallel->IsComplete() ? parallel->OnComplete() : parallel->OnIncomplete());
        }
        if (complete) together.insert(together.end(), d->CompleteActions.begin(), d->CompleteActions.end());
        return Observable<Unit>::WhenAll(std::move(together)).ContinueWith([h, self, complete]() -> Observable<Unit> {
            NodeData* node = Resolve(h, self);
            if (!node) return Done();
            std::vector<Observable<Unit>> children;
            for (const Ref<NodeController>& child : complete ? node->CompleteChildNodes : node->IncompleteChildNodes) {
                NodeController* controller = child.Get();
                NodeData* childNode = controller ? controller->Node() : nullptr;
                // Reached after the actions are done, and the child's checks run later still, so
                // they see what the actions changed.
                if (childNode) children.push_back(childNode->GetObservable());
            }
            return Observable<Unit>::WhenAll(std::move(children))
                .ContinueWith([h, self, complete]() -> Observable<Unit> {
                    NodeData* finished = Resolve(h, self);
                    // Goes out once the children's streams have ended; if the record went away
                    // meanwhile, the start message gets no matching finish.
                    if (finished) Publish(h.Get(), *finished, complete, NCEventType::NodeControllerFinish);
                    return Done();
                });
        });
    });
}

}  // namespace tx
