/*
 * Shows a tree of caller-supplied objects in a Win32 list box whose rows expand and collapse. A
 * fixed table holds one entry per registered list box, with its callbacks and a pool of item
 * slots; each row carries the address of its slot as item data. explb_init registers the list box
 * and inserts the top level, and has to come before the toggling, text and key calls; explb_free
 * removes the rows and releases the entry. Children are not remembered: the callback is asked
 * again at each expansion and whenever a row's plus or minus sign is worked out.
 */
#include "main/explb.h"

#include <plat/controls.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "explbentry.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kExplbWaitCursor = 32514;
constexpr int32_t kExplbInsertBuffer = 81;
constexpr int32_t kExplbToggleBuffer = 200;
constexpr WPARAM kExplbLeft = 0x25;
constexpr WPARAM kExplbRight = 0x27;

ExplbEntry gExplbTable[EXPLB_MAX_LISTBOXES];
// Read when a list box is registered, to size its slot pool; changing it later does not resize
// existing pools.
int32_t gExplbCapacity = EXPLB_DEFAULT_CAPACITY;

ExplbEntry* explbFind(HWND listBox)
{
    // Unused table entries have a null listBox, so a null argument would otherwise match one of
    // them.
    if (!listBox)
        return nullptr;
    for (ExplbEntry& entry : gExplbTable)
        if (entry.listBox == listBox)
            return &entry;
    return nullptr;
}

bool explbMultiSelect(HWND listBox)
{
    return (static_cast<DWORD>(GetWindowLong(listBox, GWL_STYLE)) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
}

bool explbIsSelected(HWND listBox, int32_t row)
{
    // LB_GETSEL answers a negative value on error, hence the comparison with 0. LB_GETCURSEL is no
    // substitute here: in a multiple-selection list box it gives the row with the focus, selected
    // or not.
    if (explbMultiSelect(listBox))
        return SendMessage(listBox, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
    return SendMessage(listBox, LB_GETCURSEL, 0, 0) == row;
}

void explbSelect(HWND listBox, int32_t row)
{
    if (explbMultiSelect(listBox))
        SendMessage(listBox, LB_SETSEL, TRUE, row);
    else
        SendMessage(listBox, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

bool explbHasChildren(const ExplbEntry& entry, const ExplbItem& item)
{
    return ExplbChildren(entry, item.object, item.level).count() > 0;
}

// Writes one tab per level, then a plus or minus sign if the item has children, one more tab and
// the caller's text. A collapsed parent at level 2 gives two tabs, "+", a tab and its text; a leaf
// leaves out the sign.
int32_t explbBuildText(const ExplbEntry& entry, const ExplbItem& item, LPSTR buffer, int32_t size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (size < 3)
        return 0;
    int32_t length = 0;
    // Three bytes are kept back for sign, tab and terminator. With size 6, level 3 just fits: tabs
    // at 0 to 2, sign at 3, tab at 4, terminator at 5. Level 4 stops after three tabs and returns
    // without sign or text.
    while (length < item.level && length < size - 3)
        buffer[length++] = '\t';
    if (length < item.level) {
        buffer[length] = '\0';
        return length;
    }
    if (explbHasChildren(entry, item))
        buffer[length++] = item.expanded ? '-' : '+';
    buffer[length++] = '\t';
    buffer[length] = '\0';
    if (entry.getText) {
        entry.getText(item.object, item.level, buffer + length, size - length);
        buffer[size - 1] = '\0';
    }
    return static_cast<int32_t>(std::strlen(buffer));
}

// Returns the row index, or a negative value if the list box refused. LB_INSERTSTRING puts the row
// exactly where asked, even in a sorted list box, which the tree order depends on.
int32_t explbInsertRow(const ExplbEntry& entry, ExplbItem& slot, int32_t row, int32_t bufferSize)
{
    const auto slotValue = reinterpret_cast<LPARAM>(&slot);
    const auto style = static_cast<DWORD>(GetWindowLong(entry.listBox, GWL_STYLE));
    // A list box without owner drawing stores strings in any case; an owner-drawn one does so only
    // with LBS_HASSTRINGS. Outside text mode such a list box gets an empty string, and the slot is
    // attached separately as item data.
    const bool hasStrings = !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
    if (!entry.textMode && !hasStrings)
        return static_cast<int32_t>(SendMessage(entry.listBox, LB_INSERTSTRING, static_cast<WPARAM>(row), slotValue));
    // A list box that keeps strings is never handed the slot as its text.
    std::vector<char> text(static_cast<size_t>(bufferSize));
    if (entry.textMode)
        explbBuildText(entry, slot, text.data(), bufferSize);
    const auto index = static_cast<int32_t>(
        SendMessage(entry.listBox, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data())));
    if (index >= 0)
        SendMessage(entry.listBox, LB_SETITEMDATA, static_cast<WPARAM>(index), slotValue);
    return index;
}

// The last row of the row's subtree: the run of following deeper rows.
int32_t explbSubtreeEnd(ExplbEntry& entry, int32_t row)
{
    // For levels 0, 1, 2, 1, 0 the subtree of row 0 ends at row 3 and that of row 1 at row 2. A
    // row without a valid slot has level -1 and so ends the run.
    const int32_t level = explb_levelOf(entry, row);
    const int32_t count = explb_rowCount(entry);
    int32_t last = row;
    while (last + 1 < count && explb_levelOf(entry, last + 1) > level)
        ++last;
    return last;
}

void explbCollapse(ExplbEntry& entry, int32_t row)
{
    ExplbItem* slot = explb_slotOf(entry, row);
    if (!slot)
        return;
    // Going upwards keeps the remaining indexes valid and removes grandchildren before their
    // parent. When an expanded child is reached, its own rows are already gone, so the nested
    // collapse only resets its flag.
    for (int32_t r = explbSubtreeEnd(entry, row); r > row; --r)
        explb_removeItem(entry, r);
    slot->expanded = 0;
}

// Children are inserted while slots last: those inserted stay.
void explbExpand(ExplbEntry& entry, int32_t row)
{
    ExplbItem* slot = explb_slotOf(entry, row);
    if (!slot)
        return;
    const ExplbChildren children(entry, slot->object, slot->level);
    int32_t inserted = 0;
    while (inserted < children.count() &&
           explb_insertItem(entry, children.at(inserted), row + inserted + 1, slot->level + 1))
        ++inserted;
    // If not even one child could be inserted, the row stays collapsed; explb_toggle reads this
    // flag to report failure.
    slot->expanded = inserted > 0 ? 1 : 0;
}

// Query operations read only rows whose data is a slot of a registered
// list box.
ExplbItem* explbQuerySlot(HWND listBox, int32_t row)
{
    ExplbEntry* entry = explbFind(listBox);
    return entry ? explb_slotOf(*entry, row) : nullptr;
}

} // namespace

ExplbChildren::ExplbChildren(const ExplbEntry& entry, ExplbObject object, int32_t level) : list_(ocl_new(8))
{
    const int32_t reported = entry.enumChildren ? entry.enumChildren(object, level, &list_) : 0;
    // The callback's count is not relied on beyond the list: 5 reported with 3 stored gives 3, and
    // a negative count gives 0. The size is read after the call because the callback receives the
    // address of the list handle.
    count_ = std::clamp(reported, 0, ocl_size(list_));
}

ExplbChildren::~ExplbChildren()
{
    ocl_del(list_);
}

ExplbObject ExplbChildren::at(int32_t index) const
{
    return ocl_at(list_, index);
}

ExplbEntry* explb_requireEntry(HWND listBox)
{
    ExplbEntry* entry = explbFind(listBox);
    LOCALASSERT(entry != nullptr);
    return entry;
}

int32_t explb_rowCount(const ExplbEntry& entry)
{
    // LB_GETCOUNT gives a negative value on error, which counts as no rows.
    return std::max(0, static_cast<int32_t>(SendMessage(entry.listBox, LB_GETCOUNT, 0, 0)));
}

// Item data is accepted only if it points exactly at the start of a slot in this entry's pool;
// anything else gives null. That makes it usable on a row whose data was set by other code.
ExplbItem* explb_slotOf(ExplbEntry& entry, int32_t row)
{
    if (row < 0 || row >= explb_rowCount(entry) || entry.slots.empty())
        return nullptr;
    const auto data = static_cast<uintptr_t>(SendMessage(entry.listBox, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    const auto first = reinterpret_cast<uintptr_t>(entry.slots.data());
    const uintptr_t end = first + entry.slots.size() * sizeof(ExplbItem);
    if (data < first || data >= end || (data - first) % sizeof(ExplbItem) != 0)
        return nullptr;
    return reinterpret_cast<ExplbItem*>(data);
}

int32_t explb_levelOf(ExplbEntry& entry, int32_t row)
{
    const ExplbItem* slot = explb_slotOf(entry, row);
    return slot ? slot->level : -1;
}

bool explb_insertItem(ExplbEntry& entry, ExplbObject object, int32_t row, int32_t level)
{
    // A slot with level -1 is free, and none below firstFree is. With slots 0 to 4 in use,
    // removing the row of slot 2 sets firstFree to 2; the next insert takes 2, and the one after
    // scans past 3 and 4 to 5. The pool must never grow or move while rows exist, since they hold
    // raw slot addresses.
    size_t free = entry.firstFree;
    while (free < entry.slots.size() && entry.slots[free].level != -1)
        ++free;
    entry.firstFree = free;
    if (free >= entry.slots.size()) {
        imt_printf("explb: list box %p is full (%d items), an item was not shown\n", static_cast<void*>(entry.listBox),
                   static_cast<int>(entry.slots.size()));
        return false;
    }
    ExplbItem& slot = entry.slots[free];
    slot = ExplbItem{0, level, object};
    // On refusal the slot is marked free again, and firstFree still points at it for the next
    // attempt.
    if (explbInsertRow(entry, slot, row, kExplbInsertBuffer) < 0) {
        slot.level = -1;
        return false;
    }
    entry.firstFree = free + 1;
    return true;
}

void explb_removeItem(ExplbEntry& entry, int32_t row)
{
    ExplbItem* slot = explb_slotOf(entry, row);
    if (slot) {
        // Children have to go first: once the parent row is deleted, nothing would tie them to it.
        // A row without a valid slot skips this and is still deleted from the list box.
        if (slot->expanded)
            explbCollapse(entry, row);
        slot->level = -1;
        entry.firstFree = std::min(entry.firstFree, static_cast<size_t>(slot - entry.slots.data()));
    }
    SendMessage(entry.listBox, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
}

void explb_rerender(ExplbEntry& entry, int32_t row, int32_t bufferSize, bool repaint)
{
    ExplbItem* slot = explb_slotOf(entry, row);
    if (!slot)
        return;
    if (!entry.textMode) {
        // The row is the slot itself: only its picture changes.
        RECT rect{};
        if (repaint && SendMessage(entry.listBox, LB_GETITEMRECT, static_cast<WPARAM>(row),
                                   reinterpret_cast<LPARAM>(&rect)) != LB_ERR)
            InvalidateRect(entry.listBox, &rect, TRUE);
        return;
    }
    std::vector<char> text(static_cast<size_t>(bufferSize));
    explbBuildText(entry, *slot, text.data(), bufferSize);
    const auto length = SendMessage(entry.listBox, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    // The new text has at most bufferSize - 1 characters, so a longer current one differs without
    // being fetched.
    if (length >= 0 && length < bufferSize) {
        std::vector<char> current(static_cast<size_t>(length) + 1);
        SendMessage(entry.listBox, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(current.data()));
        // An unchanged text is left in place: a delete and insert per row
        // would make a refill of a long list quadratic.
        if (std::strcmp(current.data(), text.data()) == 0)
            return;
    }
    const bool selected = explbIsSelected(entry.listBox, row);
    // Only the list box row is replaced. explb_removeItem would not do here, as it frees the slot
    // and removes the children. The deletion also loses the selection, which is why it was read
    // beforehand.
    SendMessage(entry.listBox, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    if (explbInsertRow(entry, *slot, row, bufferSize) >= 0 && selected)
        explbSelect(entry.listBox, row);
}

void explb_init(HWND listBox, int32_t textMode, ExplbEnumChildren enumChildren, ExplbGetText getText)
{
    ScopedCursor wait(kExplbWaitCursor);
    LOCALASSERT(listBox != nullptr && enumChildren != nullptr);
    LOCALASSERT(explbFind(listBox) == nullptr);
    if (!listBox || !enumChildren || explbFind(listBox))
        return;
    ExplbEntry* entry = nullptr;
    for (ExplbEntry& candidate : gExplbTable)
        if (!candidate.listBox) {
            entry = &candidate;
            break;
        }
    LOCALASSERT(entry != nullptr);
    if (!entry)
        return;
    entry->listBox = listBox;
    entry->textMode = textMode;
    entry->enumChildren = enumChildren;
    entry->getText = getText;
    // Every slot starts free. The pool gets its full size here, before any row can hold an address
    // into it.
    entry->slots.assign(static_cast<size_t>(gExplbCapacity), ExplbItem{0, -1, 0});
    entry->firstFree = 0;
    // Object 0 at level -1 stands for the invisible root, so its children become the rows of level
    // 0. The loop ends at the first item that cannot be inserted.
    const ExplbChildren top(*entry, 0, -1);
    for (int32_t k = 0; k < top.count() && explb_insertItem(*entry, top.at(k), k, 0); ++k) {
    }
}

// The rows are removed while the pool still exists, because their item data points into it.
// Resetting the entry then makes its place in the table available to another list box.
void explb_free(HWND listBox)
{
    ExplbEntry* entry = explb_requireEntry(listBox);
    if (!entry)
        return;
    // From the last row up: each removal then moves no row behind it.
    for (int32_t row = explb_rowCount(*entry) - 1; row >= 0; --row)
        explb_removeItem(*entry, row);
    *entry = ExplbEntry{};
}

int32_t explb_itemText(HWND listBox, const ExplbItem* item, LPSTR buffer, int32_t size)
{
    const ExplbEntry* entry = explb_requireEntry(listBox);
    if (!entry || !item) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return explbBuildText(*entry, *item, buffer, size);
}

int32_t explb_getCurSel(HWND listBox)
{
    return static_cast<int32_t>(SendMessage(listBox, LB_GETCURSEL, 0, 0));
}

// Gives 0 when the row has no slot; explb_getItemLevel, which gives -1 then, tells that apart from
// an item whose object is 0.
ExplbObject explb_getItemObject(HWND listBox, int32_t row)
{
    const ExplbItem* slot = explbQuerySlot(listBox, row);
    return slot ? slot->object : 0;
}

int32_t explb_getItemLevel(HWND listBox, int32_t row)
{
    const ExplbItem* slot = explbQuerySlot(listBox, row);
    return slot ? slot->level : -1;
}

int32_t explb_isExpanded(HWND listBox, int32_t row)
{
    const ExplbItem* slot = explbQuerySlot(listBox, row);
    return slot ? slot->expanded : 0;
}

ExplbObject explb_getSelectedObject(HWND listBox)
{
    return explb_getItemObject(listBox, explb_getCurSel(listBox));
}

int32_t explb_hasChildren(HWND listBox, int32_t row)
{
    ExplbEntry* entry = explb_requireEntry(listBox);
    const ExplbItem* slot = entry ? explb_slotOf(*entry, row) : nullptr;
    return slot && explbHasChildren(*entry, *slot) ? 1 : 0;
}

// Row -1 stands for the selected row; in a multiple-selection list box exactly one row has to be
// selected, otherwise nothing happens. Returns 1 only if the row really changed state.
int32_t explb_toggle(HWND listBox, int32_t row)
{
    ExplbEntry* entry = explb_requireEntry(listBox);
    if (!entry)
        return 0;
    if (row == -1) {
        if (explbMultiSelect(listBox)) {
            int selected = -1;
            if (SendMessage(listBox, LB_GETSELCOUNT, 0, 0) != 1 ||
                SendMessage(listBox, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&selected)) != 1)
                return 0;
            row = selected;
        } else {
            row = explb_getCurSel(listBox);
        }
    }
    ExplbItem* slot = explb_slotOf(*entry, row);
    if (!slot)
        return 0;
    std::optional<ScopedCursor> wait;
    if (gExplbCapacity > EXPLB_DEFAULT_CAPACITY)
        wait.emplace(kExplbWaitCursor);
    int32_t result = 1;
    if (slot->expanded) {
        explbCollapse(*entry, row);
    } else {
        explbExpand(*entry, row);
        result = slot->expanded;
    }
    // An expansion that inserted nothing leaves the row as it was, so its sign needs no redraw.
    if (!result)
        return 0;
    explb_rerender(*entry, row, kExplbToggleBuffer, true);
    return 1;
}

// Tells whether the key would act on the current row: left needs an expanded one, right a
// collapsed one with children. The row is stored through the pointer even when the answer is 0.
int32_t explb_canExpandKey(HWND listBox, WPARAM key, int32_t* row)
{
    if (key != kExplbLeft && key != kExplbRight)
        return 0;
    const int32_t selected = explb_getCurSel(listBox);
    if (row)
        *row = selected;
    if (key == kExplbLeft)
        return explb_isExpanded(listBox, selected);
    return !explb_isExpanded(listBox, selected) && explb_hasChildren(listBox, selected) ? 1 : 0;
}

int32_t explb_onExpandKey(HWND listBox, WPARAM key, int32_t row)
{
    // The row is tested again in its present state, since explb_toggle flips either way and would
    // expand a collapsed row on the left key. Row -1 fails both tests, so it never reaches
    // explb_toggle as a request for the selected row.
    const bool applies = key == kExplbLeft    ? explb_isExpanded(listBox, row) != 0
                         : key == kExplbRight ? !explb_isExpanded(listBox, row) && explb_hasChildren(listBox, row)
                                              : false;
    if (!applies)
        return 0;
    explb_toggle(listBox, row);
    return 1;
}

int32_t explb_maxItems()
{
    return gExplbCapacity;
}

void explb_setMaxItems(int32_t n)
{
    // The default is the lower limit: 0 or a negative number gives the default capacity, and only
    // larger values take effect. Call it before explb_init.
    gExplbCapacity = std::max(n, EXPLB_DEFAULT_CAPACITY);
}
