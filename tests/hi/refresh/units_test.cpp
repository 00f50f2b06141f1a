// Control units and devices in a refresh over the stand-in's UPKO: the
// CU-CHPID links and processor attachments of each control unit, exposures
// folded into their base, coupling-facility placeholders settled, grouped
// replies, and the unit-address data of the CTC devices.
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "hi/hcu.h"
#include "hi/hdevproc.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"

#include "hi/hiimpupd.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/hsctc.h"
#include "hi/lhcache.h"
#include "hi/llcache.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "objs/calllog.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "plat/ini.h"
#include "refresh_fixture.h"
#include "support/assert_hook.h"
#include "support/status_line.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr char kUnitsUpko[] = "USER1.UPKO01.WORK";
constexpr uint16_t kAdded = HOBJS_INIT | HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;

uint32_t devKey(uint32_t number)
{
    return number << 16;
}

// A device record, local form: no VOLSER, so that equal neighbours group.
HomRecord device(uint32_t number, const char* type = "3390", char exposures = 0, uint32_t base = 0)
{
    HomRecord r = UpkoBuilder::record("DVI ", 140);
    UpkoBuilder::number(r, 8, devKey(number));
    UpkoBuilder::text(r, 20, 8, type);
    if (exposures != 0) {
        r[12] = static_cast<uint8_t>(exposures);
        UpkoBuilder::number(r, 32, devKey(base));
    }
    return r;
}

HomRecord cfDevice(uint32_t number, bool flagged)
{
    HomRecord r = device(number, "CFP");
    UpkoBuilder::number(r, 36, flagged ? 'Y' : 'N');
    return r;
}

HomRecord cuChpid(uint32_t cu, const char* proc, uint32_t chpid)
{
    HomRecord r = UpkoBuilder::record("COI ", 52);
    UpkoBuilder::number(r, 8, chpid);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 20, cu);
    return r;
}

HomRecord cuProc(uint32_t cu, const char* proc)
{
    HomRecord r = UpkoBuilder::record("CAI ", 156);
    UpkoBuilder::number(r, 8, cu);
    UpkoBuilder::text(r, 12, 8, proc);
    return r;
}

bool loggedWith(const std::string& text)
{
    const auto& entries = calllog_entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

class RefreshUnits : public hitest::RefreshTest {
protected:
    void SetUp() override
    {
        RefreshTest::SetUp();
        host().openForUpdate(kUnitsUpko);
        UpkoBuilder(server().store(), kUnitsUpko).processor("P1").chpid("P1", 0, 0x20).chpid("P1", 0, 0x21);
        calllog_clear();
    }
    void TearDown() override
    {
        WritePrivateProfileString(PROFILE_TRACE_SECTION, "no_hrb_devgroup", nullptr, getProfileName());
        RefreshTest::TearDown();
    }
    void put(std::initializer_list<HomRecord> records)
    {
        for (const HomRecord& r : records)
            host().put(r);
    }
    static std::vector<uint32_t> exposuresOf(uint32_t number)
    {
        std::vector<uint32_t> out;
        const tagHDEV* base = hiHDev_find(devKey(number));
        for (int32_t i = 0; base != nullptr && base->vlaExposures != nullptr && i < vla_size(base->vlaExposures); ++i)
            out.push_back(static_cast<uint32_t>(vla_get(base->vlaExposures, i)));
        return out;
    }
    static size_t countOf(OBJTYPEID type) { return op_recordsOf(type).size(); }
};

TEST_F(RefreshUnits, EachControlUnitGetsItsChpidLinksAndTheProcessorAttachmentsComeAfterAll)
{
    UpkoBuilder(server().store(), kUnitsUpko).controlUnit(0x10).controlUnit(0x11);
    put({cuChpid(0x10, "P1", 0x20), cuChpid(0x11, "P1", 0x21), cuProc(0x10, "P1")});
    const kwbtest::StatusLineInCallLog status;
    ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0);
    EXPECT_TRUE(loggedWith("status UPKO read: control units..."));
    EXPECT_TRUE(loggedWith("UPKO read: control unit <=> processors - processing"));
    tagHCU* withAttachment = hiHCu_find(0x10);
    tagHCU* without = hiHCu_find(0x11);
    ASSERT_NE(withAttachment, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(withAttachment->wStatus, kAdded);
    ASSERT_EQ(vla_size(without->vlaHCuChpids), 1) << "a CU with no processor record still gets its CHPID link";
    auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(without->vlaHCuChpids, 0));
    EXPECT_EQ(link->lpHChpid, hiHChpid_find("P1", 0, 0x21));
    EXPECT_EQ(link->wStatus, kAdded);
    EXPECT_EQ(vla_size(without->vlaHCuProcs), 0);
    ASSERT_EQ(vla_size(withAttachment->vlaHCuProcs), 1);
    auto* attachment = reinterpret_cast<tagHCUPROC*>(vla_get(withAttachment->vlaHCuProcs, 0));
    EXPECT_EQ(attachment->lpHProc, hiHProc_find("P1"));
    EXPECT_EQ(attachment->wStatus, kAdded);
    EXPECT_EQ(ll_countUsed(&lhCUICache), 2);
    EXPECT_EQ(ll_countUsed(&lhCOICache), 2);
    EXPECT_EQ(ll_countUsed(&lhCAICache), 1);
    acknowledge();
    ASSERT_EQ(hiRefreshEnd(), 0);

    EXPECT_EQ(hiRefreshStart(), 0) << "read again, nothing added twice";
    EXPECT_EQ(countOf(TYPE_HCU), 2u);
    EXPECT_EQ(countOf(TYPE_HCUCHPID), 2u);
    EXPECT_EQ(countOf(TYPE_HCUPROC), 1u);
}

// A small installation: a processor with two CHPIDs, a switch port, two
// control units on the CHPIDs (one on the port), devices on one of them,
// and an OS configuration with an EDT, an esoteric and a definition.
TEST_F(RefreshUnits, AFullRefreshMakesEveryObjectOnceMarkedAddedWithItsRecordCached)
{
    UpkoBuilder(server().store(), kUnitsUpko).switchUnit(0x61).port(0x61, 0x04).opsys("MVS1");
    HomRecord cuOnPort = UpkoBuilder::record("CUI ", 124);
    UpkoBuilder::number(cuOnPort, 8, 0x10);
    UpkoBuilder::text(cuOnPort, 12, 8, "2107");
    UpkoBuilder::number(cuOnPort, 84, 1);
    UpkoBuilder::number(cuOnPort, 88, 0x61 << 8 | 0x04);
    HomRecord deviceOnCu = UpkoBuilder::record("DCU ", 16);
    UpkoBuilder::number(deviceOnCu, 8, devKey(0x100));
    UpkoBuilder::number(deviceOnCu, 12, 0x10);
    HomRecord edt = UpkoBuilder::record("EDI ", 100);
    UpkoBuilder::text(edt, 8, 2, "01");
    UpkoBuilder::text(edt, 12, 8, "MVS1");
    HomRecord esoteric = UpkoBuilder::record("EGI ", 56);
    UpkoBuilder::text(esoteric, 8, 8, "TAPE");
    UpkoBuilder::text(esoteric, 16, 8, "MVS1");
    UpkoBuilder::text(esoteric, 24, 2, "01");
    UpkoBuilder::number(esoteric, 44, 2);
    UpkoBuilder::number(esoteric, 48, devKey(0x102));
    UpkoBuilder::number(esoteric, 52, devKey(0x103));
    HomRecord definition = UpkoBuilder::record("ODI ", 240);
    UpkoBuilder::number(definition, 8, devKey(0x100));
    UpkoBuilder::text(definition, 12, 8, "MVS1");
    UpkoBuilder(server().store(), kUnitsUpko).controlUnit(0x11);
    put({cuOnPort, cuChpid(0x10, "P1", 0x20), cuChpid(0x11, "P1", 0x21), cuProc(0x10, "P1"), cuProc(0x11, "P1"),
         device(0x100), device(0x101), device(0x102), device(0x103), deviceOnCu, edt, esoteric, definition});

    server().clearLog();
    const int32_t rc = hiRefreshStart();
    ASSERT_EQ(rc & 0xFFFF, 0);
    EXPECT_NE(rc & 0x800000, 0);
    std::vector<std::string> cuReply;
    for (const HomLoggedRequest& r : server().requests())
        if (r.function == HRB_GET && r.object == HRB_PCU)
            for (const HomRecord& record : r.replyRecords)
                cuReply.emplace_back(reinterpret_cast<const char*>(record.data()), 4);
    const std::vector<std::string> perUnitThenAttachments = {"CUI ", "COI ", "CXI ", "CUI ", "COI ", "CAI ", "CAI "};
    EXPECT_EQ(cuReply, perUnitThenAttachments);
    struct Expected {
        OBJTYPEID type;
        size_t objects;
    };
    for (const Expected& e : {Expected{TYPE_HCU, 2}, Expected{TYPE_HCUCHPID, 2}, Expected{TYPE_HCUPROC, 2},
                              Expected{TYPE_HDEV, 4}, Expected{TYPE_HDEVPROC, 1}, Expected{TYPE_HOPSYS, 1},
                              Expected{TYPE_HEDT, 1}, Expected{TYPE_HESOTERIC, 1}, Expected{TYPE_HDEVOS, 1}}) {
        SCOPED_TRACE(e.type);
        const auto objects = op_recordsOf(e.type);
        EXPECT_EQ(objects.size(), e.objects);
        for (tagHEADER* r : objects)
            EXPECT_EQ(HObj_check(r)->wStatus, kAdded);
    }
    struct Cached {
        LLCache* cache;
        int32_t records;
    };
    for (const Cached& c :
         {Cached{&lhCUICache, 2}, Cached{&lhCOICache, 2}, Cached{&lhCAICache, 2}, Cached{&lhDVICache, 4},
          Cached{&lhOSICache, 1}, Cached{&lhEDICache, 1}, Cached{&lhEGICache, 1}, Cached{&lhODICache, 1}})
        EXPECT_EQ(ll_countUsed(c.cache), c.records);
    const tagHDEV* onCu = hiHDev_find(devKey(0x100));
    ASSERT_EQ(vla_size(onCu->vlaHCus), 1);
    EXPECT_EQ(reinterpret_cast<tagHCU*>(vla_get(onCu->vlaHCus, 0)), hiHCu_find(0x10));
    ASSERT_EQ(vla_size(onCu->vlaHDevProcs), 1);
    EXPECT_EQ(reinterpret_cast<tagHDEVPROC*>(vla_get(onCu->vlaHDevProcs, 0))->lpHProc, hiHProc_find("P1"));
    OCL cuPorts = nullptr;
    EXPECT_EQ(hiNewHCuHPortLinkSet(&cuPorts), 1) << "the control unit's port, new to the configuration";
    auto* group = reinterpret_cast<tagHESOTERIC*>(op_recordsOf(TYPE_HESOTERIC).front());
    EXPECT_EQ(vla_size(group->vlaHDevs), 2) << "the esoteric's devices linked at once";
}

// A device on a control unit of a multi-CSS processor's second CSS is
// attached to the processor under that CSS; moved to a unit of the first
// CSS, it is attached there too.
TEST_F(RefreshUnits, ADeviceIsAttachedToAMultiCSSProcessorUnderItsUnitsCSS)
{
    UpkoBuilder builder(server().store(), kUnitsUpko);
    builder.processor("PX").css("PX", 0).css("PX", 1).chpid("PX", 0, 0x30).chpid("PX", 1, 0x30);
    RHKey key;
    RHKey_proc(key, "PX");
    builder.upko().families["PRI "].at(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE))[102] = 'Y';
    UpkoBuilder(server().store(), kUnitsUpko).controlUnit(0x20).controlUnit(0x21);
    HomRecord onFirst = cuChpid(0x20, "PX", 0x30);
    HomRecord onSecond = cuChpid(0x21, "PX", 0x30);
    UpkoBuilder::number(onSecond, 36, 1);
    HomRecord attachedFirst = cuProc(0x20, "PX");
    HomRecord attachedSecond = cuProc(0x21, "PX");
    UpkoBuilder::number(attachedSecond, 20, 1);
    HomRecord link = UpkoBuilder::record("DCU ", 16);
    UpkoBuilder::number(link, 8, devKey(0x700));
    UpkoBuilder::number(link, 12, 0x21);
    put({onFirst, onSecond, attachedFirst, attachedSecond, device(0x700), link});
    refresh();
    const tagHDEV* moved = hiHDev_find(devKey(0x700));
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(vla_size(moved->vlaHDevProcs), 1);
    auto* attachment = reinterpret_cast<tagHDEVPROC*>(vla_get(moved->vlaHDevProcs, 0));
    EXPECT_EQ(attachment->lpHProc, hiHProc_find("PX"));
    EXPECT_EQ(attachment->ulCssId, 1u);

    UpkoBuilder::number(link, 12, 0x20);
    server().openUpko()->families["DCU "].clear();
    put({link});
    refresh();
    for (int32_t i = 0; i < vla_size(moved->vlaHDevProcs); ++i)
        EXPECT_EQ(reinterpret_cast<tagHDEVPROC*>(vla_get(moved->vlaHDevProcs, i))->lpHProc, hiHProc_find("PX"));
    EXPECT_NE(hiHDevProc_find("PX", devKey(0x700), 0), nullptr);
}

TEST_F(RefreshUnits, ABlankRecordIsIgnoredAndExposuresJoinTheirBaseOnce)
{
    put({device(0, ""), device(0x100, "3390", 'Y', 0x100), device(0x101, "3390", 'Y', 0x100),
         device(0x102, "3390", 'Y', 0x100), device(0x103, "3390", 'Y', 0x100), device(0x200)});
    const kwbtest::StatusLineInCallLog status;
    refresh();
    EXPECT_TRUE(loggedWith("status UPKO read: I/O devices..."));
    EXPECT_EQ(countOf(TYPE_HDEV), 2u) << "the base and the plain device only";
    EXPECT_EQ(hiHDev_find(0), nullptr);
    const std::vector<uint32_t> three = {devKey(0x101), devKey(0x102), devKey(0x103)};
    EXPECT_EQ(exposuresOf(0x100), three);
    EXPECT_EQ(ll_countUsed(&lhDVICache), 6) << "every record cached";
    refresh();
    EXPECT_EQ(exposuresOf(0x100), three) << "a second refresh adds none";
}

TEST_F(RefreshUnits, AnExposureWithoutItsBaseIsTheHostsBadData)
{
    put({device(0x200), device(0x201, "3390", 'Y', 0x200)});
    EXPECT_EQ(static_cast<uint32_t>(hiRefreshStart()), HI_RC_UNEXPECTED_OUTPUT);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE) << "the refresh is abandoned";
}

TEST_F(RefreshUnits, ACouplingFacilityPlaceholderReadAsADeviceIsSettled)
{
    put({cfDevice(0x300, true), cfDevice(0x301, false)});
    hi_setHostState(HISTATE_REFRESH);
    tagHDEV* placeholder = HDev_saveNew(devKey(0x300));
    placeholder->wStatus |= HOBJS_CF_PLACEHOLDER;
    ASSERT_EQ(hiRefresh_readDevices(), 0);
    EXPECT_EQ(placeholder->wStatus & HOBJS_CF_PLACEHOLDER, 0);

    tagHDEV* unflagged = hiHDev_find(devKey(0x301));
    ASSERT_NE(unflagged, nullptr);
    unflagged->wStatus |= HOBJS_CF_PLACEHOLDER;
    EXPECT_EQ(static_cast<uint32_t>(hiRefresh_readDevices()), HI_RC_UNEXPECTED_OUTPUT)
        << "a placeholder whose record has no coupling-facility flag";
    hi_setHostState(HISTATE_IDLE);
}

TEST_F(RefreshUnits, AGroupedReplyGivesTheSameDevicesAsAnUngroupedOne)
{
    put({device(0x400), device(0x401), device(0x402), device(0x403), device(0x500, "3590")});
    std::vector<std::vector<uint32_t>> seen;
    for (const char* grouping : {"no", "yes"}) {
        WritePrivateProfileString(PROFILE_TRACE_SECTION, "no_hrb_devgroup", grouping, getProfileName());
        server().clearLog();
        refresh();
        std::vector<uint32_t> devices;
        for (tagHEADER* r : op_recordsOf(TYPE_HDEV))
            devices.push_back(reinterpret_cast<tagHDEV*>(r)->ulDevId);
        std::sort(devices.begin(), devices.end());
        seen.push_back(devices);
    }
    ASSERT_EQ(seen[0].size(), 5u);
    EXPECT_EQ(seen[0], seen[1]);
}

class CTCData : public RefreshUnits {
protected:
    static tagHDEV* ctcDevice(uint32_t number, const char* type, uint16_t status = HOBJS_INIT)
    {
        tagHDEV* d = HDev_saveNew(devKey(number));
        std::strcpy(d->szDevUnit, type);
        d->wStatus = status;
        return d;
    }
    // The device types the fetch asked for, in order.
    std::vector<std::string> filters()
    {
        std::vector<std::string> out;
        for (const HomLoggedRequest& r : server().requests())
            for (const HomRecord& record : r.records)
                if (record.size() >= 16 && std::memcmp(record.data(), "DVF ", 4) == 0) {
                    EXPECT_EQ(record.size(), RH_DVF_SIZE);
                    std::string type(reinterpret_cast<const char*>(record.data() + 8), 8);
                    type.erase(type.find_last_not_of(std::string(" \0", 2)) + 1);
                    out.push_back(type);
                }
        return out;
    }
};

TEST_F(CTCData, OnlyTheKindsPresentAreFetchedInTheirOrder)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, uint16_t>> devices;
        std::vector<std::string> fetched;
    };
    const Case cases[] = {
        {"FCTC only", {{"FCTC", HOBJS_INIT}, {"3390", HOBJS_INIT}}, {"FCTC"}},
        {"none", {{"3390", HOBJS_INIT}}, {}},
        {"status unknown does not count", {{"SCTC", HOBJS_STATUS_UNKNOWN}, {"BCTC", HOBJS_INIT}}, {"BCTC"}},
        {"all three", {{"FCTC", HOBJS_INIT}, {"BCTC", HOBJS_INIT}, {"SCTC", HOBJS_INIT}}, {"SCTC", "BCTC", "FCTC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (tagHEADER* r : op_recordsOf(TYPE_HDEV))
            HDev_destroy(reinterpret_cast<tagHDEV*>(r));
        uint32_t number = 0x600;
        for (const auto& [type, status] : c.devices)
            ctcDevice(number++, type, status);
        msgstack_pushMessage("the caller's");
        server().clearLog();
        EXPECT_EQ(hiRefreshFetchSCTCSemiliteDataOnHost(), 0);
        EXPECT_EQ(filters(), c.fetched);
        EXPECT_STREQ(msgstack_top(), "the caller's") << "the fetch's status line is gone";
        msgstack_clearMessages();
    }
}

// A refresh ends with the unit addresses of its CTC devices' attachments,
// read with the filter of their type.
TEST_F(CTCData, ARefreshReadsTheCTCDevicesUnitAddresses)
{
    UpkoBuilder(server().store(), kUnitsUpko).controlUnit(0x30);
    HomRecord link = UpkoBuilder::record("DCU ", 16);
    UpkoBuilder::number(link, 8, devKey(0x690));
    UpkoBuilder::number(link, 12, 0x30);
    HomRecord unitAddress = UpkoBuilder::record("DAI ", 72);
    UpkoBuilder::number(unitAddress, 8, devKey(0x690));
    UpkoBuilder::text(unitAddress, 12, 8, "P1");
    UpkoBuilder::number(unitAddress, 20, 0x42);
    put({cuChpid(0x30, "P1", 0x20), cuProc(0x30, "P1"), device(0x690, "FCTC"), device(0x691), link, unitAddress});
    server().clearLog();
    refresh();
    EXPECT_EQ(filters(), std::vector<std::string>{"FCTC"});
    const tagHDEVPROC* attachment = hiHDevProc_find("P1", devKey(0x690), 0);
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->ulUnitAddr, 0x42u) << "the fetch's record, not the reconciliation's";
    EXPECT_EQ(countOf(TYPE_HDEVPROC), 1u);
}

TEST_F(CTCData, TheOnlineBackendTakesTheSeamsFetchToTheHost)
{
    ctcDevice(0x680, "FCTC");
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    server().clearLog();
    EXPECT_EQ(hiRefreshFetchSCTCSemiliteData(), 0);
    rh_installHostCalls(previous);
    EXPECT_EQ(filters(), std::vector<std::string>{"FCTC"});
}

TEST_F(CTCData, TheValidityGoesIntoEveryAttachment)
{
    std::vector<tagHDEVPROC*> attachments = {HDevProc_create(), HDevProc_create(), HDevProc_create()};
    for (int32_t value : {0, 1}) {
        EXPECT_NE(hiSetSCTCSemiliteValid(value), 0);
        for (const tagHDEVPROC* a : attachments)
            EXPECT_EQ(a->ulLiteData, static_cast<uint32_t>(value));
    }
}

TEST_F(CTCData, AUnitOfWorkInProgressIsTheCallersFault)
{
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    EXPECT_INTERNAL_FAILURE(hiRefreshFetchSCTCSemiliteDataOnHost());
}

} // namespace
