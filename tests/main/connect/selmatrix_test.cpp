// The selection matrix: its words, the state after a resize, the clicks
// with Shift and Ctrl and their dirty rectangle, a click beyond the grid,
// the values collected, cells outside the grid and the cursor found in a
// window.
#include "main/connect/selmatrix.h"

#include <string>
#include <vector>

#include "uow_fixture.h"

namespace maintest {
namespace {

using Cells = std::vector<MatrixCell>;

class SelectionMatrixTest : public UowTest {
protected:
    // Reads the grid row by row through getBit(), so expected cell lists have to be written in
    // that order.
    Cells selected() const
    {
        Cells cells;
        for (int r = 0; r < m.rows(); ++r)
            for (int c = 0; c < m.columns(); ++c)
                if (m.getBit(r, c))
                    cells.push_back({r, c});
        return cells;
    }
    // An empty dirty rectangle is one whose first cell lies beyond its last in both directions.
    static bool empty(const MatrixCell& first, const MatrixCell& last)
    {
        return first.row > last.row && first.column > last.column;
    }

    // One matrix serves all rows of a test's table; the resize() at the head of a round makes the
    // rounds independent.
    SelectionMatrix m;
};

std::string text(const Cells& cells)
{
    std::string t;
    for (const MatrixCell& c : cells)
        t += "(" + std::to_string(c.row) + "," + std::to_string(c.column) + ")";
    return t;
}

TEST_F(SelectionMatrixTest, ItsWordsHoldOneBitACellAndAResizeStartsWithNothing)
{
    // Bits are rounded up to words of 32: 4 x 8 fills one exactly, 5 x 7 = 35 needs two, 256 x 256
    // = 65536 makes 2048, and a side of 0 needs none.
    const struct {
        int rows, columns, words;
    } sizes[] = {{1, 1, 1}, {4, 8, 1}, {5, 7, 2}, {256, 256, 2048}, {0, 5, 0}, {5, 0, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.rows) + " x " + std::to_string(s.columns));
        // A cell is selected first so that the second resize has a selection, cursor, anchor and
        // dirty rectangle to drop.
        m.resize(4, 4);
        m.select(1, 1, false, false);
        m.resize(s.rows, s.columns);
        EXPECT_EQ(m.wordCount(), s.words);
        EXPECT_TRUE(selected().empty());
        EXPECT_EQ(m.cursor().row, SelectionMatrix::NO_CURSOR);
        EXPECT_EQ(m.anchor().row, SelectionMatrix::NO_ANCHOR);
        MatrixCell first, last;
        m.takeDirty(first, last);
        EXPECT_GT(first.row, last.row);
        EXPECT_GT(first.column, last.column);
    }
    m.freeBits();
    EXPECT_EQ(m.wordCount(), 0);
    EXPECT_FALSE(m.getBit(0, 0));
}

TEST_F(SelectionMatrixTest, ClicksSelectByTheirKeysAndTheDirtyRectangleCoversWhatChanged)
{
    struct Click {
        int row, column;
        bool extend, toggle;
    };
    struct Case {
        const char* what;
        std::vector<Click> before; // the dirty rectangle is taken after these
        Click click;
        Cells selected;
        MatrixCell dirtyFirst, dirtyLast;
    };
    // The dirty rectangle covers cells turned on and off as well as the old and new cursor: in the
    // Ctrl case just 0,0 changes, yet it reaches to 0,4, where the cursor was. Row 9 in a grid of
    // 4 rows puts the cursor on row 3, and Shift from there to row 1 selects rows 1 to 3.
    const Case cases[] = {
        {"a plain click", {}, {2, 3, false, false}, {{2, 3}}, {2, 3}, {2, 3}},
        {"a plain click moves the one cell", {{0, 0, false, false}}, {2, 3, false, false}, {{2, 3}}, {0, 0}, {2, 3}},
        {"Shift from the anchor",
         {{1, 1, false, false}},
         {2, 3, true, false},
         {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}},
         {1, 1},
         {2, 3}},
        {"Shift again from the same anchor shrinks",
         {{1, 1, false, false}, {3, 4, true, false}},
         {2, 2, true, false},
         {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
         {1, 1},
         {3, 4}},
        {"Ctrl inverts the cell and keeps the rest",
         {{0, 0, false, false}, {0, 4, false, true}},
         {0, 0, false, true},
         {{0, 4}},
         {0, 0},
         {0, 4}},
        {"Ctrl+Shift adds the rectangle",
         {{0, 0, false, false}, {3, 4, false, true}},
         {2, 4, true, true},
         {{0, 0}, {2, 4}, {3, 4}},
         {2, 4},
         {3, 4}},
        {"a click beyond the last row selects nothing", {}, {9, 0, false, false}, {}, {3, 0}, {3, 0}},
        {"Shift then reaches back from beyond the grid",
         {{9, 0, false, false}},
         {1, 0, true, false},
         {{1, 0}, {2, 0}, {3, 0}},
         {1, 0},
         {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.resize(4, 5);
        for (const Click& k : c.before)
            m.select(k.row, k.column, k.extend, k.toggle);
        MatrixCell first, last;
        // Takes and thereby empties the rectangle, so what is read after the tested click comes
        // from that click alone.
        m.takeDirty(first, last);
        m.select(c.click.row, c.click.column, c.click.extend, c.click.toggle);
        EXPECT_EQ(text(selected()), text(c.selected));
        m.takeDirty(first, last);
        EXPECT_EQ(text({first, last}), text({c.dirtyFirst, c.dirtyLast}));
    }
    // Beyond the grid the cursor stays inside it while the anchor keeps the
    // row as clicked.
    m.resize(4, 5);
    m.select(9, 0, false, false);
    EXPECT_EQ(m.cursor(), (MatrixCell{3, 0}));
    EXPECT_EQ(m.anchor(), (MatrixCell{9, 0}));
}

TEST_F(SelectionMatrixTest, AClickThatChangesNothingSaysSoAndAnEmptyGridTakesNoClick)
{
    m.resize(4, 5);
    EXPECT_TRUE(m.select(1, 1, false, false));
    // The result says whether anything changed; the same plain click a second time changes neither
    // selection nor cursor.
    EXPECT_FALSE(m.select(1, 1, false, false));
    MatrixCell first, last;
    m.takeDirty(first, last);
    m.select(1, 1, false, false);
    m.takeDirty(first, last);
    EXPECT_TRUE(empty(first, last));
    m.resize(0, 5);
    EXPECT_FALSE(m.select(0, 0, false, false));
    EXPECT_EQ(m.cursor().row, SelectionMatrix::NO_CURSOR);
}

TEST_F(SelectionMatrixTest, RowsColumnsAndClearingChangeOnlyWhatDiffers)
{
    m.resize(4, 5);
    EXPECT_TRUE(m.setRow(1, true));
    EXPECT_FALSE(m.setRow(1, true));
    EXPECT_TRUE(m.setColumn(4, true));
    // Row 1 gives five cells and column 4 three more, as 1,4 is in both.
    EXPECT_EQ(selected().size(), 5u + 3u);
    // Sets a cursor and an anchor, so that clearAll() has them to remove.
    m.select(2, 2, false, true);
    EXPECT_TRUE(m.clearAll());
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(m.cursor().row, SelectionMatrix::NO_CURSOR);
    EXPECT_EQ(m.anchor().row, SelectionMatrix::NO_ANCHOR);
    EXPECT_FALSE(m.clearAll());
}

TEST_F(SelectionMatrixTest, SelectedCellsComeInBitOrderAsColumnAndRow)
{
    m.resize(4, 5);
    m.setBit(2, 3, true);
    std::vector<uint32_t> values;
    m.collectSelected(values);
    // Column in the upper 16 bits, row in the lower: 3 * 65536 + 2 = 196610.
    EXPECT_EQ(values, std::vector<uint32_t>{196610});
    m.setBit(0, 4, true);
    m.setBit(3, 0, true);
    m.setBit(1, 1, true);
    values.clear();
    m.collectSelected(values);
    // Order follows the position in the grid, row 0 to 3, and neither the order of setting nor the
    // size of the values.
    EXPECT_EQ(values, (std::vector<uint32_t>{4 * 65536 + 0, 1 * 65536 + 1, 3 * 65536 + 2, 0 * 65536 + 3}));
    // Past the first word.
    m.resize(40, 40);
    // Counted row by row this is bit 39 * 40 + 39 = 1599, far past bit 31.
    m.setBit(39, 39, true);
    values.clear();
    m.collectSelected(values);
    EXPECT_EQ(values, std::vector<uint32_t>{39 * 65536 + 39});
}

TEST_F(SelectionMatrixTest, ACellOutsideTheGridIsReadAsUnselectedAndCannotBeSet)
{
    m.resize(5, 7); // two words: 35 bits, 29 spare in the second
    // Row and column have to be checked on their own: 0,7 counted row by row is bit 7, which
    // belongs to 1,0, and 4,8 is bit 36, a spare one in the second word. A check against the
    // storage size would let both through.
    for (MatrixCell outside : {MatrixCell{5, 0}, MatrixCell{0, 7}, MatrixCell{-1, 0}, MatrixCell{0, -1},
                               MatrixCell{100000, 0}, MatrixCell{4, 8}}) {
        SCOPED_TRACE(text({outside}));
        EXPECT_FALSE(m.getBit(outside.row, outside.column));
        EXPECT_INTERNAL_FAILURE(m.setBit(outside.row, outside.column, true));
    }
    EXPECT_TRUE(selected().empty());
    m.resize(0, 0);
    EXPECT_INTERNAL_FAILURE(m.setBit(0, 0, true));
}

TEST_F(SelectionMatrixTest, WithoutACursorItGoesToTheLastSelectedRowOfTheWindowOrItsFirstCell)
{
    m.resize(6, 6);
    for (MatrixCell c : {MatrixCell{1, 2}, MatrixCell{1, 4}, MatrixCell{3, 0}, MatrixCell{5, 5}})
        m.setBit(c.row, c.column, true);
    // The window covers rows 0 to 3, so 5,5 is out of it and row 3 has the last selection.
    EXPECT_EQ(m.cursorCell(0, 0, 4, 6), (MatrixCell{3, 0}));
    // Found once, it stays.
    EXPECT_EQ(m.cursorCell(4, 0, 2, 6), (MatrixCell{3, 0}));
    // Clearing removes the cursor too, so the next call searches again.
    m.clearAll();
    m.setBit(1, 2, true);
    m.setBit(1, 4, true);
    // Columns 3 to 5 are in the window, which leaves out 1,2.
    EXPECT_EQ(m.cursorCell(0, 3, 4, 3), (MatrixCell{1, 4}));
    m.clearAll();
    EXPECT_EQ(m.cursorCell(2, 1, 4, 3), (MatrixCell{2, 1}));
}

} // namespace
} // namespace maintest
