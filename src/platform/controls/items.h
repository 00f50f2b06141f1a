// The item list that list boxes and combo boxes share: texts or item data,
// sorted insertion in the collation order, searching, and the item messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plat/controls.h"

namespace plat {

struct ListItem {
    std::string text;
    ULONG_PTR data = 0; // the item itself for owner-drawn lists without strings
    bool selected = false;
    UINT height = 0; // owner-drawn items of variable height
};

// The message numbers of one control family.
struct ItemMessages {
    UINT add, insert, remove, reset, count, getText, getTextLength, getData, setData, find, findExact;
};
extern const ItemMessages kListBoxItemMessages;
extern const ItemMessages kComboBoxItemMessages;

struct ItemOwner {
    HWND control;
    UINT ctlType;     // ODT_LISTBOX or ODT_COMBOBOX
    bool sorted;      // LBS_SORT / CBS_SORT
    bool hasStrings;  // false for owner-drawn lists without strings
    bool measureEach; // owner-drawn with variable height: WM_MEASUREITEM per item
    // Called after item `index` came (+1) or went (-1), or all went (index -1).
    std::function<void(int index, int delta)> shifted;
};

class ItemList {
public:
    std::vector<ListItem> items;

    int count() const { return static_cast<int>(items.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    // Handles one of the shared item messages; false for any other message.
    bool handle(const ItemOwner& owner, const ItemMessages& ids, UINT message, WPARAM wParam, LPARAM lParam,
                LRESULT& result);
    // The first item after `start` (-1: from the top, wrapping round) whose
    // text starts with `value`, or equals it when `exact`; both ignore case.
    // Without strings, items whose data equals `value`.
    int find(int start, LPARAM value, bool exact, bool hasStrings) const;
    // All items gone, each announced with WM_DELETEITEM when it has data.
    void clear(const ItemOwner& owner);

private:
    int add(const ItemOwner& owner, int index, LPARAM value);
    int insertionPoint(const ItemOwner& owner, const ListItem& item) const;
    void announceDelete(const ItemOwner& owner, int index) const;
};

} // namespace plat
