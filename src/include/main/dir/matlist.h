// The grid control behind every matrix of cells: the port matrix of a
// switch configuration with its legends and attribute columns, and the
// patch panel matrix. It scrolls, keeps a selection with a focus cell,
// follows the pointer's cell, scrolls by itself while a drag passes an
// edge, lets several lists scroll as one, and leaves every cell's painting
// to its subclass.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/windows.h>

#include "main/connect/selmatrix.h"
#include "main/wincontrol.h"

// The notification codes the parent hears in WM_COMMAND's high word.
constexpr int MATLIST_DOUBLE_CLICK = 1;
constexpr int MATLIST_SELECTION_CHANGED = 2;
constexpr int MATLIST_SCROLLED_VERTICALLY = 3;
constexpr int MATLIST_SCROLLED_HORIZONTALLY = 4;
constexpr int MATLIST_HOT_CELL_CHANGED = 5;
// The auto-scroll timer of a drag past an edge.
constexpr UINT_PTR MATLIST_AUTOSCROLL_TIMER = 0;
constexpr UINT MATLIST_AUTOSCROLL_MS = 75;

class MatrixList : public WinControl {
public:
    explicit MatrixList(HWND hwnd);
    ~MatrixList() override;

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Paints one cell; with no rows or no columns it is asked for (0, 0),
    // which it paints as empty.
    virtual void paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused) = 0;

    // Clears the selection, focus, anchor and values.
    void setDimensions(int rows, int columns);
    // With keepView the selected cell nearest the top-left corner (else the
    // cell under the centre) stays where it was. A size below 1 is an
    // internal failure.
    void setCellSize(int columnWidth, int rowHeight, bool keepView);
    int getRowCount() const { return selection_.rows(); }
    int getColumnCount() const { return selection_.columns(); }
    int getRowHeight() const { return rowHeight_; }
    int getColumnWidth() const { return columnWidth_; }
    POINT getViewportOrigin() const;
    int getFirstVisibleRow() const;
    int getFirstVisibleColumn() const;
    int getVisibleRowCount() const;
    int getVisibleColumnCount() const;

    // A cell outside the grid is an internal failure.
    void setCellObject(int row, int column, intptr_t value);
    // 0 for a cell that has none.
    intptr_t getCellObject(int row, int column) const;

    bool isCellSelected(int row, int column) const { return selection_.getBit(row, column); }
    // These repaint what changed and tell the parent nothing.
    void setCell(int row, int column, bool selected);
    void selectRow(int row, bool selected);
    void selectColumn(int column, bool selected);
    void clearSelection();
    // Row-major; the count.
    int collectSelectedCells();
    MatrixCell getSelectedCell(int n) const;
    // Without one, a selected visible cell, else the top-left visible one.
    MatrixCell getFocusCell();
    MatrixCell getHotCell() const { return hot_; }

    // Through the axis's scroll owner.
    void scrollToRow(int row);
    void scrollToColumn(int column);
    void ensureVisible(int row, int column);
    // This list's axis follows the other's scroll bar (the chain's first
    // owner when the other follows a third).
    void linkVerticalScroll(MatrixList& other);
    void linkHorizontalScroll(MatrixList& other);

private:
    struct Axis {
        HWND owner = nullptr;
        HWND follower = nullptr;
        int position = 0;
        int unit = 10;
        int page = 1;
    };

    Axis& axisOf(int bar) { return bar == SB_VERT ? vertical_ : horizontal_; }
    SIZE clientSize() const;
    POINT clientToContent(POINT client) const;
    bool clientContains(POINT client) const;
    MatrixCell cellAt(POINT content) const;
    void notify(int code) const;
    void selectTo(MatrixCell cell, bool extend, bool toggle);
    void link(int bar, MatrixList& other);
    LRESULT onKeyDown(UINT key);
    void onLeftButtonDown(POINT client, WPARAM keys);
    void onMouseMove(POINT client, WPARAM keys);
    void onAutoScrollTick();
    void onScroll(int bar, UINT message, WPARAM wParam, LPARAM lParam);
    void updateScrollBars();
    void paint(HDC dc, RECT update);
    void invalidateChangedCells();
    void updateHotCell();
    void stopAutoScroll();

    SelectionMatrix selection_;
    int columnWidth_ = 10;
    int rowHeight_ = 10;
    MatrixCell hot_{-1, -1};
    std::vector<intptr_t> values_;
    std::vector<uint32_t> selected_;
    bool updatingScrollBars_ = false;
    bool dragging_ = false;
    bool pointerInside_ = false;
    bool toggle_ = false;
    int ticks_ = 0;
    Axis vertical_;
    Axis horizontal_;
};
