/*
 * Keeps the selected cells of a grid as one bit each, with a cursor cell, an anchor for ranges and
 * the rectangle of cells to redraw. resize sets dimensions and storage first; the cell, row,
 * column and mouse operations then work on them and report whether a bit changed. Bit changes
 * widen the shared dirty rectangle, which takeDirty hands over and empties, so it is fetched after
 * the changes. collectSelected reads the bits out as packed cell numbers.
 */
#include "main/connect/selmatrix.h"

#include <algorithm>
#include <climits>

#include "objs/fatal.h"
#include "objs/op.h"

namespace {

constexpr int BITS_PER_WORD = 32;

} // namespace

void SelectionMatrix::resize(int rows, int columns)
{
    freeBits();
    rows_ = std::max(rows, 0);
    columns_ = std::max(columns, 0);
    // resetDirty reads rows_ and columns_, so the new size has to be stored before it.
    resetDirty();
    cursorRow_ = NO_CURSOR;
    cursorColumn_ = 0;
    anchorRow_ = NO_ANCHOR;
    anchorColumn_ = 0;
    if (rows_ == 0 || columns_ == 0)
        return;
    // The bit index is 32 bits wide: a grid beyond it is a caller's fault.
    const int64_t cells = static_cast<int64_t>(rows_) * columns_;
    LOCALASSERT(cells <= INT32_MAX);
    // Rounds up: 64 cells give 63 / 32 + 1 = 2 words, 65 give 3.
    wordCount_ = static_cast<int>((cells - 1) / BITS_PER_WORD + 1);
    bits_ = static_cast<uint32_t*>(op_allocMem(static_cast<uint32_t>(wordCount_) * sizeof(uint32_t)));
}

void SelectionMatrix::freeBits()
{
    op_freeMem(bits_);
    // Pointer and count go together: a count of 0 keeps collectSelected off the freed words, and
    // the null makes getBit answer false.
    bits_ = nullptr;
    wordCount_ = 0;
}

void SelectionMatrix::resetDirty()
{
    // An empty rectangle is stored inside out, so the first markDirty sets both ends from its own
    // cell.
    dirtyFirstRow_ = rows_;
    dirtyLastRow_ = -1;
    dirtyFirstColumn_ = columns_;
    dirtyLastColumn_ = -1;
}

uint32_t SelectionMatrix::bitIndex(int row, int column) const
{
    // Cells are numbered row by row: with 10 columns, row 3, column 7 is bit 37, which is bit 5 of
    // word 1.
    return static_cast<uint32_t>(column) + static_cast<uint32_t>(row) * static_cast<uint32_t>(columns_);
}

bool SelectionMatrix::setBit(int row, int column, bool on)
{
    // Row and column come from the callers' clicks and keys: one outside the
    // grid would name another cell, or a word past the last.
    LOCALASSERT(bits_ != nullptr && inGrid(row, column));
    const uint32_t n = bitIndex(row, column);
    uint32_t& word = bits_[n / BITS_PER_WORD];
    const uint32_t mask = 1u << (n % BITS_PER_WORD);
    if (((word & mask) != 0) == on)
        return false;
    word ^= mask;
    markDirty(row, column);
    return true;
}

bool SelectionMatrix::getBit(int row, int column) const
{
    if (bits_ == nullptr || !inGrid(row, column))
        return false;
    const uint32_t n = bitIndex(row, column);
    return (bits_[n / BITS_PER_WORD] >> (n % BITS_PER_WORD) & 1u) != 0;
}

bool SelectionMatrix::clearAll()
{
    // The cursor's cell is marked while its position is still known; after NO_CURSOR is stored,
    // markCursorDirty does nothing.
    markCursorDirty();
    cursorRow_ = NO_CURSOR;
    anchorRow_ = NO_ANCHOR;
    bool changed = false;
    for (int row = 0; row < rows_; ++row)
        changed = setRow(row, false) || changed;
    return changed;
}

bool SelectionMatrix::setRow(int row, bool on)
{
    bool changed = false;
    for (int column = 0; column < columns_; ++column)
        changed = setBit(row, column, on) || changed;
    return changed;
}

bool SelectionMatrix::setColumn(int column, bool on)
{
    bool changed = false;
    for (int row = 0; row < rows_; ++row)
        changed = setBit(row, column, on) || changed;
    return changed;
}

bool SelectionMatrix::select(int row, int column, bool extend, bool toggle)
{
    if (rows_ == 0 || columns_ == 0)
        return false;
    // Only the cursor is held to the grid; the range keeps the raw row and column. Extending from
    // row 2 to row 99 of a 10-row grid selects rows 2 to 9 and puts the cursor on row 9.
    const MatrixCell cursor{std::clamp(row, 0, rows_ - 1), std::clamp(column, 0, columns_ - 1)};
    if (cursorRow_ != cursor.row || cursorColumn_ != cursor.column) {
        markCursorDirty();
        cursorRow_ = cursor.row;
        cursorColumn_ = cursor.column;
        markCursorDirty();
    }
    if (!extend || anchorRow_ == NO_ANCHOR) {
        anchorRow_ = row;
        anchorColumn_ = column;
    }
    const int top = std::min(row, anchorRow_);
    const int bottom = std::max(row, anchorRow_);
    const int left = std::min(column, anchorColumn_);
    const int right = std::max(column, anchorColumn_);
    // Toggle alone inverts, and as the anchor has just moved, the range is one cell. Toggle with
    // extend adds the range; without toggle the cells outside it are cleared.
    const bool invert = toggle && !extend;
    bool changed = false;
    // Every cell of the grid, walked by its bit: this follows the mouse.
    for (int r = 0; r < rows_; ++r) {
        const bool rowInRange = r >= top && r <= bottom;
        if (!rowInRange && toggle)
            continue;
        uint32_t n = bitIndex(r, 0);
        for (int c = 0; c < columns_; ++c, ++n) {
            const bool inRange = rowInRange && c >= left && c <= right;
            if (!inRange && toggle)
                continue;
            uint32_t& word = bits_[n / BITS_PER_WORD];
            const uint32_t mask = 1u << (n % BITS_PER_WORD);
            const bool was = (word & mask) != 0;
            const bool on = inRange && (invert ? !was : true);
            if (on != was) {
                word ^= mask;
                markDirty(r, c);
                changed = true;
            }
        }
    }
    return changed;
}

void SelectionMatrix::collectSelected(std::vector<uint32_t>& list) const
{
    for (int w = 0; w < wordCount_; ++w) {
        // Each round clears the lowest set bit, so empty words cost nothing and cells come out in
        // row order.
        for (uint32_t word = bits_[w]; word != 0; word &= word - 1) {
            const uint32_t n = static_cast<uint32_t>(w) * BITS_PER_WORD + static_cast<uint32_t>(__builtin_ctz(word));
            const uint32_t row = n / static_cast<uint32_t>(columns_);
            const uint32_t column = n % static_cast<uint32_t>(columns_);
            // Column in the high half, row in the low: row 3, column 7 gives 458755. Both must
            // stay below 65536 to remain apart.
            list.push_back(column * 65536u + row);
        }
    }
}

MatrixCell SelectionMatrix::cursorCell(int firstRow, int firstColumn, int rowCount, int columnCount)
{
    if (cursorRow_ == NO_CURSOR) {
        for (int r = firstRow; r < firstRow + rowCount; ++r) {
            for (int c = firstColumn; c < firstColumn + columnCount; ++c) {
                if (getBit(r, c)) {
                    cursorRow_ = r;
                    cursorColumn_ = c;
                    break;
                }
            }
        }
    }
    if (cursorRow_ == NO_CURSOR) {
        cursorRow_ = firstRow;
        cursorColumn_ = firstColumn;
    }
    return cursor();
}

void SelectionMatrix::takeDirty(MatrixCell& first, MatrixCell& last)
{
    // If nothing was marked, last lies before first.
    first = {dirtyFirstRow_, dirtyFirstColumn_};
    last = {dirtyLastRow_, dirtyLastColumn_};
    resetDirty();
}

void SelectionMatrix::markDirty(int row, int column)
{
    dirtyFirstRow_ = std::min(dirtyFirstRow_, row);
    dirtyLastRow_ = std::max(dirtyLastRow_, row);
    dirtyFirstColumn_ = std::min(dirtyFirstColumn_, column);
    dirtyLastColumn_ = std::max(dirtyLastColumn_, column);
}

void SelectionMatrix::markCursorDirty()
{
    if (cursorRow_ != NO_CURSOR)
        markDirty(cursorRow_, cursorColumn_);
}
