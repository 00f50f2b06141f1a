// The pages of the processor copy wizard that list a row of controls per
// CHPID: one row of template controls copied once per entry, laid out in
// one or two column groups, of which only the rows that fit are shown; the
// page scrolls them itself and keeps the focus on a visible row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "main/copywiz/copyprocwiz.h"

// How a scrollable page's grid is made.
struct CopyRowGrid {
    int controlsPerRow;             // 2 or 3
    int columnGroups;               // 1 or 2 groups of rows side by side
    std::array<int, 3> firstRowIds; // the template row's control of each column
    int focusColumnId;              // first-row id of the column the focus keeps to
    int headerTextId;               // the instruction text
    int noEntriesTextId;            // the text shown without entries
};

// Entries beyond the id distance of neighbouring columns (an XMP source of
// more than 1024 CHPIDs) take ids from this range, a block per column.
constexpr int COPYROWS_OVERFLOW_IDS = 20000;
constexpr int COPYROWS_OVERFLOW_BLOCK = 2048;

class CopyProcPartScrollableWizardPage : public CopyProcPartWizardPage {
public:
    CopyProcPartScrollableWizardPage(const char* pageName, int32_t helpId, const CopyRowGrid& grid);
    ~CopyProcPartScrollableWizardPage() override = default;

    // The control id of an entry (from 0) in a column (from 0).
    int controlId(int column, int entry) const;
    // The entry of a row control, -1 when the id is none of the grid's;
    // its column into *column.
    int entryOfControl(int id, int* column) const;

    // Horizontal distance from control A to B, which stand on one row.
    int columnGroupOffset(int controlA, int controlB) const;
    void setGroupOffset(int column, int offset) { groupOffset_[static_cast<size_t>(column)] = offset; }
    void measureRowLayout();
    void createRows();
    void destroyRows();
    void setUpScrollBar();
    // Rows from 1; each column's control and its second-group twin.
    void hideRows(int first, int last);
    void showRows(int first, int last);
    void moveRowToSlot(int row, int slot);
    // The rows that fit shown, the others hidden.
    void showVisibleRows();
    int showNoEntries();
    void scrollRows(int code, int thumb);
    // 1 Back, 2 Next, 5 Cancel, 6 Help: the sheet's button that has the
    // focus; 0 for anything else. The control is one of the page's.
    int wizardButtonWithFocus(HWND control) const;
    std::string targetChpidText(const CopyChpidMapEntry& entry) const;

    void setEntryCount(int count) { entryCount_ = count; }
    int getEntryCount() const { return entryCount_; }
    int getRowsPerGroup() const { return rowsPerGroup_; }
    int getVisibleRows() const { return visibleRows_; }
    int getScrollRange() const { return scrollRange_; }
    int getScrollPosition() const { return scrollPosition_; }
    int getRowHeight() const { return rowHeight_; }
    void setFocusControlId(int id) { focusControlId_ = id; }
    int getFocusControlId() const { return focusControlId_; }

    BOOL onInitDialog(HWND focusControl) override;
    // Leaving with Next or Back: nothing in edit or kept focused, the grid
    // at its top and the rows beyond the template row gone, so that the
    // next visit builds it anew.
    void leaveGrid();

protected:
    // The control of an entry in a column; the page's children are found
    // by a walk through all of them, so the grid keeps its own.
    HWND rowControl(int column, int entry) const;

    HWND sheetWindow = nullptr;
    int activeControlId = 0;
    bool rowsMoving = false;

private:
    // The entry of a row (from 1) in a group (from 0); -1 when it has none.
    int entryOf(int row, int group) const;
    void showRow(int row, bool shown);
    int focusRowOf(int id) const;

    CopyRowGrid grid_;
    int entryCount_ = 0;
    int rowsPerGroup_ = 0;
    int visibleRows_ = 0;
    int rowHeight_ = 0;
    int scrollRange_ = 0;
    int scrollPosition_ = 0;
    int focusControlId_ = 0;
    int gridTop_ = 0;
    std::array<POINT, 3> firstRow_{};
    std::array<int, 3> groupOffset_{};
    std::vector<std::array<HWND, 3>> rows_;
};
