/*
 * Holds a grid's settings and sends both layout axes to one placement routine, told apart by an
 * axis index of 0 or 1. The setters mark the layout dirty only when the stored value really
 * changes, so repeating a setting causes no rebuild. The layout rebuilder calls the calculate
 * method of an axis before its set method, and finishes the horizontal axis before the vertical
 * one.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace lumora::engine {

// Children in cells of one size, filled row by row (or column by column) from a chosen corner.
// The column (or row) count is fixed by the constraint, or follows from the group's width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vector2 cellSize() const { return m_cellSize; }
    void setCellSize(Vector2 v) { SetVec(m_cellSize, v); }
    Vector2 spacing() const { return m_spacing; }
    void setSpacing(Vector2 v) { SetVec(m_spacing, v); }
    Corner startCorner() const { return m_startCorner; }
    void setStartCorner(Corner c) { SetProperty(m_startCorner, c); }
    Axis startAxis() const { return m_startAxis; }
    void setStartAxis(Axis a) { SetProperty(m_startAxis, a); }
    Constraint constraint() const { return m_constraint; }
    void setConstraint(Constraint c) { SetProperty(m_constraint, c); }
    int constraintCount() const { return m_constraintCount; }
    // The count is raised to at least 1 before the comparison, so 0 or -3 is stored as 1, and
    // marks nothing if 1 was already there.
    void setConstraintCount(int n) { SetProperty(m_constraintCount, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    // A change in either component replaces the whole vector and marks the layout once.
    void SetVec(Vector2& field, Vector2 v) {
        if (field.x == v.x && field.y == v.y) return;
        field = v;
        SetDirty();
    }
    void SetCellsAlongAxis(int axis);
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace lumora::engine
