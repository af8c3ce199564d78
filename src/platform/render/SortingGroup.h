#pragma once
// Draws every sprite renderer below its object (its own object's included) as one unit: among
// the other renderers (and groups) beside it, the group is ordered by its own sorting layer and
// order, then by its object's place in the hierarchy; inside the group, its renderers (and the
// groups nested in it) are ordered by their own layer, order and hierarchy place. So a
// character of several parts in front of another covers every part of the one behind, whatever
// orders the parts have.
//
// A group that is switched off (or on a switched-off object) does not group: its renderers
// sort with the ones around it. Sprite masks still apply by each renderer's own layer.
// Content: "sortingLayer" (a layer name, see SortingLayers.h), "sortingOrder".
#include "platform/content/TypeInfo.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"

namespace tx {

class GameObject;

class SortingGroup : public Component {
public:
    SortingGroup();

    int SortingLayer() const { return static_cast<int>(sortingLayer_); }
    void SetSortingLayer(int layer) { sortingLayer_ = static_cast<SortingLayerId>(layer); }
    // False (logged with the object's path) when the table has no such layer; nothing changes then.
    bool SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The outermost grouping group over `object` (its own included); null when none groups it.
    // Its layer and order are where the object is drawn among the others.
    static SortingGroup* OutermostOf(GameObject& object);

    static void Reflect(TypeInfo<SortingGroup>& t);

private:
    SortingLayerId sortingLayer_{};
    int sortingOrder_ = 0;
};

}  // namespace tx
