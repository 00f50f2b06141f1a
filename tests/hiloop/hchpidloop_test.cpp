// The partition lists of two CHPIDs set over loopback inside a unit of work
// and committed: the request as the stand-in logged it, the saved store and
// the model; and the same request refused, leaving both as they were.
#include "hiloop_fixture.h"

#include <cstdio>
#include <set>
#include <string>
#include <tuple>

#include "hi/hchpidhost.h"
#include "hi/hifind.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/store_model.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

using Link = std::tuple<uint32_t, std::string, uint32_t>; // CHPID, partition, link type

// A "CHI " record of processor P1 and CSS 0 in hexadecimal, as the
// stand-in logs it.
std::string chiHex(uint32_t chpid, const std::string& partition, uint32_t linkType)
{
    HomRecord r = UpkoBuilder::record("CHI ", 48);
    UpkoBuilder::number(r, 8, chpid);
    UpkoBuilder::text(r, 12, 8, "P1");
    UpkoBuilder::text(r, 20, 8, partition.c_str());
    UpkoBuilder::number(r, 28, linkType);
    std::string hex;
    char byte[3];
    for (uint8_t b : r) {
        std::snprintf(byte, sizeof byte, "%02X", b);
        hex += byte;
    }
    return hex;
}

class ChpidListsOverLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        UpkoBuilder(store(), UPKO)
            .processor("P1")
            .partition("P1", 0, "LP01", 1)
            .partition("P1", 0, "LP02", 2)
            .partition("P1", 0, "LP03", 3)
            .chpid("P1", 0, 0x20)
            .chpid("P1", 0, 0x21);
        lh_initCaches();
    }
    void TearDown() override
    {
        lh_termCaches();
        HiLoopback::TearDown();
    }

    // Logged on with the settings, the UPKO open for update, the model read
    // from the store inside a unit of work.
    void start(const std::string& settings)
    {
        dropUnits();
        ASSERT_EQ(logon("logRecords=1\n" + settings), 0u) << host().log();
        openForUpdate();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        loadUpkoIntoModel(*store().find(UPKO));
    }
    static tagHPART* part(const char* name, uint32_t number) { return hiHPart_find("P1", 0, name, number); }
    static OCL listOf(std::initializer_list<const void*> members)
    {
        OCL l = ocl_new(4);
        for (const void* m : members)
            l = ocl_add(l, reinterpret_cast<intptr_t>(m));
        return l;
    }
    int32_t setLists()
    {
        OCL chpids = listOf({hiHChpid_find("P1", 0, 0x20), hiHChpid_find("P1", 0, 0x21)});
        OCL access = listOf({part("LP01", 1), part("LP02", 2)});
        OCL candidate = listOf({part("LP03", 3)});
        const int32_t rc = hiHChpid_setHPartConnections(chpids, access, candidate, 0, 0x80);
        for (OCL l : {chpids, access, candidate})
            ocl_del(l);
        return rc;
    }
    static std::set<Link> linksOf(const HomStore& kept)
    {
        std::set<Link> links;
        const HomUpko* upko = const_cast<HomStore&>(kept).find(UPKO);
        EXPECT_NE(upko, nullptr);
        if (upko == nullptr || upko->families.count("CHI ") == 0)
            return links;
        for (const auto& [key, chi] : upko->families.at("CHI ")) {
            std::string name(reinterpret_cast<const char*>(chi.data()) + 20, 8);
            name.erase(name.find_last_not_of(' ') + 1);
            links.emplace(le_get32(chi.data() + 8), name, le_get32(chi.data() + 28));
        }
        return links;
    }
};

TEST_F(ChpidListsOverLoopback, TheListsOfTwoChpidsGoInOneRequestAndAreCommitted)
{
    start("");
    ASSERT_EQ(setLists(), 0) << host().homLog();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    const std::string log = host().homLog();
    const size_t request = log.find("application \"HRB_SET(CHI-PART)\" records 4:");
    ASSERT_NE(request, std::string::npos) << log;
    EXPECT_EQ(log.find("HRB_SET(CHI-PART)", log.find('\n', request)), std::string::npos) << "one request";
    // Type and length, CHPID, processor, partition, link type, CSS: the
    // access partitions first, then the candidate.
    size_t at = request;
    for (const auto& [name, type] : {std::pair{"LP01", 2u}, {"LP02", 2u}, {"LP03", 1u}}) {
        const size_t next = log.find("  > CHI  " + chiHex(0x20, name, type) + "\n", at);
        ASSERT_NE(next, std::string::npos) << name << "\n" << log;
        at = next;
    }
    EXPECT_NE(log.find("  > CX2  ", at), std::string::npos) << "the other CHPID listed";
    const std::set<Link> expected{{0x20, "LP01", 2}, {0x20, "LP02", 2}, {0x20, "LP03", 1},
                                  {0x21, "LP01", 2}, {0x21, "LP02", 2}, {0x21, "LP03", 1}};
    EXPECT_EQ(linksOf(saved()), expected);
    EXPECT_EQ(op_countObjs(TYPE_HCHPIDPART), 6);
    EXPECT_EQ(vla_size(hiHChpid_find("P1", 0, 0x21)->vlaHChpidParts), 3);
}

TEST_F(ChpidListsOverLoopback, ARefusedRequestLeavesTheModelAndTheSavedStore)
{
    const HomStore seeded = store();
    start("canFunction=" + std::to_string(HRB_SET) + "\ncanReturnCode=8\n");
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(setLists()));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    ASSERT_EQ(hiUOWEnd(), 0u);
    hiUOWCommitMenuUOW(1);
    logoff();
    EXPECT_NE(host().homLog().find("HRB_SET(CHI-PART)"), std::string::npos);
    EXPECT_TRUE(linksOf(saved()).empty());
    EXPECT_TRUE(saved() == seeded);
}

} // namespace
} // namespace kwbtest
