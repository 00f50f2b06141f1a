/*
 * Keeps ordered lists of intptr_t values, each a header with a ring of slots behind it, cut from
 * pages sorted by capacity class; a list too large for the classes gets a page to itself. When a
 * list must grow or is rebuilt, a new one is taken, the values are copied and the old one is
 * freed, so callers must go on with the handle returned or written back. Operations that work by
 * position first turn the ring into plain order through inOrder. Live lists hang on their page's
 * in-use chain, which the counts and reports walk.
 */
#include "objs/ocl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/listsort.h"
#include "objs/msgcat.h"
#include "objs/ocllog.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "objsbox.h"

struct OclPage;

// A list: this header, then its ring of capacity slots.
struct tag_OCLObj {
    OclPage* page;
    tag_OCLObj* next; // in the page's in-use chain, or its free chain
    tag_OCLObj* prev;
    // Equal head and tail mean an empty list. A ring with all slots filled would look the same, so
    // ocl_add replaces such a list before it returns.
    intptr_t* head; // the first element
    intptr_t* tail; // the slot after the last element
    uint16_t check; // OCL_CHECK_WORD while alive
    uint16_t reserved[3];
};
static_assert(sizeof(tag_OCLObj) == 48, "list header must have no padding");

struct OclPage {
    tag_OCLObj* inUse;     // the list taken last
    tag_OCLObj* freeChain; // freed lists, ready for reuse
    uint8_t* nextUnused;   // where the next never-used slot starts
    uint32_t slotSize;     // list header and storage
    uint32_t bytesLeft;    // room after nextUnused
};
static_assert(sizeof(OclPage) == 32, "page header must have no padding");

namespace {

struct ClassPages {
    int32_t count;
    OclPage* pages[OCL_MAX_PAGES];
};

ClassPages g_classes[OCL_CLASS_COUNT];
// Pages holding one big list each; a null entry is free.
OclPage* g_bigLists[OCL_MAX_BIG_LISTS];
int32_t g_autoValidate = 0;

constexpr int32_t BIG = -1;
// The largest capacity whose page size a 32-bit heap request can carry.
constexpr int32_t MAX_CAPACITY = (UINT32_MAX - sizeof(OclPage) - sizeof(tag_OCLObj)) / sizeof(intptr_t);

int32_t classOf(int32_t capacity)
{
    // The first class large enough wins, so the table must ascend for a list to get the tightest
    // fit. Even 0 is a valid request: ocl_condense makes it for a list of one element.
    for (int32_t c = 0; c < OCL_CLASS_COUNT; ++c) {
        if (capacity <= oclClassCapacity[c])
            return c;
    }
    return BIG;
}

uint32_t slotSize(int32_t capacity)
{
    // The result is cut to 32 bits. newBigList checks MAX_CAPACITY before it calls this, so that
    // the cut loses nothing.
    return static_cast<uint32_t>(sizeof(tag_OCLObj) + size_t{static_cast<uint32_t>(capacity)} * sizeof(intptr_t));
}

intptr_t* storage(tag_OCLObj* list)
{
    return reinterpret_cast<intptr_t*>(list + 1);
}

int32_t capacityOf(const tag_OCLObj* list)
{
    // Capacity is not stored but worked out from the page, so a small list reports the capacity of
    // its class, not the one asked for.
    return static_cast<int32_t>((list->page->slotSize - sizeof(tag_OCLObj)) / sizeof(intptr_t));
}

intptr_t* storageEnd(tag_OCLObj* list)
{
    return storage(list) + capacityOf(list);
}

bool isBig(const tag_OCLObj* list)
{
    // This agrees with classOf: a big list keeps the exact capacity asked for, which was above the
    // largest class.
    return capacityOf(list) > oclClassCapacity[OCL_CLASS_COUNT - 1];
}

tag_OCLObj* checked(OCL list)
{
    LOCALASSERT(list != nullptr);
    // freeList clears the word in a small list, so a stale handle to it fails here until the slot
    // is taken again.
    LOCALASSERT(list->check == OCL_CHECK_WORD);
    return list;
}

int32_t sizeOf(tag_OCLObj* list)
{
    if (list->tail >= list->head)
        return static_cast<int32_t>(list->tail - list->head);
    // The ring has wrapped. With 8 slots, head at 6 and tail at 2, the elements fill 6, 7, 0 and
    // 1: (8 - 6) + (2 - 0) = 4.
    return static_cast<int32_t>((storageEnd(list) - list->head) + (list->tail - storage(list)));
}

intptr_t* advance(tag_OCLObj* list, intptr_t* slot)
{
    return ++slot == storageEnd(list) ? storage(list) : slot;
}

OclPage* newPage(uint32_t bytes, uint32_t slotBytes)
{
    // The memory comes unzeroed, so each header field is set here. Slots hold leftovers until they
    // are taken and filled.
    auto* page = static_cast<OclPage*>(op_allocMemNZ(bytes));
    page->inUse = nullptr;
    page->freeChain = nullptr;
    page->nextUnused = reinterpret_cast<uint8_t*>(page + 1);
    page->slotSize = slotBytes;
    page->bytesLeft = bytes - sizeof(OclPage);
    return page;
}

// A free slot of the page made into an empty live list, or null when the
// page is full.
tag_OCLObj* takeSlot(OclPage* page)
{
    // Freed slots are used up before new space is cut. In a freed list, next links the free chain,
    // so it must be read before it is set for the in-use chain below.
    tag_OCLObj* list = page->freeChain;
    if (list) {
        page->freeChain = list->next;
    } else {
        if (page->bytesLeft < page->slotSize)
            return nullptr;
        list = reinterpret_cast<tag_OCLObj*>(page->nextUnused);
        page->nextUnused += page->slotSize;
        page->bytesLeft -= page->slotSize;
    }
    list->page = page;
    list->prev = nullptr;
    list->next = page->inUse;
    if (page->inUse)
        page->inUse->prev = list;
    page->inUse = list;
    list->head = list->tail = storage(list);
    list->check = OCL_CHECK_WORD;
    std::memset(list->reserved, 0, sizeof list->reserved);
    return list;
}

tag_OCLObj* newSmallList(int32_t cls)
{
    ClassPages& table = g_classes[cls];
    // Earlier pages are tried first; a new page is made only when all pages of the class are full.
    for (int32_t p = 0; p < table.count; ++p) {
        if (tag_OCLObj* list = takeSlot(table.pages[p]))
            return list;
    }
    LOCALASSERT(table.count < OCL_MAX_PAGES);
    uint32_t slotBytes = slotSize(oclClassCapacity[cls]);
    OclPage* page = newPage(static_cast<uint32_t>(sizeof(OclPage) + oclListsPerPage[cls] * slotBytes), slotBytes);
    table.pages[table.count++] = page;
    return takeSlot(page);
}

tag_OCLObj* newBigList(int32_t capacity)
{
    // The entry is found before the page is made, so a full table is noticed while there is no
    // page to lose.
    OclPage** entry = std::find(g_bigLists, g_bigLists + OCL_MAX_BIG_LISTS, nullptr);
    LOCALASSERT(entry != g_bigLists + OCL_MAX_BIG_LISTS);
    LOCALASSERT(capacity <= MAX_CAPACITY);
    uint32_t slotBytes = slotSize(capacity);
    *entry = newPage(static_cast<uint32_t>(sizeof(OclPage) + slotBytes), slotBytes);
    return takeSlot(*entry);
}

void freeList(tag_OCLObj* list)
{
    OclPage* page = list->page;
    // A big list shares its page with no other, so the memory goes back to the heap at once. A
    // small list's page stays, and only the slot is freed for reuse.
    if (isBig(list)) {
        OclPage** entry = std::find(g_bigLists, g_bigLists + OCL_MAX_BIG_LISTS, page);
        LOCALASSERT(entry != g_bigLists + OCL_MAX_BIG_LISTS);
        *entry = nullptr;
        op_freeMem(page);
        return;
    }
    list->check = 0;
    // A list without a predecessor is the first of the chain, so the page's own pointer must move
    // on.
    if (list->prev)
        list->prev->next = list->next;
    else
        page->inUse = list->next;
    if (list->next)
        list->next->prev = list->prev;
    list->next = page->freeChain;
    page->freeChain = list;
}

// A full list replaced by a larger one whose elements start at the
// beginning of its storage.
OCL grow(tag_OCLObj* list)
{
    int32_t c = capacityOf(list);
    // Asks for one and a half times the slots: 8 leads to 9 + 4 = 13, and 1 to 2 + 1 = 3, so even
    // the smallest list gains room. A small class may round this up further.
    OCL grown = ocl_new_((c + 1) + (c + 1) / 2, __FILE_NAME__, __LINE__, list);
    intptr_t* to = storage(grown);
    intptr_t* from = list->head;
    // Counts by capacity because sizeOf would say 0 here: the list is full, and its tail has met
    // its head.
    for (int32_t i = 0; i < c; ++i) {
        *to++ = *from;
        from = advance(list, from);
    }
    grown->tail = to;
    freeList(list);
    return grown;
}

// The list moved to new memory as it is, so that stale handles show up.
OCL move(tag_OCLObj* list)
{
    // The old list is freed only after the new one is taken, so the two addresses must differ. The
    // same capacity leads to the same slot size, which lets the whole ring be copied and head and
    // tail keep their offsets.
    OCL moved = ocl_new_(capacityOf(list), __FILE_NAME__, __LINE__, list);
    std::memcpy(storage(moved), storage(list), size_t{static_cast<uint32_t>(capacityOf(list))} * sizeof(intptr_t));
    moved->head = storage(moved) + (list->head - storage(list));
    moved->tail = storage(moved) + (list->tail - storage(list));
    freeList(list);
    return moved;
}

// The elements in order from the start of the storage, so that positions
// are plain indexes; only a removed first element moves the head.
intptr_t* inOrder(tag_OCLObj* list)
{
    intptr_t* start = storage(list);
    if (list->head != start) {
        // The size is taken before the head changes, since sizeOf depends on it. With 8 slots,
        // head at 6 and tail at 2, slot 6 moves to 0, and the tail ends at 4.
        int32_t n = sizeOf(list);
        std::rotate(start, list->head, storageEnd(list));
        list->head = start;
        list->tail = start + n;
    }
    return start;
}

intptr_t* slotAt(OCL list, int32_t index)
{
    tag_OCLObj* l = checked(list);
    LOCALASSERT(index >= 0 && index < sizeOf(l));
    return inOrder(l) + index;
}

// The walk reads next after each visit, so visit must neither free lists nor take new ones.
template <typename Visit> void forEachOutstanding(Visit visit)
{
    for (ClassPages& table : g_classes) {
        for (int32_t p = 0; p < table.count; ++p) {
            for (tag_OCLObj* list = table.pages[p]->inUse; list; list = list->next)
                visit(list);
        }
    }
    for (OclPage* page : g_bigLists) {
        if (page)
            visit(page->inUse);
    }
}

// Reads every element of every list alive, so that a damaged one fails its
// checks while a report is on screen.
void readAllOutstanding()
{
    forEachOutstanding([](tag_OCLObj* list) {
        for (int32_t i = 0; i < ocl_size(list); ++i)
            ocl_at(list, i);
    });
}

} // namespace

int32_t ocl_compareValues(intptr_t a, intptr_t b)
{
    // A subtraction could overflow, and its result might not fit the 32-bit return value.
    return (a > b) - (a < b);
}

OCL ocl_new_(int32_t capacity, const char* creatorFile, int32_t creatorLine, OCL movedFrom)
{
    int32_t cls = classOf(capacity);
    tag_OCLObj* list = cls == BIG ? newBigList(capacity) : newSmallList(cls);
    // A list that replaces another is logged as a move from the old handle, not as a new creation.
    // The old list must therefore still be alive during this call.
    if (getInHouse()) {
        if (movedFrom)
            oclLog_move(movedFrom, list);
        else
            oclLog_add(list, creatorFile, creatorLine);
    }
    return list;
}

OCL ocl_add(OCL list, intptr_t value)
{
    tag_OCLObj* l = checked(list);
    *l->tail = value;
    l->tail = advance(l, l->tail);
    // There is a free slot on entry, so the value is stored first and the test follows. A ring of
    // 8 is replaced as its eighth value goes in, and thus holds at most 7 between calls.
    if (l->tail == l->head)
        return grow(l);
    if (g_autoValidate)
        return move(l);
    return l;
}

int32_t ocl_addOcl(OCL* list, OCL other)
{
    LOCALASSERT(list != nullptr);
    // Adding a list to itself: its handle moves as it grows.
    bool self = other == *list;
    // Counted once before the loop, so that a list added to itself doubles and the loop ends.
    int32_t n = ocl_size(other);
    for (int32_t i = 0; i < n; ++i)
        *list = ocl_add(*list, ocl_at(self ? *list : other, i));
    return ocl_size(*list);
}

intptr_t ocl_at(OCL list, int32_t index)
{
    return *slotAt(list, index);
}

void ocl_put(OCL list, int32_t index, intptr_t value)
{
    *slotAt(list, index) = value;
}

int32_t ocl_size(OCL list)
{
    return sizeOf(checked(list));
}

int32_t ocl_capacity(OCL list)
{
    return capacityOf(checked(list));
}

intptr_t ocl_last(OCL list)
{
    tag_OCLObj* l = checked(list);
    // The 0 for an empty list looks the same as a stored 0; ocl_size tells them apart.
    if (l->tail == l->head)
        return 0;
    // When the tail has wrapped to the start of the storage, the last element sits in the last
    // slot.
    return l->tail == storage(l) ? storageEnd(l)[-1] : l->tail[-1];
}

intptr_t ocl_removeFirst(OCL list)
{
    tag_OCLObj* l = checked(list);
    if (l->tail == l->head)
        return 0;
    intptr_t value = *l->head;
    // Nothing is copied: the head steps on, and the slot becomes room for later values.
    l->head = advance(l, l->head);
    return value;
}

int32_t ocl_rebuild(OCL* list, int32_t capacity, OCLKEEP keep, const void* data)
{
    LOCALASSERT(list != nullptr);
    tag_OCLObj* old = checked(*list);
    int32_t n = sizeOf(old);
    const intptr_t* values = inOrder(old);
    OCL rebuilt = ocl_new_(capacity, __FILE_NAME__, __LINE__, old);
    // Here keep sees each value with its position in the old list. The capacity is only a start,
    // as ocl_add grows the new list when needed. The old list is freed after the loop because
    // values points into it.
    for (int32_t i = 0; i < n; ++i) {
        if (keep(values[i], i, data))
            rebuilt = ocl_add(rebuilt, values[i]);
    }
    freeList(old);
    *list = rebuilt;
    return ocl_size(rebuilt);
}

int32_t ocl_remove_at(OCL* list, int32_t index)
{
    LOCALASSERT(list != nullptr);
    int32_t n = ocl_size(*list);
    LOCALASSERT(index >= 0 && index < n);
    // Removal builds a new list, so the handle changes and other copies of it go stale. At least
    // one slot is asked for, even when the last element goes.
    return ocl_rebuild(
        list, std::max(n - 1, 1),
        [](intptr_t, int32_t i, const void* at) { return i != *static_cast<const int32_t*>(at); }, &index);
}

int32_t ocl_getIndex(OCL list, intptr_t value)
{
    tag_OCLObj* l = checked(list);
    int32_t n = sizeOf(l);
    const intptr_t* values = inOrder(l);
    const intptr_t* found = std::find(values, values + n, value);
    // The first of several equal values is reported.
    return found == values + n ? -1 : static_cast<int32_t>(found - values);
}

int32_t ocl_isNulls(OCL list)
{
    tag_OCLObj* l = checked(list);
    const intptr_t* values = inOrder(l);
    // An empty list gives 1, since all_of holds for an empty range.
    return std::all_of(values, values + sizeOf(l), [](intptr_t v) { return v == 0; });
}

int32_t ocl_condense(OCL* list)
{
    LOCALASSERT(list != nullptr);
    // Half the present size is only the starting capacity; if more values are not 0, ocl_add makes
    // room.
    return ocl_rebuild(
        list, ocl_size(*list) / 2, [](intptr_t v, int32_t, const void*) { return v != 0; }, nullptr);
}

void ocl_sort(OCL list, OCLCOMPARE compare)
{
    tag_OCLObj* l = checked(list);
    if (!compare)
        compare = ocl_compareValues;
    // sortEntries is told whether a belongs after b, not whether it comes before. Its first two
    // arguments may be evaluated in either order, since inOrder does not change the size.
    sortEntries(inOrder(l), sizeOf(l), [compare](intptr_t a, intptr_t b) { return compare(a, b) > 0; });
}

void ocl_sort(OCL list, const OclComparator& comparator)
{
    tag_OCLObj* l = checked(list);
    sortEntries(inOrder(l), sizeOf(l), [&comparator](intptr_t a, intptr_t b) { return comparator.compare(a, b) > 0; });
}

int32_t ocl_findIndexBinary(OCL list, OCLCOMPARE compare, intptr_t key)
{
    tag_OCLObj* l = checked(list);
    if (!compare)
        compare = ocl_compareValues;
    // The list must already be sorted by the same comparison, with the element as first argument
    // and the key as second. An empty list starts with hi at -1 and gives -1.
    const intptr_t* e = inOrder(l);
    int32_t lo = 0;
    int32_t hi = sizeOf(l) - 1;
    while (hi >= lo) {
        int32_t mid = lo + (hi - lo) / 2;
        int32_t r = compare(e[mid], key);
        if (r == 0) {
            // Steps back to the first of equal elements: in 3, 5, 5, 5, 9 the key 5 is met at 2,
            // and 1 is returned. The walk takes one comparison for each equal element passed.
            while (mid > 0 && compare(e[mid - 1], key) == 0)
                --mid;
            return mid;
        }
        if (r < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

int32_t ocl_copyToVla(OCL list, tagVLA* array)
{
    tag_OCLObj* l = checked(list);
    // The array loses its former contents; the list keeps its values.
    vla_removeAll(array);
    int32_t n = sizeOf(l);
    const intptr_t* values = inOrder(l);
    for (int32_t i = 0; i < n; ++i)
        vla_append(array, values[i]);
    return vla_size(array);
}

OCL ocl_deepDelete(OCL list)
{
    tag_OCLObj* l = checked(list);
    int32_t n = sizeOf(l);
    intptr_t* values = inOrder(l);
    for (int32_t i = 0; i < n; ++i) {
        // Values must be 0 or blocks that op_freeMem can free, and no block may be listed twice.
        op_freeMem(reinterpret_cast<void*>(values[i]));
        // ocl_del may return early and leave the list alive, so it must not go on holding freed
        // pointers.
        values[i] = 0;
    }
    return ocl_del(l);
}

OCL ocl_del(OCL list)
{
    // The immediate exit is under way: the lists may be half torn down.
    if (getCannotContinue())
        return nullptr;
    tag_OCLObj* l = checked(list);
    // The log entry goes first, while the list's memory still exists.
    if (getInHouse())
        oclLog_remove(l);
    freeList(l);
    return nullptr;
}

OCL ocl_delWithNoLogging(OCL list)
{
    // Unlike ocl_del, this frees the list even when getCannotContinue is set, and leaves the log
    // alone.
    freeList(checked(list));
    return nullptr;
}

void ocl_freeall()
{
    // Pages are freed whole without a look at their lists, so every handle is dead afterwards.
    // Memory that stored values point to is not freed. Counts and entries are reset so that new
    // lists can be made.
    for (ClassPages& table : g_classes) {
        for (int32_t p = 0; p < table.count; ++p)
            op_freeMem(table.pages[p]);
        table.count = 0;
    }
    for (OclPage*& page : g_bigLists) {
        op_freeMem(page);
        page = nullptr;
    }
    oclLog_free();
}

int32_t ocl_countOutstanding(int32_t* empty)
{
    int32_t lists = 0;
    int32_t none = 0;
    forEachOutstanding([&](tag_OCLObj* list) {
        ++lists;
        none += list->head == list->tail;
    });
    if (empty)
        *empty = none;
    return lists;
}

LPCSTR ocl_reportText(int32_t outstanding, int32_t empty)
{
    LPSTR text = RingString(0);
    wsprintf(text,
             "Outstanding OCLs %d\n(%d empty)\n(%d non-empty)\nMore information is being dumped to file OCLRPT.TXT in "
             "this application's working directory.",
             outstanding, empty, outstanding - empty);
    return text;
}

LPCSTR ocl_checkText(int32_t found, int32_t expected, int32_t foundEmpty, int32_t expectedEmpty)
{
    LPSTR text = RingString(0);
    wsprintf(text, "Found %d outstanding ocls when expecting %d.\nFound %d empty ocls when expecting %d", found,
             expected, foundEmpty, expectedEmpty);
    return text;
}

int32_t ocl_report()
{
    int32_t empty = 0;
    int32_t outstanding = ocl_countOutstanding(&empty);
    // The count is returned either way; the warning and the log report come only when getInHouse
    // is on.
    if (outstanding == 0 || !getInHouse())
        return outstanding;
    setFatalErr(1);
    objsbox_warn(nullptr, ocl_reportText(outstanding, empty));
    oclLog_reportOnOutstandingOCLs();
    readAllOutstanding();
    setFatalErr(0);
    return outstanding;
}

int32_t ocl_check(HWND owner, uint32_t* snapshot, BOOL take)
{
    // With the checks off the snapshot is not touched, so it may be null then.
    if (!getDebug())
        return 1;
    LOCALASSERT(snapshot != nullptr);
    int32_t empty = 0;
    int32_t outstanding = ocl_countOutstanding(&empty);
    // The list count goes into the low 16 bits and the count of empty lists into the high ones: 5
    // lists, 2 of them empty, give 0x00020005. A later call without take unpacks and compares
    // them.
    if (take) {
        *snapshot = (static_cast<uint32_t>(outstanding) & 0xFFFF) | (static_cast<uint32_t>(empty) << 16);
        return 1;
    }
    auto expected = static_cast<int32_t>(*snapshot & 0xFFFF);
    auto expectedEmpty = static_cast<int32_t>(*snapshot >> 16);
    if (outstanding == expected && empty == expectedEmpty)
        return 1;
    setFatalErr(1);
    objsbox_warn(owner, ocl_checkText(outstanding, expected, empty, expectedEmpty));
    readAllOutstanding();
    setFatalErr(0);
    return 0;
}

int32_t getAutoValidate()
{
    return g_autoValidate;
}

int32_t setAutoValidate(int32_t on)
{
    // While this is nonzero, an ocl_add that does not grow the list moves it, so each add returns
    // a new handle.
    g_autoValidate = on;
    return on;
}

int32_t ocl_pageCount(int32_t cls)
{
    LOCALASSERT(cls >= 0 && cls < OCL_CLASS_COUNT);
    // Freeing lists does not lower this count, because small pages stay until ocl_freeall.
    return g_classes[cls].count;
}

int32_t ocl_bigListCount()
{
    // A big page lives exactly as long as its one list, so counting pages counts lists.
    return static_cast<int32_t>(
        std::count_if(g_bigLists, g_bigLists + OCL_MAX_BIG_LISTS, [](const OclPage* page) { return page != nullptr; }));
}
