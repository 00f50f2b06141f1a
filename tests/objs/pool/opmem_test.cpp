#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <plat/workers.h>

#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "opmem.h"
#include "support/death_root.h"
#include "support/objs_start.h"
#include "support/pools_fixture.h"

namespace {

struct OutOfMemory {};

class Heap : public kwbtest::PoolsTest {};

TEST_F(Heap, ZeroBytesGiveNullAndNullIsFreedQuietly)
{
    EXPECT_EQ(op_allocMem(0), nullptr);
    EXPECT_EQ(op_allocMemNZ(0), nullptr);
    EXPECT_EQ(op_allocPages(0), nullptr);
    op_freeMem(nullptr);
    op_freePages(nullptr, 0);
}

TEST_F(Heap, AllocationIsZeroFilledAndReallocationKeepsTheBytes)
{
    auto* p = static_cast<uint8_t*>(op_allocMem(1000));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(p[i], 0) << i;
    std::memset(p, 0x33, 1000);
    p = static_cast<uint8_t*>(op_reallocMemNZ(p, 100000));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(p[i], 0x33) << i;
    op_freeMem(p);
}

// Pages come zero-filled, start on a huge page and reach to the end of the
// last one the count touches.
TEST_F(Heap, PagesComeZeroFilledInWholeHugePages)
{
    constexpr size_t kHuge = size_t{2} << 20;
    for (size_t bytes : {size_t{1}, kHuge, kHuge + 1}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<uint8_t*>(op_allocPages(bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % kHuge, 0u);
        const size_t whole = (bytes + kHuge - 1) / kHuge * kHuge;
        EXPECT_EQ(std::count(p, p + whole, uint8_t{0}), static_cast<std::ptrdiff_t>(whole));
        std::memset(p, 0x5A, whole);
        op_freePages(p, bytes);
    }
}

TEST_F(Heap, TheLastResortReserveIsHeldWhileThePoolsExist)
{
    EXPECT_TRUE(op_holdsLastResortMem());
    EXPECT_EQ(op_getnRS(), 0);
    op_freeLastResortMem();
    EXPECT_FALSE(op_holdsLastResortMem());
    op_freeLastResortMem();
    op_allocPools();
    EXPECT_TRUE(op_holdsLastResortMem());
    op_freePools();
    EXPECT_FALSE(op_holdsLastResortMem());
}

// Every request the system refuses ends in the out-of-memory stop, which has
// given the reserve back by the time it ends.
TEST_F(Heap, ARefusedRequestEndsInTheOutOfMemoryStop)
{
    struct Case {
        const char* what;
        std::function<void()> request;
    } cases[] = {
        {"op_allocMem", [] { op_allocMem(16); }},
        {"op_allocMemNZ", [] { op_allocMemNZ(16); }},
        {"op_reallocMemNZ", [] { op_reallocMemNZ(nullptr, 16); }},
        {"op_allocPages", [] { op_freePages(op_allocPages(16), 16); }},
        {"pool block", [] { undo_saveNew(TYPE_CABLE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        op_allocPools();
        ASSERT_TRUE(op_holdsLastResortMem());
        op_setAllocFailure(1);
        EXPECT_OUT_OF_MEMORY(c.request());
        EXPECT_FALSE(op_holdsLastResortMem());
    }
    EXPECT_EQ(op_getPoolHdr(TYPE_CABLE)->blockCount, 0);
}

TEST_F(Heap, TheInjectedFailureHitsTheNthRequest)
{
    op_setAllocFailure(3);
    op_freeMem(op_allocMem(8));
    op_freeMem(op_allocMem(8));
    EXPECT_OUT_OF_MEMORY(op_allocMem(8));
    op_freeMem(op_allocMem(8));
}

// Worker threads request memory too (the export's): the countdown counts
// every thread's requests, and the n-th fails once. Here the last of all:
// a request counted twice or not at all fails none or two.
TEST_F(Heap, TheInjectedFailureCountsTheRequestsOfEveryThread)
{
    constexpr int32_t kThreads = 4;
    constexpr int32_t kRequests = 20000;
    std::atomic<int32_t> failures{0};
    op_setAllocFailure(kThreads * kRequests);
    plat_shareOut(kThreads, kThreads, [&](size_t) {
        const FatalEndHook previous =
            objs_setThreadFatalEndHook([](FATALEND, const char*, int) { throw OutOfMemory{}; });
        for (int32_t i = 0; i < kRequests; ++i) {
            try {
                op_freeMem(op_allocMem(8));
            } catch (const OutOfMemory&) {
                ++failures;
            }
        }
        objs_setThreadFatalEndHook(previous);
    });
    EXPECT_EQ(failures.load(), 1);
    EXPECT_EQ(op_setAllocFailure(0), 0) << "every request counted";
}

bool allBytesAre(const void* block, size_t bytes, uint8_t value)
{
    const auto* p = static_cast<const uint8_t*>(block);
    for (size_t i = 0; i < bytes; ++i)
        if (p[i] != value)
            return false;
    return true;
}

// Pool blocks of every size come zero-filled, lie apart, and a block given
// back comes out zero-filled again when its size is asked for next.
TEST_F(Heap, BlocksAreZeroFilledApartAndZeroedAgainWhenReused)
{
    const size_t sizes[] = {4, 40, 16384, 16395, 30000, size_t{1} << 20, (size_t{1} << 20) + 1, size_t{3} << 20};
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round) {
        for (size_t bytes : sizes) {
            void* block = opmem_getBlockMem(bytes);
            ASSERT_TRUE(allBytesAre(block, bytes, 0)) << bytes;
            std::memset(block, 0x5A, bytes);
            blocks.push_back(block);
        }
    }
    // Every byte written is still there: no block overlaps another.
    for (size_t k = 0; k < blocks.size(); ++k)
        ASSERT_TRUE(allBytesAre(blocks[k], sizes[k % std::size(sizes)], 0x5A)) << k;
    for (size_t k = 0; k < std::size(sizes); ++k) {
        opmem_giveBackBlockMem(blocks[k]);
        void* again = opmem_getBlockMem(sizes[k]);
        EXPECT_TRUE(allBytesAre(again, sizes[k], 0)) << sizes[k];
        blocks[k] = again;
    }
    for (void* block : blocks)
        opmem_giveBackBlockMem(block);
}

// Records a read places far apart in many blocks, written, given back with
// the store and read again: the new store holds nothing of the old one,
// after a store of more than one arena and after one that used only part of
// the first.
TEST_F(Heap, AClearedStoreLeavesNothingInTheNextOne)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_CABLE);
    const uint32_t perBlock = op_recordsPerBlock(pool);
    int round = 0;
    for (uint32_t blocks : {600u, 300u, 600u}) {
        ++round;
        for (uint32_t b = 0; b < blocks; b += 7) {
            tagHEADER* slot = op_allocAt(pool, b * perBlock + 1);
            ASSERT_NE(slot, nullptr);
            EXPECT_TRUE(allBytesAre(slot + 1, pool->recordSize - sizeof(tagHEADER), 0)) << round << " " << b;
            std::memset(slot + 1, 0xA5, pool->recordSize - sizeof(tagHEADER));
            slot->type = TYPE_CABLE;
        }
        op_freePools();
        op_allocPools();
    }
}

// The developer-check register lives for the whole process and switches off
// at the first block taken without the checks, so these run in a process of
// their own.
class BlockRegister : public kwbtest::DeathTestRootTest {
protected:
    void SetUp() override
    {
        DeathTestRootTest::SetUp();
        kwbtest::startObjsWithErrLogDir("C:\\dump\\");
    }
};

TEST_F(BlockRegister, KeepsTrackOfBlocksWhileChecksAreOn)
{
    EXPECT_EXIT(
        {
            setDebug(1);
            op_allocPools();
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
            for (int i = 0; i < 100; ++i)
                undo_saveNew(TYPE_NAMEDVIEW);
            op_freePools();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(BlockRegister, ABlockNeverHandedOutIsReportedAndKept)
{
    EXPECT_DEATH(
        {
            setDebug(1);
            op_allocPools();
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
            undo_saveNew(TYPE_CABLE);
            static PoolBlock stranger;
            op_getPoolHdr(TYPE_CABLE)->blocks[0] = &stranger;
            op_freePools();
        },
        "opmem\\.cpp\\\\[0-9]+");
}

TEST_F(BlockRegister, AFullRegisterIsAnInternalFailure)
{
    EXPECT_DEATH(
        {
            setDebug(1);
            op_allocPools(); // the reserve takes one entry
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
            for (int i = 0; i < 2 * 4095; ++i)
                undo_saveNew(TYPE_NAMEDVIEW);
            std::fputs("register full\n", stderr);
            undo_saveNew(TYPE_NAMEDVIEW);
        },
        "register full\n.*opmem\\.cpp\\\\[0-9]+");
}

} // namespace
