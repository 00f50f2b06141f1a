// The operating-system configuration requests over the HOM server
// stand-in: the configuration tree, generics, device definitions with
// their lengths, ranges and implied changes, and the repeat request.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhopsys.h"
#include "hi/rhresult.h"
#include "hi/rhtrans.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "standin_requests.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::StandInRequests;

// The further devices in these tests are this number plus 1, or plus multiples of 0x10000.
constexpr uint32_t DEVICE = 0x01000000;

HomRecord hostOpsys(const std::string& id)
{
    HomRecord r = kwbtest::homRecord("OSI ", RH_OSI_SIZE);
    kwbtest::padText(r, 8, id);
    return r;
}

HomRecord hostEdt(const std::string& opsys, const std::string& id)
{
    // An EDT carries its configuration's name at 12 beside its own two-character id at 8, which is
    // how the store can place it in the tree.
    HomRecord r = kwbtest::homRecord("EDI ", RH_EDI_SIZE);
    kwbtest::padText(r, 8, id, 2);
    kwbtest::padText(r, 12, opsys);
    return r;
}

HomRecord hostEsoteric(const std::string& opsys, const std::string& edt, const std::string& name)
{
    // A group names both levels above it: the configuration at 16 and the EDT at 24.
    HomRecord r = kwbtest::homRecord("EGI ", RH_EGI_SIZE);
    kwbtest::padText(r, 8, name);
    kwbtest::padText(r, 16, opsys);
    kwbtest::padText(r, 24, edt, 2);
    return r;
}

HomRecord hostDevices(uint32_t entries)
{
    // The record grows by 12 bytes for each device: two devices give 16 + 24 = 40. Only the count
    // is filled in here, the entries keep what homRecord puts there.
    HomRecord r = kwbtest::homRecord("CII ", 16 + 12 * entries);
    le_put32(r.data() + 8, HRB_DEV);
    le_put32(r.data() + 12, entries);
    return r;
}

// A definition of `length` bytes saying it has `count` parameters.
HomRecord hostDefinition(const std::string& opsys, uint32_t devId, uint32_t count, uint32_t length)
{
    HomRecord r = kwbtest::numberedRecord("ODI ", length, devId);
    kwbtest::padText(r, 12, opsys);
    // Written independently of the length, so a test can build a record that claims more
    // parameters than it has room for.
    le_put32(r.data() + 72, count);
    return r;
}

std::unique_ptr<LHODI> definition(const char* opsys, uint32_t devId, uint32_t parameters)
{
    // Kept on the heap because the structure has room for all 128 parameters, however few are
    // used.
    auto odi = std::make_unique<LHODI>();
    *odi = LHODI{};
    std::strcpy(odi->szOpsysId, opsys);
    odi->ulDevId = static_cast<int32_t>(devId);
    odi->ulEntryCount = static_cast<int32_t>(parameters);
    // The caller must not ask for more than the structure's 128 entries.
    for (uint32_t k = 0; k < parameters; ++k)
        std::strcpy(odi->aEntries[k].szParmName, "PARM");
    return odi;
}

// A group of configuration A's EDT 01, without a token, not VIO eligible.
LHEGI groupOfA(const char* name)
{
    LHEGI group{};
    std::strcpy(group.szName, name);
    std::strcpy(group.szOpsysId, "A");
    std::strcpy(group.szEDTId, "01");
    group.eVIO = 'N';
    group.eTokenPresent = 'N';
    return group;
}

// The group as the stand-in keeps it: its host fields, then two devices.
HomRecord keptWithDevices(const LHEGI& group)
{
    HomRecord kept = kwbtest::homRecord("EGI ", RH_EGI_SIZE);
    // lh2rh_EGI fills the host fields first; the part behind them is added afterwards.
    lh2rh_EGI(&group, kept.data());
    // The 12 further bytes are the count, 2, and two device numbers of 4 bytes each.
    kept.resize(RH_EGI_SIZE + 12);
    le_put32(kept.data() + RH_EGI_SIZE, 2);
    le_put32(kept.data() + RH_EGI_SIZE + 4, DEVICE);
    le_put32(kept.data() + RH_EGI_SIZE + 8, DEVICE + 0x10000);
    // The record carries its own length at byte 4. It has grown since homRecord wrote it, so the
    // value is renewed once the size is final.
    le_put32(kept.data() + 4, static_cast<uint32_t>(kept.size()));
    return kept;
}

class OpsysRequests : public StandInRequests {
protected:
    // The walks and kept replies last beyond the call that opened them, and so does the HOM
    // version, which the generics test changes. Everything is put back here so that no test sees
    // what another left behind, also after an early stop.
    void TearDown() override
    {
        rhOSI_release();
        rhODI_release();
        rhGGI_releaseFromHost();
        rhIDI_release();
        rhCpyResultRelease();
        objs_setCurrentHOMVersion(0);
    }
};

TEST_F(OpsysRequests, AnEmptyUpkoHasNoTreeToWalk)
{
    kwbtest::ThrowingFatalEnd fatal;
    // Preset to 9, so the 0 must have been written; an empty tree is a success.
    uint32_t count = 9;
    ASSERT_EQ(rhOSI_all(&count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(qualifier(last(), 0), 83u);
    LHOSI osi{};
    uint32_t edts = 0;
    // Nothing was counted, so the first step already goes past the end.
    EXPECT_INTERNAL_FAILURE(rhOSI_nextOSI(&osi, &edts));
}

TEST_F(OpsysRequests, TheTreeWalkGivesEachLevelItsCounts)
{
    kwbtest::ThrowingFatalEnd fatal;
    // Three configurations: A with one EDT and two groups, B without an EDT, C with one EDT.
    put(hostOpsys("A"));
    put(hostEdt("A", "01"));
    put(hostEsoteric("A", "01", "X"));
    put(hostEsoteric("A", "01", "Y"));
    put(hostOpsys("B"));
    put(hostOpsys("C"));
    put(hostEdt("C", "02"));
    uint32_t count = 0;
    // The count covers the top level alone: 3 configurations, not the 7 records put in.
    ASSERT_EQ(rhOSI_all(&count), 0u);
    ASSERT_EQ(count, 3u);

    LHOSI osi{};
    LHEDI edt{};
    LHEGI esoteric{};
    uint32_t edts = 0, esoterics = 0;
    // Each step makes its record the current one and gives the number of records right below it.
    // The steps for EDTs and then groups work under the current one, so the order is
    // configuration, EDT, group.
    rhOSI_nextOSI(&osi, &edts);
    EXPECT_STREQ(osi.szId, "A");
    ASSERT_EQ(edts, 1u);
    rhOSI_nextEDI(&edt, &esoterics);
    EXPECT_STREQ(edt.szId, "01");
    ASSERT_EQ(esoterics, 2u);
    for (const char* name : {"X", "Y"}) {
        // The pointer has to be null on entry, as the next test shows, so each round starts with a
        // fresh one.
        LHCII* devices = nullptr;
        rhOSI_nextEGI(&esoteric, &devices);
        EXPECT_STREQ(esoteric.szName, name);
        EXPECT_EQ(devices, nullptr) << "an esoteric without devices";
    }
    // A has one EDT. The walk stops at the end of A and does not run on to the EDT of C.
    EXPECT_INTERNAL_FAILURE(rhOSI_nextEDI(&edt, &esoterics));
    // A configuration without EDTs, and the next one current after it.
    rhOSI_nextOSI(&osi, &edts);
    EXPECT_STREQ(osi.szId, "B");
    EXPECT_EQ(edts, 0u);
    rhOSI_nextOSI(&osi, &edts);
    EXPECT_STREQ(osi.szId, "C");
    EXPECT_EQ(edts, 1u);
    EXPECT_INTERNAL_FAILURE(rhOSI_nextOSI(&osi, &edts));
}

TEST_F(OpsysRequests, AnEsotericHandsOutItsOneDeviceList)
{
    kwbtest::ThrowingFatalEnd fatal;
    // The reply is prepared in full because the order counts here: a device list belongs to the
    // group in front of it. X has one list and Y has two.
    can(HRB_GET, {hostOpsys("A"), hostEdt("A", "01"), hostEsoteric("A", "01", "X"), hostDevices(5),
                  hostEsoteric("A", "01", "Y"), hostDevices(1), hostDevices(1)});
    uint32_t count = 0, edts = 0, esoterics = 0;
    ASSERT_EQ(rhOSI_all(&count), 0u);
    LHOSI osi{};
    LHEDI edt{};
    LHEGI esoteric{};
    rhOSI_nextOSI(&osi, &edts);
    rhOSI_nextEDI(&edt, &esoterics);
    ASSERT_EQ(esoterics, 2u);
    LHCII* devices = nullptr;
    rhOSI_nextEGI(&esoteric, &devices);
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->ulCount, 5u);
    // `devices` still points to the first list. The refused call does not use up a group: the next
    // accepted one is still answered for Y.
    EXPECT_INTERNAL_FAILURE(rhOSI_nextEGI(&esoteric, &devices)) << "the out pointer must be null";
    op_freeMem(devices);
    devices = nullptr;
    // Two lists behind one esoteric are the host's bad data: neither is
    // handed out.
    std::strcpy(esoteric.szName, "KEPT");
    EXPECT_EQ(rhOSI_nextEGI(&esoteric, &devices), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(devices, nullptr);
    // The caller's structure is left untouched when the data is refused, so the name set above is
    // still there.
    EXPECT_STREQ(esoteric.szName, "KEPT");
}

TEST_F(OpsysRequests, TwoDeviceListsBehindADefinitionAreTheHostsBadDataAndTheWalkGoesOn)
{
    kwbtest::ThrowingFatalEnd fatal;
    // The first definition has two lists behind it and the second has one, so the walk meets the
    // bad data first and has to get past both lists.
    can(HRB_GET, {hostDefinition("A", DEVICE, 0, 240), hostDevices(2), hostDevices(3),
                  hostDefinition("A", DEVICE + 1, 0, 240), hostDevices(4)});
    uint32_t count = 0;
    ASSERT_EQ(rhODI_allOS("A", &count), 0u);
    ASSERT_EQ(count, 2u);
    auto odi = definition("", 0, 0);
    LHCII* devices = nullptr;
    EXPECT_EQ(rhODI_next(odi.get(), &devices), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(devices, nullptr);
    // Still the 0 it was made with: nothing of the refused definition has been copied.
    EXPECT_EQ(odi->ulDevId, 0);
    EXPECT_EQ(rhODI_next(odi.get(), &devices), 0);
    EXPECT_EQ(static_cast<uint32_t>(odi->ulDevId), DEVICE + 1);
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->ulCount, 4u);
    op_freeMem(devices);
}

TEST_F(OpsysRequests, GenericsOfTheWholeUpkoNeedLevelTwo)
{
    kwbtest::ThrowingFatalEnd fatal;
    uint32_t count = 9;
    // An EDT id means something only inside a configuration, so giving it alone is a caller's
    // mistake and not a request.
    EXPECT_INTERNAL_FAILURE(rhGGI_allFromHost(nullptr, "01", &count)) << "an EDT outside a configuration";

    can(HRB_GET, {});
    ASSERT_EQ(rhGGI_allFromHost(nullptr, nullptr, &count), 0u);
    EXPECT_EQ(last().application, "HRB_GET(all GGIs HRB_ALL_GGIS)");
    EXPECT_EQ(qualifier(last(), 0), 93u);

    objs_setCurrentHOMVersion(0x10002);
    // The request sent above is still in the log and would hide whether the next call sends
    // anything.
    host_.server().clearLog();
    // The refusal happens before anything is sent. The count is set to 0 all the same, so a caller
    // that looks only at it walks nothing.
    EXPECT_EQ(rhGGI_allFromHost(nullptr, nullptr, &count), static_cast<uint32_t>(RH_RC_NOT_SUPPORTED));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(requests().empty());

    // Of one configuration the request is the plain one, at any level.
    HomRecord generic = kwbtest::homRecord("GGI ", RH_GGI_SIZE);
    kwbtest::padText(generic, 8, "3390");
    kwbtest::padText(generic, 16, "A");
    can(HRB_GET, {generic});
    // The version set above still holds here, which shows that the limit is for the whole UPKO
    // only.
    ASSERT_EQ(rhGGI_allFromHost("A", nullptr, &count), 0u);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(qualifier(last(), 0), 0u);
    EXPECT_EQ(name(last(), HRB_OBJ_PATH + HRB_PATH_NAME), "A       ");
    LHGGI out{};
    rhGGI_nextFromHost(&out);
    EXPECT_STREQ(out.szName, "3390");
}

TEST_F(OpsysRequests, ADefinitionIsSentCutBehindItsParameters)
{
    struct Case {
        uint32_t parameters;
        size_t length;
    };
    // The length is 240 bytes plus 92 for each parameter: 240 + 92 = 332, and 240 + 128 * 92 =
    // 12016, the largest one.
    for (const Case& c : {Case{0, 240}, Case{1, 332}, Case{128, 12016}}) {
        auto odi = definition("A", DEVICE, c.parameters);
        // The reply has to be as long as its own count needs, or it would be refused as bad data.
        can(HRB_CONNECT, {hostDefinition("A", DEVICE, c.parameters, static_cast<uint32_t>(c.length))});
        uint32_t implied = 9;
        ASSERT_EQ(rhODI_connect(odi.get(), &implied), 0u);
        ASSERT_EQ(last().records.size(), 1u);
        EXPECT_EQ(last().records[0].size(), c.length) << c.parameters;
        // The length function has to agree with what is really sent.
        EXPECT_EQ(rhODILength(c.parameters), c.length);
    }
}

TEST_F(OpsysRequests, AConnectKeepsTheRecordsBehindTheDefinitionAsImpliedChanges)
{
    kwbtest::ThrowingFatalEnd fatal;
    struct Case {
        uint32_t further;
        uint32_t rc;
    };
    // With no further record the result is plain 0; with two it is the implied status, which is no
    // failure but tells the caller to fetch them.
    for (const Case& c : {Case{0, 0}, Case{2, RH_STATUS_IMPLIED}}) {
        // The first record answers the change itself and is not counted; those behind it are.
        std::vector<HomRecord> reply{hostDefinition("A", DEVICE, 0, 240)};
        for (uint32_t i = 0; i < c.further; ++i)
            reply.push_back(kwbtest::impliedRecord(HRB_DEV, DEVICE + i));
        can(HRB_CONNECT, reply);
        auto odi = definition("A", DEVICE, 0);
        uint32_t implied = 9;
        ASSERT_EQ(rhODI_connect(odi.get(), &implied), c.rc);
        EXPECT_EQ(implied, c.further);
        EXPECT_EQ(rhFamily_impliedHeld(), c.further > 0);
        for (uint32_t i = 0; i < c.further; ++i) {
            LHIDI change{};
            rhIDI_next(&change);
            // The changes come out in the order of the reply: DEVICE, then DEVICE + 1.
            EXPECT_EQ(static_cast<uint32_t>(change.lField24), DEVICE + i);
        }
        LHIDI change{};
        if (c.further > 0) {
            EXPECT_INTERNAL_FAILURE(rhIDI_next(&change));
        }
        // Released in each round, so that the next connect starts with nothing held.
        rhIDI_release();
    }
    EXPECT_INTERNAL_FAILURE(rhODI_connect(nullptr, nullptr));

    // A disconnect's whole reply is implied changes.
    can(HRB_DISCONNECT, {kwbtest::impliedRecord(HRB_DEV, DEVICE)});
    uint32_t count = 0;
    EXPECT_EQ(rhODI_disconnect("A", DEVICE, &count), RH_STATUS_IMPLIED);
    EXPECT_EQ(count, 1u);
}

TEST_F(OpsysRequests, ARangeListsTheFurtherDevicesAndConfigurations)
{
    struct Case {
        std::vector<std::string> opsyss;
        std::vector<uint32_t> devices;
        std::vector<std::string> records;
        std::vector<size_t> lengths;
    };
    // One device in one configuration needs the definition alone. In the second case the two
    // further devices make a CII record of 16 + 2 * 12 = 40 bytes, and the further configuration B
    // makes a CXI record.
    const Case cases[] = {
        {{"A"}, {DEVICE}, {"ODI "}, {240}},
        {{"A", "B"}, {DEVICE, DEVICE + 0x10000, DEVICE + 0x20000}, {"ODI ", "CII ", "CXI "}, {240, 40, 40}},
    };
    for (const Case& c : cases) {
        can(HRB_PUTLINK, {hostDefinition("A", DEVICE, 0, 240)});
        auto odi = definition("A", DEVICE, 0);
        ASSERT_EQ(rhODI_putlinkRange(c.opsyss, c.devices, odi.get()), 0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.application, "HRB_PUTLINK(DEV-OPSYS) RANGE");
        // The first device of the range is the request's object and is left out of the list; the
        // same goes for the first configuration.
        EXPECT_EQ(field(r, HRB_OBJ_NR), DEVICE);
        ASSERT_EQ(r.records.size(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(std::string(r.records[i].begin(), r.records[i].begin() + 4), c.records[i]);
            EXPECT_EQ(r.records[i].size(), c.lengths[i]);
        }
        if (c.devices.size() > 1) {
            EXPECT_EQ(le_get32(r.records[1].data() + 12), 2u);
            // The second entry starts at 16 + 12, and its device number is 8 bytes into it.
            EXPECT_EQ(le_get32(r.records[1].data() + 16 + 12 + 8), DEVICE + 0x20000);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.records[2].data()) + 28, 8), "B       ");
        }
    }
    kwbtest::ThrowingFatalEnd fatal;
    // A range needs at least one configuration, as its first one has no other place to come from.
    EXPECT_INTERNAL_FAILURE(rhODI_disconRange({}, {DEVICE}));
}

TEST_F(OpsysRequests, AHostDefinitionIsCheckedAgainstItsLengthAndClamped)
{
    kwbtest::ThrowingFatalEnd fatal;
    auto odi = definition("A", DEVICE, 0);
    LHCII* devices = nullptr;
    uint32_t count = 0;
    // A record long enough for 200 parameters gives no more than 128.
    can(HRB_GET, {hostDefinition("A", DEVICE, 200, 112 + 200 * RH_ODI_ENTRY_SIZE + 128)});
    ASSERT_EQ(rhODI_allOS("A", &count), 0u);
    ASSERT_EQ(count, 1u);
    rhODI_next(odi.get(), &devices);
    EXPECT_EQ(odi->ulEntryCount, 128);
    rhODI_release();

    // Five parameters need 700 bytes: a shorter record is the host's bad
    // data, none of it read, whether walked, read or answering a change.
    const HomRecord shortOne = hostDefinition("A", DEVICE, 5, 600);
    can(HRB_GET, {shortOne, hostDefinition("A", DEVICE + 1, 0, 240)});
    ASSERT_EQ(rhODI_allOS("A", &count), 0u);
    // The count is 128 from the walk before; set to 0, it would show anything taken from the short
    // record.
    odi->ulEntryCount = 0;
    EXPECT_EQ(rhODI_next(odi.get(), &devices), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(odi->ulEntryCount, 0);
    EXPECT_EQ(rhODI_next(odi.get(), &devices), 0) << "the walk goes on behind it";
    EXPECT_EQ(static_cast<uint32_t>(odi->ulDevId), DEVICE + 1);
    rhODI_release();

    // A fresh definition, because the walk has overwritten the other one with the second device.
    odi = definition("A", DEVICE, 0);
    can(HRB_GETLINK, {shortOne});
    EXPECT_EQ(rhODI_getlinkFromHost("A", DEVICE, 0, odi.get()), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(odi->ulEntryCount, 0);
    uint32_t implied = 9;
    // The change behind the short definition is good in itself, but the reply is refused as a
    // whole: none is counted and none is held.
    can(HRB_CONNECT, {shortOne, kwbtest::impliedRecord(HRB_DEV, DEVICE)});
    EXPECT_EQ(rhODI_connect(odi.get(), &implied), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(odi->ulEntryCount, 0);
    EXPECT_EQ(implied, 0u);
    EXPECT_FALSE(rhFamily_impliedHeld());
    can(HRB_PUTLINK, {shortOne});
    EXPECT_EQ(rhODI_putlinkRange({"A"}, {DEVICE}, odi.get()), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(odi->ulEntryCount, 0);

    // A record of the right length goes through the same call, so it was the length that was
    // refused above. The third argument, 1 here, goes with qualifier 68.
    can(HRB_GETLINK, {hostDefinition("A", DEVICE, 1, 332)});
    ASSERT_EQ(rhODI_getlinkFromHost("A", DEVICE, 1, odi.get()), 0u);
    EXPECT_EQ(odi->ulEntryCount, 1);
    EXPECT_EQ(qualifier(last(), 0), 68u);
}

TEST_F(OpsysRequests, TheDefinitionsOfAConfigurationComeWithTheirDeviceLists)
{
    kwbtest::ThrowingFatalEnd fatal;
    put(hostDefinition("A", DEVICE, 1, 332));
    // B's definition stands between the two of A and must not be counted.
    put(hostDefinition("B", DEVICE, 0, 240));
    put(hostDefinition("A", DEVICE + 0x10000, 0, 240));
    uint32_t count = 0;
    ASSERT_EQ(rhODI_allOS("A", &count), 0u);
    ASSERT_EQ(count, 2u);
    auto odi = definition("", 0, 0);
    LHCII* devices = nullptr;
    rhODI_next(odi.get(), &devices);
    EXPECT_EQ(odi->ulEntryCount, 1);
    EXPECT_EQ(devices, nullptr);
    // Only one of the two has been walked; releasing early is allowed and makes room for the next
    // request.
    rhODI_release();

    // The list stands between the two definitions and belongs to the one in front, so the second
    // has to come out with null.
    can(HRB_GET, {hostDefinition("A", DEVICE, 0, 240), hostDevices(2), hostDefinition("A", DEVICE + 1, 0, 240)});
    ASSERT_EQ(rhODI_allOS("A", &count), 0u);
    rhODI_next(odi.get(), &devices);
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->ulCount, 2u);
    op_freeMem(devices);
    // The freed pointer has to be reset, since the walk wants null on entry.
    devices = nullptr;
    rhODI_next(odi.get(), &devices);
    EXPECT_EQ(static_cast<uint32_t>(odi->ulDevId), DEVICE + 1);
    EXPECT_EQ(devices, nullptr);
}

TEST_F(OpsysRequests, TheRepeatAsksForTheGeneratedOrTheDeletedConfigurations)
{
    struct Case {
        int32_t deleted;
        const char* text;
        uint32_t second;
    };
    // Both cases send qualifier 136 first; the deleted ones are asked for by a second one, 138,
    // which is 0 otherwise.
    for (const Case& c : {Case{0, "HRB_REPEAT(OS gen)", 0}, Case{1, "HRB_REPEAT(getdelOS)", 138}}) {
        can(HRB_REPEAT, {hostOpsys("A")});
        ASSERT_EQ(rhOSI_repeatFromHost(c.deleted), 0u);
        EXPECT_EQ(last().function, static_cast<uint32_t>(HRB_REPEAT));
        EXPECT_EQ(last().application, c.text);
        EXPECT_EQ(qualifier(last(), 0), 136u);
        EXPECT_EQ(qualifier(last(), 1), c.second);
        LHOSI osi{};
        int32_t type = 0;
        // The reply is not returned by the repeat itself but kept, and fetched record by record
        // with the size of the caller's structure.
        EXPECT_EQ(rhCpyResultNext(&type, &osi, sizeof osi), 0);
        EXPECT_STREQ(osi.szId, "A");
        rhCpyResultRelease();
    }
}

TEST_F(OpsysRequests, ChangesAreAnsweredWithTheRecordsAsKept)
{
    LHOSI osi{};
    std::strcpy(osi.szId, "A");
    std::strcpy(osi.szDescription, "first");
    // Added from the top down, as the EDT names its configuration and the group names both.
    ASSERT_EQ(rhOSI_add(&osi), 0u);
    LHEDI edt{};
    std::strcpy(edt.szId, "01");
    std::strcpy(edt.szOpsysId, "A");
    ASSERT_EQ(rhEDI_add(&edt), 0u);
    EXPECT_EQ(name(last(), HRB_OBJ_PATH + HRB_PATH_NAME), "A       ");
    LHEGI esoteric{};
    std::strcpy(esoteric.szName, "X");
    std::strcpy(esoteric.szOpsysId, "A");
    std::strcpy(esoteric.szEDTId, "01");
    ASSERT_EQ(rhEGI_add(&esoteric), 0u);
    // The levels above the group stand in the path from the outside in: the configuration first,
    // the EDT one entry further.
    EXPECT_EQ(name(last(), HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NAME), "01      ");
    std::strcpy(osi.szDescription, "second");
    ASSERT_EQ(rhOSI_update(&osi), 0u);
    EXPECT_STREQ(osi.szDescription, "second");
    uint32_t count = 0, edts = 0;
    // Read anew from the store into another structure, because `osi` would show the second text
    // anyway.
    ASSERT_EQ(rhOSI_all(&count), 0u);
    ASSERT_EQ(count, 1u);
    LHOSI back{};
    rhOSI_nextOSI(&back, &edts);
    EXPECT_STREQ(back.szDescription, "second");
    // The EDT added before the update is still there: changing a configuration leaves what is
    // below it alone.
    EXPECT_EQ(edts, 1u);
}

// The details of the OS configurations dialog read one record by its key;
// a group comes with its host fields alone, whatever the store keeps
// behind them.
TEST_F(OpsysRequests, OneConfigurationEdtOrGroupIsReadByItsKey)
{
    HomRecord opsys = hostOpsys("A");
    kwbtest::padText(opsys, 24, "first");
    put(opsys);
    HomRecord edt = hostEdt("A", "01");
    kwbtest::padText(edt, 20, "tables");
    put(edt);
    // The flags and the token are set to values other than groupOfA's, so they can only match if
    // they were read from the record.
    LHEGI kept = groupOfA("Y");
    kept.eVIO = 'Y';
    kept.eTokenPresent = 'Y';
    kept.ulToken = 7;
    put(keptWithDevices(kept));
    LHOSI readOsi{};
    ASSERT_EQ(rhOSI_getFromHost("A", &readOsi), 0u);
    EXPECT_STREQ(readOsi.szId, "A");
    LHEDI readEdt{};
    ASSERT_EQ(rhEDI_getFromHost("A", "01", &readEdt), 0u);
    EXPECT_STREQ(readEdt.szId, "01");
    LHEGI readGroup{};
    ASSERT_EQ(rhEGI_getFromHost("A", "01", "Y", &readGroup), 0u);
    EXPECT_STREQ(readGroup.szName, "Y");
    EXPECT_EQ(readGroup.eVIO, 'Y');
    EXPECT_EQ(readGroup.eTokenPresent, 'Y');
    EXPECT_EQ(readGroup.ulToken, 7);
    LHEGI missing{};
    // The group exists only under EDT 01. The EDT is part of the key, so the same name under 02 is
    // not found.
    EXPECT_NE(rhEGI_getFromHost("A", "02", "Y", &missing), 0u) << "another EDT's group";
    EXPECT_NE(rhOSI_getFromHost("B", &readOsi), 0u);
}

// An update carries a group's host fields alone: the devices the store
// keeps behind them stay.
TEST_F(OpsysRequests, AnUpdatedGroupKeepsItsDevices)
{
    LHEGI group = groupOfA("X");
    // Put in directly with its devices, as the local structure filled by groupOfA gives only the
    // host fields.
    put(keptWithDevices(group));
    group.eTokenPresent = 'Y';
    group.ulToken = 9;
    ASSERT_EQ(rhEGI_update(&group), 0u);
    // Still one record: the update has changed the kept group and not added a second one.
    ASSERT_EQ(upko().families["EGI "].size(), 1u);
    const HomRecord& stored = upko().families["EGI "].begin()->second;
    // The size is the first sign of lost devices: a plain replacement by the record sent would
    // leave RH_EGI_SIZE.
    ASSERT_EQ(stored.size(), RH_EGI_SIZE + 12);
    EXPECT_EQ(le_get32(stored.data() + RH_EGI_SIZE), 2u);
    EXPECT_EQ(le_get32(stored.data() + RH_EGI_SIZE + 8), DEVICE + 0x10000);
    LHEGI read{};
    // The other half of the check: the devices must stay, but the host fields in front of them
    // must be the new ones.
    rh2lh_EGI(stored.data(), &read);
    EXPECT_EQ(read.ulToken, 9) << "the update is kept";
}

} // namespace
