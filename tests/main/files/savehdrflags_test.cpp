// The save header's flags and feature markers: which content of the
// configuration marks which feature, and the needs-refreshing flags copied
// into the header.
#include "main/filmain.h"

#include <cstring>
#include <functional>
#include <set>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "hi/chpidtype.h"
#include "hi/conslist.h"
#include "hi/hproc.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "support/host_model.h"
#include "uow_fixture.h"

namespace {

// Runs the code that fills the save header and checks what it leaves there. A table of small
// configurations is built case by case in new pools, filmain_setFeatureMarkers runs on each, and
// the marker numbers found in the header are compared as a set. The other tests cover markers that
// outlive their content, the console entry count, the peer CHPID question and the refresh flags on
// their way into the header and back. Pools, header, console list and KWB mode are shared state,
// so what one case changes is reset before the next.
constexpr uint32_t kOSD = 21;
constexpr uint32_t kCIB = 32;

class SaveHeader : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        savehdr_initNew();
    }
    void TearDown() override
    {
        consList_release();
        savehdr_term();
        UowTest::TearDown();
    }

    // Takes in each number below POISON_COUNT whose kind in the header is not 0, so a comparison
    // with the expected set fails on an extra marker as well as on a missing one.
    static std::set<int32_t> markers()
    {
        std::set<int32_t> set;
        for (int32_t n = 0; n < POISON_COUNT; ++n)
            if (poison_getKind(savehdr_get(), n) != 0)
                set.insert(n);
        return set;
    }

    // The cast is unchecked: T has to be the structure that belongs to `type`. Cases that only
    // need the record to exist take it as tagHEADER.
    template <class T> static T* record(OBJTYPEID type) { return reinterpret_cast<T*>(undo_saveNew(type)); }

    // A director whose control-unit port socket holds an internal link.
    static void directorWithInternalLink(int32_t port)
    {
        tagDIR* dir = dir_saveNew();
        tagDIRSOC* socket = dirSoc_create(port, dir);
        socket->wFlags |= DIRSOC_CUP;
        // The plug is destroyed and its pointer cleared before the link is made, so that lpDirPL
        // does not point at the destroyed plug while dirLink_createInDirSoc works on the socket.
        dirPlug_destroy(socket->lpDirPL);
        socket->lpDirPL = nullptr;
        dirLink_createInDirSoc(socket);
    }

    // The console list of a production file, of `entries` device ids; the
    // file stays a work file.
    static void consoles(int32_t entries)
    {
        setConfigIsProd(1);
        kwbtest::HostModel host;
        host.opsys("OS1");
        std::vector<ConsListCacheRecord> records(static_cast<size_t>(entries));
        for (int32_t i = 0; i < entries; ++i) {
            ConsListCacheRecord& r = records[static_cast<size_t>(i)];
            std::strcpy(r.szOpsysId, "OS1");
            // Entries alternate between selectors 0 and 1. Of 3277 entries 1639 get selector 0 and
            // 1638 get selector 1, so neither half reaches the limit and only the sum does.
            r.lSelector = i % 2;
            r.ulDevId = i;
        }
        EXPECT_EQ(consList_createFromCache(records.data(), entries), entries);
        // With this back at 0, the two cases of 3277 entries differ only in the argument given to
        // filmain_setFeatureMarkers: 1 yields marker 5, 0 does not.
        setConfigIsProd(0);
    }

    kwbtest::HostModel host;
};

TEST_F(SaveHeader, EachContentSetsItsMarkers)
{
    struct Case {
        const char* name;
        std::function<void(kwbtest::HostModel&)> build;
        int32_t production;
        // The complete set, not a subset. 11 is in every row because even the empty configuration
        // gets it.
        std::set<int32_t> expected;
    };
    // Rows stand next to their counterexamples: 3276 console entries leave marker 5 off and 3277
    // set it; an internal link on port FE leaves marker 9 off, while port FD or no internal link
    // at all sets it.
    const std::vector<Case> cases = {
        {"empty configuration", [](kwbtest::HostModel&) {}, 0, {11}},
        {"one cabinet", [](kwbtest::HostModel&) { record<tagCABINET>(TYPE_CABINET); }, 0, {4, 6, 11}},
        {"a matrix set", [](kwbtest::HostModel&) { matrixSet_saveNew("SET1"); }, 0, {3, 11}},
        {"a director whose internal link uses port FE",
         [](kwbtest::HostModel&) { directorWithInternalLink(0xFE); },
         0,
         {11}},
        {"a director whose internal link uses port FD",
         [](kwbtest::HostModel&) { directorWithInternalLink(0xFD); },
         0,
         {9, 11}},
        {"a director without an internal link", [](kwbtest::HostModel&) { dir_saveNew(); }, 0, {9, 11}},
        {"a production file with 3276 console entries", [](kwbtest::HostModel&) { consoles(3276); }, 1, {11}},
        {"a production file with 3277 console entries", [](kwbtest::HostModel&) { consoles(3277); }, 1, {5, 11}},
        {"a work file with 3277 console entries", [](kwbtest::HostModel&) { consoles(3277); }, 0, {11}},
        {"a host CHPID with PCHID indicator Y",
         [](kwbtest::HostModel& h) { h.chpid(h.proc("P1"), 0x10, 0)->ePCHIDPresent = 'Y'; },
         0,
         {15, 11}},
        {"a spanned host CHPID",
         [](kwbtest::HostModel& h) {
             // ePCHIDPresent is not set to Y here, so marker 15 has to come from the CHPID being
             // spanned.
             tagHPROC* proc = h.proc("P1", true);
             h.cs(proc, 0);
             h.cs(proc, 1);
             h.chpid(proc, 0x10, 0, 17, 4, 0xC0);
         },
         0,
         {15, 11}},
        {"a processor with a local system name",
         [](kwbtest::HostModel& h) { std::strcpy(h.proc("P1")->szLocalSystem, "SYSA"); },
         0,
         {20, 11}},
        {"an FCTC control unit", [](kwbtest::HostModel& h) { h.cu(0x100, "FCTC"); }, 0, {13, 11}},
        {"a device with TWIL usage blank", [](kwbtest::HostModel& h) { h.dev(0x200)->szAttr[0] = ' '; }, 0, {11}},
        {"a device with TWIL usage X", [](kwbtest::HostModel& h) { h.dev(0x200)->szAttr[0] = 'X'; }, 0, {22, 11}},
        {"an FCTC device", [](kwbtest::HostModel& h) { h.dev(0x100, "FCTC"); }, 0, {13, 11}},
        {"a controller-to-controller connection",
         [](kwbtest::HostModel&) { record<tagHEADER>(TYPE_CUINTCU); },
         0,
         {12, 11}},
        {"a CU interface hanging from another",
         [](kwbtest::HostModel&) { cmInt_setSuperObj(record<tagCUINT>(TYPE_CUINT), record<tagCUINT>(TYPE_CUINT)); },
         0,
         {12, 11}},
        {"a CU interface hanging from another through a patchport",
         [](kwbtest::HostModel&) {
             // The lower interface's direct super object is a connector, so marker 12 depends on
             // the interface above the patchport. A path as super object gives no marker 12.
             tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
             cmInt_setSuperObj(patchport, record<tagCUINT>(TYPE_CUINT));
             cmInt_setSuperObj(record<tagCUINT>(TYPE_CUINT), patchport);
         },
         0,
         {12, 11}},
        {"a CU interface hanging from a path",
         [](kwbtest::HostModel&) { cmInt_setSuperObj(record<tagCUINT>(TYPE_CUINT), record<tagPATH>(TYPE_PATH)); },
         0,
         {11}},
        {"a device-OS parameter record", [](kwbtest::HostModel&) { record<tagHEADER>(TYPE_HDEVOSPARM); }, 0, {18, 11}},
        {"an HCA CHPID with its indicator Y",
         [](kwbtest::HostModel& h) { h.chpid(h.proc("P1"), 0x10, 0, kCIB)->eHCAPresent = 'Y'; },
         0,
         {19, 11}},
        {"an HCA CHPID without its indicator",
         [](kwbtest::HostModel& h) { h.chpid(h.proc("P1"), 0x10, 0, kCIB); },
         0,
         {11}},
        {"an OSD CHPID of a processor without OSD priority",
         [](kwbtest::HostModel& h) { h.chpid(h.proc("P1"), 0x10, 0, kOSD); },
         0,
         {11}},
        {"an OSD CHPID of a processor with OSD priority",
         [](kwbtest::HostModel& h) {
             // Standalone, a multi-CSS processor takes OSD priority queuing.
             setKWBMode(KWBMODE_STANDALONE);
             // The mode set above must still hold when the markers are computed after this build,
             // which is why the loop, and not this row, goes back to KWBMODE_NORMAL.
             tagHPROC* p = h.proc("P1", true);
             h.cs(p, 0);
             h.chpid(p, 0x10, 0, kOSD);
         },
         0,
         {17, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op_freePools();
        op_allocPools();
        // Markers stay set once they are in a header, so each case needs a new one. Otherwise the
        // matrix set's marker 3 would turn the {11} expected for the next row into {3, 11}.
        savehdr_term();
        savehdr_initNew();
        consList_release();
        // Made after the pools are renewed; the fixture's `host` was constructed before that and
        // is not used here.
        kwbtest::HostModel model;
        c.build(model);
        filmain_setFeatureMarkers(c.production);
        EXPECT_EQ(markers(), c.expected);
        setKWBMode(KWBMODE_NORMAL);
    }
}

TEST_F(SaveHeader, MarkersSetEarlierAreNeverCleared)
{
    matrixSet_saveNew("SET1");
    filmain_setFeatureMarkers(0);
    // The matrix set goes with the pools but the header stays, so the second run finds nothing
    // that calls for marker 3 and has to leave it alone.
    op_freePools();
    op_allocPools();
    filmain_setFeatureMarkers(0);
    EXPECT_EQ(markers(), (std::set<int32_t>{3, 11}));
}

TEST_F(SaveHeader, ConsoleEntriesAreCountedOverBothListsOfEveryConfiguration)
{
    EXPECT_FALSE(filmain_consListTooLarge()) << "no list";
    consoles(3277);
    EXPECT_TRUE(filmain_consListTooLarge());
    EXPECT_TRUE(filmain_consListTooLarge()) << "the count starts again at the first list";
}

TEST_F(SaveHeader, ACouplingReceiverOrSenderAloneIsNoPeerChpid)
{
    tagHPROC* proc = host.proc("P1");
    host.chpid(proc, 0x10, 0, kwbtest::CHPID_CFR);
    host.chpid(proc, 0x11, 0, kwbtest::CHPID_CFS);
    EXPECT_FALSE(filmain_hasPeerCFChpid());
}

TEST_F(SaveHeader, EveryNeedsRefreshingFlagGoesIntoTheHeaderAndBack)
{
    using Getter = int32_t (*)();
    using Setter = int32_t (*)(int32_t);
    // Each pair must hold the getter and setter of the same flag; the position is the number
    // printed when a check fails.
    const std::vector<std::pair<Getter, Setter>> flags = {
        {objs_getDircfgsNeedRefreshing, objs_setDircfgsNeedRefreshing},
        {objs_getOccupiedNeedsRefreshing, objs_setOccupiedNeedsRefreshing},
        {objs_getDCMNeedsRefreshing, objs_setDCMNeedsRefreshing},
        {objs_getCAIsNeedRefreshing, objs_setCAIsNeedRefreshing},
        {objs_getIQDNeedsRefreshing, objs_setIQDNeedsRefreshing},
        {objs_getFCTCNeedsRefreshing, objs_setFCTCNeedsRefreshing},
        {objs_getCascadingNeedsRefreshing, objs_setCascadingNeedsRefreshing},
        {objs_getPCHID_And_SPANNEDNeedsRefreshing, objs_setPCHID_And_SPANNEDNeedsRefreshing},
        {objs_getOSDPRIONeedsRefreshing, objs_setOSDPRIONeedsRefreshing},
    };
    // In each round one flag is 1 and the others are 0. The header is not renewed in between, so
    // zeros have to be stored too: round 1 must overwrite the 1 that round 0 left for flag 0.
    for (size_t on = 0; on < flags.size(); ++on) {
        SCOPED_TRACE(on);
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i].second(i == on);
        filmain_setSaveHeaderFlags(0);
        // With the globals at 0, a 1 read after savehdr_applyRefreshFlags can only have come from
        // the header.
        for (const auto& flag : flags)
            flag.second(0);
        savehdr_applyRefreshFlags(savehdr_get());
        for (size_t i = 0; i < flags.size(); ++i)
            EXPECT_EQ(flags[i].first(), i == on ? 1 : 0) << "flag " << i;
    }
    // The last round ends with flag 8 at 1, and these flags outlive the test.
    for (const auto& flag : flags)
        flag.second(0);
}

} // namespace
