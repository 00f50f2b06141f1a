#include "di/tmgr.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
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
#include "tmgrpack.h"

namespace {

constexpr int32_t IDS_SPILL_READ_ERROR = 7393; // "A unrecoverable read error occurred for a temporary work file. ..."
constexpr char SPILL_PREFIX[] = "kwb";
constexpr int32_t NO_TABLE = -1;
constexpr char MEMORY_SETTING[] = "IEMEMORYMB";
constexpr int32_t DEFAULT_MEMORY_MB = 256;

// Records wider than this are kept packed in memory as well.
constexpr int32_t PACKED_FROM_SLOT = 2048;

} // namespace

// Outside the anonymous namespace: a batch (tmgrBatch) holds stores too.
// A page of a store that keeps its records packed: the records one after
// another as its spill file holds them, and where each begins.
struct tmgrPackedPage {
    std::vector<unsigned char> bytes;
    std::vector<uint32_t> starts;
};

struct tmgrTable {
    int32_t tableId = NO_TABLE;
    int32_t slotSize = 0;
    int32_t recordsPerPage = 0;
    int32_t count = 0;
    bool adding = false;
    bool spillMade = false;
    std::string spillName;
    // While the stores fit their memory budget a store keeps every page,
    // page p holding records p * recordsPerPage on. Once a new page would
    // pass the budget the store sends its pages to its spill file and from
    // then on keeps one of them resident.
    bool spilling = false;
    std::vector<unsigned char*> held;
    unsigned char* page = nullptr;
    int32_t residentPage = -1;
    bool pageDirty = false;
    // Where each written page ends in the spill file, packed: page p lies
    // from the end of page p - 1 on. Pages are written in order and only the
    // last is written again (when it took more records), at its place.
    std::vector<int64_t> pageEnds;
    // A store of wide records keeps its pages packed (packedHeld in the
    // place of held, packedPage of page) and hands a record out unpacked in
    // a slot of its own: in slots of their greatest width most of the bytes
    // were unused, and a pass over them missed the cache on nearly every
    // field. A packed page still counts as a whole page against the budget.
    bool packed = false;
    std::vector<tmgrPackedPage> packedHeld;
    tmgrPackedPage packedPage;
    // A batch's store: it keeps every page, outside the budget, which the
    // stores count once they take the pages over.
    bool unbounded = false;
    // A batch's store that continues the store at this record: its first
    // page stands for the store's page of that record, the records before
    // it left unused.
    int32_t continues = 0;
    // The record being added, and the last one handed out.
    std::vector<unsigned char> addSlot;
    std::vector<unsigned char> readSlot;
    int32_t readIndex = -1;
};

namespace {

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
// A page packed for its spill file, or read from it.
std::vector<unsigned char> g_packed;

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

int64_t pageStart(const tmgrTable& store, size_t page)
{
    return page == 0 ? 0 : store.pageEnds[page - 1];
}

// The records the page holds: the committed ones and the one being added.
int32_t recordsOnPage(const tmgrTable& store, int32_t page)
{
    const int32_t held = store.count + (store.adding ? 1 : 0) - page * store.recordsPerPage;
    return std::clamp(held, 0, store.recordsPerPage);
}

// The page goes packed to its place in the store's open spill file: a
// page of slots is packed first, a packed page goes as it lies.
bool writePage(tmgrTable& store, int32_t page, const unsigned char* bytes, const tmgrPackedPage* packed = nullptr)
{
    LOCALASSERT(g_spillStore == &store && g_spillWritable);
    const auto at = static_cast<size_t>(page);
    LOCALASSERT(at == store.pageEnds.size() || at + 1 == store.pageEnds.size());
    g_packed.clear();
    if (packed != nullptr) {
        tmgrPack_count(static_cast<int32_t>(packed->starts.size()), g_packed);
        g_packed.insert(g_packed.end(), packed->bytes.begin(), packed->bytes.end());
    } else {
        tmgrPack_write(store.tableId, bytes, store.slotSize, recordsOnPage(store, page), g_packed);
    }
    const int64_t start = pageStart(store, at);
    DWORD written = 0;
    if (!seekTo(start) ||
        !WriteFile(g_spill, g_packed.data(), static_cast<DWORD>(g_packed.size()), &written, nullptr) ||
        written != g_packed.size())
        return false;
    store.pageEnds.resize(at + 1);
    store.pageEnds[at] = start + static_cast<int64_t>(g_packed.size());
    return true;
}

bool closeSpill()
{
    if (g_spillStore == nullptr)
        return true;
    const bool ok = CloseHandle(g_spill);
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

// The dirty page goes to the spill file before the buffer takes another,
// so that every committed record lies there; a page that could not be
// written stays dirty, and is written when it must make room.
bool flushPage(tmgrTable& store)
{
    if (!store.pageDirty)
        return true;
    if (!openSpill(store, true) ||
        !writePage(store, store.residentPage, store.page, store.packed ? &store.packedPage : nullptr))
        return false;
    store.pageDirty = false;
    return true;
}

// A packed page read back becomes the resident one once every record of it
// unpacks whole: the file may have changed since it was written.
bool takePackedPage(tmgrTable& store, const unsigned char* bytes, size_t length)
{
    int32_t records = 0;
    size_t at = tmgrPack_readCount(bytes, length, &records);
    if (at == 0 || records == 0 || records > store.recordsPerPage)
        return false;
    tmgrPackedPage& page = store.packedPage;
    page.starts.clear();
    page.bytes.assign(bytes + at, bytes + length);
    store.readIndex = -1;
    size_t from = 0;
    for (int32_t r = 0; r < records; ++r) {
        const size_t used = tmgrPack_unpackRecord(store.tableId, page.bytes.data() + from, page.bytes.size() - from,
                                                  store.readSlot.data());
        if (used == 0)
            return false;
        page.starts.push_back(static_cast<uint32_t>(from));
        from += used;
    }
    return from == page.bytes.size();
}

bool readPage(tmgrTable& store, int32_t page)
{
    const auto at = static_cast<size_t>(page);
    LOCALASSERT(at < store.pageEnds.size());
    if (!flushPage(store) || !openSpill(store, g_loading))
        return false;
    // Until it is read whole the buffer holds no page.
    store.residentPage = -1;
    const int64_t start = pageStart(store, at);
    g_packed.resize(static_cast<size_t>(store.pageEnds[at] - start));
    DWORD read = 0;
    if (!seekTo(start) || !ReadFile(g_spill, g_packed.data(), static_cast<DWORD>(g_packed.size()), &read, nullptr) ||
        read != g_packed.size())
        return false;
    if (store.packed) {
        if (!takePackedPage(store, g_packed.data(), g_packed.size()))
            return false;
    } else if (tmgrPack_read(store.tableId, g_packed.data(), g_packed.size(), store.page, store.slotSize,
                             store.recordsPerPage) <= 0) {
        return false;
    }
    store.residentPage = page;
    return true;
}

// The pages come in chunks of huge pages: a fault per 2 MiB instead of one
// per 4 KiB page, which took a third of a large read's time on a virtual
// machine. A page given back (a store that spills keeps one) goes to the
// next store that grows; the chunks go back when the stores are freed.
constexpr size_t TMGR_CHUNK_BYTES = size_t{2} << 20;
constexpr size_t TMGR_PAGES_PER_CHUNK = TMGR_CHUNK_BYTES / TMGR_PAGE_SIZE;
static_assert(TMGR_CHUNK_BYTES % TMGR_PAGE_SIZE == 0);

// The batches of threads that read files take their pages here too: a
// chunk of their own each would clear 2 MiB for a small table.
struct tmgrPages {
    std::mutex mutex;
    std::vector<unsigned char*> chunks;
    // Pages handed out of the last chunk.
    size_t carved = TMGR_PAGES_PER_CHUNK;
    std::vector<unsigned char*> givenBack;
};
tmgrPages g_pages;

// A page cleared, outside the budget's count.
unsigned char* takePage()
{
    unsigned char* page = nullptr;
    {
        const std::lock_guard lock(g_pages.mutex);
        if (!g_pages.givenBack.empty()) {
            page = g_pages.givenBack.back();
            g_pages.givenBack.pop_back();
        } else {
            if (g_pages.carved == TMGR_PAGES_PER_CHUNK) {
                g_pages.chunks.push_back(static_cast<unsigned char*>(op_allocPages(TMGR_CHUNK_BYTES)));
                g_pages.carved = 0;
            }
            return g_pages.chunks.back() + g_pages.carved++ * static_cast<size_t>(TMGR_PAGE_SIZE);
        }
    }
    std::memset(page, 0, TMGR_PAGE_SIZE);
    return page;
}

void givePage(unsigned char* page)
{
    const std::lock_guard lock(g_pages.mutex);
    g_pages.givenBack.push_back(page);
}

unsigned char* newPage()
{
    g_heldBytes += TMGR_PAGE_SIZE;
    return takePage();
}

void freePage(unsigned char* page)
{
    g_heldBytes -= TMGR_PAGE_SIZE;
    givePage(page);
}

void freeChunks()
{
    const std::lock_guard lock(g_pages.mutex);
    for (unsigned char* chunk : g_pages.chunks)
        op_freePages(chunk, TMGR_CHUNK_BYTES);
    g_pages.chunks.clear();
    g_pages.carved = TMGR_PAGES_PER_CHUNK;
    g_pages.givenBack.clear();
}

// spillHeld for a store that keeps its pages packed.
bool spillHeldPacked(tmgrTable& store)
{
    for (size_t p = 0; p < store.packedHeld.size(); ++p) {
        if (!writePage(store, static_cast<int32_t>(p), nullptr, &store.packedHeld[p])) {
            store.pageEnds.clear();
            closeSpill();
            return false;
        }
    }
    g_heldBytes -= static_cast<int64_t>(store.packedHeld.size() - 1) * TMGR_PAGE_SIZE;
    store.packedPage = std::move(store.packedHeld.back());
    store.residentPage = static_cast<int32_t>(store.packedHeld.size()) - 1;
    store.pageDirty = false;
    store.packedHeld.clear();
    store.spilling = true;
    return true;
}

// The kept pages, all full, go to the store's spill file in order and the
// last stays as the one page; false, with every page kept, when one could
// not be written.
bool spillHeld(tmgrTable& store)
{
    if (!openSpill(store, true))
        return false;
    if (store.packed)
        return spillHeldPacked(store);
    for (size_t p = 0; p < store.held.size(); ++p) {
        if (!writePage(store, static_cast<int32_t>(p), store.held[p])) {
            store.pageEnds.clear();
            closeSpill();
            return false;
        }
    }
    for (size_t p = 0; p + 1 < store.held.size(); ++p)
        freePage(store.held[p]);
    store.page = store.held.back();
    store.residentPage = static_cast<int32_t>(store.held.size()) - 1;
    store.pageDirty = false;
    store.held.clear();
    store.spilling = true;
    return true;
}

// A kept store has every record resident; a new record past its last page
// takes a page of its own while the budget allows.
bool keepResident(tmgrTable& store, int32_t index)
{
    const auto page = static_cast<size_t>(index / store.recordsPerPage);
    const size_t pages = store.packed ? store.packedHeld.size() : store.held.size();
    if (page < pages)
        return true;
    LOCALASSERT(g_loading && index == store.count && page == pages);
    if (store.unbounded || g_heldBytes + TMGR_PAGE_SIZE <= g_budgetBytes) {
        if (!store.unbounded)
            g_heldBytes += TMGR_PAGE_SIZE;
        if (store.packed)
            store.packedHeld.emplace_back();
        else
            store.held.push_back(takePage());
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
    const int32_t page = index / store.recordsPerPage;
    if (page == store.residentPage)
        return true;
    if (static_cast<size_t>(page) < store.pageEnds.size())
        return readPage(store, page);
    // A record that starts a page takes the buffer once the page before is written.
    LOCALASSERT(g_loading && index == store.count);
    if (!flushPage(store))
        return false;
    store.packedPage = tmgrPackedPage{};
    store.residentPage = page;
    return true;
}

// The page of a packed store that holds the record, resident.
tmgrPackedPage& packedPageOf(tmgrTable& store, int32_t index)
{
    return store.spilling ? store.packedPage : store.packedHeld[static_cast<size_t>(index / store.recordsPerPage)];
}

// A packed store's record unpacked into the slot it hands out.
ieTableRecord* unpackedRecordOf(tmgrTable& store, int32_t index)
{
    if (store.adding && index == store.count)
        return reinterpret_cast<ieTableRecord*>(store.addSlot.data());
    if (index != store.readIndex) {
        const tmgrPackedPage& page = packedPageOf(store, index);
        const auto k = static_cast<size_t>(index % store.recordsPerPage);
        LOCALASSERT(k < page.starts.size());
        const size_t end = k + 1 < page.starts.size() ? page.starts[k + 1] : page.bytes.size();
        // The page's bytes are this store's own, and were checked when read back.
        const size_t used = tmgrPack_unpackRecord(store.tableId, page.bytes.data() + page.starts[k],
                                                  end - page.starts[k], store.readSlot.data());
        LOCALASSERT(used == end - page.starts[k]);
        store.readIndex = index;
    }
    return reinterpret_cast<ieTableRecord*>(store.readSlot.data());
}

ieTableRecord* slotOf(const tmgrTable& store, int32_t index)
{
    unsigned char* page = store.spilling ? store.page : store.held[static_cast<size_t>(index / store.recordsPerPage)];
    return reinterpret_cast<ieTableRecord*>(page + static_cast<size_t>(index % store.recordsPerPage) * store.slotSize);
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

struct tmgrBatch {
    std::array<tmgrTable, TMGR_STORE_SLOTS> stores;
    tmgrTable* last = nullptr;
};

namespace {

thread_local tmgrBatch* t_batch = nullptr;

size_t pagesOf(const tmgrTable& store)
{
    return store.packed ? store.packedHeld.size() : store.held.size();
}

// The store a record of the table is added to on this thread: the batch's
// while the thread reads into one.
tmgrTable& addingStoreOf(int32_t tableId)
{
    if (t_batch == nullptr) [[likely]]
        return storeOf(tableId);
    tmgrBatch& batch = *t_batch;
    if (batch.last == nullptr || batch.last->tableId != tableId) {
        auto found = std::find_if(batch.stores.begin(), batch.stores.end(),
                                  [tableId](const tmgrTable& store) { return store.tableId == tableId; });
        LOCALASSERT(tableId != NO_TABLE && found != batch.stores.end());
        batch.last = &*found;
    }
    tmgrTable& store = *batch.last;
    if (store.packed && store.addSlot.empty()) {
        store.addSlot.assign(static_cast<size_t>(store.slotSize), 0);
        store.readSlot.assign(static_cast<size_t>(store.slotSize), 0);
    }
    return store;
}

} // namespace

void tmgrBatchFree::operator()(tmgrBatch* batch) const
{
    for (tmgrTable& store : batch->stores)
        for (unsigned char* page : store.held)
            givePage(page);
    delete batch;
}

namespace {

// The pages the store holds once it takes the batch's: a continuing
// batch's first page joins the store's page it stands for.
int64_t pagesAfter(const tmgrTable& from, const tmgrTable& into)
{
    if (from.continues == 0)
        return static_cast<int64_t>(pagesOf(from));
    return std::max(static_cast<int64_t>(pagesOf(into)),
                    from.continues / into.recordsPerPage + static_cast<int64_t>(pagesOf(from)));
}

// The batch's records behind the store's, joined on the page they share:
// its slots from the first record of the batch on, as a reading in turn
// would have left them, a record abandoned at the end too.
void joinBatch(tmgrTable& from, tmgrTable& into)
{
    const auto page = static_cast<size_t>(from.continues / into.recordsPerPage);
    const int32_t first = from.continues % into.recordsPerPage;
    size_t next = 0;
    if (page < pagesOf(into)) {
        if (into.packed) {
            tmgrPackedPage& to = into.packedHeld[page];
            const tmgrPackedPage& with = from.packedHeld[0];
            const auto base = static_cast<uint32_t>(to.bytes.size());
            to.bytes.insert(to.bytes.end(), with.bytes.begin(), with.bytes.end());
            for (size_t k = static_cast<size_t>(first); k < with.starts.size(); ++k)
                to.starts.push_back(with.starts[k] + base);
        } else {
            const auto slot = static_cast<size_t>(into.slotSize);
            std::memcpy(into.held[page] + static_cast<size_t>(first) * slot,
                        from.held[0] + static_cast<size_t>(first) * slot,
                        static_cast<size_t>(into.recordsPerPage - first) * slot);
            givePage(from.held[0]);
        }
        next = 1;
    }
    if (into.packed) {
        for (; next < from.packedHeld.size(); ++next)
            into.packedHeld.push_back(std::move(from.packedHeld[next]));
        from.packedHeld.clear();
    } else {
        into.held.insert(into.held.end(), from.held.begin() + static_cast<std::ptrdiff_t>(next), from.held.end());
        from.held.clear();
    }
    into.count = static_cast<int32_t>(page) * into.recordsPerPage + from.count;
    from.count = 0;
}

} // namespace

tmgrBatchPtr tmgr_newBatch()
{
    tmgrBatchPtr batch(new tmgrBatch);
    for (size_t s = 0; s < g_stores.size(); ++s) {
        tmgrTable& store = batch->stores[s];
        store.tableId = g_stores[s].tableId;
        store.slotSize = g_stores[s].slotSize;
        store.recordsPerPage = g_stores[s].recordsPerPage;
        store.packed = g_stores[s].packed;
        store.unbounded = true;
    }
    return batch;
}

void tmgr_continueBatch(tmgrBatch& batch, int32_t tableId, int32_t records)
{
    LOCALASSERT(records >= 0);
    auto found = std::find_if(batch.stores.begin(), batch.stores.end(),
                              [tableId](const tmgrTable& store) { return store.tableId == tableId; });
    LOCALASSERT(tableId != NO_TABLE && found != batch.stores.end());
    tmgrTable& store = *found;
    LOCALASSERT(store.count == 0 && pagesOf(store) == 0);
    store.continues = records;
    store.count = records % store.recordsPerPage;
    if (store.count == 0)
        return;
    if (store.packed)
        store.packedHeld.emplace_back().starts.assign(static_cast<size_t>(store.count), 0);
    else
        store.held.push_back(takePage());
}

void tmgr_addInto(tmgrBatch* batch)
{
    t_batch = batch;
}

int64_t tmgr_budgetBytes()
{
    return g_budgetBytes;
}

bool tmgr_fitsBatch(const tmgrBatch& batch)
{
    LOCALASSERT(g_loading);
    int64_t more = 0;
    for (size_t s = 0; s < g_stores.size(); ++s) {
        const tmgrTable& from = batch.stores[s];
        const tmgrTable& into = g_stores[s];
        if (pagesOf(from) == 0)
            continue;
        if (into.count != from.continues || into.spilling || into.adding)
            return false;
        more += pagesAfter(from, into) - static_cast<int64_t>(pagesOf(into));
    }
    return g_heldBytes + more * TMGR_PAGE_SIZE <= g_budgetBytes;
}

void tmgr_takeBatch(tmgrBatch& batch)
{
    LOCALASSERT(tmgr_fitsBatch(batch));
    for (size_t s = 0; s < g_stores.size(); ++s) {
        tmgrTable& from = batch.stores[s];
        tmgrTable& into = g_stores[s];
        if (pagesOf(from) == 0)
            continue;
        g_heldBytes -= static_cast<int64_t>(pagesOf(into)) * TMGR_PAGE_SIZE;
        if (from.continues != 0) {
            joinBatch(from, into);
        } else {
            for (unsigned char* page : into.held)
                givePage(page);
            into.held = std::exchange(from.held, {});
            into.packedHeld = std::exchange(from.packedHeld, {});
            into.count = std::exchange(from.count, 0);
        }
        g_heldBytes += static_cast<int64_t>(pagesOf(into)) * TMGR_PAGE_SIZE;
        into.readIndex = -1;
    }
}

void tmgrInitTables()
{
    LOCALASSERT(g_stores[0].page == nullptr && g_stores[0].held.empty() && g_stores[0].packedHeld.empty());
    g_budgetBytes = static_cast<int64_t>(std::max(0, util_getPrivateProfileInt(MEMORY_SETTING, DEFAULT_MEMORY_MB)))
                    << 20;
    size_t next = 0;
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId) {
        const int32_t slotSize = kIeSlotSizes[static_cast<size_t>(tableId)];
        if (slotSize == 0)
            continue;
        tmgrTable& store = g_stores[next++];
        store = tmgrTable{};
        store.tableId = tableId;
        store.packed = slotSize >= PACKED_FROM_SLOT;
        // A kept record takes the bytes of its layout, not of its slot's
        // class: the pages are a large read's greatest memory, and the
        // kernel clears each before its first record.
        store.slotSize = store.packed ? slotSize : ierec::kRecordSizes[static_cast<size_t>(tableId)];
        LOCALASSERT(store.slotSize <= TMGR_PAGE_SIZE);
        store.recordsPerPage = TMGR_PAGE_SIZE / store.slotSize;
        if (store.packed) {
            g_heldBytes += TMGR_PAGE_SIZE;
            store.packedHeld.emplace_back();
            store.addSlot.assign(static_cast<size_t>(slotSize), 0);
            store.readSlot.assign(static_cast<size_t>(slotSize), 0);
        } else {
            store.held.push_back(newPage());
        }
    }
    g_loading = true;
}

bool tmgr_beginAdd(int32_t tableId, ieTableRecord** record)
{
    tmgrTable& store = addingStoreOf(tableId);
    LOCALASSERT(g_loading && !store.adding && record != nullptr);
    if (!makeResident(store, store.count))
        return false;
    store.adding = true;
    // As a fresh slot of a page comes.
    if (store.packed)
        std::memset(store.addSlot.data(), 0, static_cast<size_t>(ierec::kRecordSizes[static_cast<size_t>(tableId)]));
    *record = store.packed ? unpackedRecordOf(store, store.count) : slotOf(store, store.count);
    (*record)->tableId = tableId;
    return true;
}

void tmgr_commitAdd(int32_t tableId)
{
    tmgrTable& store = addingStoreOf(tableId);
    LOCALASSERT(store.adding);
    if (store.packed) {
        // A read of another page since the add began took the page's place.
        if (store.spilling && !makeResident(store, store.count))
            endOnReadFailure();
        tmgrPackedPage& page = packedPageOf(store, store.count);
        page.starts.push_back(static_cast<uint32_t>(page.bytes.size()));
        tmgrPack_record(tableId, store.addSlot.data(), page.bytes);
    }
    store.adding = false;
    store.pageDirty = store.spilling;
    ++store.count;
}

void tmgr_abandonAdd(int32_t tableId)
{
    tmgrTable& store = addingStoreOf(tableId);
    LOCALASSERT(store.adding);
    store.adding = false;
}

void tmgrEndLoading()
{
    LOCALASSERT(g_loading);
    for (tmgrTable& store : g_stores) {
        // A record left half added is dropped.
        store.adding = false;
        if (store.spilling)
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
    return store.packed ? unpackedRecordOf(store, index) : slotOf(store, index);
}

LPCSTR tmgr_getKey(int32_t tableId, int32_t index)
{
    tmgrTable& store = storeOf(tableId);
    if (!store.packed || index == store.readIndex || (store.adding && index == store.count))
        return tmgr_getRecord(tableId, index)->keyText;
    if (!makeResident(store, index))
        endOnReadFailure();
    const tmgrPackedPage& page = packedPageOf(store, index);
    const auto k = static_cast<size_t>(index % store.recordsPerPage);
    LOCALASSERT(k < page.starts.size());
    return tmgrPack_key(page.bytes.data() + page.starts[k], page.bytes.size() - page.starts[k]);
}

void tmgrFreeTables()
{
    removeSpillFiles();
    for (tmgrTable& store : g_stores) {
        if (store.packed)
            g_heldBytes -= static_cast<int64_t>(store.packedHeld.size() + (store.spilling ? 1 : 0)) * TMGR_PAGE_SIZE;
        else if (store.spilling)
            freePage(store.page);
        for (unsigned char* page : store.held)
            freePage(page);
        store = tmgrTable{};
    }
    freeChunks();
    g_loading = false;
    g_lastTableId = NO_TABLE;
    g_lastStore = nullptr;
}
