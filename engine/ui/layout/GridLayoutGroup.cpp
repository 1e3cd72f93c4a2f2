/*
 * Arranges children in cells of one fixed size. The two input passes report the room the grid
 * needs; SetCellsAlongAxis then sizes the cells on axis 0 and places them on the other axis.
 * Column and row counts come from the constraint or from what fits the rectangle. Without a
 * constraint the vertical input reads the rectangle's width, so the width must be settled before
 * that pass.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace lumora::engine {

namespace {
// Rounds up: 7 children in rows of 3 give 2 + 1 = 3 rows, 6 give 2. A divisor of zero or less
// returns n instead of dividing.
int CeilDiv(int n, int d) {
    return d <= 0 ? n : n / d + (n % d > 0 ? 1 : 0);
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_rectChildren.size());
    int minColumns, preferredColumns;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, m_constraintCount);
    } else {
        // Unconstrained, one column is the least and a near square is preferred: 10 children have
        // a root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding()->horizontal());
    float pitch = m_cellSize.x + m_spacing.x;
    // Every column adds a cell and a gap, so the gap after the last one is taken off. Padding 20,
    // cells of 100, spacing 10 and 3 columns give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + pitch * static_cast<float>(minColumns) - m_spacing.x,
                          pad + pitch * static_cast<float>(preferredColumns) - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(m_rectChildren.size());
    int minRows;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, m_constraintCount);
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        float width = rectTransform()->rect().width;
        // The extra spacing makes up for the last column having no gap: width 340 with padding 20,
        // cells of 100 and spacing 10 gives 330.001 / 110, so 3 columns. The 0.001 keeps float
        // rounding from losing a column that just fits, and at least one column is assumed.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor(
                   (width - static_cast<float>(padding()->horizontal()) + m_spacing.x + 0.001f) /
                   (m_cellSize.x + m_spacing.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    float space = static_cast<float>(padding()->vertical()) +
                  (m_cellSize.y + m_spacing.y) * static_cast<float>(minRows) - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(m_rectChildren.size());
    // The horizontal pass only sizes the cells; positions need both axes' counts.
    if (axis == 0) {
        // Each setter is called only on a difference, so cells already in shape are not written
        // again.
        for (RectTransform* c : m_rectChildren) {
            if (c->anchorMin() != Vector2{0, 1}) c->setAnchorMin({0, 1});
            if (c->anchorMax() != Vector2{0, 1}) c->setAnchorMax({0, 1});
            if (c->sizeDelta().x != m_cellSize.x || c->sizeDelta().y != m_cellSize.y)
                c->setSizeDelta(m_cellSize);
        }
        return;
    }
    Rect r = rectTransform()->rect();
    const RectOffset& pad = *padding();
    int cellCountX = 1, cellCountY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellCountX = m_constraintCount;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellCountY = m_constraintCount;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        auto fit = [](float space, float cell, float gap) {
            // Avoids dividing by zero or a negative pitch; the clamps below cut this huge count
            // down to what the children need.
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(r.width - static_cast<float>(pad.horizontal()), m_cellSize.x, m_spacing.x);
        cellCountY = fit(r.height - static_cast<float>(pad.vertical()), m_cellSize.y, m_spacing.y);
    }
    // Splits the corner value into two flags: 1 flips the columns, 2 the rows, 3 both.
    int cornerX = static_cast<int>(m_startCorner) % 2;
    int cornerY = static_cast<int>(m_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (m_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the capacity to the cells in use. With 5 children and room for 3 columns and 4
        // rows, this gives 3 columns and 2 rows, and the block is aligned by that size.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    Vector2 required{
        static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
        static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (m_startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the used columns, not the capacity: of 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* c = m_rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(px),
                          m_cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(py),
                          m_cellSize.y);
    }
}

}  // namespace lumora::engine
