/*
 * Holds the layer and order under which a subtree is sorted as one unit; the sorting itself is
 * done by the renderer, which reads these values while collecting entries.
 */
#include "platform/render/SortingGroup.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

SortingGroup::SortingGroup() { SetReceivesUpdates(false); }

bool SortingGroup::SetSortingLayerName(std::string_view name) {
    const std::optional<int> value = SortingLayers::ValueOf(name);
    if (!value) {
        Log::Error("SortingGroup on \"" + (GetTransform() ? GetTransform()->Path() : std::string("?")) +
                   "\": there is no sorting layer \"" + std::string(name) + "\"");
        return false;
    }
    // Reached only with a name that was found, so a failed lookup keeps the previous layer.
    SetSortingLayer(*value);
    return true;
}

SortingGroup* SortingGroup::OutermostOf(GameObject& object) {
    SortingGroup* outermost = nullptr;
    // Climbs to the root without stopping at the first match, so the last active group found is
    // the outermost.
    for (Transform* t = object.GetTransform(); t; t = t->Parent())
        if (auto* group = t->GetGameObject()->GetComponent<SortingGroup>(); group && group->IsActiveAndEnabled())
            outermost = group;
    return outermost;
}

void SortingGroup::Reflect(TypeInfo<SortingGroup>& t) {
    t.Field("sortingLayer", &SortingGroup::sortingLayer_);
    t.Field("sortingOrder", &SortingGroup::sortingOrder_);
}

}  // namespace tx
