/*
 * Checks what a production file answers from its own cached data instead of asking the host.
 * Cached console records become a console list per operating system, cached generics become a
 * sorted generic list, and device definitions are then attached to the generics they name. Both
 * lists are global: creating one while it exists is an internal failure, so each fixture releases
 * them at its end. The generic tests first fill the cache and the model, then build the list, and
 * query it last. A final test checks how many attachments are expected for devices with several
 * exposures.
 */
#include "hi/hiprod.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hdevostemp.h"
#include "hi/hiframe.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "lh_fixture.h"
#include "objs/vla.h"

namespace {

// The production flag is set after the base setup, because a console list may only be created from
// the cache in a production file.
class ProdFileTest : public hitest::LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        setConfigIsProd(1);
    }

    void TearDown() override
    {
        // The lists refer to objects of the model, so they are released before the base fixture
        // takes its turn.
        hiReleaseProdFileResources();
        LHTest::TearDown();
    }

    static ConsListCacheRecord console(const char* opsysId, int32_t selector, uint32_t devId)
    {
        ConsListCacheRecord r{};
        // The copy is limited to the field, and the record starts as zeros. A shorter id is
        // therefore terminated, while one that is too long fills the field and has no terminator,
        // a case the console test relies on.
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

// Of six records four are taken: the unknown OS and the id without a terminator are skipped, not
// treated as errors. The selector splits the rest, with 0 going to the consoles and other values,
// here 1 and 7, to the eligible devices. OSA comes first although the records begin with OSB.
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
    // consList_next keeps a position of its own and stays at the end after the last entry, so a
    // second pass has to reset it.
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

// The OS, the generic's name and the EDT together identify an entry. DISK1 with EDT 01 is
// therefore a second entry beside DISK1 without one, while a repeated record returns 0 and leaves
// the size at 2.
TEST_F(ProdFileTest, GenericsOfTheCacheBecomeEntriesOnceEach)
{
    genericList_create(4);
    EXPECT_INTERNAL_FAILURE(genericList_create(4));
    LHGGI disk = generic("OSA", "DISK1", "");
    LHGGI diskEdt = generic("OSA", "DISK1", "01");
    EXPECT_EQ(copyOneCacheElementToGenericList(&disk, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(copyOneCacheElementToGenericList(&diskEdt, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(genericList_size(), 2);
    EXPECT_EQ(copyOneCacheElementToGenericList(&disk, nullptr, nullptr, nullptr), 0)
        << "a second record of one generic";
    EXPECT_EQ(genericList_size(), 2);
    hiGenericGroups_release();
    EXPECT_FALSE(genericList_exists());
    hiGenericGroups_release(); // nothing left: nothing done
}

TEST_F(ProdFileTest, ANewConfigurationReleasesWhatTheProductionFileHeld)
{
    // The console record is taken only if its OS is in the model, so the OS has to exist first.
    opsys("OSA");
    const ConsListCacheRecord record = console("OSA", 1, 0x0A000000);
    consList_createFromCache(&record, 1);
    genericList_create(1);
    LHGGI disk = generic("OSA", "DISK1", "");
    copyOneCacheElementToGenericList(&disk, nullptr, nullptr, nullptr);
    // Puts one used record into the device cache, so the count of 0 at the end shows that this
    // cache is emptied as well.
    ll_newRecord(&lhDVICache);

    hi_initConfig();
    EXPECT_FALSE(consList_exists());
    EXPECT_FALSE(genericList_exists());
    EXPECT_EQ(ll_countUsed(&lhDVICache), 0);
}

// The generic list: its order and queries, the device-OS definitions
// assigned to it, records it refuses, and where generic answers come from.
LHGGI ggiRecord(const char* opsysId, const char* name, const char* edtId)
{
    LHGGI g{};
    std::strcpy(g.szOpsysId, opsysId);
    std::strcpy(g.szName, name);
    std::strcpy(g.szEDTId, edtId);
    return g;
}

// An entry without an EDT, which stands for the whole OS, gives a key that ends in a slash, such
// as OS1/DISK1/.
std::string genericKey(const GenericListEntry* e)
{
    return std::string(e->ggi.szOpsysId) + "/" + e->ggi.szName + "/" + e->ggi.szEDTId;
}

class GenericListTest : public hitest::LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        setConfigIsProd(1);
        // As the cache section's load and the population run it.
        lh_setEnlargeAllowed(true);
        lh_createGGICache();
    }
    void TearDown() override
    {
        // The generic list was built from the cache, so it goes first and the cache after it.
        hiGenericGroups_release();
        lh_freeGGICache();
        LHTest::TearDown();
    }
    // Cached in an order the list must not keep.
    static void cacheGenerics(std::initializer_list<LHGGI> records)
    {
        for (const LHGGI& r : records)
            lh_addLHGGI(&r);
    }
    static void cacheOS1()
    {
        cacheGenerics({ggiRecord("OS1", "TAPE1", ""), ggiRecord("OS1", "DISK1", "01"), ggiRecord("OS1", "DISK1", "")});
    }
    static tagHDEVOS* definition(tagHDEV* device, tagHOPSYS* opsys, const char* genericName)
    {
        auto* temp = make<tagHDEVOSTEMP>(TYPE_HDEVOSTEMP);
        // The generic is named in the attached template and not in the definition itself, so a
        // definition without one could not be matched to a generic.
        std::strcpy(temp->szGenericId, genericName);
        tagHDEVOS* d = devOS(device, opsys);
        d->lpHDevOSTemp = temp;
        return d;
    }
    static std::vector<std::string> query(const char* opsysId, const char* edtId)
    {
        std::vector<std::string> keys;
        // genericList_select starts the query and returns the number of matches, so it is called
        // once, in the loop's initialiser. Calling it again in the condition would put the
        // position back to the start each time.
        for (int32_t i = 0, n = genericList_select(opsysId, edtId); i < n; ++i)
            keys.push_back(genericKey(genericList_next()));
        return keys;
    }
};

// For a given EDT, a generic with an entry of that EDT is answered by it, and the others fall back
// to their whole-OS entry. With EDT 01, DISK1 gives its 01 entry and TAPE1 its only one. With 02,
// which no entry has, both fall back, just as for a null or empty EDT. No generic appears twice.
TEST_F(GenericListTest, AQueryGivesTheWholeOSEntriesOrTheirEntriesOfTheEDT)
{
    cacheOS1();
    cacheGenerics({ggiRecord("OS0", "X", "")});
    ASSERT_EQ(genericList_buildFromCache("gen"), 0);
    struct Case {
        const char* opsys;
        const char* edt;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"OS1", nullptr, {"OS1/DISK1/", "OS1/TAPE1/"}},
        {"OS1", "", {"OS1/DISK1/", "OS1/TAPE1/"}},
        {"OS1", "01", {"OS1/DISK1/01", "OS1/TAPE1/"}},
        {"OS1", "02", {"OS1/DISK1/", "OS1/TAPE1/"}},
        {"OS0", nullptr, {"OS0/X/"}},
        {"OS2", nullptr, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query(c.opsys, c.edt), c.keys) << c.opsys << " " << (c.edt ? c.edt : "(none)");
    // Without a filter all four entries come, including both for DISK1. They are sorted by OS,
    // then name, then EDT, with the empty EDT first, whatever the order in the cache.
    EXPECT_EQ(genericList_selectAll(), 4);
    std::vector<std::string> all;
    for (int i = 0; i < 4; ++i)
        all.push_back(genericKey(genericList_next()));
    EXPECT_EQ(all, (std::vector<std::string>{"OS0/X/", "OS1/DISK1/", "OS1/DISK1/01", "OS1/TAPE1/"}));
}

TEST_F(GenericListTest, DefinitionsJoinTheirGenericButNotInAnOSOfTypeCode2)
{
    cacheOS1();
    cacheGenerics({ggiRecord("OS2", "DISK1", "")});
    tagHOPSYS* os1 = opsys("OS1");
    tagHOPSYS* os2 = opsys("OS2");
    // The same disk is also defined in this OS under a generic that does exist there, so only the
    // type code can keep that definition out.
    os2->ulType = 2;
    tagHDEV* disk = dev(0x01000000);
    tagHDEVOS* inOS1 = definition(disk, os1, "DISK1");
    definition(disk, os2, "DISK1");
    definition(dev(0x02000000), os1, "TAPE1");
    // The disk belongs to an esoteric of EDT 01 of OS1.
    auto* edt = make<tagHEDT>(TYPE_HEDT);
    std::strcpy(edt->szId, "01");
    edt->lpHOpsys = os1;
    auto* esoteric = make<tagHESOTERIC>(TYPE_HESOTERIC);
    esoteric->lpHEDT = edt;
    // This link leads from the device through the esoteric to EDT 01 and its OS. Because of it the
    // definition joins the EDT's entry in addition to the whole-OS entry.
    append(disk->vlaHEsoterics, esoteric);
    ASSERT_EQ(genericList_buildFromCache("gen"), 0);
    ASSERT_EQ(genericList_select("OS1", "01"), 2);
    const GenericListEntry* ofEdt = genericList_next();
    EXPECT_EQ(genericKey(ofEdt), "OS1/DISK1/01");
    ASSERT_EQ(ocl_size(ofEdt->oclHDevOSs), 1) << "the EDT's entry has the definition of its esoteric's device";
    EXPECT_EQ(reinterpret_cast<tagHDEVOS*>(ocl_at(ofEdt->oclHDevOSs, 0)), inOS1);
    EXPECT_EQ(ocl_size(genericList_next()->oclHDevOSs), 1) << "TAPE1";

    OCL members = ocl_new(4);
    const LHGGI disk1 = ggiRecord("OS1", "DISK1", "01"); // any EDT names the whole-OS entry
    // Members are added to the list passed in, so it grows over several calls unless the caller
    // empties it. The two calls further down succeed and add nothing, which is why the size is
    // still 1 at the end.
    EXPECT_EQ(hi_generic_HDevOSSet(&disk1, &members), 0);
    ASSERT_EQ(ocl_size(members), 1);
    EXPECT_EQ(reinterpret_cast<tagHDEVOS*>(ocl_at(members, 0)), inOS1);
    const LHGGI ofOS2 = ggiRecord("OS2", "DISK1", "");
    const LHGGI absent = ggiRecord("OS1", "NONE", "");
    EXPECT_EQ(hi_generic_HDevOSSet(&ofOS2, &members), 0);
    EXPECT_EQ(hi_generic_HDevOSSet(&absent, &members), 0);
    EXPECT_EQ(ocl_size(members), 1) << "type code 2 keeps no members; an unknown generic adds none";
    ocl_del(members);
}

// Both faults come back as return codes, so a damaged cache does not stop the program: a repeated
// generic as a wrong number of objects, and a definition with no matching generic as an unexpected
// id.
TEST_F(GenericListTest, DamagedGenericsAreRefusedInsteadOfEndingTheProgram)
{
    struct Case {
        const char* what;
        std::initializer_list<LHGGI> records;
        const char* definitionGeneric;
        uint32_t rc;
    };
    const Case cases[] = {
        {"two records of one generic",
         {ggiRecord("OS1", "DISK1", ""), ggiRecord("OS1", "DISK1", "")},
         nullptr,
         HI_RC_UNEXPECTED_NUMOF_OBJECTS},
        {"a definition of a generic the list lacks",
         {ggiRecord("OS1", "DISK1", "")},
         "TAPE9",
         HI_RC_UNEXPECTED_OBJECT_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no list and a fresh cache. Records left from the first case would
        // make the second fail for the wrong reason.
        hiGenericGroups_release();
        lh_freeGGICache();
        lh_createGGICache();
        cacheGenerics(c.records);
        if (c.definitionGeneric != nullptr)
            definition(dev(0x03000000), opsys("OS1"), c.definitionGeneric);
        EXPECT_EQ(static_cast<uint32_t>(genericList_buildFromCache("gen")), c.rc);
    }
}

// In a production file the count and the records come from the built list: OS1 with EDT 01 gives
// DISK1's 01 entry and TAPE1. An OS that is not in the list is a success with count 0. Once the
// flag is off, the same call goes to the host.
TEST_F(GenericListTest, AProductionFileAnswersFromTheListAndAWorkFileAsksTheHost)
{
    cacheOS1();
    ASSERT_EQ(genericList_buildFromCache("gen"), 0);
    uint32_t count = 0;
    EXPECT_EQ(hi_rhGGI_all("OS1", "01", &count), 0);
    EXPECT_EQ(count, 2u);
    LHGGI record{};
    EXPECT_EQ(hi_rhGGI_next(&record), 0);
    EXPECT_STREQ(record.szEDTId, "01");
    EXPECT_EQ(hi_rhGGI_all("OS9", nullptr, &count), 0);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(host.log().empty()) << "no request in a production file";

    setConfigIsProd(0);
    // The return value is ignored because only the routing matters here: the host must have been
    // asked exactly once.
    hi_rhGGI_all("OS1", nullptr, &count);
    EXPECT_EQ(host.calls("rhGGI_all"), 1);
}

// The group device has three exposures and two processors, which gives 3 * 2 = 6 non-base
// attachments. The attachments themselves are its two and the plain device's one, so 3, and
// together 9 are expected.
TEST_F(ProdFileTest, ADeviceOfSeveralExposuresCountsEveryAttachmentOfEach)
{
    tagHPROC* p1 = proc("P1");
    tagHPROC* p2 = proc("P2");
    tagHDEV* group = dev(0x01000000);
    // Only a device with this flag has its exposures counted. The plain device below has an
    // exposure but no flag, and adds its one attachment and nothing more.
    group->eGroupDevFlag = 'Y';
    group->vlaExposures = vla_saveNewLONG(0);
    for (uint32_t exposure : {0x01010000u, 0x01020000u, 0x01030000u})
        vla_append(group->vlaExposures, exposure);
    devProc(group, p1, 0);
    devProc(group, p2, 0);
    tagHDEV* plain = dev(0x02000000);
    plain->vlaExposures = vla_saveNewLONG(0);
    vla_append(plain->vlaExposures, 0x02010000); // exposures alone do not count without a flag
    devProc(plain, p1, 0);
    const HiDAICounts counts = hiExpectedDAICounts();
    EXPECT_EQ(counts.attachments, 3u);
    EXPECT_EQ(counts.nonBase, 6u);
    EXPECT_EQ(counts.expected(), 9u);
}

} // namespace
