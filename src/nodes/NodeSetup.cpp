/*
 * Keeps a setup's node as a reference to its controller and looks the record up at each call.
 */
#include "nodes/NodeSetup.h"

#include "nodes/NodeController.h"
#include "nodes/NodeData.h"

namespace tx {

void NodeSetup::Bind(NodeData* nc) { controller_ = nc ? nc->_holder : Ref<NodeController>(); }

NodeData* NodeSetup::BoundNode() const {
    NodeController* controller = controller_.Get();
    return controller ? controller->_data.get() : nullptr;
}

}  // namespace tx
