#include "di/tmgr.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/shell.h>
#include <plat/tempfile.h>

#include "di/gen.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"

#include "ierecords.h"

namespace {

constexpr int32_t IDS_SPILL_READ_ERROR = 7393; // "A unrecoverable read error occurred for a temporary work file. ..."
constexpr char SPILL_PREFIX[] = "kwb";
constexpr int32_t NO_TABLE = -1;
constexpr char MEMORY_SETTING[] = "IEMEMORYMB";
constexpr int32_t DEFAULT_MEMORY_MB = 256;

struct tmgrTable {
    int32_t tableId = NO_TABLE;
    int32_t slotSize = 0;
    int32_t recordsPerPage = 0;
    int32_t firstResident = 0;
    int32_t lastResident = 0;
    int32_t count = 0;
    bool adding = false;
    bool pageDirty = false;
    bool spillMade = false;
    std::string spillName;
    unsigned char* page = nullptr;
    // While the stores fit their memory budget a store keeps every page,
    // page p holding records p * recordsPerPage on; once a new page would
    // pass the budget the store sends its pages to its spill file and keeps
    // one page, at any first record, from then on.
    bool spilling = false;
    std::vector<unsigned char*> held;
};

std::array<tmgrTable, TMGR_STORE_SLOTS> g_stores;
bool g_loading = false;
int32_t g_lastTableId = NO_TABLE;
tmgrTable* g_lastStore = nullptr;
// The one open spill file and its store.
HANDLE g_spill = INVALID_HANDLE_VALUE;
tmgrTable* g_spillStore = nullptr;
bool g_spillWritable = false;
// The bytes of the pages the stores keep, against the budget of the setting.
int64_t g_heldBytes = 0;
int64_t g_budgetBytes = 0;

tmgrTable& storeOf(int32_t tableId)
{
    if (tableId == g_lastTableId && g_lastStore != nullptr)
        return *g_lastStore;
    auto found = std::find_if(g_stores.begin(), g_stores.end(),
                              [tableId](const tmgrTable& store) { return store.tableId == tableId; });
    LOCALASSERT(tableId != NO_TABLE && found != g_stores.end());
    g_lastTableId = tableId;
    g_lastStore = &*found;
    return *found;
}

std::string tempFolder()
{
    const DWORD needed = GetTempPath(0, nullptr);
    if (needed == 0)
        return {};
    std::string folder(needed, '\0');
    const DWORD length = GetTempPath(needed, folder.data());
    if (length == 0 || length >= needed)
        return {};
    folder.resize(length);
    return folder;
}

bool seekTo(int64_t offset)
{
    LONG high = static_cast<LONG>(offset >> 32);
    const DWORD low = SetFilePointer(g_spill, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN);
    return !(low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS);
}

int64_t offsetOf(const tmgrTable& store, int32_t index)
{
    return static_cast<int64_t>(index) * store.slotSize;
}

// The page goes whole to its first record's offset in the store's open
// spill file.
bool writePage(tmgrTable& store)
{
    LOCALASSERT(g_spillStore == &store && g_spillWritable);
    DWORD written = 0;
    if (!seekTo(offsetOf(store, store.firstResident)) ||
        !WriteFile(g_spill, store.page, TMGR_PAGE_SIZE, &written, nullptr) || written != TMGR_PAGE_SIZE)
        return false;
    store.pageDirty = false;
    return true;
}

bool closeSpill()
{
    if (g_spillStore == nullptr)
        return true;
    bool ok = !g_spillStore->pageDirty || writePage(*g_spillStore);
    ok = CloseHandle(g_spill) && ok;
    g_spill = INVALID_HANDLE_VALUE;
    g_spillStore = nullptr;
    return ok;
}

bool openSpill(tmgrTable& store, bool writable)
{
    if (g_spillStore == &store && (g_spillWritable || !writable))
        return true;
    if (!closeSpill())
        return false;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!store.spillMade) {
        LOCALASSERT(writable);
        file = plat_createTempFile(tempFolder().c_str(), SPILL_PREFIX, store.spillName);
        store.spillMade = file != INVALID_HANDLE_VALUE;
    } else {
        file = CreateFile(store.spillName.c_str(), writable ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, 0, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    g_spill = file;
    g_spillStore = &store;
    g_spillWritable = writable;
    return true;
}

// The dirty page goes to the spill file first, so that every committed
// record lies there before the page takes others.
bool flushPage(tmgrTable& store)
{
    return !store.pageDirty || (openSpill(store, true) && writePage(store));
}

bool readPage(tmgrTable& store, int32_t index)
{
    if (!flushPage(store) || !openSpill(store, g_loading || store.pageDirty))
        return false;
    DWORD read = 0;
    if (!seekTo(offsetOf(store, index)) || !ReadFile(g_spill, store.page, TMGR_PAGE_SIZE, &read, nullptr))
        return false;
    // Fewer bytes at the end of the file are no failure; a record that is
    // not there at all is.
    const int32_t records = static_cast<int32_t>(read) / store.slotSize;
    if (records == 0)
        return false;
    store.firstResident = index;
    store.lastResident = index + std::min(records, store.recordsPerPage) - 1;
    return true;
}

unsigned char* newPage()
{
    g_heldBytes += TMGR_PAGE_SIZE;
    return static_cast<unsigned char*>(op_allocMem(TMGR_PAGE_SIZE));
}

void freePage(unsigned char* page)
{
    g_heldBytes -= TMGR_PAGE_SIZE;
    op_freeMem(page);
}

// The kept pages go to the store's spill file, each to its first record's
// offset, and the last stays as the one page; false, with every page kept,
// when one could not be written.
bool spillHeld(tmgrTable& store)
{
    if (!openSpill(store, true))
        return false;
    for (size_t p = 0; p < store.held.size(); ++p) {
        store.page = store.held[p];
        store.firstResident = static_cast<int32_t>(p) * store.recordsPerPage;
        if (!writePage(store)) {
            store.page = nullptr;
            closeSpill();
            return false;
        }
    }
    for (size_t p = 0; p + 1 < store.held.size(); ++p)
        freePage(store.held[p]);
    store.page = store.held.back();
    store.lastResident = store.firstResident + store.recordsPerPage - 1;
    store.held.clear();
    store.spilling = true;
    return true;
}

// A kept store has every record resident; a new record past its last page
// takes a page of its own while the budget allows.
bool keepResident(tmgrTable& store, int32_t index)
{
    const auto page = static_cast<size_t>(index / store.recordsPerPage);
    if (page < store.held.size())
        return true;
    LOCALASSERT(g_loading && index == store.count && page == store.held.size());
    if (g_heldBytes + TMGR_PAGE_SIZE <= g_budgetBytes) {
        store.held.push_back(newPage());
        return true;
    }
    return spillHeld(store);
}

bool makeResident(tmgrTable& store, int32_t index)
{
    LOCALASSERT(index >= 0 && (g_loading ? index <= store.count : index < store.count));
    if (!store.spilling) {
        if (!keepResident(store, index))
            return false;
        if (!store.spilling)
            return true;
    }
    if (index >= store.firstResident && index <= store.lastResident)
        return true;
    if (g_loading && index == store.count) {
        if (!flushPage(store))
            return false;
        store.firstResident = store.count;
        store.lastResident = store.count + store.recordsPerPage - 1;
        return true;
    }
    return readPage(store, index);
}

ieTableRecord* slotOf(const tmgrTable& store, int32_t index)
{
    if (!store.spilling) {
        unsigned char* page = store.held[static_cast<size_t>(index / store.recordsPerPage)];
        return reinterpret_cast<ieTableRecord*>(page +
                                                static_cast<size_t>(index % store.recordsPerPage) * store.slotSize);
    }
    return reinterpret_cast<ieTableRecord*>(store.page +
                                            static_cast<size_t>(index - store.firstResident) * store.slotSize);
}

// Closes the open spill file as it is and deletes every spill file made.
void removeSpillFiles()
{
    if (g_spillStore != nullptr)
        CloseHandle(g_spill);
    g_spill = INVALID_HANDLE_VALUE;
    g_spillStore = nullptr;
    for (tmgrTable& store : g_stores) {
        if (store.spillMade)
            DeleteFile(store.spillName.c_str());
        store.spillMade = false;
        store.spillName.clear();
    }
}

[[noreturn]] void endOnReadFailure()
{
    gen_messageError(RingString(IDS_SPILL_READ_ERROR));
    // Nothing of the import may be saved, nor its work files left behind.
    setChanged(0);
    removeSpillFiles();
    cleanupAndExitImmediately();
}

} // namespace

void tmgrInitTables()
{
    LOCALASSERT(g_stores[0].page == nullptr && g_stores[0].held.empty());
    g_budgetBytes = static_cast<int64_t>(std::max(0, util_getPrivateProfileInt(MEMORY_SETTING, DEFAULT_MEMORY_MB)))
                    << 20;
    size_t next = 0;
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId) {
        const int32_t slotSize = kIeSlotSizes[static_cast<size_t>(tableId)];
        if (slotSize == 0)
            continue;
        LOCALASSERT(slotSize <= TMGR_PAGE_SIZE && TMGR_PAGE_SIZE % slotSize == 0);
        tmgrTable& store = g_stores[next++];
        store = tmgrTable{};
        store.tableId = tableId;
        store.slotSize = slotSize;
        store.recordsPerPage = TMGR_PAGE_SIZE / slotSize;
        store.lastResident = store.recordsPerPage - 1;
        store.held.push_back(newPage());
    }
    g_loading = true;
}

bool tmgr_beginAdd(int32_t tableId, ieTableRecord** record)
{
    tmgrTable& store = storeOf(tableId);
    LOCALASSERT(g_loading && !store.adding && record != nullptr);
    if (!makeResident(store, store.count))
        return false;
    store.adding = true;
    *record = slotOf(store, store.count);
    (*record)->tableId = tableId;
    return true;
}

void tmgr_commitAdd(int32_t tableId)
{
    tmgrTable& store = storeOf(tableId);
    LOCALASSERT(store.adding);
    store.adding = false;
    store.pageDirty = store.spilling;
    ++store.count;
}

void tmgr_abandonAdd(int32_t tableId)
{
    tmgrTable& store = storeOf(tableId);
    LOCALASSERT(store.adding);
    store.adding = false;
}

void tmgrEndLoading()
{
    LOCALASSERT(g_loading);
    for (tmgrTable& store : g_stores) {
        // A record left half added is dropped.
        store.adding = false;
        if (store.spillMade)
            flushPage(store);
    }
    closeSpill();
    g_loading = false;
}

int32_t tmgr_recordCount(int32_t tableId)
{
    return storeOf(tableId).count;
}

ieTableRecord* tmgr_getRecord(int32_t tableId, int32_t index)
{
    tmgrTable& store = storeOf(tableId);
    if (!makeResident(store, index))
        endOnReadFailure();
    return slotOf(store, index);
}

void tmgrFreeTables()
{
    removeSpillFiles();
    for (tmgrTable& store : g_stores) {
        if (store.spilling)
            freePage(store.page);
        for (unsigned char* page : store.held)
            freePage(page);
        store = tmgrTable{};
    }
    g_loading = false;
    g_lastTableId = NO_TABLE;
    g_lastStore = nullptr;
}
