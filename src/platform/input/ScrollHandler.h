#pragma once
// The mouse wheel turned over the object (PointerEventData::scrollDelta).
#include "platform/input/PointerEventData.h"

namespace tx {

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace tx
