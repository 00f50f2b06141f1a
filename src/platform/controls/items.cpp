// The item list of list boxes and combo boxes.
#include "items.h"

#include <cstring>
#include <iterator>
#include <strings.h>
#include <utility>

#include "plat/gdi.h"
#include "plat/text.h"

namespace plat {

// Both tables feed the one handle() below, which compares a message with their entries and never
// with LB_ or CB_ numbers. The entries are matched by position, so the two lists must keep the
// same order: add, insert, delete, reset, count, text, text length, get data, set data, find, find
// exact.
const ItemMessages kListBoxItemMessages{LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING,   LB_RESETCONTENT,
                                        LB_GETCOUNT,    LB_GETTEXT,      LB_GETTEXTLEN,     LB_GETITEMDATA,
                                        LB_SETITEMDATA, LB_FINDSTRING,   LB_FINDSTRINGEXACT};
const ItemMessages kComboBoxItemMessages{CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING,   CB_RESETCONTENT,
                                         CB_GETCOUNT,    CB_GETLBTEXT,    CB_GETLBTEXTLEN,   CB_GETITEMDATA,
                                         CB_SETITEMDATA, CB_FINDSTRING,   CB_FINDSTRINGEXACT};

namespace {

UINT controlId(HWND control)
{
    return static_cast<UINT>(GetDlgCtrlID(control));
}

// One limit shared by every list box in the process; zero or less means no limit.
int g_listBoxItemLimit = 0;

// A list box at its limit refuses the item and tells its parent.
bool outOfRoom(const ItemOwner& owner, int count)
{
    // Combo boxes are never limited. With a limit of 100, a count of 99 still admits an item and a
    // count of 100 refuses it.
    if (owner.ctlType != ODT_LISTBOX || g_listBoxItemLimit <= 0 || count < g_listBoxItemLimit)
        return false;
    if (HWND parent = GetParent(owner.control))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(controlId(owner.control), static_cast<WORD>(LBN_ERRSPACE)),
                    reinterpret_cast<LPARAM>(owner.control));
    return true;
}

} // namespace

// firsts_ holds the list index at which each block starts, in ascending order. The search finds
// the first block starting beyond i, and the one before it holds i: with starts 0, 256 and 400,
// index 256 gives block 1. At least one block must exist.
size_t ItemRows::blockOf(size_t i) const
{
    const auto after = std::upper_bound(firsts_.begin(), firsts_.end(), i);
    return static_cast<size_t>(after - firsts_.begin()) - 1;
}

// The reference points into a block's vector, so an insert or erase can invalidate it; index again
// afterwards.
ListItem& ItemRows::operator[](size_t i)
{
    const size_t b = blockOf(i);
    return blocks_[b][i - firsts_[b]];
}

const ListItem& ItemRows::operator[](size_t i) const
{
    const size_t b = blockOf(i);
    return blocks_[b][i - firsts_[b]];
}

// Takes `at` from 0 to the count, the latter appending. Only one block's items shift, then the
// start of each later block goes up by one.
void ItemRows::insert(size_t at, ListItem item)
{
    if (blocks_.empty()) {
        blocks_.emplace_back();
        firsts_.push_back(0);
    }
    // At a block's end the item joins that block, not the next one's start.
    const size_t b = at == 0 ? 0 : blockOf(at - 1);
    std::vector<ListItem>& block = blocks_[b];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at - firsts_[b]), std::move(item));
    ++count_;
    for (size_t next = b + 1; next < firsts_.size(); ++next)
        ++firsts_[next];
    // A block may grow to twice kBlock. The item that takes it over splits it: kBlock items stay
    // and the other kBlock + 1 move to a new block right after it.
    if (block.size() <= 2 * kBlock)
        return;
    std::vector<ListItem> upper(std::make_move_iterator(block.begin() + kBlock), std::make_move_iterator(block.end()));
    block.resize(kBlock);
    // This may move the blocks in memory, so `block` must not be used from here on.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
    firsts_.insert(firsts_.begin() + static_cast<std::ptrdiff_t>(b) + 1, firsts_[b] + kBlock);
}

void ItemRows::erase(size_t at)
{
    const size_t b = blockOf(at);
    std::vector<ListItem>& block = blocks_[b];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(at - firsts_[b]));
    --count_;
    for (size_t next = b + 1; next < firsts_.size(); ++next)
        --firsts_[next];
    // An emptied block goes together with its start; otherwise it would share a start with the
    // next block. Erasing the last item leaves no blocks, and insert makes the first one again.
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        firsts_.erase(firsts_.begin() + static_cast<std::ptrdiff_t>(b));
    }
}

void ItemRows::clear()
{
    blocks_.clear();
    firsts_.clear();
    count_ = 0;
}

// Binary search, which relies on the items already being in order. Equal items keep their order of
// arrival: adding b to a, b, c tests b (not after), then c (after), and returns 2.
int ItemList::insertionPoint(const ItemOwner& owner, const ListItem& item) const
{
    // After the last item that does not sort after the new one.
    auto after = [&](int i) {
        if (owner.hasStrings)
            return lstrcmpi(items[static_cast<size_t>(i)].text.c_str(), item.text.c_str()) > 0;
        // Without strings the parent compares the data of the two items. The new one has index -1
        // since it is not in the list yet. With no parent nothing sorts after it, so it goes to
        // the end.
        COMPAREITEMSTRUCT cis{owner.ctlType,
                              controlId(owner.control),
                              owner.control,
                              static_cast<UINT>(i),
                              items[static_cast<size_t>(i)].data,
                              static_cast<UINT>(-1),
                              item.data,
                              0};
        HWND parent = GetParent(owner.control);
        return parent && SendMessage(parent, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)) > 0;
    };
    int low = 0;
    int high = count();
    while (low < high) {
        int mid = (low + high) / 2;
        if (after(mid))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// A negative index asks for the sorted place, or the end of an unsorted list; any other index is
// taken as given.
int ItemList::add(const ItemOwner& owner, int index, LPARAM value)
{
    ListItem item;
    if (owner.hasStrings)
        item.text = value ? reinterpret_cast<LPCSTR>(value) : "";
    else
        item.data = static_cast<ULONG_PTR>(value);
    if (index < 0)
        index = owner.sorted ? insertionPoint(owner, item) : count();
    items.insert(static_cast<size_t>(index), std::move(item));
    if (owner.measureEach) {
        RECT r;
        GetClientRect(owner.control, &r);
        // The height starts as PLAT_FONT_CY, which stays if there is no parent or it leaves the
        // field alone. The data is read from the list because `item` has been moved from.
        MEASUREITEMSTRUCT mis{owner.ctlType,
                              controlId(owner.control),
                              static_cast<UINT>(index),
                              static_cast<UINT>(r.right),
                              PLAT_FONT_CY,
                              items[static_cast<size_t>(index)].data};
        if (HWND parent = GetParent(owner.control))
            SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        items[static_cast<size_t>(index)].height = mis.itemHeight;
    }
    // Called once the list already has its new size: +1 for an insertion, -1 for a removal, and
    // index -1 with 0 when everything is gone.
    if (owner.shifted)
        owner.shifted(index, +1);
    InvalidateRect(owner.control, nullptr, TRUE);
    return index;
}

// Items whose data is zero go without a message. Callers run this before removing the item, while
// the index still refers to it.
void ItemList::announceDelete(const ItemOwner& owner, int index) const
{
    const ListItem& item = items[static_cast<size_t>(index)];
    HWND parent = GetParent(owner.control);
    if (!item.data || !parent)
        return;
    DELETEITEMSTRUCT dis{owner.ctlType, controlId(owner.control), static_cast<UINT>(index), owner.control, item.data};
    SendMessage(parent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void ItemList::clear(const ItemOwner& owner)
{
    for (int i = 0; i < count(); ++i)
        announceDelete(owner, i);
    items.clear();
    if (owner.shifted)
        owner.shifted(-1, 0);
    InvalidateRect(owner.control, nullptr, TRUE);
}

int ItemList::find(int start, LPARAM value, bool exact, bool hasStrings) const
{
    int n = count();
    if (n == 0)
        return -1;
    // The search begins after `start` and wraps round, so `start` itself is tried last: with 5
    // items and start 3 the order is 4, 0, 1, 2, 3.
    int first = (start < 0 || start >= n) ? 0 : start + 1;
    const char* text = hasStrings && value ? reinterpret_cast<LPCSTR>(value) : "";
    size_t len = std::strlen(text);
    for (int step = 0; step < n; ++step) {
        const ListItem& item = items[static_cast<size_t>((first + step) % n)];
        // Case is ignored. Unless exact, the item need only begin with the text, so "ab" finds
        // "Abc". Without strings the data must be equal and `exact` makes no difference.
        bool hit = hasStrings ? (exact ? ::strcasecmp(item.text.c_str(), text) == 0
                                       : ::strncasecmp(item.text.c_str(), text, len) == 0)
                              : item.data == static_cast<ULONG_PTR>(value);
        if (hit)
            return (first + step) % n;
    }
    return -1;
}

// Returns false, with `result` untouched, only for a message not in `ids`. A bad index counts as
// handled and answers -1.
bool ItemList::handle(const ItemOwner& owner, const ItemMessages& ids, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT& result)
{
    int index = static_cast<int>(wParam);
    if ((message == ids.add || message == ids.insert) && outOfRoom(owner, count())) {
        result = LB_ERRSPACE;
    } else if (message == ids.add) {
        result = add(owner, -1, lParam);
    } else if (message == ids.insert) {
        // An index of -1 means the end, even in a sorted list, so it becomes count() before add()
        // can take it as a request for the sorted place.
        result = (index >= -1 && index <= count()) ? add(owner, index == -1 ? count() : index, lParam) : -1;
    } else if (message == ids.remove) {
        if (!valid(index)) {
            result = -1;
            return true;
        }
        announceDelete(owner, index);
        items.erase(static_cast<size_t>(index));
        if (owner.shifted)
            owner.shifted(index, -1);
        InvalidateRect(owner.control, nullptr, TRUE);
        result = count();
    } else if (message == ids.reset) {
        clear(owner);
        result = 0;
    } else if (message == ids.count) {
        result = count();
    } else if (message == ids.getText || message == ids.getTextLength) {
        if (!valid(index)) {
            result = -1;
            return true;
        }
        const ListItem& item = items[static_cast<size_t>(index)];
        // Without strings the "text" is the item's data word, copied with no terminator. For
        // strings the length leaves out the terminator but the copy includes it, so the buffer
        // needs one byte more than the length reported.
        size_t n = owner.hasStrings ? item.text.size() : sizeof(ULONG_PTR);
        if (message == ids.getText && lParam) {
            if (owner.hasStrings)
                std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), n + 1);
            else
                std::memcpy(reinterpret_cast<void*>(lParam), &item.data, n);
        }
        result = static_cast<LRESULT>(n);
    } else if (message == ids.getData) {
        result = valid(index) ? static_cast<LRESULT>(items[static_cast<size_t>(index)].data) : -1;
    } else if (message == ids.setData) {
        if (valid(index))
            items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        result = valid(index) ? 0 : -1;
    } else if (message == ids.find || message == ids.findExact) {
        result = find(index, lParam, message == ids.findExact, owner.hasStrings);
    } else {
        return false;
    }
    return true;
}

} // namespace plat

// Applies from the next add or insert; items already in a list stay, even beyond a lowered limit.
void plat_setListBoxItemLimit(int limit)
{
    plat::g_listBoxItemLimit = limit;
}
