/*
 * Measures and places children in a grid of equal cells. CalculateLayoutInput turns the child
 * count into columns (axis 0) or rows (axis 1) and reports the size they need; SetLayout then
 * sizes and places the children. In the flexible mode the row count is read from the rectangle's
 * current width, so the width has to be settled before axis 1 is measured. The axis 1 pass of
 * SetLayout sets both coordinates, because a cell's place depends on both counts.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. The sum is done in long long
// because b may be INT_MAX from CellsThatFit, where a + b would overflow an int.
int CeilDiv(int a, int b) {
    if (b <= 0) return a;
    return static_cast<int>((static_cast<long long>(a) + b - 1) / b);
}

// How many cells of `cell` with `spacing` fit into `space`; at least one.
int CellsThatFit(float space, float cell, float spacing) {
    // Cells that take no room would divide by zero or a negative step, so any number of them fits.
    if (cell + spacing <= 0) return INT_MAX;
    // n cells need n * cell + (n - 1) * spacing, so one spacing is added to the space before
    // dividing. Space 320, cell 100 and spacing 10 give 330.001 / 110, so 3; the 0.001 keeps an
    // exact fit from being rounded down to 2.
    const double fit = std::floor((static_cast<double>(space) + spacing + 0.001) /
                                  (static_cast<double>(cell) + spacing));
    if (fit > INT_MAX) return INT_MAX;
    return std::max(1, static_cast<int>(fit));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(CollectChildren().size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint_ == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = ConstraintCount();
        } else if (constraint_ == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, ConstraintCount());
        } else {
            // Aims at a roughly square grid: 10 children prefer 4 columns, while the minimum stays
            // at one.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
        }
        const float padding = static_cast<float>(Padding().Horizontal());
        auto width = [&](int columns) {
            // Zero columns occur with a fixed row count and no children; the formula would then
            // subtract a spacing that was never added.
            return columns <= 0 ? padding
                                : padding + (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
        };
        SetLayoutInput(0, width(minColumns), width(preferredColumns), 0);
        return;
    }
    int rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(count, ConstraintCount());
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = ConstraintCount();
    } else {
        const RectTransform* rect = Rect();
        const float width = rect ? rect->Size().x : 0;
        // With room for 3 columns, 10 children need CeilDiv(10, 3) = 4 rows.
        const int columns = CellsThatFit(width - static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x);
        rows = CeilDiv(count, columns);
    }
    const float padding = static_cast<float>(Padding().Vertical());
    const float height = rows <= 0 ? padding
                                   : padding + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInput(1, height, height, 0);
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*> children = CollectChildren();
    if (axis == 0) {
        // Sizes first, so that groups inside the cells lay out with their final width.
        for (RectTransform* child : children) SetChildAlongAxis(*child, 0, 0, cellSize_.x);
        return;
    }
    RectTransform* rect = Rect();
    // An empty list must stop here, as the clamps below need an upper bound of at least 1.
    if (!rect || children.empty()) return;
    const int count = static_cast<int>(children.size());
    const Vector2 size = rect->Size();

    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        cellCountX = ConstraintCount();
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        cellCountY = ConstraintCount();
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = CellsThatFit(size.x - static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x);
        cellCountY = CellsThatFit(size.y - static_cast<float>(Padding().Vertical()), cellSize_.y, spacing_.y);
    }

    // Relies on the enum's numbering: odd values are the right corners, and values from 2 up are
    // the lower ones.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == GridStartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only used cells count towards the aligned block: 2 children in a row with room for 5
        // give a block 2 cells wide.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis_ == GridStartAxis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the used block, not the available cells: with 3 used columns, column 0
        // becomes column 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(posX), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(posY), cellSize_.y);
    }
}

// Binds the members directly, so a constraintCount set this way skips the setter's clamp; the
// layout code therefore reads it through ConstraintCount().
void GridLayoutGroup::Reflect(TypeInfo<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize_);
    t.Field("spacing", &GridLayoutGroup::spacing_);
    t.Field("startCorner", &GridLayoutGroup::startCorner_);
    t.Field("startAxis", &GridLayoutGroup::startAxis_);
    t.Field("constraint", &GridLayoutGroup::constraint_);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

}  // namespace tx
