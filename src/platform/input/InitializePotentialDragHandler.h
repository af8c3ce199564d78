#pragma once
// A pointer went down on a draggable object: a drag may follow.
#include "platform/input/PointerEventData.h"

namespace tx {

class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

}  // namespace tx
