#pragma once
// Children in a row, left to right (right to left when reversed).
// See HorizontalOrVerticalLayoutGroup.h.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tx {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

}  // namespace tx
