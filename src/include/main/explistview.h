// The list view whose rows form a tree: each row an item of the expandable
// list box service, drawn with a "+ " or "- " mark and indented by its level
// in the first column, opened and closed by a double click or the arrow keys.
#pragma once

#include "main/explb.h"
#include "main/listview.h"

class ExpandableListView : public ListView {
public:
    explicit ExpandableListView(HWND hwnd);
    ~ExpandableListView() override;

    // The factory of the window class "ExpListView"; lists that need a
    // subclass register their own class name with their own factory.
    static WinControl* create(HWND hwnd);
    static void registerClass();

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    // The row's object; none outside the list.
    Item getItemData(int row) const override;
    void createListBox() override;
    int getOptimalColumnWidth(int column) override;
    void drawRow(HDC hdc, int row, const RECT& rect) override;
    // Called before each cell of a row is drawn.
    virtual void drawCellDecoration(HDC hdc, int row, const RECT& rect, int column);

    // Replaces every row by the top level that the children function gives.
    void fill(ExplbEnumChildren children);
    bool isFilled() const { return filled_; }
    int getItemLevel(int row) const;
    // The level of the row whose cell text is being asked for.
    int getNotifyLevel() const { return getItemLevel(getNotifyRow()); }

private:
    void release();

    bool filled_ = false;
    // The row that a key-down found, for the key-up of this view only.
    int32_t keyRow_ = -1;
};
