// The CHPID status beyond the contract: the texts of its records, who is
// asked about a managed or a basic-mode CHPID, when the diagram takes an
// answer, and the replies only the seam can send.
#include "di/chpops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/diagstat.h"
#include "objs/msgcat.h"
#include "statusquery_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::ChpidEntry;

class ChpidStatus : public kwbtest::StatusQuerySeam {
protected:
    // Gives the application names in the order the systems were found, so the expectations fix
    // that order too. The returned count must agree with the list.
    std::vector<std::string> allocated(tagHCHPID* chpid)
    {
        std::vector<OSystem*> systems;
        const int count = HChpid_allocatedSkeldaSystems(chpid, systems);
        EXPECT_EQ(count, static_cast<int>(systems.size()));
        std::vector<std::string> names;
        for (const OSystem* system : systems)
            names.push_back(system->applName);
        return names;
    }
    // A managed CHPID of P1 in the I/O cluster.
    tagHCHPID* managed(const char* cluster)
    {
        tagHCHPID* chpid = model.chpid(p1, 0x41, 0, 17, 3, 0, true);
        std::strcpy(chpid->szIOCluster, cluster);
        return chpid;
    }
    bool query() { return HChpid_getStatusInfo(chpid40, infos, mainWindow()); }
    bool refresh(std::vector<tagHCHPID*> set) { return HChpidSet_refreshDiagramStatus(set); }

    // Filled by query. Tests that query in a loop clear it before each pass, so that a pass sees
    // its own records only.
    std::vector<HChpidStatusInfo> infos;
};

TEST_F(ChpidStatus, TheRecordsTextsComeFromTheStatusCodes)
{
    struct Case {
        uint32_t config;
        const char* configText;
        uint32_t txrx;
        const char* txrxText;
    };
    // The codes 96 and 0 have no configuration text of their own and share one fallback, and the
    // transceiver code 9 falls back to "unknown".
    for (const Case& c :
         {Case{32, "Online", 18, "LASER"}, Case{64, "Offline - standby", 1, "LED"},
          Case{192, "Offline - reserved", 0, "Unspecified"}, Case{96, "no data available", 5, "LASER-3 (longwave)"},
          Case{0, "no data available", 9, "unknown"}}) {
        SCOPED_TRACE(c.config);
        HChpidStatusInfo info;
        info.configStatus = c.config;
        info.txrxType = c.txrx;
        info.errorStatus = 0x10102000u;
        EXPECT_EQ(info.getConfigStatusString(), c.configText);
        EXPECT_EQ(info.getstrTXRXType(), c.txrxText);
        EXPECT_EQ(info.getErrorStatusString(), "Integrated CTC feature not installed") << "whatever its top byte";
    }
}

TEST_F(ChpidStatus, WithoutTheHostsTypeTextsTheTypeCodeNamesTheType)
{
    HChpidStatusInfo info;
    // Set before either session starts: the first session must ignore this text and the second
    // must use it.
    info.typeText = "FC";
    struct Case {
        uint32_t type;
        const char* text;
    };
    // The release is a property of the session, so the running one has to end before another can
    // start as release 2.4.
    kwbtest::HostSession::end();
    session.start(2, 4, 0x801);
    for (const Case& c : {Case{14, "CBY_?"}, Case{16, "YNK"}, Case{15, "CBY_P"}, Case{11, "Native"}, Case{1, "Block"},
                          Case{17, "ISD"}, Case{0, "Undefined"}, Case{18, "Undefined"}}) {
        info.type = c.type;
        EXPECT_EQ(info.getstrType(), c.text) << c.type;
    }
    kwbtest::HostSession::end();
    session.start(2, 5, 0x801);
    EXPECT_EQ(info.getstrType(), "FC") << "from release 2.5 on the host names its types";
}

TEST_F(ChpidStatus, AManagedChpidIsAskedOfItsClustersSystemsOnItsProcessor)
{
    // Each image but the first misses on one point: APPLB is on the right processor but in cluster
    // CL2, and APPLD is in CL1 but on P2.
    image("SYSA", "APPLA", "P1", "LP1", "CL1");
    image("SYSB", "APPLB", "P1", "LP2", "CL2");
    image("SYSD", "APPLD", "P2", "", "CL1");
    tagHCHPID* chpid = managed("CL1");
    EXPECT_EQ(allocated(chpid), std::vector<std::string>{"APPLA"});
    // In basic mode the cluster no longer narrows the choice, so APPLB joins in. APPLD stays out
    // because it runs on another processor.
    p1->ulConfigMode = 1;
    EXPECT_EQ(allocated(chpid), (std::vector<std::string>{"APPLA", "APPLB"})) << "a basic-mode processor: all of it";
}

TEST_F(ChpidStatus, ABasicModeChpidIsAskedOfItsProcessorAlone)
{
    image("SYSA", "APPLA", "P1", "LP1");
    image("SYSD", "APPLD", "P2");
    image("SYSE", "APPLE", "P2");
    // CHPID 50 belongs to P2, so both systems there are asked although neither names a partition.
    // APPLA on P1 is left out.
    EXPECT_EQ(allocated(chpid50), (std::vector<std::string>{"APPLD", "APPLE"}));
    EXPECT_EQ(allocated(chpid40), std::vector<std::string>{"APPLA"}) << "LP1 has the access link";
}

TEST_F(ChpidStatus, OnlyPartitionLinksOfTheAccessKindsAllocate)
{
    image("SYSA", "APPLA", "P1", "LP1");
    image("SYSC", "APPLC", "P1", "LP3");
    // Links LP3 to the CHPID with access kind 0. The link exists, yet APPLC must not be counted as
    // a system that can reach the CHPID.
    model.chpidPart(chpid40, lp3, 0);
    EXPECT_EQ(allocated(chpid40), std::vector<std::string>{"APPLA"}) << "a link of no access kind";
}

TEST_F(ChpidStatus, AnObjectOfAnotherTypeIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd hook;
    std::vector<OSystem*> systems;
    // The cast hides a partition record behind a CHPID pointer, so only a check of the record
    // itself can find the mistake.
    EXPECT_INTERNAL_FAILURE(HChpid_allocatedSkeldaSystems(reinterpret_cast<tagHCHPID*>(lp1), systems));
}

TEST_F(ChpidStatus, TheDiagramTakesOnlyTheFocusHostsAnswerWhileTheChpidHasTheCurrentToken)
{
    image("SYSA", "APPLA", "P1", "LP1");
    image("SYSB", "APPLB", "P1", "LP2");
    struct Case {
        const char* name;
        const char* focus;
        bool currentToken;
        const char* stampBefore;
        bool updated;
        const char* stampAfter;
    };
    // An update marks the stamp with one "+" at its end. A stamp already marked gets no second
    // one, and an empty stamp stays empty.
    for (const Case& c : {Case{"focus", "APPLB", true, "2026-05-01 14:03", true, "2026-05-01 14:03+"},
                          Case{"marked", "APPLB", true, "2026-05-01 14:03+", true, "2026-05-01 14:03+"},
                          Case{"no stamp", "APPLB", true, "", true, ""},
                          Case{"other focus", "APPLA", true, "2026-05-01 14:03", false, "2026-05-01 14:03"},
                          Case{"old token", "APPLB", false, "2026-05-01 14:03", false, "2026-05-01 14:03"}}) {
        SCOPED_TRACE(c.name);
        infos.clear();
        OSystem::setFocusHost(OSystem::findSarnetAppl(c.focus));
        // The call makes a new token current and returns it. Taking one away leaves the CHPID with
        // an outdated token, so an answer must not change the diagram.
        chpid40->lStatusToken = diagramStatus_newToken() - (c.currentToken ? 0 : 1);
        // The starting values differ from those an update would write, so both a taken and an
        // ignored answer can be seen.
        chpid40->wStatusState = DIAGSTAT_NOT_RESPONDING;
        chpid40->ulConfigStatus = 0;
        setTimeStamp(c.stampBefore);
        setTextDirty(0);
        // Only APPLB answers.
        reply({kwbtest::ichqRecord("APPLB", {{.chpid = 0x40, .configStatus = 32, .errorStatus = 0x00500000}})});
        // The query succeeds in every case: whether the diagram takes the answer has no bearing on
        // the result for the caller.
        ASSERT_TRUE(query());
        EXPECT_EQ(chpid40->wStatusState, c.updated ? 0 : DIAGSTAT_NOT_RESPONDING);
        EXPECT_EQ(chpid40->ulConfigStatus, c.updated ? 32u : 0u);
        EXPECT_EQ(getTextDirty(), c.updated ? 1 : 0);
        EXPECT_EQ(timeStamp(), c.stampAfter);
    }
}

TEST_F(ChpidStatus, EntryCountsThatDoNotFitTheirRecordAreUnexpected)
{
    image("SYSA", "APPLA", "P1", "LP1");
    // The record carries one entry, so each of these counts disagrees with it, whether too small
    // or too large.
    for (const int64_t count : {int64_t{0}, int64_t{5}, int64_t{0x1AF286BD}}) {
        SCOPED_TRACE(count);
        // The log outlives a pass. Without clearing it, the codes of earlier passes would be
        // compared as well.
        diClearHIErrorLog();
        infos.clear();
        reply({kwbtest::ichqRecord("APPLA", {{.chpid = 0x40}}, count)});
        expectHostError();
        EXPECT_FALSE(query());
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
        // The entry in the record is well formed, but a wrong count rejects the record as a whole.
        EXPECT_TRUE(infos.empty());
    }
}

class ChpidRefresh : public ChpidStatus {
protected:
    // Leaves the focus host APPLA with access to CHPIDs 40 and 41 through LP1, while CHPID 50 on
    // P2 stays out of its reach. The base has to run first, since it supplies the processor and
    // partition used here.
    void SetUp() override
    {
        ChpidStatus::SetUp();
        image("SYSA", "APPLA", "P1", "LP1");
        OSystem::setFocusHost(OSystem::findSarnetAppl("APPLA"));
        chpid41 = model.chpid(p1, 0x41, 0, 17, 3);
        model.chpidPart(chpid41, lp1, 2);
        diagramStatus_newToken();
    }
    // CHPID 40 answered, and a second entry.
    std::vector<uint8_t> answer(uint32_t second, int64_t count = -1)
    {
        return kwbtest::ichqRecord("APPLA",
                                   {{.chpid = 0x40, .configStatus = 32}, {.chpid = second, .configStatus = 64}}, count);
    }
    std::vector<uint16_t> states() const
    {
        return {chpid40->wStatusState, chpid41->wStatusState, chpid50->wStatusState};
    }

    tagHCHPID* chpid41 = nullptr;
};

TEST_F(ChpidRefresh, EveryEntryOfTheFocusHostsRecordIsTaken)
{
    reply({answer(0x41)});
    ASSERT_TRUE(refresh({chpid40, chpid41, chpid50}));
    // CHPID 50 becomes undefined because the focus host cannot reach it. That does not make the
    // refresh fail.
    EXPECT_EQ(states(), (std::vector<uint16_t>{0, 0, DIAGSTAT_UNDEFINED}));
    EXPECT_EQ(chpid41->ulConfigStatus, 64u);
    // CHPID 50 was in the set but must not be in the request.
    EXPECT_EQ(asked()[0].lists.objects, (std::vector<uint32_t>{0x40, 0x41}));
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7324)});
}

TEST_F(ChpidRefresh, AnEntryOfAChpidTheFocusHostDoesNotHaveIs10013AndNothingIsTaken)
{
    // The entry for CHPID 40 is good and comes first, so this also shows that entries are not
    // applied one by one before the whole record is checked.
    reply({answer(0x77)});
    expectHostError();
    EXPECT_FALSE(refresh({chpid40, chpid41, chpid50}));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10013});
    // The refresh is given no window, so the error belongs to the general box owner.
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, di_boxOwner());
    EXPECT_EQ(states(), (std::vector<uint16_t>{DIAGSTAT_NOT_RESPONDING, DIAGSTAT_NOT_RESPONDING, DIAGSTAT_UNDEFINED}))
        << "the CHPIDs show an unknown status";
    EXPECT_EQ(chpid40->ulConfigStatus, 0u);
}

TEST_F(ChpidRefresh, TwoRecordsAre10012ButInHouseTheFirstIsTaken)
{
    // The refusing pass runs first, while the configuration status is still 0. The accepting pass
    // then changes it to 32.
    for (const int inHouse : {0, 1}) {
        SCOPED_TRACE(inHouse);
        diClearHIErrorLog();
        setInHouse(inHouse);
        reply({answer(0x41), kwbtest::ichqRecord("APPLA", {{.chpid = 0x40, .configStatus = 192}})});
        if (!inHouse)
            expectHostError();
        EXPECT_EQ(refresh({chpid40, chpid41}), inHouse == 1);
        EXPECT_EQ(shownCodes(), inHouse ? std::vector<uint32_t>{} : std::vector<uint32_t>{10012});
        EXPECT_EQ(chpid40->wStatusState, inHouse ? 0 : DIAGSTAT_NOT_RESPONDING);
        EXPECT_EQ(chpid40->ulConfigStatus, inHouse ? 32u : 0u) << "the first record's";
    }
    // The setting is not bound to this test object, so it is put back for the tests that follow.
    setInHouse(0);
}

TEST_F(ChpidRefresh, ACountBeyondTheRecordIs10012AndNoEntryIsTaken)
{
    // The record has two entries, and both counts claim more than that.
    for (const int64_t count : {int64_t{5}, int64_t{0x1AF286BD}}) {
        SCOPED_TRACE(count);
        diClearHIErrorLog();
        reply({answer(0x41, count)});
        expectHostError();
        EXPECT_FALSE(refresh({chpid40, chpid41}));
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
        // Even the first entry, which lies within the record, is not used.
        EXPECT_EQ(chpid40->wStatusState, DIAGSTAT_NOT_RESPONDING);
    }
}

TEST_F(ChpidRefresh, AFocusHostOnItsProcessorLooksTheEntriesUpThere)
{
    image("SYSD", "APPLD", "P2");
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLD"));
    // Number 50 exists on P2, where APPLD runs. Looking it up on P1 would not find the CHPID that
    // the entry means.
    reply({kwbtest::ichqRecord("APPLD", {{.chpid = 0x50, .configStatus = 32}})});
    ASSERT_TRUE(refresh({chpid40, chpid50}));
    EXPECT_EQ(chpid50->wStatusState, 0);
    // CHPID 40 is on P1, out of reach for this focus host, so it loses its status without being
    // asked about.
    EXPECT_EQ(chpid40->wStatusState, DIAGSTAT_UNDEFINED);
    EXPECT_EQ(asked()[0].lists.scope, std::vector<std::string>{"APPLD"});
}

} // namespace
