#include "opmem.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include <plat/workers.h>

#include "arenasahead.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "opahead.h"

namespace {

constexpr size_t LAST_RESORT_BYTES = 32768;
constexpr int32_t REGISTER_SIZE = 4096;

void* g_lastResort = nullptr;
// Atomic, as the export's workers request memory too: the n-th request
// fails once, whichever thread makes it. Outside such a test it stays 0,
// and the check is one plain load.
std::atomic<int32_t> g_failCountdown{0};

bool injectedFailure()
{
    int32_t left = g_failCountdown.load(std::memory_order_relaxed);
    while (left > 0)
        if (g_failCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
            return left == 1;
    return false;
}

constexpr size_t HUGE_PAGE = size_t{2} << 20;

// Fresh anonymous memory of whole huge pages (a multiple of 2 MiB), starting
// on one, that the system is asked to back with huge pages; null when the
// system refuses. Only system calls: it may run on any thread.
uint8_t* mapHugePagesOrNull(size_t bytes)
{
    // Mapped a huge page longer, so that the memory can start on a huge page.
    size_t mapped = bytes + HUGE_PAGE;
    void* m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        return nullptr;
    auto* base = static_cast<uint8_t*>(m);
    auto* start = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(base) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1));
    if (start != base)
        munmap(base, static_cast<size_t>(start - base));
    size_t tail = static_cast<size_t>(base + mapped - (start + bytes));
    if (tail != 0)
        munmap(start + bytes, tail);
    madvise(start, bytes, MADV_HUGEPAGE);
    return start;
}

uint8_t* mapHugePages(size_t bytes)
{
    uint8_t* start = mapHugePagesOrNull(bytes);
    if (start == nullptr)
        fatalErrOutOfMemory();
    return start;
}

size_t wholeHugePages(size_t bytes)
{
    return (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
}

// Pool blocks come from arenas of fresh anonymous memory: it is zero
// already, and the system may back it with huge pages, which matters on a
// virtual machine, where a fault per 4 KiB page costs more than filling the
// page. Each block is preceded by its size; a block given back waits on the
// free list of its size and is zeroed when it is handed out again. Once
// every block is back (the store is cleared) the arenas but the first go
// back to the system whole; the first is zeroed where blocks were handed out
// and kept for the next store, which would otherwise touch fresh pages again
// (a file read after another, a store reset after a refused file). While a
// large store is filled at once (a file read) the arenas are made ahead on
// a thread of their own. Blocks too large for an arena come from the heap.
// Under the address sanitizer only the blocks handed out are open to access.
class Arenas {
public:
    static constexpr size_t ARENA_BYTES = size_t{8} << 20;
    static constexpr size_t ALIGN = 16;
    static constexpr size_t PREFIX = ALIGN; // the block's size
    static constexpr size_t LARGEST = ARENA_BYTES / 8;

    // Counts as a system request, whether or not it needs a new arena.
    void* take(size_t bytes)
    {
        if (injectedFailure())
            fatalErrOutOfMemory();
        bytes = roundUp(bytes);
        uint8_t* block;
        if (FreeBlock** list = freeList(bytes); *list != nullptr) {
            block = reinterpret_cast<uint8_t*>(*list);
            ASAN_UNPOISON_MEMORY_REGION(block, bytes);
            *list = (*list)->next;
            std::memset(block, 0, bytes);
        } else {
            if (arenas_.empty() || used_ + PREFIX + bytes > ARENA_BYTES) {
                arenas_.push_back(nextArena());
                used_ = 0;
            }
            block = arenas_.back() + used_ + PREFIX;
            ASAN_UNPOISON_MEMORY_REGION(block - PREFIX, PREFIX + bytes);
            std::memcpy(block - PREFIX, &bytes, sizeof bytes);
            ASAN_POISON_MEMORY_REGION(block - PREFIX, PREFIX);
            used_ += PREFIX + bytes;
        }
        ++live_;
        return block;
    }

    // False when the block is not an arena's.
    bool giveBack(void* block)
    {
        if (!owns(block))
            return false;
        auto* prefix = static_cast<uint8_t*>(block) - PREFIX;
        size_t bytes;
        ASAN_UNPOISON_MEMORY_REGION(prefix, PREFIX);
        std::memcpy(&bytes, prefix, sizeof bytes);
        ASAN_POISON_MEMORY_REGION(prefix, PREFIX);
        auto* free = static_cast<FreeBlock*>(block);
        FreeBlock** list = freeList(bytes);
        free->next = *list;
        *list = free;
        ASAN_POISON_MEMORY_REGION(block, bytes);
        if (--live_ == 0)
            release();
        return true;
    }

    // About `bytes` more are asked for at once: the arenas are made ahead on
    // a thread of their own, one ahead of the taking, where the process may
    // run on more than one processor and the bytes fill a few arenas.
    void beginAhead(size_t bytes)
    {
        const size_t total = (bytes + ARENA_BYTES - 1) / ARENA_BYTES;
        if (ahead_ || total < FEWEST_AHEAD || plat_workerCount(2) == 1)
            return;
        // A thread the system refuses leaves the arenas to the taker. The
        // first arena, backed as touched, is backed whole by the thread first.
        try {
            ahead_.emplace(&makeArena, &unmakeArena, &backStretch, ARENA_BYTES, total, AHEAD,
                           arenas_.size() == 1 ? arenas_[0] : nullptr);
        } catch (const std::system_error&) {
        }
    }

    void endAhead() { ahead_.reset(); }

private:
    static constexpr size_t AHEAD = 1;
    static constexpr size_t FEWEST_AHEAD = 3;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeList {
        size_t bytes;
        FreeBlock* head;
    };

    static size_t roundUp(size_t bytes) { return (bytes + ALIGN - 1) / ALIGN * ALIGN; }

    // Backed in one call rather than at the first touch of each page: where
    // the system has no huge pages to give, a fault per 4 KiB page cost a
    // large read a sixth of its time. The thread ahead backs the arenas it
    // makes, as the taker fills them. A store's first arena is backed as
    // its pages are touched: most stores (a small configuration's, a
    // test's) never fill it, and every process that makes its pools backed
    // 8 MiB at its start, a quarter of a small file's read.
    static uint8_t* makeArena() { return mapHugePagesOrNull(ARENA_BYTES); }

    // Pages already backed (blocks handed out meanwhile) stay as they are.
    static void backStretch(uint8_t* from, size_t bytes) { madvise(from, bytes, MADV_POPULATE_WRITE); }

    static uint8_t* mapArena(bool backed)
    {
        uint8_t* start = makeArena();
        if (start != nullptr && backed)
            backStretch(start, ARENA_BYTES);
        return start;
    }

    static void unmakeArena(uint8_t* arena) { munmap(arena, ARENA_BYTES); }

    uint8_t* nextArena()
    {
        uint8_t* start = ahead_ ? ahead_->take() : nullptr;
        if (start == nullptr)
            start = mapArena(!arenas_.empty());
        if (start == nullptr)
            fatalErrOutOfMemory();
        ASAN_POISON_MEMORY_REGION(start, ARENA_BYTES);
        return start;
    }

    bool owns(const void* block) const
    {
        auto* p = static_cast<const uint8_t*>(block);
        for (const uint8_t* arena : arenas_)
            if (p >= arena && p < arena + ARENA_BYTES)
                return true;
        return false;
    }

    FreeBlock** freeList(size_t bytes)
    {
        for (SizeList& l : lists_)
            if (l.bytes == bytes)
                return &l.head;
        lists_.push_back({bytes, nullptr});
        return &lists_.back().head;
    }

    void release()
    {
        for (size_t i = 1; i < arenas_.size(); ++i) {
            ASAN_UNPOISON_MEMORY_REGION(arenas_[i], ARENA_BYTES);
            munmap(arenas_[i], ARENA_BYTES);
        }
        // What lies behind the handed-out part of the first arena is zero still.
        const size_t handedOut = arenas_.size() == 1 ? used_ : ARENA_BYTES;
        ASAN_UNPOISON_MEMORY_REGION(arenas_[0], handedOut);
        std::memset(arenas_[0], 0, handedOut);
        ASAN_POISON_MEMORY_REGION(arenas_[0], handedOut);
        arenas_.resize(1);
        lists_.clear();
        used_ = 0;
    }

    std::vector<uint8_t*> arenas_;
    std::optional<ArenasAhead> ahead_;
    std::vector<SizeList> lists_;
    size_t used_ = 0; // bytes handed out of the last arena
    int64_t live_ = 0;
};

// Never destroyed: blocks may be given back while the process ends.
Arenas& arenas()
{
    static Arenas* const instance = new Arenas;
    return *instance;
}

// A block back to the arena or the heap it came from.
void releaseBlock(void* block)
{
    if (!arenas().giveBack(block))
        std::free(block);
}

// Blocks handed out while developer checks are on, so that giving back a
// block never handed out is caught. A block request with the checks off
// switches the register off for good: it could no longer be complete.
void* g_register[REGISTER_SIZE];
int32_t g_registered = 0;
bool g_registerOff = false;

void* systemAlloc(size_t bytes, bool zeroed)
{
    void* m = injectedFailure() ? nullptr : zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    if (!m)
        fatalErrOutOfMemory();
    return m;
}

void enterInRegister(void* block)
{
    if (!getDebug()) {
        g_registerOff = true;
        return;
    }
    if (g_registerOff)
        return;
    if (g_registered == REGISTER_SIZE) {
        releaseBlock(block);
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    g_register[g_registered++] = block;
}

// False when the register is on and does not hold the block.
bool takeFromRegister(void* block)
{
    if (g_registerOff)
        return true;
    for (int32_t i = 0; i < g_registered; ++i) {
        if (g_register[i] == block) {
            g_register[i] = g_register[--g_registered];
            return true;
        }
    }
    return false;
}

} // namespace

void* opmem_getBlockMem(size_t bytes)
{
    bytes = bytes ? bytes : 4;
    void* block = bytes <= Arenas::LARGEST ? arenas().take(bytes) : systemAlloc(bytes, true);
    enterInRegister(block);
    return block;
}

void op_beginStoreAhead(size_t bytes)
{
    arenas().beginAhead(bytes);
}

void op_endStoreAhead()
{
    arenas().endAhead();
}

void opmem_giveBackBlockMem(void* block)
{
    // A block the register does not know is kept: freeing it could corrupt the heap.
    LOCALASSERT(takeFromRegister(block));
    releaseBlock(block);
}

void opmem_takeLastResortMem()
{
    // From the heap, so that giving it back leaves room for the stop's box.
    if (!g_lastResort) {
        g_lastResort = systemAlloc(LAST_RESORT_BYTES, true);
        enterInRegister(g_lastResort);
    }
}

void op_freeLastResortMem()
{
    void* block = g_lastResort;
    g_lastResort = nullptr;
    if (block)
        opmem_giveBackBlockMem(block);
}

int32_t op_holdsLastResortMem()
{
    return g_lastResort != nullptr;
}

void op_memWarnIfNecessary()
{
    calllog_record("op_memWarnIfNecessary");
}

int32_t op_getnRS()
{
    return 0;
}

void* op_allocMem(uint32_t bytes)
{
    return bytes ? systemAlloc(bytes, true) : nullptr;
}

void* op_allocMemNZ(uint32_t bytes)
{
    return bytes ? systemAlloc(bytes, false) : nullptr;
}

void* op_reallocMemNZ(void* block, uint32_t bytes)
{
    void* m = injectedFailure() ? nullptr : std::realloc(block, bytes ? bytes : 1);
    if (!m)
        fatalErrOutOfMemory();
    return m;
}

void op_freeMem(void* block)
{
    std::free(block);
}

void* op_allocPages(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    if (injectedFailure())
        fatalErrOutOfMemory();
    return mapHugePages(wholeHugePages(bytes));
}

void op_freePages(void* pages, size_t bytes)
{
    if (pages != nullptr)
        munmap(pages, wholeHugePages(bytes));
}

int32_t op_setAllocFailure(int32_t nth)
{
    return g_failCountdown.exchange(nth > 0 ? nth : 0, std::memory_order_relaxed);
}
