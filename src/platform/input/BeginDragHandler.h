#pragma once
// The pointer moved beyond the drag threshold; sent once before the first drag.
#include "platform/input/PointerEventData.h"

namespace tx {

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

}  // namespace tx
