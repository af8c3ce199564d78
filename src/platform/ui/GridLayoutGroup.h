#pragma once
// Children in a grid of equal cells (cellSize, spacing between cells), inside the padding.
//
// Cells fill from the start corner along the start axis: with a horizontal start axis a row
// fills before the next begins. The number of columns (or rows) follows the constraint: as
// many as fit the rectangle (flexible), a fixed column count, or a fixed row count. The block
// of used cells is placed by the child alignment. Every child is sized to the cell.
//
// Content: "cellSize", "spacing" (2D), "startCorner", "startAxis", "constraint",
// "constraintCount" (plus the LayoutGroup fields).
#include "platform/core/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace tx {

enum class GridStartCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridStartAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { SetProperty(cellSize_, v); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SetProperty(spacing_, v); }
    GridStartCorner StartCorner() const { return startCorner_; }
    void SetStartCorner(GridStartCorner v) { SetProperty(startCorner_, v); }
    GridStartAxis StartAxis() const { return startAxis_; }
    void SetStartAxis(GridStartAxis v) { SetProperty(startAxis_, v); }
    GridConstraint Constraint() const { return constraint_; }
    void SetConstraint(GridConstraint v) { SetProperty(constraint_, v); }
    // At least 1.
    int ConstraintCount() const { return constraintCount_ < 1 ? 1 : constraintCount_; }
    void SetConstraintCount(int v) { SetProperty(constraintCount_, v < 1 ? 1 : v); }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    static void Reflect(TypeInfo<GridLayoutGroup>& t);

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    GridStartCorner startCorner_ = GridStartCorner::UpperLeft;
    GridStartAxis startAxis_ = GridStartAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace tx
