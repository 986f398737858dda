/*
 * Measures a grid of equal cells and places the children in it. Both steps turn the child count
 * and the constraint into columns and rows. The height of a flexible grid depends on the width in
 * ownSize, so the width has to be settled before axis 1 is measured or laid out.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiMath.h"

namespace engine::ui {

using detail::At;

namespace {

// Rounds up for counts of zero or more: 7 children in rows of 3 give (7 + 2) / 3 = 3. A divisor of
// zero or less returns a instead of dividing.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells fit along an axis.
int CellsThatFit(float size, float padding, float cell, float gap) {
    // Cells that take no room fit without limit, so a large count stands in and the division below
    // never sees zero.
    if (cell + gap <= 0) return 1 << 20;
    // n cells have only n - 1 gaps, so one gap is added to the room: size 320, padding 10, cells
    // of 100 and gaps of 5 give 315.001 / 105, so 3. The 0.001 keeps an exact fit from rounding
    // down to one cell fewer.
    return std::max(1,
                    static_cast<int>(std::floor((size - padding + gap + 0.001f) / (cell + gap))));
}

}  // namespace

LayoutInput GridLayoutGroup::CalculateLayoutInput(int axis, Vector2 ownSize) const {
    const int count = LayoutChildCount();
    const int fixed = std::max(1, constraintCount);
    LayoutInput in;
    if (axis == 0) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // Aims for a roughly square block, so 10 children prefer 4 columns, while the minimum
            // stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        in.min = padding.Horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
        in.preferred =
            padding.Horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
    } else {
        int rows = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            rows = CeilDiv(count, fixed);
        } else if (constraint == GridConstraint::FixedRowCount) {
            rows = fixed;
        } else {
            const int columns =
                CellsThatFit(ownSize.x, padding.Horizontal(), cellSize.x, spacing.x);
            rows = CeilDiv(count, columns);
        }
        in.min = in.preferred = padding.Vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    }
    // An empty flexible grid computes 0 preferred columns, which would leave preferred below min.
    in.preferred = std::max(in.min, in.preferred);
    return in;
}

void GridLayoutGroup::SetLayout(int axis, Vector2 ownSize) {
    const int count = LayoutChildCount();
    if (count == 0) return;
    // Sizes and positions are both known only once the width is, so the horizontal pass only
    // sizes the cells and the vertical pass places them.
    if (axis == 0) {
        ForEachLayoutChild([&](RectTransform& child) {
            SetChildAlongAxis(child, 0, 0, cellSize.x);
            SetChildAlongAxis(child, 1, 0, cellSize.y);
        });
        return;
    }
    int columns = 1;
    int rows = 1;
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = CeilDiv(count, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = CeilDiv(count, rows);
    } else {
        columns = CellsThatFit(ownSize.x, padding.Horizontal(), cellSize.x, spacing.x);
        rows = CellsThatFit(ownSize.y, padding.Vertical(), cellSize.y, spacing.y);
    }
    // The corner's low bit means right and the next bit means lower: LowerRight = 3 gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualColumns, actualRows;
    if (startAxis == GridAxis::Horizontal) {
        perMainAxis = columns;
        // Trims the block to the cells in use, so alignment and mirroring ignore empty columns: 2
        // children in 5 columns make a block 2 wide. The early return for no children keeps the
        // clamp bounds in order.
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                           actualRows * cellSize.y + (actualRows - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x, ownSize), StartOffset(1, required.y, ownSize)};
    int i = 0;
    ForEachLayoutChild([&](RectTransform& child) {
        // With 3 cells per row, child 4 lands in column 1 of row 1.
        int x = startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Counts from the far side instead: in a block 3 wide, column 0 becomes 2.
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
        ++i;
    });
}

}  // namespace engine::ui
