#pragma once
// Pressed and released on the object without a drag in between.
#include "platform/input/PointerEventData.h"

namespace tx {

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace tx
