// Which cells of a rows-by-columns grid are selected, packed one bit a cell,
// with the cursor cell, the anchor of a range selection and the rectangle
// of cells changed since the owning control last repainted. The matrix
// list controls (the switch port matrix, the patchport matrix) select with
// it by mouse and keyboard.
#pragma once

#include <cstdint>
#include <vector>

struct MatrixCell {
    int row = 0;
    int column = 0;
    bool operator==(const MatrixCell&) const = default;
};

class SelectionMatrix {
public:
    static constexpr int NO_CURSOR = -1;
    static constexpr int NO_ANCHOR = -100000;

    SelectionMatrix() = default;
    ~SelectionMatrix() { freeBits(); }
    SelectionMatrix(const SelectionMatrix&) = delete;
    SelectionMatrix& operator=(const SelectionMatrix&) = delete;

    // Discards the selection, cursor and anchor and takes the new size; the
    // words are allocated when both are positive.
    void resize(int rows, int columns);
    void freeBits();

    // A cell outside the grid is an internal failure. True when the cell
    // changed (and was marked dirty).
    bool setBit(int row, int column, bool on);
    // False outside the grid.
    bool getBit(int row, int column) const;
    bool clearAll();
    bool setRow(int row, bool on);
    bool setColumn(int column, bool on);
    // A click: plain selects the one cell, extend (Shift) the rectangle from
    // the anchor, toggle (Ctrl) inverts the cell keeping the rest, both add
    // the rectangle. The cursor goes to the clicked cell kept inside the
    // grid; the anchor is the cell as clicked. True when any cell changed.
    bool select(int row, int column, bool extend, bool toggle);
    // One value per selected cell in bit order: column × 65536 + row.
    void collectSelected(std::vector<uint32_t>& list) const;
    // The cursor; without one, first the last row of the window that has a
    // selected cell puts it on that row's first one, else the window's first
    // cell.
    MatrixCell cursorCell(int firstRow, int firstColumn, int rowCount, int columnCount);
    // The changed rectangle (empty: first after last), which then starts
    // again empty.
    void takeDirty(MatrixCell& first, MatrixCell& last);
    void markDirty(int row, int column);
    void markCursorDirty();

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int wordCount() const { return wordCount_; }
    MatrixCell cursor() const { return {cursorRow_, cursorColumn_}; }
    MatrixCell anchor() const { return {anchorRow_, anchorColumn_}; }

private:
    void resetDirty();
    bool inGrid(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }
    uint32_t bitIndex(int row, int column) const;

    int rows_ = 0;
    int columns_ = 0;
    int cursorRow_ = NO_CURSOR;
    int cursorColumn_ = 0;
    int anchorRow_ = NO_ANCHOR;
    int anchorColumn_ = 0;
    int dirtyFirstRow_ = 0;
    int dirtyLastRow_ = -1;
    int dirtyFirstColumn_ = 0;
    int dirtyLastColumn_ = -1;
    uint32_t* bits_ = nullptr;
    int wordCount_ = 0;
};
