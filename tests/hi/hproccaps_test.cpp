// What a processor can do: the support-level answers and their fallbacks when
// working standalone or when the host's query fails, and the shared-channel
// test that never asks the host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hi/hproc.h"
#include "hi/procsupport.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "objs/oglobals.h"
#include "rh_builder_fixture.h"
#include "standin_fixture.h"
#include "support/host_model.h"

namespace hproccapstest {

// Offsets in the host's "PRQ " record of the support-level text and of the flag for cascading.
constexpr uint32_t LEVEL = 24, CASCADING = 127;

class Capabilities : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate("USER1.UPKO01.WORK");
        // Support levels kept from an earlier test would answer without a query and spoil the
        // counts. The log is cleared last, so that the requests made by opening the UPKO are not
        // in it.
        hiProcSupport_discard();
        server().clearLog();
    }
    void TearDown() override
    {
        hiProcSupport_discard();
        // Restored here and not in the test, so that the standalone mode does not outlast a test
        // that stops early.
        setKWBMode(KWBMODE_NORMAL);
        StandInTest::TearDown();
    }
    tagHPROC* proc(const char* type, bool multiCss = false)
    {
        tagHPROC* p = model.proc("P1", multiCss);
        std::strcpy(p->szProcUnit, type);
        std::strcpy(p->szProcModel, "M01");
        std::strcpy(p->szSupportLevel, "L1");
        return p;
    }
    void failNextQuery() { answer(HRB_QUERY, HRB_PROC, {}, HOM_FAILED, {"CBDA100I failed"}); }
    size_t queries()
    {
        size_t n = 0;
        for (const HomLoggedRequest& r : server().requests())
            n += r.function == HRB_QUERY && r.object == HRB_PROC ? 1 : 0;
        return n;
    }
    kwbtest::HostModel model;
};

// The last argument of the CHPID helper is the operation mode: 1 and 2 do not count as shared, 3
// does. Once the answer is marked as known, its value 0 wins over the shared CHPID that is still
// there.
TEST_F(Capabilities, SharedChannelsFollowTheKnownFlagElseAnySharedChpidAndNeverAsk)
{
    tagHPROC* p = proc("2964");
    EXPECT_FALSE(HProc_supportsOXIM(p)) << "no CHPIDs";
    model.chpid(p, 0x10, 0, 17, 1);
    model.chpid(p, 0x11, 0, 17, 2);
    EXPECT_FALSE(HProc_supportsOXIM(p)) << "dedicated and reconfigurable";
    model.chpid(p, 0x12, 0, 17, 3);
    EXPECT_TRUE(HProc_supportsOXIM(p)) << "one shared";
    p->ulOXIMKnown = 1;
    p->ulOXIM = 0;
    EXPECT_FALSE(HProc_supportsOXIM(p)) << "the known flag wins";
    EXPECT_EQ(queries(), 0u);
}

TEST_F(Capabilities, AFailedQueryFallsBackPerCapability)
{
    // With no answer from the host, cascading is granted to the types 6436 and 6427 and to any
    // processor with several channel subsystems. FCTC is granted to the plain 2964, while PCHID
    // and OSDPRIO are denied even with several subsystems.
    struct Case {
        const char* type;
        bool multiCss;
        bool (*test)(const tagHPROC*);
        bool expected;
    } const cases[] = {
        {"6436", false, HProc_supportsCascading, true}, {"6427", false, HProc_supportsCascading, true},
        {"2964", true, HProc_supportsCascading, true},  {"2964", false, HProc_supportsCascading, false},
        {"2964", false, HProc_supportsFCTC, true},      {"2964", true, HProc_supportsPCHID, false},
        {"2964", true, HProc_supportsOSDPRIO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.multiCss ? " XMP" : ""));
        tagHPROC* p = proc(c.type, c.multiCss);
        failNextQuery();
        // The log grows over the rows, so each row is measured against its own start. Rows with
        // the same type and level ask again, which shows that a failed query is not kept as an
        // answer.
        const size_t before = queries();
        EXPECT_EQ(c.test(p), c.expected);
        EXPECT_EQ(queries(), before + 1) << "the host was asked";
    }
}

TEST_F(Capabilities, AnAnsweredQueryDecides)
{
    HomRecord r = kwbtest::builderRecord("PRQ ", RH_PRQ_SIZE);
    kwbtest::builderText(r, 8, "2964");
    kwbtest::builderText(r, 16, "M01");
    kwbtest::builderText(r, LEVEL, "L1", 64);
    r[CASCADING] = 'Y';
    // The key joins type, model and level as "2964", "M01" and "L1", matching what the processor
    // helper sets.
    server().openUpko()->families["PRQ "]["2964M01L1"] = r;
    tagHPROC* p = proc("2964");
    EXPECT_TRUE(HProc_supportsCascading(p)) << "not a fallback type, but the table says so";
    // The record leaves this flag unset, so the same answer that grants one capability denies
    // another.
    EXPECT_FALSE(HProc_supportsPCHID(p));
}

TEST_F(Capabilities, StandaloneAnswersWithoutAsking)
{
    // Standalone has rules of its own: several channel subsystems bring a 2964 PCHID and OSDPRIO,
    // both of which are denied after a failed query.
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_FALSE(HProc_supportsPCHID(proc("2964")));
    EXPECT_TRUE(HProc_supportsPCHID(proc("2964", true)));
    EXPECT_TRUE(HProc_supportsOSDPRIO(proc("2964", true)));
    EXPECT_FALSE(HProc_supportsOSDPRIO(proc("2964")));
    // The level that gives a standalone 6436 priority queuing is not known.
    EXPECT_FALSE(HProc_supportsOSDPRIO(proc("6436", true)));
    EXPECT_TRUE(HProc_supportsCascading(proc("6436")));
    EXPECT_TRUE(HProc_supportsFCTC(proc("2964")));
    EXPECT_TRUE(server().requests().empty());
}

} // namespace hproccapstest
