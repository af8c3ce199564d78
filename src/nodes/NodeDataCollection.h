#pragma once
// A group of node records, for authoring only: nothing runs from it.
#include <memory>
#include <vector>

#include "nodes/NodeData.h"
#include "platform/content/TypeInfo.h"

namespace tx {

struct NodeDataCollection {
    std::vector<std::unique_ptr<NodeData>> _dataList;

    static void Reflect(TypeInfo<NodeDataCollection>& t) { t.Field("_dataList", &NodeDataCollection::_dataList); }
};

}  // namespace tx
