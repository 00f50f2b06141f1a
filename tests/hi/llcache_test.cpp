/*
 * Checks the caches that hold host records: an array of slots whose items form a ring, newest at
 * lpHead and oldest at lpTail. Some tests fill the fixture's own small cache with numbered records
 * and read the ring back; others inspect the global caches, which already exist when a test
 * starts. A full cache may overwrite its oldest record, double its slots or refuse, depending on
 * the production, resynchronisation and enlargement switches, so a test sets these before it adds
 * the record that overflows.
 */
#include "hi/llcache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "hi/lhcache.h"
#include "lh_fixture.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "support/scripted_user.h"

namespace {

using hitest::LHTest;

// A record of a test cache: its first word tells the records apart.
struct Rec {
    int32_t id;
    // Ten 32-bit words make 40 bytes, the largest record that still fits a 64-byte slot. The byte
    // total in the enlargement message below depends on this size.
    int32_t rest[9];
};

class LLCacheTest : public LHTest {
protected:
    // A test that never created the private cache leaves nothing to free here. Otherwise it is
    // freed before the base class tears down its own state.
    void TearDown() override
    {
        if (cache.initialised)
            ll_freeCache(&cache);
        LHTest::TearDown();
    }

    // Needs a created cache and an id other than 0, because ring() shows 0 for a free slot.
    ROItem* add(int32_t id)
    {
        ROItem* item = ll_newRecord(&cache);
        static_cast<Rec*>(item->lpLHObj)->id = id;
        return item;
    }

    // The records from the head round the ring, 0 for a free slot.
    std::vector<int32_t> ring() const
    {
        std::vector<int32_t> ids;
        const ROItem* item = cache.lpHead;
        // The test comes at the end because the walk starts on the very item that also ends it.
        do {
            ids.push_back(item->eROItemStatus == ROI_InUse ? static_cast<const Rec*>(item->lpLHObj)->id : 0);
            item = ll_next(item);
        } while (item != cache.lpHead);
        return ids;
    }

    // Gives an index rather than a pointer, so that positions can be compared before and after an
    // enlargement. A free slot never matches, whatever its record holds; -1 means the id is not
    // cached.
    int32_t slotOf(int32_t id) const
    {
        for (int32_t k = 0; k < cache.slotCount; ++k)
            if (cache.items[k].eROItemStatus == ROI_InUse && static_cast<const Rec*>(cache.items[k].lpLHObj)->id == id)
                return k;
        return -1;
    }

    LLCache cache{};
};

TEST_F(LLCacheTest, EighteenCachesWithTheirDefaultSlotsAndSavedFlags)
{
    struct Row {
        const LLCache* cache;
        const char* name;
        int32_t slots;
        int32_t saved;
        uint32_t recordSize;
    };
    const Row rows[] = {
        {&lhPRICache, "PRI", 16, 0, 216},  {&lhCSSCache, "CSS", 2, 0, 80},     {&lhPAICache, "PAI", 128, 0, 84},
        {&lhCHICache, "CHI", 2, 0, 32},    {&lhCPICache, "CPI", 512, 0, 148},  {&lhSWICache, "SWI", 6, 0, 88},
        {&lhPOICache, "POI", 1536, 0, 56}, {&lhCUICache, "CUI", 256, 0, 108},  {&lhCOICache, "COI", 512, 0, 40},
        {&lhCAICache, "CAI", 512, 1, 112}, {&lhOSICache, "OSI", 200, 1, 68},   {&lhEDICache, "EDI", 20, 1, 65},
        {&lhEGICache, "EGI", 200, 1, 40},  {&lhODICache, "ODI", 16, 0, 14940}, {&lhDAICache, "DAI", 1024, 1, 60},
        {&lhDVICache, "DVI", 512, 0, 128}, {&lhSCICache, "SCI", 12, 0, 56},    {&lhPCICache, "PCI", 720, 0, 1056},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.cache->initialised);
        EXPECT_STREQ(r.cache->name, r.name);
        EXPECT_EQ(r.cache->slotCount, r.slots);
        EXPECT_EQ(r.cache->saved, r.saved);
        EXPECT_EQ(r.cache->recordSize, r.recordSize);
        EXPECT_EQ(ll_countUsed(r.cache), 0);
    }
    // This cache is not one of the eighteen: it is created and freed by its own pair of calls.
    EXPECT_FALSE(lhGGICache.initialised);
    lh_createGGICache();
    EXPECT_EQ(lhGGICache.slotCount, 2);
    EXPECT_EQ(lhGGICache.saved, 1);
    lh_freeGGICache();
    EXPECT_FALSE(lhGGICache.initialised);
    // The caches already exist, so a second initialisation must fail.
    EXPECT_INTERNAL_FAILURE(lh_initCaches());
}

TEST_F(LLCacheTest, SlotSizeIsTheSmallestPowerOfTwoOfRecordPlusHeader)
{
    // The cases pin the header at 24 bytes: 40 + 24 = 64 fits exactly, while 41 + 24 = 65 needs
    // 128. Likewise 1056 + 24 = 1080 goes up to 2048.
    const std::pair<uint32_t, uint16_t> cases[] = {{40, 64}, {1056, 2048}, {14940, 16384}, {8, 32}, {41, 128}};
    for (auto [record, slot] : cases)
        EXPECT_EQ(ll_slotSize(record), slot) << record;
}

TEST_F(LLCacheTest, CacheLengthComesFromTheSettingsAndIsAtLeastTwo)
{
    util_setPrivateProfileInt("LHRO_CPI_LEN", 1);
    util_setPrivateProfileInt("LHRO_DVI_LEN", 40);
    // New lengths take effect when the caches are rebuilt: 1 is raised to 2, and 40 is taken as it
    // is.
    hiReinitCacheToSmallAndEmpty();
    EXPECT_EQ(lhCPICache.slotCount, 2);
    EXPECT_EQ(lhDVICache.slotCount, 40);
    // No length was set for "XYZ", so the default passed in comes back.
    EXPECT_EQ(lh_getCacheLength(7, "XYZ"), 7);
    // A huge setting is cut to LH_MAX_CACHE_SLOTS. The name must have exactly three letters, so
    // two, four or null fail.
    util_setPrivateProfileInt("LHRO_ODI_LEN", 0x7FFFFFFF);
    EXPECT_EQ(lh_getCacheLength(16, "ODI"), LH_MAX_CACHE_SLOTS);
    EXPECT_INTERNAL_FAILURE(lh_getCacheLength(7, "PR"));
    EXPECT_INTERNAL_FAILURE(lh_getCacheLength(7, "PRIX"));
    EXPECT_INTERNAL_FAILURE(lh_getCacheLength(7, nullptr));
}

TEST_F(LLCacheTest, CreationChecksItsArguments)
{
    EXPECT_INTERNAL_FAILURE(ll_createCache(1, &cache, sizeof(Rec), "TST", 0));
    EXPECT_INTERNAL_FAILURE(ll_createCache(2, &cache, sizeof(Rec), "TS", 0));
    ll_createCache(2, &cache, sizeof(Rec), "TST", 0);
    // The same arguments worked one line earlier; they fail now because the cache is already
    // initialised.
    EXPECT_INTERNAL_FAILURE(ll_createCache(2, &cache, sizeof(Rec), "TST", 0));
    // With the global caches ended, even a valid creation fails. They are set up again afterwards,
    // so the test ends in the state it started in.
    lh_termCaches();
    LLCache other{};
    EXPECT_INTERNAL_FAILURE(ll_createCache(2, &other, sizeof(Rec), "TST", 0));
    lh_initCaches();
}

TEST_F(LLCacheTest, AFullWorkFileCacheOverwritesItsOldestRecord)
{
    ll_createCache(2, &cache, sizeof(Rec), "TST", 0);
    add(1);
    add(2);
    // Both slots are taken and enlargement is off, so record 3 goes into the slot of record 1, the
    // oldest.
    add(3);
    EXPECT_EQ(ring(), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(ll_countUsed(&cache), 2);
}

TEST_F(LLCacheTest, EnlargementDoublesAndKeepsTheOlderRecordsInPlace)
{
    ll_createCache(2, &cache, sizeof(Rec), "TST", 0);
    lh_setEnlargeAllowed(true);
    add(1);
    add(2);
    const int32_t slot1 = slotOf(1), slot2 = slotOf(2);
    // Record 3 finds both slots in use, so 2 slots become 4 and it lands in the new half, index 2
    // or 3. The slot left free goes to the tail, where the next record will be taken from.
    add(3);
    EXPECT_EQ(cache.slotCount, 4);
    EXPECT_EQ(slotOf(1), slot1);
    EXPECT_EQ(slotOf(2), slot2);
    EXPECT_GE(slotOf(3), 2);
    EXPECT_EQ(ring(), (std::vector<int32_t>{3, 2, 1, 0}));
    // Each item must point into the present slot array. With 64-byte slots and a 24-byte header,
    // the record of item 1 starts at byte 88.
    for (int32_t k = 0; k < cache.slotCount; ++k)
        EXPECT_EQ(cache.items[k].lpLHObj, cache.slots + k * cache.slotSize + LLCACHE_HEADER);
}

TEST_F(LLCacheTest, AProductionFileMayOverwriteOnlyDuringAResynchronisation)
{
    ll_createCache(2, &cache, sizeof(Rec), "TST", 0);
    setConfigIsProd(1);
    add(1);
    add(2);
    EXPECT_FALSE(ll_canTakeRecord(&cache));
    // The cache is as full as before; the flag alone changes the answer, and record 3 may then
    // replace record 1.
    setResyncInProgress(1);
    EXPECT_TRUE(ll_canTakeRecord(&cache));
    add(3);
    EXPECT_EQ(ring(), (std::vector<int32_t>{3, 2}));
    setResyncInProgress(0);
    EXPECT_INTERNAL_FAILURE(add(4));
}

TEST_F(LLCacheTest, TouchingMovesARecordToTheHead)
{
    ll_createCache(4, &cache, sizeof(Rec), "TST", 0);
    ROItem* r1 = add(1);
    ROItem* r2 = add(2);
    add(3);
    add(4);
    EXPECT_EQ(ring(), (std::vector<int32_t>{4, 3, 2, 1}));
    // Record 2 is taken out of the middle and put in front; the others keep their order.
    ll_touchRecord(r2, &cache);
    EXPECT_EQ(ring(), (std::vector<int32_t>{2, 4, 3, 1}));
    // The tail becomes the head without a link changed.
    std::vector<std::pair<int32_t, int32_t>> links;
    for (int32_t k = 0; k < 4; ++k)
        links.emplace_back(cache.items[k].lpPrev, cache.items[k].lpNext);
    ASSERT_EQ(cache.lpTail, r1);
    // In a ring the tail already stands just before the head, so moving the head back by one item
    // is enough.
    ll_touchRecord(r1, &cache);
    EXPECT_EQ(cache.lpHead, r1);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(links[k], std::make_pair(cache.items[k].lpPrev, cache.items[k].lpNext));
    EXPECT_EQ(ring(), (std::vector<int32_t>{1, 2, 4, 3}));
}

TEST_F(LLCacheTest, ClearingKeepsTheRingOrder)
{
    ll_createCache(4, &cache, sizeof(Rec), "TST", 0);
    add(1);
    ROItem* r2 = add(2);
    add(3);
    ll_touchRecord(r2, &cache);
    std::vector<int32_t> order;
    // Slot indexes are noted instead of ids, because clearing zeroes the records and the ids with
    // them.
    for (const ROItem* item = cache.lpHead; order.size() < 4; item = ll_next(item))
        order.push_back(ll_indexOf(item));
    ll_clearCache(&cache);
    std::vector<int32_t> after;
    for (const ROItem* item = cache.lpHead; after.size() < 4; item = ll_next(item)) {
        after.push_back(ll_indexOf(item));
        EXPECT_EQ(item->eROItemStatus, ROI_Avail);
        EXPECT_EQ(static_cast<const Rec*>(item->lpLHObj)->id, 0);
    }
    EXPECT_EQ(order, after);
    EXPECT_EQ(ll_countUsed(&cache), 0);
}

TEST_F(LLCacheTest, SmallCacheInHouseGivesTwoSlotsToAllButPorts)
{
    setInHouse(1);
    setenv("SMALLCACHE", "1", 1);
    hiReinitCacheToSmallAndEmpty();
    // Unset before the checks, so that the variable does not reach later tests.
    unsetenv("SMALLCACHE");
    EXPECT_EQ(lhPOICache.slotCount, 1536);
    EXPECT_EQ(lhDVICache.slotCount, 2);
    EXPECT_EQ(lhPCICache.slotCount, 2);
}

TEST_F(LLCacheTest, InHouseEnlargementAsksOnceWhenSuppressed)
{
    ll_createCache(2, &cache, sizeof(Rec), "TST", 0);
    setInHouse(1);
    lh_setEnlargeAllowed(true);
    add(1);
    add(2);
    {
        kwbtest::ScriptedUser user;
        // The answers are used in order. Record 3 enlarges 2 slots to 4: No keeps the messages on,
        // and an OK box follows. Record 4 fits without a box.
        user.answerBox(IDNO,
                       {"Enlarging cache for TST objects from 2 items to 4.\nCurrent number of objects in use: 2\n"
                        "Current size of cache in bytes: 128\n\nSuppress further cache enlargement messages?",
                        "INHOUSE MESSAGE ONLY", MB_YESNO | MB_DEFBUTTON2});
        user.answerBox(IDOK, {{}, "INHOUSE MESSAGE ONLY", MB_OK});
        add(3);
        add(4);
        // Record 5 enlarges 4 slots to 8 and asks again; this time Yes suppresses further
        // messages.
        user.answerBox(IDYES, {{}, "INHOUSE MESSAGE ONLY", {}});
        add(5);
        EXPECT_EQ(user.pending(), 0u);
    }
    EXPECT_EQ(cache.slotCount, 8);
    // Suppressed: the next enlargement shows nothing.
    for (int32_t id = 6; id <= 9; ++id)
        add(id);
    // Records 6 to 8 fill the 8 slots and record 9 doubles them to 16, with no scripted user left
    // to answer a box.
    EXPECT_EQ(cache.slotCount, 16);
}

TEST_F(LLCacheTest, DumpWritesOneCache)
{
    ROItem* item = ll_newRecord(&lhCSSCache);
    const std::string path = root() + "/dump.txt";
    llDump(path.c_str(), "CSS");
    EXPECT_EQ(msgstack_top(), nullptr) << msgstack_top();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    char expected[512];
    wsprintf(expected, "--------------------Next object type-------------------\nDumping CSS cache.\n"
                       "Size: 2 items.  Each item = 128 bytes.\nCurrent number of items marked used: 1.\n"
                       "Current size of cache in bytes: 256.\n");
    // A result of 0 means that the dump starts with this text. A CSS record of 80 bytes plus the
    // 24-byte header needs a 128-byte slot, so two slots make 256 bytes.
    EXPECT_EQ(text.str().rfind(expected, 0), 0u) << text.str();
    char line[128];
    // The dump prints the low 32 bits of the slot address, so a 64-bit pointer is cut down the
    // same way here.
    wsprintf(line, "+++ CSS Phys item #%d, address @%08lX\n", ll_indexOf(item),
             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ll_slotAddress(item))));
    EXPECT_NE(text.str().find(line), std::string::npos);
    // One of the two slots was taken above, so both states must appear.
    EXPECT_NE(text.str().find("eROItemStatus = ROI_InUse\n"), std::string::npos);
    EXPECT_NE(text.str().find("eROItemStatus = ROI_Avail\n"), std::string::npos);
    EXPECT_EQ(text.str().find("Dumping PRI"), std::string::npos);
    EXPECT_INTERNAL_FAILURE(llDump(path.c_str(), "XYZ"));
    msgstack_clearMessages();
}

} // namespace
