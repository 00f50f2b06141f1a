// The item list that list boxes and combo boxes share: texts or item data,
// sorted insertion in the collation order, searching, and the item messages.
#pragma once

#include <algorithm>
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

// The items in order, in blocks: an item put in the middle of a long sorted
// list (an import's tens of thousands of messages, each sorted into place)
// moves the rest of its block, not every item after it.
class ItemRows {
public:
    size_t size() const { return count_; }
    ListItem& operator[](size_t i);
    const ListItem& operator[](size_t i) const;
    void insert(size_t at, ListItem item);
    void erase(size_t at);
    void clear();
    // Room asked for ahead (LB_INITSTORAGE): blocks are made as items come,
    // so this only records what was asked, for the capacity it answers.
    void reserve(size_t n) { reserved_ = std::max(reserved_, n); }
    size_t capacity() const { return std::max(reserved_, count_); }

private:
    static constexpr size_t kBlock = 256; // a block splits in two past twice this
    // The block holding item i (i == size() at the end: the last block).
    size_t blockOf(size_t i) const;
    std::vector<std::vector<ListItem>> blocks_;
    std::vector<size_t> firsts_; // each block's first item's index
    size_t count_ = 0;
    size_t reserved_ = 0;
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
    ItemRows items;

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
