#pragma once
// The pointer that went down on the object was released (anywhere), or cancelled.
#include "platform/input/PointerEventData.h"

namespace tx {

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

}  // namespace tx
