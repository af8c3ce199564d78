#pragma once
// Base of the components that decide when a node fires. A node's record initialises every
// setup on its controller's object, in component order, with Init(record); a setup that fails
// there is logged and skipped. What a setup starts listening to lasts as long as the setup
// component.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class NodeController;
class NodeData;

class NodeSetup : public Component {
public:
    virtual void Init(NodeData* nc) = 0;

protected:
    // Remembers the node by its controller (a record goes with its controller).
    void Bind(NodeData* nc);
    // The node given to Init, while its controller lives; null otherwise.
    NodeData* BoundNode() const;

private:
    Ref<NodeController> controller_;
};

}  // namespace tx
