#pragma once
// The drag ended (release, or the event system was switched off).
#include "platform/input/PointerEventData.h"

namespace tx {

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace tx
