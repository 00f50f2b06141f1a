// The expandable list box's registration entry and the row operations that
// its toggle and its refill share.
#pragma once

#include <plat/windows.h>

#include <cstddef>
#include <vector>

#include "main/explb.h"

struct ExplbEntry {
    HWND listBox = nullptr; // null: a free entry
    int32_t textMode = 0;
    ExplbEnumChildren enumChildren = nullptr;
    ExplbGetText getText = nullptr;
    // Allocated once at registration: rows hold the slots' addresses.
    std::vector<ExplbItem> slots;
    size_t firstFree = 0; // no free slot lies before it
};

// The children of one item, asked of the owner into a fresh list that lives
// as long as this object; only the count it reported is read.
class ExplbChildren {
public:
    ExplbChildren(const ExplbEntry& entry, ExplbObject object, int32_t level);
    ~ExplbChildren();
    ExplbChildren(const ExplbChildren&) = delete;
    ExplbChildren& operator=(const ExplbChildren&) = delete;
    int32_t count() const { return count_; }
    ExplbObject at(int32_t index) const;

private:
    OCL list_;
    int32_t count_ = 0;
};

// The registered entry of the list box; an unregistered one is an internal
// failure (null returned).
ExplbEntry* explb_requireEntry(HWND listBox);
int32_t explb_rowCount(const ExplbEntry& entry);
// The row's slot; null outside the list or for a row that holds none.
ExplbItem* explb_slotOf(ExplbEntry& entry, int32_t row);
int32_t explb_levelOf(ExplbEntry& entry, int32_t row);
// False when no slot was free or the list box refused the row.
bool explb_insertItem(ExplbEntry& entry, ExplbObject object, int32_t row, int32_t level);
void explb_removeItem(ExplbEntry& entry, int32_t row);
// The row's text and mark brought up to date, its selection kept; in
// owner-draw mode, with repaint, the row is invalidated.
void explb_rerender(ExplbEntry& entry, int32_t row, int32_t bufferSize, bool repaint);
