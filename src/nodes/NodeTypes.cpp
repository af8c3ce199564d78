#include "nodes/NodeTypes.h"

#include "nodes/ColliderClickObservable.h"
#include "nodes/PointerEventSender.h"
#include "nodes/SceneObjectEventSender.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterNodeTypes() {
    ContentTypes::RegisterComponent<SceneObjectEventSender>("SceneObjectEventSender", +[](TypeInfo<SceneObjectEventSender>&) {});
    ContentTypes::RegisterComponent<PointerEventSender>("PointerEventSender", +[](TypeInfo<PointerEventSender>&) {});
    ContentTypes::RegisterComponent<ColliderClickObservable>("ColliderClickObservable", +[](TypeInfo<ColliderClickObservable>&) {});
}

}  // namespace tx
