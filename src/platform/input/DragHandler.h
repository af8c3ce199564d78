#pragma once
// The pointer moved while dragging the object. Makes an object draggable.
#include "platform/input/PointerEventData.h"

namespace tx {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

}  // namespace tx
