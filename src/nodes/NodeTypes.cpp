/*
 * Makes the node components, their records and the ExecuteType enum known to the content registry
 * under the names by which content refers to them, then adds the node graph check. A single call
 * to RegisterNodeTypes does all of it.
 */
#include "nodes/NodeTypes.h"

#include "nodes/ActivationCheck.h"
#include "nodes/ColliderClickObservable.h"
#include "nodes/CommandHandler.h"
#include "nodes/EnterSceneSetup.h"
#include "nodes/EventMessageSetupByActionType.h"
#include "nodes/EventMessageSetupByName.h"
#include "nodes/EventMessageSetupByReference.h"
#include "nodes/FunctionalCheck.h"
#include "nodes/LastSceneCheck.h"
#include "nodes/LeaveSceneSetup.h"
#include "nodes/NodeController.h"
#include "nodes/NodeDataCollectionHolder.h"
#include "nodes/NodeGraphCheck.h"
#include "nodes/PointerEventSender.h"
#include "nodes/SceneObjectEventSender.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterNodeTypes() {
    // These three pass an empty callback in place of a Reflect function, so it adds no fields. The
    // unary plus turns the lambda into a plain function pointer.
    ContentTypes::RegisterComponent<SceneObjectEventSender>(
        "SceneObjectEventSender", +[](TypeInfo<SceneObjectEventSender>&) {});
    ContentTypes::RegisterComponent<PointerEventSender>(
        "PointerEventSender", +[](TypeInfo<PointerEventSender>&) {});
    ContentTypes::RegisterComponent<ColliderClickObservable>(
        "ColliderClickObservable", +[](TypeInfo<ColliderClickObservable>&) {});

    using ExecuteType = CommandHandler::ExecuteType;
    ContentTypes::RegisterEnum<ExecuteType>("ExecuteType",
                                            {{"AddToQueue", ExecuteType::AddToQueue},
                                             {"NotExecuteWhenActionExist", ExecuteType::NotExecuteWhenActionExist},
                                             {"CutInQueue", ExecuteType::CutInQueue},
                                             {"FreeAction", ExecuteType::FreeAction}});
    // Goes from the inside out: ParallelNode is an element of NodeData, NodeData of
    // NodeDataCollection, and the holder component carries the collection.
    ContentTypes::RegisterRecord<ParallelNode>("ParallelNode");
    ContentTypes::RegisterRecord<NodeData>("NodeData");
    ContentTypes::RegisterRecord<NodeDataCollection>("NodeDataCollection");
    ContentTypes::RegisterComponent<NodeController>("NodeController");
    ContentTypes::RegisterComponent<NodeDataCollectionHolder>("NodeDataCollectionHolder");

    // The second template argument names the registered base. Each base is registered before the
    // types that name it, as with NodeSetup, then EventMessageSetup, then its three variants; keep
    // that order when adding one.
    ContentTypes::RegisterComponent<NodeSetup>("NodeSetup");
    ContentTypes::RegisterComponent<EnterSceneSetup, NodeSetup>("EnterSceneSetup");
    ContentTypes::RegisterComponent<LeaveSceneSetup, NodeSetup>("LeaveSceneSetup");
    ContentTypes::RegisterComponent<EventMessageSetup, NodeSetup>("EventMessageSetup");
    ContentTypes::RegisterComponent<EventMessageSetupByActionType, EventMessageSetup>("EventMessageSetupByActionType");
    ContentTypes::RegisterComponent<EventMessageSetupByName, EventMessageSetup>("EventMessageSetupByName");
    ContentTypes::RegisterComponent<EventMessageSetupByReference, EventMessageSetup>("EventMessageSetupByReference");

    // The nested structs are registered under longer names than their C++ ones, CheckData as
    // "ActivationCheckData" and CheckFunc as "FunctionalCheckFunc", so content must use the
    // registered form.
    ContentTypes::RegisterRecord<ActivationCheck::CheckData>("ActivationCheckData");
    ContentTypes::RegisterComponent<ActivationCheck>("ActivationCheck");
    ContentTypes::RegisterRecord<FunctionalCheck::CheckFunc>("FunctionalCheckFunc");
    ContentTypes::RegisterComponent<FunctionalCheck>("FunctionalCheck");
    ContentTypes::RegisterComponent<LastSceneCheck>("LastSceneCheck");

    // The graph check finds component types by name in the registry, so the registrations above
    // must be in place by the time it runs.
    NodeGraphCheck::Register();
}

}  // namespace tx
