#pragma once
// Children in a column, top to bottom (bottom to top when reversed).
// See HorizontalOrVerticalLayoutGroup.h.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tx {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

}  // namespace tx
