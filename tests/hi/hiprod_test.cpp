#include "hi/hiprod.h"

#include <cstring>

#include <gtest/gtest.h>

#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hiframe.h"
#include "lh_fixture.h"

namespace {

class ProdFileTest : public hitest::LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        setConfigIsProd(1);
    }

    void TearDown() override
    {
        hiReleaseProdFileResources();
        LHTest::TearDown();
    }

    static ConsListCacheRecord console(const char* opsysId, int32_t selector, uint32_t devId)
    {
        ConsListCacheRecord r{};
        std::memcpy(r.szOpsysId, opsysId, std::min(std::strlen(opsysId), sizeof r.szOpsysId));
        r.lSelector = selector;
        r.ulDevId = static_cast<int32_t>(devId);
        return r;
    }

    static LHGGI generic(const char* opsysId, const char* name, const char* edtId)
    {
        LHGGI g{};
        std::strcpy(g.szOpsysId, opsysId);
        std::strcpy(g.szName, name);
        std::strcpy(g.szEDTId, edtId);
        return g;
    }

    static std::vector<intptr_t> ids(OCL list) { return hitest::membersOf(list); }
};

TEST_F(ProdFileTest, TheConsoleListComesFromTheCacheRecords)
{
    tagHOPSYS* a = opsys("OSA");
    tagHOPSYS* b = opsys("OSB");
    const ConsListCacheRecord records[] = {
        console("OSB", 1, 0x0A000000), console("OSA", 0, 0x0B000000),
        console("OSB", 0, 0x0C000000), console("NOSUCHOS", 1, 0x0D000000),        // an OS configuration the model lacks
        console("OSA", 7, 0x0E000000), console("OSAXXXXXXXXXYYY", 1, 0x0F000000), // a full field without its terminator
    };
    EXPECT_EQ(consList_createFromCache(records, 6), 4);
    const ConsListEntry* first = consList_next();
    const ConsListEntry* second = consList_next();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(consList_next(), nullptr);
    EXPECT_EQ(first->lpHOpsys, a);
    EXPECT_EQ(ids(first->oclEligible), std::vector<intptr_t>{0x0E000000});
    EXPECT_EQ(ids(first->oclConsoles), std::vector<intptr_t>{0x0B000000});
    EXPECT_EQ(second->lpHOpsys, b);
    EXPECT_EQ(ids(second->oclEligible), std::vector<intptr_t>{0x0A000000});
    EXPECT_EQ(ids(second->oclConsoles), std::vector<intptr_t>{0x0C000000});
    consList_resetCurrentPosition();
    EXPECT_EQ(consList_next(), first);

    // One list at a time, and only in a production file.
    EXPECT_INTERNAL_FAILURE(consList_createFromCache(records, 1));
    EXPECT_EQ(consList_release(), nullptr);
    EXPECT_FALSE(consList_exists());
    EXPECT_EQ(consList_next(), nullptr);
    setConfigIsProd(0);
    EXPECT_INTERNAL_FAILURE(consList_createFromCache(records, 1));
}

TEST_F(ProdFileTest, GenericsOfTheCacheBecomeEntriesOnceEach)
{
    genericList_create(4);
    EXPECT_INTERNAL_FAILURE(genericList_create(4));
    LHGGI disk = generic("OSA", "DISK1", "");
    LHGGI diskEdt = generic("OSA", "DISK1", "01");
    EXPECT_EQ(copyOneCacheElementToGenericList(&disk, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(copyOneCacheElementToGenericList(&diskEdt, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(genericList_size(), 2);
    EXPECT_INTERNAL_FAILURE(copyOneCacheElementToGenericList(&disk, nullptr, nullptr, nullptr));
    hiGenericGroups_release();
    EXPECT_FALSE(genericList_exists());
    hiGenericGroups_release(); // nothing left: nothing done
}

TEST_F(ProdFileTest, ANewConfigurationReleasesWhatTheProductionFileHeld)
{
    opsys("OSA");
    const ConsListCacheRecord record = console("OSA", 1, 0x0A000000);
    consList_createFromCache(&record, 1);
    genericList_create(1);
    LHGGI disk = generic("OSA", "DISK1", "");
    copyOneCacheElementToGenericList(&disk, nullptr, nullptr, nullptr);
    ll_newRecord(&lhDVICache);

    hi_initConfig();
    EXPECT_FALSE(consList_exists());
    EXPECT_FALSE(genericList_exists());
    EXPECT_EQ(ll_countUsed(&lhDVICache), 0);
}

} // namespace
