/*
 * Checks how the record pools hand out, free, walk, copy, compact and reset their slots. Most
 * tests fill a pool through make(), free some records with op_delete and compare addresses, slot
 * positions and block counts with figures worked out by hand. A reused slot shows as the same
 * pointer coming back, and compaction as a record found at a lower position. The pools are reached
 * by type code and outlive a single step, so a test that runs several cases on one pool has to
 * empty it in between. Undo units matter too, since undo_saveNew makes the records and backing a
 * unit out touches the pools' change counters.
 */
#include "objs/op.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "objs/undo.h"
#include "opclear.h"
#include "opcompact.h"
#include "support/pools_fixture.h"

namespace {

class Pools : public kwbtest::PoolsTest {
protected:
    // Returns the records in creation order. In a pool without holes, entry i is also the record
    // at slot position i, which many tests below rely on; after deletions the new records fill the
    // holes first and that match is lost.
    static std::vector<tagHEADER*> make(OBJTYPEID type, int n)
    {
        std::vector<tagHEADER*> records;
        for (int i = 0; i < n; ++i)
            records.push_back(undo_saveNew(type));
        return records;
    }
};

TEST_F(Pools, FirstRecordsTakeSlotsInOrderAndAFreedSlotIsReused)
{
    std::vector<tagHEADER*> r = make(TYPE_CABLE, 3);
    EXPECT_EQ(slotPosition(r[0]), 0u);
    EXPECT_EQ(slotPosition(r[1]), 1u);
    EXPECT_EQ(slotPosition(r[2]), 2u);
    EXPECT_EQ(r[0]->block, op_getPoolHdr(TYPE_CABLE)->blocks[0]);

    op_delete(r[1]);
    tagHEADER* again = undo_saveNew(TYPE_CABLE);
    // Slot 1 is the lowest free slot, ahead of the untouched slot 3, so the same address comes
    // back.
    EXPECT_EQ(again, r[1]);
    EXPECT_EQ(again->type, TYPE_CABLE);
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 3);
}

TEST_F(Pools, ATakenSlotReadsNewUntilItsCreatorWritesTheCode)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_PANEL);
    // op_allocObject takes a slot and links it to its block but leaves the type code to the
    // caller, whereas undo_saveNew returns a record that already carries its code.
    tagHEADER* r = op_allocObject(pool);
    EXPECT_EQ(r->type, TYPE_NEWSLOT);
    EXPECT_EQ(r->block, pool->blocks[0]);
}

TEST_F(Pools, CreationTakesTheLowestFreeSlotOfTheFirstBlockWithRoom)
{
    std::vector<tagHEADER*> r = make(TYPE_NAMEDVIEW, 6); // three blocks of two
    // Positions 5, 3 and 0 leave one hole in each block. Reuse in the order of freeing would hand
    // back position 5 first, while the expected order is 0, 3, 5.
    op_delete(r[5]);
    op_delete(r[3]);
    op_delete(r[0]);
    EXPECT_EQ(undo_saveNew(TYPE_NAMEDVIEW), r[0]);
    EXPECT_EQ(undo_saveNew(TYPE_NAMEDVIEW), r[3]);
    EXPECT_EQ(undo_saveNew(TYPE_NAMEDVIEW), r[5]);
    EXPECT_EQ(op_getPoolHdr(TYPE_NAMEDVIEW)->blockCount, 3);
}

// Many slots freed at once across many blocks, more than the pool header
// lists, in rounds of frees and as many creations: each creation still
// takes the lowest free slot of the pool.
TEST_F(Pools, CreationTakesTheLowestFreeSlotAfterFreesAcrossManyBlocks)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_NAMEDVIEW); // two slots to a block
    std::vector<tagHEADER*> live = make(TYPE_NAMEDVIEW, 120);
    // Works out the answer independently by reading every slot from position 0 upwards, so it does
    // not depend on any free count or list kept by the pool. It gives null when the pool is full,
    // which does not arise below because each round frees before it creates.
    const auto lowestFree = [&]() -> tagHEADER* {
        for (uint32_t p = 0; p < static_cast<uint32_t>(pool->blockCount) * pool->recordsPerBlock; ++p)
            if (tagHEADER* slot = op_slotAt(pool, p); slot->type == TYPE_FREE)
                return slot;
        return nullptr;
    };
    // The fixed seed gives the same sequence on each run, so the round and creation in a failure
    // message can be reproduced.
    std::mt19937 random(203);
    for (int round = 0; round < 300; ++round) {
        // Between 1 and 24 records go per round, and as many come back, so at least 96 of the 120
        // stay live and the modulo below never sees an empty vector.
        const auto frees = static_cast<int>(1 + random() % 24);
        for (int i = 0; i < frees; ++i) {
            const size_t at = random() % live.size();
            op_delete(live[at]);
            // Fills the gap with the last entry instead of shifting the rest. The order of live
            // carries no meaning, and when the deleted entry is the last one this merely assigns
            // it to itself.
            live[at] = live.back();
            live.pop_back();
        }
        for (int i = 0; i < frees; ++i) {
            // Must be read before the creation, which takes this very slot and changes the answer.
            tagHEADER* expected = lowestFree();
            live.push_back(undo_saveNew(TYPE_NAMEDVIEW));
            ASSERT_EQ(live.back(), expected) << "round " << round << ", creation " << i;
        }
    }
    // 120 live records at two to a block need 60 blocks, and since holes are filled first no round
    // adds another.
    EXPECT_EQ(pool->blockCount, 60);
}

TEST_F(Pools, AReusedSlotIsClearedByItsCreator)
{
    tagHEADER* r = undo_saveNew(TYPE_CA);
    // recordSize includes the header, so the body starts one tagHEADER further on and is that much
    // shorter. The header stays intact because op_delete still needs it.
    std::memset(r + 1, 0xAB, op_getPoolHdr(TYPE_CA)->recordSize - sizeof(tagHEADER));
    op_delete(r);
    // The same address has to come back, otherwise the zero check below would read a slot that was
    // never filled with 0xAB.
    ASSERT_EQ(undo_saveNew(TYPE_CA), r);
    const auto* body = reinterpret_cast<const uint8_t*>(r + 1);
    for (uint32_t i = 0; i < op_getPoolHdr(TYPE_CA)->recordSize - sizeof(tagHEADER); ++i)
        ASSERT_EQ(body[i], 0) << i;
}

// Slots per block come from the file's record size, so a block in memory may
// exceed 16384 bytes.
TEST_F(Pools, BlockGeometry)
{
    struct Case {
        OBJTYPEID type;
        uint32_t slots;
    } cases[] = {
        {TYPE_CA, 177},                                  // 4096 declared, 16355 / 92
        {TYPE_HSWITCHCONFIG, 1},                         // record over 16384 bytes
        {TYPE_PSC_16384, 1},                             // 16404 bytes
        {TYPE_NAMEDVIEW, 2},                             // declared figure fits
        {TYPE_MATRIXSET, 2},     {TYPE_HDEVOSPARM, 192}, // 192 × 44 + 27 fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(op_poolName(op_poolIndexOfType(c.type)));
        PoolHdr* pool = op_getPoolHdr(c.type);
        // One record more than a block holds forces a second block. For TYPE_CA that is 178
        // records: block 0 is full, and block 1 holds one record and has 176 slots free.
        std::vector<tagHEADER*> r = make(c.type, static_cast<int>(c.slots) + 1);
        EXPECT_EQ(pool->recordsPerBlock, c.slots);
        ASSERT_EQ(pool->blockCount, 2);
        EXPECT_EQ(pool->blocks[0]->freeSlots, 0u);
        EXPECT_EQ(pool->blocks[1]->freeSlots, c.slots - 1);
        EXPECT_EQ(r.back()->block, pool->blocks[1]);
        EXPECT_EQ(slotPosition(r.back()), c.slots);
        // lastSlot points at the start of the last slot, not past its end, so the distance from
        // the first slot is slots - 1 records. With one slot per block it is zero and both are the
        // same slot.
        EXPECT_EQ(reinterpret_cast<uint8_t*>(pool->blocks[0]->lastSlot) - reinterpret_cast<uint8_t*>(r[0]),
                  static_cast<ptrdiff_t>((c.slots - 1) * pool->recordSize));
    }
}

// A slot number leads to its slot from the pool's block table: in every
// block of pools of one slot, two and many per block, and none beyond the
// last block.
TEST_F(Pools, ASlotNumberLeadsToItsSlotInEveryBlock)
{
    for (OBJTYPEID type : {TYPE_CA, TYPE_HSWITCHCONFIG, TYPE_NAMEDVIEW, TYPE_PSC_16384}) {
        SCOPED_TRACE(op_poolName(op_poolIndexOfType(type)));
        PoolHdr* pool = op_getPoolHdr(type);
        std::vector<tagHEADER*> r = make(type, 1);
        const uint32_t perBlock = pool->recordsPerBlock;
        // Together with the record already made this gives exactly three full blocks: 1 + 2
        // records at one slot per block, 1 + 5 at two.
        std::vector<tagHEADER*> more = make(type, static_cast<int>(3 * perBlock - 1));
        r.insert(r.end(), more.begin(), more.end());
        ASSERT_EQ(pool->blockCount, 3);
        // slotPosition and op_slotAt must undo each other for every record, including those on
        // both sides of a block boundary.
        for (tagHEADER* record : r)
            ASSERT_EQ(op_slotAt(pool, slotPosition(record)), record) << slotPosition(record);
        // Positions count from 0, so three blocks end at 3 * perBlock - 1 and this is the first
        // number past them. The larger number below checks that a position far outside the block
        // table gives null as well.
        EXPECT_EQ(op_slotAt(pool, 3 * perBlock), nullptr);
        EXPECT_EQ(op_slotAt(pool, 0xFFFFFF), nullptr);
    }
}

TEST_F(Pools, WalkOverAllPoolsFollowsPoolOrder)
{
    std::vector<uint32_t> expected;
    for (uint32_t t = 2; t <= 26; ++t)
        expected.push_back(t);
    // Pool order departs from the numeric order of the type codes here: these five codes come
    // between 26 and 32 in this sequence, so a walk sorted by code would fail the comparison.
    for (uint32_t t : {30u, 27u, 28u, 31u, 29u})
        expected.push_back(t);
    for (uint32_t t = 32; t <= 80; ++t)
        expected.push_back(t);

    std::vector<uint32_t> seen;
    // The callback has no captures and receives its state through the data pointer. Returning 1
    // asks for the next pool, and a walk that runs to the end returns 1 itself.
    EXPECT_EQ(op_forAllPoolHdrs(
                  [](PoolHdr* pool, void* data) {
                      static_cast<std::vector<uint32_t>*>(data)->push_back(op_getPoolHdrType(pool));
                      return 1;
                  },
                  &seen),
              1);
    EXPECT_EQ(seen, expected);

    int calls = 0;
    // The callback returns 1 for the first two pools and 0 for the third, as 3 < 3 is false. The
    // walk then stops after three calls and passes the 0 on.
    EXPECT_EQ(op_forAllPoolHdrs(
                  [](PoolHdr*, void* data) { return static_cast<int32_t>(++*static_cast<int*>(data) < 3); }, &calls),
              0);
    EXPECT_EQ(calls, 3);
}

TEST_F(Pools, WalkVisitsLiveRecordsInSlotOrderAcrossBlocks)
{
    std::vector<tagHEADER*> r = make(TYPE_NAMEDVIEW, 5);
    // Positions 1 and 2 are the end of block 0 and the start of block 1, so the walk has to skip
    // free slots across a block boundary.
    op_delete(r[1]);
    op_delete(r[2]);
    EXPECT_EQ(op_recordsOf(TYPE_NAMEDVIEW), (std::vector<tagHEADER*>{r[0], r[3], r[4]}));
    EXPECT_EQ(op_countObjs(TYPE_NAMEDVIEW), 3);
}

TEST_F(Pools, WalkStopsAtTheFirstZeroAndAnEmptyPoolCallsNothing)
{
    make(TYPE_CABLE, 3);
    int calls = 0;
    auto stop = [](tagHEADER*, void* data) {
        ++*static_cast<int*>(data);
        return 0;
    };
    EXPECT_EQ(op_forAllObjects(TYPE_CABLE, stop, &calls), 0);
    EXPECT_EQ(calls, 1);

    calls = 0;
    // A result of 1 means that no callback stopped the walk, not that a record was visited.
    EXPECT_EQ(op_forAllObjects(TYPE_DEVICE, stop, &calls), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(Pools, ACallbackMayDeleteItsRecord)
{
    make(TYPE_NAMEDVIEW, 5);
    int calls = 0;
    EXPECT_EQ(op_forAllObjects(
                  TYPE_NAMEDVIEW,
                  [](tagHEADER* r, void* data) {
                      // The walk must find its next slot without relying on the record it has just
                      // passed. Here it also leaves empty blocks behind it and still has to reach
                      // all five records.
                      ++*static_cast<int*>(data);
                      op_delete(r);
                      return 1;
                  },
                  &calls),
              1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(op_countObjs(TYPE_NAMEDVIEW), 0);
    EXPECT_TRUE(op_poolIsEmpty(op_getPoolHdr(TYPE_NAMEDVIEW)));
    // Emptied blocks stay with the pool.
    EXPECT_EQ(op_getPoolHdr(TYPE_NAMEDVIEW)->blockCount, 3);
}

TEST_F(Pools, ARecordCreatedDuringAWalkIsVisitedWhenItLiesAhead)
{
    make(TYPE_NAMEDVIEW, 2);
    int calls = 0;
    op_forAllObjects(
        TYPE_NAMEDVIEW,
        [](tagHEADER*, void* data) {
            // The two records fill block 0, so the new one lands at position 2 and makes the third
            // call. Creating in every call would keep putting another record ahead of the walk.
            if (++*static_cast<int*>(data) == 1)
                undo_saveNew(TYPE_NAMEDVIEW); // a new block after the walk's position
            return 1;
        },
        &calls);
    EXPECT_EQ(calls, 3);
}

TEST_F(Pools, CountsAndVisibleRecords)
{
    std::vector<tagHEADER*> r = make(TYPE_CONTROLLER, 4);
    // A value other than 1 shows that the count neither compares the word with 1 nor adds the
    // words up.
    uint32_t shown = 7;
    std::memcpy(reinterpret_cast<uint8_t*>(r[1]) + OBJ_VISIBLE_WORD_OFFSET, &shown, sizeof shown);
    std::memcpy(reinterpret_cast<uint8_t*>(r[3]) + OBJ_VISIBLE_WORD_OFFSET, &shown, sizeof shown);
    // This record was marked visible, so the expected count of 1 shows that a freed slot no longer
    // counts, whatever was written to it.
    op_delete(r[3]);
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), 3);
    EXPECT_EQ(op_numVisibleObjects(op_getPoolHdr(TYPE_CONTROLLER)), 1);
    EXPECT_FALSE(op_poolIsEmpty(op_getPoolHdr(TYPE_CONTROLLER)));
    EXPECT_TRUE(op_poolIsEmpty(op_getPoolHdr(TYPE_HOS)));
    EXPECT_EQ(op_poolIndexOfObject(r[0]), op_poolIndexOfType(TYPE_CONTROLLER));
    // A record too short to hold the word has no visibility to count.
    EXPECT_INTERNAL_FAILURE(op_numVisibleObjects(op_getPoolHdr(TYPE_VLA)));
}

TEST_F(Pools, CopyTakesTypeAndBodyButKeepsItsOwnHeader)
{
    tagHEADER* source = undo_saveNew(TYPE_HCU);
    const uint32_t body = op_getPoolHdr(TYPE_HCU)->recordSize - sizeof(tagHEADER);
    std::memset(source + 1, 0x5A, body);
    // Gives the source's header a recognisable number, so a copy that took over the whole record
    // would be caught by the recno check below.
    source->recno = 41;
    tagHEADER* copy = op_copy(op_getPoolHdr(TYPE_HCU), source);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->type, TYPE_HCU);
    EXPECT_NE(copy->recno, 41u);
    EXPECT_EQ(copy->block, op_getPoolHdr(TYPE_HCU)->blocks[0]);
    EXPECT_EQ(std::memcmp(copy + 1, source + 1, body), 0);
    // A record of another size cannot be copied into the pool.
    EXPECT_INTERNAL_FAILURE(op_copy(op_getPoolHdr(TYPE_DEVICE), source));
}

// Freeing the pools and making them again, or clearing them in one step as
// the reader does after a refused file: either leaves the pools of a new
// store, its records starting at their first slots, under a new generation.
TEST_F(Pools, FreeingOrClearingThePoolsLeavesNoBlocksAndTheyCanBeMadeAgain)
{
    // Slots per block are noted before any reset, because pools made again or cleared must come
    // back with the same geometry and not just without blocks.
    std::vector<uint32_t> fresh;
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i)
        fresh.push_back(op_getPoolHdr(op_typeOfPoolIndex(i))->recordsPerBlock);
    const struct {
        const char* name;
        void (*reset)();
    } resets[] = {{"free and make",
                   [] {
                       op_freePools();
                       // The headers can still be looked up between freeing and making again, and
                       // they report no blocks.
                       for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i)
                           EXPECT_EQ(op_getPoolHdr(op_typeOfPoolIndex(i))->blockCount, 0);
                       op_allocPools();
                   }},
                  {"clear", op_clearPools}};
    for (const auto& r : resets) {
        SCOPED_TRACE(r.name);
        // 200 records exceed the 177 slots of a TYPE_CA block, so the reset has to give back more
        // than one block in this pool and also deal with a second pool.
        make(TYPE_CA, 200);
        make(TYPE_VLA, 3);
        const uint64_t generation = op_poolsGeneration();
        r.reset();
        EXPECT_NE(op_poolsGeneration(), generation);
        // op_freePools lets the reserve go, so op_allocPools has to take it again, while
        // op_clearPools must end with it held.
        EXPECT_TRUE(op_holdsLastResortMem());
        for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i) {
            const PoolHdr* pool = op_getPoolHdr(op_typeOfPoolIndex(i));
            EXPECT_EQ(pool->blockCount, 0) << i;
            EXPECT_EQ(pool->recordsPerBlock, fresh[static_cast<size_t>(i)]) << i;
        }
        tagHEADER* first = undo_saveNew(TYPE_CA);
        EXPECT_EQ(slotPosition(first), 0u);
        EXPECT_EQ(op_countObjs(TYPE_CA), 1);
    }
}

TEST_F(Pools, ARecordPlacedAtItsNumberLeavesTheSlotsBeforeItFree)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_CABLE);
    // At 170 slots per block, 172 = 1 * 170 + 2. Block 0 has to exist as well, although nothing in
    // it is taken yet, which is why two blocks are expected.
    tagHEADER* placed = op_allocAt(pool, 172); // slot 2 of block 1
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->type, TYPE_NEWSLOT);
    EXPECT_EQ(slotPosition(placed), 172u);
    EXPECT_EQ(pool->blockCount, 2);
    placed->type = TYPE_CABLE;
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 1);
    EXPECT_EQ(op_allocAt(pool, 172), nullptr); // a number read twice
    EXPECT_NE(op_allocAt(pool, 0), nullptr);

    // The holes stay free and are taken first afterwards.
    EXPECT_EQ(slotPosition(undo_saveNew(TYPE_CABLE)), 1u);
    // The three are positions 0, 1 and 172. The slot at 0 still reads TYPE_NEWSLOT and is counted
    // all the same: being taken is what matters, not having its final code.
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 3);

    // A number beyond what the pool may hold is refused, not fatal.
    op_setBlockLimit(4);
    // Four blocks cover positions 0 to 679, so 680 is the first one refused. The refusal must not
    // add blocks on the way, hence the unchanged count.
    EXPECT_EQ(op_allocAt(pool, 4 * 170), nullptr);
    EXPECT_EQ(pool->blockCount, 2);
}

TEST_F(Pools, CompactingMovesRecordsDownAndGivesBackEmptyBlocks)
{
    std::vector<tagHEADER*> r = make(TYPE_CABLE, 3 * 170);
    for (size_t i = 0; i < r.size(); ++i) {
        // Labels each record with its original position, since compaction changes addresses and
        // the old pointers in r can no longer identify anything.
        reinterpret_cast<tagCABLE*>(r[i])->lTimeStamp = static_cast<int32_t>(i);
        if (i % 3 != 2)
            op_delete(r[i]);
    }
    PoolHdr* pool = op_getPoolHdr(TYPE_CABLE);
    op_compactPool(pool);
    // The records are fetched anew because compaction has moved them; of 510, those at 2, 5, 8 up
    // to 509 remain, which is 170.
    std::vector<tagHEADER*> moved = op_recordsOf(TYPE_CABLE);
    ASSERT_EQ(moved.size(), 170u);
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(slotPosition(moved[i]), i);
        // Compaction keeps the records' order: the one now at position 0 came from 2, the one at 1
        // from 5, and the one at 169 from 509.
        EXPECT_EQ(reinterpret_cast<tagCABLE*>(moved[i])->lTimeStamp, static_cast<int32_t>(3 * i + 2));
    }
    EXPECT_EQ(pool->blockCount, 1);
    EXPECT_EQ(pool->blocks[0]->freeSlots, 0u);
    // The survivors fill block 0 exactly, so the next creation opens block 1 at position 170 and
    // leaves 169 of its slots free.
    EXPECT_EQ(slotPosition(undo_saveNew(TYPE_CABLE)), 170u);
    EXPECT_EQ(pool->blocks[1]->freeSlots, 169u);
}

// Whether a compaction has anything to do decides which pools a read's
// compaction walks: where it says no, compacting moves nothing and gives no
// block back. 170 cables fill a block.
TEST_F(Pools, APoolNeedsCompactingForAHoleOrAnEmptyLastBlockOnly)
{
    struct Case {
        const char* what;
        int made;
        int deleteFrom;
        int deleteTo; // [from, to)
        bool needs;
    };
    // Free slots after the last record do not count as long as its block is the last one. Of 200
    // cables, deleting from 180 leaves records in block 1 and nothing to do, whereas deleting from
    // 100 empties block 1, which can then be given back.
    const Case cases[] = {
        {"an empty pool", 0, 0, 0, false},
        {"free slots at the end of the only block", 5, 0, 0, false},
        {"a full block", 170, 0, 0, false},
        {"the last record deleted", 5, 4, 5, false},
        {"a hole before the last record", 5, 1, 2, true},
        {"the last slot of a full block freed before the next block's records", 340, 169, 170, true},
        {"the last block emptied", 200, 170, 200, true},
        {"a free run from the first block to the end", 200, 100, 200, true},
        {"the last block's tail freed", 200, 180, 200, false},
    };
    PoolHdr* pool = op_getPoolHdr(TYPE_CABLE);
    for (const Case& c : cases) {
        std::vector<tagHEADER*> r = make(TYPE_CABLE, c.made);
        for (int i = c.deleteFrom; i < c.deleteTo; ++i)
            op_delete(r[i]);
        std::vector<tagHEADER*> before = op_recordsOf(TYPE_CABLE);
        int32_t blocks = pool->blockCount;
        EXPECT_EQ(op_needsCompacting(pool), c.needs) << c.what;
        op_compactPool(pool);
        if (!c.needs) {
            EXPECT_EQ(op_recordsOf(TYPE_CABLE), before) << c.what;
            EXPECT_EQ(pool->blockCount, blocks) << c.what;
        }
        // The loop runs over a vector of the records rather than over the pool, so deleting them
        // does not disturb it.
        for (tagHEADER* record : op_recordsOf(TYPE_CABLE))
            op_delete(record);
        // Compacting the emptied pool gives back its remaining blocks. The next case needs that:
        // its delete range is meant as slot positions, and a leftover empty block would itself
        // call for compacting.
        op_compactPool(pool);
        ASSERT_EQ(pool->blockCount, 0) << c.what;
    }
}

// The slot changes answer whether a pool's records may differ from those
// seen before: every step that makes, deletes or moves one moves them on,
// a delete and a make that leave the count as it was included; reading the
// pool does not, nor does a step on another pool. Undo's write-back moves
// every pool's.
TEST_F(Pools, SlotChangesMoveWithEveryRecordMadeDeletedOrMoved)
{
    std::vector<tagHEADER*> r = make(TYPE_CABLE, 4);
    // The steps run in this order on one shared set of records. Compaction has something to move
    // only because an earlier step placed a record at 300 and left a gap before it.
    const struct {
        const char* name;
        void (*step)(std::vector<tagHEADER*>& r);
        bool moves;
    } steps[] = {
        {"counted and walked",
         [](std::vector<tagHEADER*>&) {
             op_countObjs(TYPE_CABLE);
             op_recordsOf(TYPE_CABLE);
         },
         false},
        {"another pool's record made", [](std::vector<tagHEADER*>&) { undo_saveNew(TYPE_HOS); }, false},
        {"made", [](std::vector<tagHEADER*>& r) { r.push_back(undo_saveNew(TYPE_CABLE)); }, true},
        {"deleted and made again",
         [](std::vector<tagHEADER*>& r) {
             op_delete(r[1]);
             r[1] = undo_saveNew(TYPE_CABLE);
         },
         true},
        {"placed at its number",
         [](std::vector<tagHEADER*>& r) {
             r.push_back(op_allocAt(op_getPoolHdr(TYPE_CABLE), 300));
             r.back()->type = TYPE_CABLE;
         },
         true},
        {"copied", [](std::vector<tagHEADER*>& r) { r.push_back(op_copy(op_getPoolHdr(TYPE_CABLE), r[0])); }, true},
        {"compacted", [](std::vector<tagHEADER*>&) { op_compactPool(op_getPoolHdr(TYPE_CABLE)); }, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Only a difference is tested, not its size, since a step such as a delete followed by a
        // make may move the counter more than once.
        const uint64_t before = op_slotChanges(TYPE_CABLE);
        s.step(r);
        EXPECT_EQ(op_slotChanges(TYPE_CABLE) != before, s.moves);
    }

    // A unit that made a record of another pool, backed out.
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    undo_saveNew(TYPE_HOS);
    // Read after the TYPE_HOS record is made, so a change seen below comes from the steps that
    // follow and not from that creation. The unit itself made no cable.
    const uint64_t before = op_slotChanges(TYPE_CABLE);
    undo_redoInProgressPrivate();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    EXPECT_NE(op_slotChanges(TYPE_CABLE), before) << "backed out";
}

TEST_F(Pools, ThePoolsBlockCapIsAnInternalFailure)
{
    op_setBlockLimit(2);
    // Two blocks of two slots are full with four records, so the fifth needs a third block and
    // fails, leaving the block count at 2.
    make(TYPE_NAMEDVIEW, 4);
    EXPECT_INTERNAL_FAILURE(undo_saveNew(TYPE_NAMEDVIEW));
    EXPECT_EQ(op_getPoolHdr(TYPE_NAMEDVIEW)->blockCount, 2);
    EXPECT_INTERNAL_FAILURE(op_setBlockLimit(OP_MAX_BLOCKS + 1));
}

TEST_F(Pools, MisuseIsAnInternalFailure)
{
    tagHEADER* r = undo_saveNew(TYPE_CABLE);
    op_delete(r);
    EXPECT_INTERNAL_FAILURE(op_delete(r));
    // The refused second delete must not count the slot as free again, which would put freeSlots
    // one above the number of slots in the block.
    EXPECT_EQ(op_getPoolHdr(TYPE_CABLE)->blocks[0]->freeSlots, op_getPoolHdr(TYPE_CABLE)->recordsPerBlock);

    // A zeroed header that is not one of the pools: both calls must refuse it instead of working
    // out a type or a slot from its fields.
    PoolHdr stranger{};
    EXPECT_INTERNAL_FAILURE(op_getPoolHdrType(&stranger));
    EXPECT_INTERNAL_FAILURE(op_allocObject(&stranger));
    EXPECT_INTERNAL_FAILURE(undo_saveNew(TYPE_DIRASSOC));
}

} // namespace
