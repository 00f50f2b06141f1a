// The house multi-column list control: a header of column buttons drawn by
// the view itself over a child list box of owner-drawn rows. Rows hold one
// pointer-sized item each; every cell text is asked of the parent through
// WM_COMMAND, with the view's own address as the long parameter.
#pragma once

#include <plat/windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main/wincontrol.h"

// Notification codes: the high word of the WM_COMMAND word parameter.
constexpr int HLVN_GETTEXT = 1;
constexpr int HLVN_COLUMNCLICK = 2;
constexpr int HLVN_DBLCLK = 3;
constexpr int HLVN_SELCHANGE = 4;

// A hard limit, as columns_ is an array of this size inside the view itself: valid indexes run
// from 0 to 99, and raising the limit makes each view larger.
constexpr int LISTVIEW_MAX_COLUMNS = 100;
// Holds neither the multiple-selection bits nor the sort bit: 0x111 & 0x808 and 0x111 & 2 are both
// 0, so a new view starts as an unsorted single-selection list.
constexpr DWORD LISTVIEW_LISTBOX_STYLE = 0x50B10111;
// Reported to onItemClicked when the pointer is right of the last column.
constexpr int LISTVIEW_NO_COLUMN = 9999;

class ListView : public WinControl {
public:
    using Item = uintptr_t;
    using Comparator = int (*)(Item first, Item second, void* context);

    explicit ListView(HWND hwnd);
    ~ListView() override;

    static WinControl* create(HWND hwnd);
    static void registerClass();

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onDestroy() override;
    // The list box is a child of the view, so its own notifications arrive here and not at the
    // view's parent, which is told through the HLVN codes.
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    virtual Item getItemData(int row) const;
    virtual int getClickedColumn() const { return 0; }
    // A hook for subclasses; the base ignores the click. An override that uses the column as an
    // index must first rule out LISTVIEW_NO_COLUMN, since 9999 lies far beyond the 100 column
    // slots.
    virtual void onItemClicked(int /*column*/) {}
    virtual void createListBox();
    virtual void requestCellText(Item item, int column);
    virtual void notifyColumnClick(int column);
    virtual int getOptimalColumnWidth(int column);
    virtual void drawRow(HDC hdc, int row, const RECT& rect);

    void setStyleBits(DWORD bits, bool on);
    // Passes both bits of 0x808 together, while isMultipleSelection is content with either one, so
    // a style given just 0x8 or just 0x800 through setStyleBits also counts as multiple selection.
    void setMultipleSelection(bool on) { setStyleBits(0x808, on); }
    void setSorted(bool on) { setStyleBits(2, on); }
    bool isMultipleSelection() const { return (listStyle_ & 0x808) != 0; }
    bool isSorted() const { return (listStyle_ & 2) != 0; }
    DWORD getListBoxStyle() const { return listStyle_; }
    HWND getListBox() const { return listBox_; }

    // Widths come in two measures: addColumn takes units, setColumnPixelWidth takes pixels.
    // Convert before passing a value from one to the other.
    int unitsToPixels(int units) const;
    int pixelsToUnits(int pixels) const;

    void addColumn(LPCSTR title, int widthUnits, int alignment);
    void removeAllColumns();
    int getColumnCount() const { return columnCount_; }
    std::string getColumnTitle(int i) const;
    int getColumnX(int i) const;
    int getColumnPixelWidth(int i) const;
    int getColumnWidth(int i) const;
    void setColumnPixelWidth(int i, int pixels);
    void moveColumnEdge(int i, int x);
    void setColumnCheck(int i, bool flag);
    bool getColumnCheck(int i) const;
    void setHeaderButtons(bool flag) { headerButtons_ = flag; }
    bool getHeaderButtons() const { return headerButtons_; }
    void setSortIndicator(int column, bool ascending);
    int getSortColumn() const { return sortColumn_; }
    bool isSortAscending() const { return sortAscending_; }
    int getHeaderState(int i) const;

    int addItem(Item item, bool selected);
    void deleteItem(int row);
    void removeAllItems();
    int getItemCount() const;
    int getCount() const { return getItemCount(); }
    int indexOfObject(Item item) const;
    std::vector<Item> getAllObjects() const;
    int getTopIndex() const;
    void setTopIndex(int row);
    void scrollToEnd();
    RECT getClientRect() const;
    RECT getListClientRect() const;
    int getRowHeight() const { return rowHeight_; }
    int getHeaderHeight() const { return headerHeight_; }
    int getDividerTolerance() const { return tolerance_; }
    int getCellMargin() const { return margin_; }
    int getScrollOffset() const { return scrollOffset_; }
    void setOwner(void* owner) { owner_ = owner; }

    int getSelectionCount() const;
    int getSelectedIndexes(int* indexes, int capacity) const;
    std::vector<int> getSelectedIndexVector() const;
    // The selected rows as the program's lists of multiple selection take
    // them for a command (selectedrows_get: at most SELECTED_ROWS_MAX, more
    // told over `owner`); the one row of a single-selection list.
    std::vector<int> takeSelectedRows(HWND owner) const;
    void selectRows(const std::vector<int>& rows);

    ListView* setNotifyText(LPCSTR text);
    void fetchCellText(int row, int column);
    // WM_COMMAND has room only for the id, the code and the view's address, so the parent reads
    // the cell in question from these getters. There is one set of these fields per view: a
    // handler should take what it needs before it causes another notification.
    Item getNotifyItem() const { return notifyItem_; }
    int getNotifyColumn() const { return notifyColumn_; }
    int getNotifyRow() const { return currentRow_; }
    // Hands out the stored pointer, not a copy, so the text is good only as long as the storage
    // behind it.
    LPCSTR getNotifyText() const { return notifyText_; }

    void drawCellText(HDC hdc, int x, int y, int width, int column);
    void setRedraw(bool on);
    void repaint();
    void updateHorizontalExtent();

    void loadColumnWidths(LPCSTR listName);
    void saveColumnWidths();
    void sortRows(Comparator comparator, void* context);

    int hitDivider(POINT point) const;
    // Compares with -1 because 0 is a real hit, the first column.
    bool isOverDivider(POINT point) const { return hitDivider(point) != -1; }

protected:
    struct Column {
        int x = 0;
        int width = 0;
        int alignment = 0;
        // Room for 39 characters and the terminator.
        char title[40] = {};
        int state = 0;
        bool check = false;
    };

    // From a position in the full row width to one in the visible part: with the rows scrolled by
    // 100, x 250 becomes 150 and x 60 becomes -40, left of the view's edge.
    int toViewX(int x) const { return x - scrollOffset_; }
    bool validColumn(int i) const;
    void notify(int code);
    void paintHeader(HDC hdc);
    void drawHeaderButton(HDC hdc, int column);
    void drawSortIndicator(HDC hdc, bool ascending, int x, int y, int width, int height);
    void drawResizeMark(HDC hdc);
    void toggleResizeMark();
    RECT headerRect(int column) const;
    // Windows may send this for an empty list box too, with an itemID of -1, so the id is not
    // always a row.
    LRESULT onDrawItem(const DRAWITEMSTRUCT& item);
    // Windows asks for a comparison only when an owner-drawn list box without strings has its sort
    // style on, so this matters only while isSorted is true.
    LRESULT onCompareItem(const COMPAREITEMSTRUCT& item);
    void onButtonDown(POINT point);
    void onMouseMove(POINT point);
    void onButtonUp(POINT point);
    void onDoubleClick(POINT point);
    void setPointerShape(POINT point);
    void selectRow(int row, bool on);

    HWND listBox_ = nullptr;
    int scrollOffset_ = 0;
    int headerHeight_ = 0;
    void* owner_ = nullptr;
    DWORD listStyle_ = LISTVIEW_LISTBOX_STYLE;
    int rowHeight_ = 0;
    int tolerance_ = 0;
    int margin_ = 0;
    int ellipsisWidth_ = 0;
    int w10_ = 40;
    int spaceWidth_ = 0;
    int xWidth_ = 0;
    int savedScroll_ = 0;
    int columnCount_ = 0;
    Column columns_[LISTVIEW_MAX_COLUMNS];
    HFONT headerFont_ = nullptr;
    HFONT rowFont_ = nullptr;
    Item notifyItem_ = 0;
    int currentRow_ = 0;
    int notifyColumn_ = 0;
    // Starts empty rather than null: drawCellText reads it before any answer.
    LPCSTR notifyText_ = "";
    bool headerButtons_ = true;
    std::string listName_;
    // -1 is no column's index, so a new view has no sort column and sortAscending_ has no meaning
    // yet.
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    // Plain GDI handles, which nothing frees when the fields go: those the view creates need an
    // explicit delete, once no device context has them selected.
    HBRUSH highlightBrush_ = nullptr;
    HPEN highlightPen_ = nullptr;
    HPEN windowPen_ = nullptr;
    // Mouse state that has to last from one mouse message to the next; -1 means no column, as 0 is
    // the first one.
    int pressedColumn_ = -1;
    int resizedColumn_ = -1;
    int dragX_ = 0;
};

// Wait cursor and no redrawing of the rows for the life of the scope.
class ListViewQuietRows {
public:
    // SetCursor returns the cursor it replaces, which is what is kept for the end of the scope.
    // The wait cursor is a shared system one and must not be destroyed.
    explicit ListViewQuietRows(ListView& view) : view_(view), cursor_(SetCursor(LoadCursor(nullptr, IDC_WAIT)))
    {
        view_.setRedraw(false);
    }
    ~ListViewQuietRows()
    {
        // Undoes the constructor's steps in reverse. Only the cursor was saved; redrawing is
        // turned on whatever it was before, so an inner scope on the same view also asks for it
        // while the outer one still runs.
        view_.setRedraw(true);
        SetCursor(cursor_);
    }
    // A copy's end would turn redrawing on and put the old cursor back while the first scope is
    // still at work.
    ListViewQuietRows(const ListViewQuietRows&) = delete;
    ListViewQuietRows& operator=(const ListViewQuietRows&) = delete;

private:
    // A reference, so the view must outlive the scope: the destructor still calls it.
    ListView& view_;
    HCURSOR cursor_;
};
