#pragma once
// Holds a group of node records on a scene object, for authoring only.
#include "nodes/NodeDataCollection.h"
#include "platform/scene/Component.h"

namespace tx {

class NodeDataCollectionHolder : public Component {
public:
    NodeDataCollection data;

    static void Reflect(TypeInfo<NodeDataCollectionHolder>& t) { t.Field("data", &NodeDataCollectionHolder::data); }
};

}  // namespace tx
