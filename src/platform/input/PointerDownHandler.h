#pragma once
// A pointer went down on the object (or a child without its own handler).
#include "platform/input/PointerEventData.h"

namespace tx {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

}  // namespace tx
