// A refresh read from the stand-in host with the object-name lists its
// replies carry: the order of its requests, its status line, the links the
// lists make, and a failure at any request abandoning the refresh so that
// the caller's backout gives the model back as it was.
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hproc.h"
#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "homwire.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "refresh_fixture.h"
#include "support/status_line.h"
#include "support/upko_builder.h"

// Named, as the refresh tests are compiled together.
namespace refreshread {

constexpr char UPKO[] = "USER1.UPKO01.WORK";
constexpr int32_t kChangesBit = 0x800000;

class RefreshRead : public hitest::RefreshTest {
protected:
    void SetUp() override
    {
        RefreshTest::SetUp();
        host().openForUpdate(UPKO);
        // P2 has two channel subsystems; P1 and P3 one. Every CHPID but one
        // is on a port, two are in a partition's list.
        builder()
            .processor("P1")
            .partition("P1", 0, "LP1", 1)
            .chpid("P1", 0, 0x10)
            .chpid("P1", 0, 0x11)
            .chpidPartition("P1", 0, 0x10, "LP1")
            .processor("P2")
            .css("P2", 0)
            .css("P2", 1)
            .partition("P2", 0, "LPA", 1)
            .partition("P2", 1, "LPB", 2)
            .chpid("P2", 0, 0x20)
            .chpid("P2", 1, 0x30)
            .chpidPartition("P2", 1, 0x30, "LPB", 2)
            .processor("P3")
            .chpid("P3", 0, 0x40)
            .switchUnit(0x61)
            .port(0x61, 0xC0)
            .port(0x61, 0xC1)
            .switchUnit(0x62)
            .port(0x62, 0xD0)
            .chpidOnPort("P1", 0, 0x10, 0x61, 0xC0)
            .chpidOnPort("P2", 0, 0x20, 0x61, 0xC1)
            .chpidOnPort("P3", 0, 0x40, 0x62, 0xD0);
        builder().upko().families["PRI "].find(processorKey("P2"))->second[102] = 'Y';
        server().clearLog();
    }
    kwbtest::UpkoBuilder builder() { return kwbtest::UpkoBuilder(server().store(), UPKO); }
    static std::string processorKey(const char* id)
    {
        RHKey key;
        RHKey_proc(key, id);
        return std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE);
    }
    HomRecord& storedChpid(const HomChpidId& id)
    {
        RHKey key;
        RHKey_chpid(key, std::get<0>(id).c_str(), std::get<2>(id), std::get<1>(id));
        return builder().upko().families["CPI "].at(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
    }
    // The stand-in keeps a port's partner in its record, as switch * 256 +
    // port + 1.
    void setPortPartner(uint32_t switchNum, uint32_t port, uint32_t partner)
    {
        for (auto& [key, poi] : builder().upko().families["POI "])
            if (le_get32(poi.data() + 8) == port && le_get32(poi.data() + 12) == switchNum)
                le_put32(poi.data() + 48, partner);
    }
    // A coupling sender (CFS) on P1 and its receiver (CFR) on P2, which is
    // read later.
    void couple()
    {
        for (const auto& [proc, css, chpid, type] : {std::tuple{"P1", 0u, 0x11u, 8u}, std::tuple{"P2", 1u, 0x30u, 7u}})
            le_put32(storedChpid({proc, css, chpid}).data() + 20, type);
        builder().coupled("P1", 0, 0x11, "P2", 1, 0x30);
    }
    // A refresh that fails with the code, leaves the refresh idle and is
    // backed out to the model as it was.
    void expectRefusedAndBackedOut(uint32_t code, const std::string& what)
    {
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        StoreNote* note = comp_noteStore();
        EXPECT_EQ(static_cast<uint32_t>(hiRefreshStart()), code) << what;
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE) << what;
        EXPECT_FALSE(hitable_isOn()) << what;
        // As the product's backout does, the device lookup goes with it.
        undo_redoInProgressPrivate();
        hifind_resetLookupTables();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << what;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    // The requests a refresh makes from the model as it stands, in a run
    // that is abandoned and backed out; the log is empty again after it.
    std::vector<std::string> requestsOfARefresh()
    {
        server().clearLog();
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        EXPECT_EQ(hiRefreshStart() & 0xFFFF, 0);
        const std::vector<std::string> made = requests();
        EXPECT_EQ(hiRefreshAbort(), 0);
        undo_redoInProgressPrivate();
        server().clearLog();
        return made;
    }
    // The requests of the steps of the read up to the switch configurations.
    std::vector<std::string> readRequests() const
    {
        static const std::vector<std::string> objects = {"PROC", "CSS", "PART", "CHPID", "SWITCH", "PORT", "SWITCHCON"};
        std::vector<std::string> out;
        for (const std::string& line : requests())
            if (line.rfind("GET ", 0) == 0 &&
                std::find(objects.begin(), objects.end(), line.substr(4, line.find(' ', 4) - 4)) != objects.end())
                out.push_back(line);
        return out;
    }
    static int32_t refreshAndEnd()
    {
        const int32_t rc = hiRefreshStart();
        if ((rc & 0xFFFF) == 0) {
            acknowledge();
            EXPECT_EQ(hiRefreshEnd(), 0);
        }
        return rc;
    }
    // The requests since the log was cleared, as "function object path",
    // the path being the processor or switch the request names.
    std::vector<std::string> requests() const
    {
        std::vector<std::string> out;
        for (const HomLoggedRequest& r : const_cast<RefreshRead*>(this)->server().requests()) {
            std::string line = functionName(r.function) + " " + objectName(r.object);
            if (r.hrb.size() >= HRB_OBJ_PATH + HRB_ENTRY_SIZE) {
                const uint8_t* path = r.hrb.data() + HRB_OBJ_PATH;
                if (le_get32(path + HRB_PATH_CODE) == HRB_PROC)
                    line += " " + std::string(reinterpret_cast<const char*>(path + HRB_PATH_NAME),
                                              strnlen(reinterpret_cast<const char*>(path + HRB_PATH_NAME), 8));
                else if (le_get32(path + HRB_PATH_CODE) == HRB_SWITCH)
                    line += " " + std::to_string(le_get32(path + HRB_PATH_NR));
            }
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out.push_back(line);
        }
        return out;
    }
    static std::string functionName(uint32_t function)
    {
        switch (function) {
        case HRB_GET:
            return "GET";
        case HRB_QUERY:
            return "QUERY";
        default:
            return std::to_string(function);
        }
    }
    static std::string objectName(uint32_t object)
    {
        switch (object) {
        case HRB_PROC:
            return "PROC";
        case HRB_CSS:
            return "CSS";
        case HRB_PART:
            return "PART";
        case HRB_CHPID:
            return "CHPID";
        case HRB_SWITCH:
            return "SWITCH";
        case HRB_PORT:
            return "PORT";
        case HRB_SWITCHCON:
            return "SWITCHCON";
        default:
            return std::to_string(object);
        }
    }
    static size_t count(OCL set) { return set != nullptr ? static_cast<size_t>(ocl_size(set)) : 0; }
};

TEST_F(RefreshRead, TheUpkoIsReadInItsFixedOrder)
{
    ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0);
    const std::vector<std::string> all = requests();
    // The OXIM flags ask for the processors' support levels first.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], "GET PROC");
    EXPECT_EQ(all[1], "QUERY PROC");
    const std::vector<std::string> read = readRequests();
    const std::vector<std::string> expected = {
        "GET PROC",
        // First pass: the channel subsystems of the multi-CSS processor.
        "GET CSS P2",
        // Second pass: per processor its CSSs again, partitions, CHPIDs.
        "GET PART P1", "GET CHPID P1", "GET CSS P2", "GET PART P2", "GET CHPID P2", "GET PART P3", "GET CHPID P3",
        // Switches, then the ports of each, then the configurations of each.
        "GET SWITCH", "GET PORT 97", "GET PORT 98", "GET SWITCHCON 97", "GET SWITCHCON 98"};
    EXPECT_EQ(read, expected);
}

TEST_F(RefreshRead, TheListsLinkPartitionsAndPortsAndAnUnchangedUpkoFindsNothingNew)
{
    const int32_t first = hiRefreshStart();
    ASSERT_EQ(first & 0xFFFF, 0);
    EXPECT_NE(first & kChangesBit, 0);
    OCL set = nullptr;
    EXPECT_EQ(hiNewHPortHChpidLinkSet(&set), 3);
    EXPECT_EQ(hiNewCFHChpidHChpidLinkSet(&set), 0);
    tagHCHPID* onPort = hiHChpid_find("P1", 0, 0x10);
    ASSERT_NE(onPort, nullptr);
    ASSERT_NE(onPort->lpHPort, nullptr);
    EXPECT_EQ(onPort->lpHPort->ulPortNum, 0xC0u);
    // A CHPID of the multi-CSS processor finds its partition by its image
    // number, which the partitions read just before give.
    tagHCHPID* inPartition = hiHChpid_find("P2", 1, 0x30);
    ASSERT_NE(inPartition, nullptr);
    ASSERT_EQ(vla_size(inPartition->vlaHChpidParts), 1);
    const auto* link = reinterpret_cast<tagHCHPIDPART*>(vla_get(inPartition->vlaHChpidParts, 0));
    EXPECT_STREQ(link->lpHPart->szName, "LPB");
    EXPECT_EQ(link->ulLinkType, 2u);
    acknowledge();
    ASSERT_EQ(hiRefreshEnd(), 0);

    const int32_t again = hiRefreshStart();
    EXPECT_EQ(again, 0) << "nothing added or deleted, no new link";
    EXPECT_EQ(sta_size(GstaHiUpdates), 0u);
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    EXPECT_EQ(sets.hdevHCu == nullptr ? 0u : sta_size(sets.hdevHCu), 0u);
    for (OCL s : {sets.hportHChpid, sets.hportHPort, sets.hcuHPort, sets.cfHChpidHChpid})
        EXPECT_EQ(count(s), 0u);
    EXPECT_EQ(onPort->lpHPort->ulPortNum, 0xC0u) << "linked again from the port's list";
    EXPECT_EQ(vla_size(inPartition->vlaHChpidParts), 1);
    ASSERT_EQ(hiRefreshEnd(), 0);
}

TEST_F(RefreshRead, WithEveryPortsChpidReconsideredAnUnchangedUpkoListsThemAllAsNew)
{
    ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
    util_setPrivateProfileString("ResyncReconsiderAllPortChpids", "yes");
    const int32_t rc = hiRefreshStart();
    util_setPrivateProfileString("ResyncReconsiderAllPortChpids", "");
    EXPECT_EQ(rc, kChangesBit) << "nothing added or deleted, every port's CHPID new";
    OCL set = nullptr;
    EXPECT_EQ(hiNewHPortHChpidLinkSet(&set), 3);
    acknowledge();
    ASSERT_EQ(hiRefreshEnd(), 0);
}

TEST_F(RefreshRead, ACouplingPartnerOfALaterProcessorIsLinkedOnceAndReadBackFromItsOtherEndCountsAsNew)
{
    couple();
    ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0);
    tagHCHPID* first = hiHChpid_find("P1", 0, 0x11);
    tagHCHPID* second = hiHChpid_find("P2", 1, 0x30);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lpHChpidCF, second);
    EXPECT_EQ(second->lpHChpidCF, first);
    OCL set = nullptr;
    ASSERT_EQ(hiNewCFHChpidHChpidLinkSet(&set), 1) << "the first end waited for the second";
    const auto* triple = reinterpret_cast<const HObjLinkTriple*>(ocl_at(set, 0));
    EXPECT_EQ(triple->first, second);
    acknowledge();
    ASSERT_EQ(hiRefreshEnd(), 0);

    // Saved as the walk met it, {first, second}; read back from the second
    // end as well, which is new in that direction.
    const int32_t again = hiRefreshStart();
    EXPECT_EQ(again & 0xFFFF, 0);
    EXPECT_NE(again & kChangesBit, 0);
    ASSERT_EQ(hiNewCFHChpidHChpidLinkSet(&set), 1);
    EXPECT_EQ(reinterpret_cast<const HObjLinkTriple*>(ocl_at(set, 0))->first, second);
    EXPECT_EQ(first->lpHChpidCF, second);
    ASSERT_EQ(hiRefreshEnd(), 0);
}

TEST_F(RefreshRead, TheStatusLineShowsEachStepInPlaceOfTheLastAndGivesTheCallersLineBack)
{
    msgstack_pushMessage("the caller's");
    calllog_clear();
    std::vector<std::string> shown;
    {
        const kwbtest::StatusLineInCallLog status;
        ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
        for (const std::string& line : calllog_entries())
            if (line.find("- processing") == std::string::npos &&
                (shown.empty() || shown.back() != line.substr(std::strlen("status "))))
                shown.push_back(line.substr(std::strlen("status ")));
    }
    EXPECT_STREQ(msgstack_top(), "the caller's");
    msgstack_popMessage();
    EXPECT_EQ(msgstack_top(), nullptr) << "the refresh left nothing on the stack";
    // The steps of the read up to the switch configurations in place of
    // each other; the key tables' line above the refresh's own.
    const std::vector<std::string> steps = {
        "UPKO read: in progress...",
        "Building lookup table for use during resynchronization...",
        "UPKO read: in progress...",
        "UPKO read: processors...",
        "UPKO read: proc P2 channel subsystems...",
        "UPKO read: proc P1 partitions...",
        "UPKO read: proc P1 CHPIDs...",
        "UPKO read: proc P2 channel subsystems...",
        "UPKO read: proc P2 partitions...",
        "UPKO read: proc P2 CHPIDs...",
        "UPKO read: proc P3 partitions...",
        "UPKO read: proc P3 CHPIDs...",
        "UPKO read: switches...",
        "UPKO read: ports for switch 61...",
        "UPKO read: ports for switch 62...",
        "UPKO read: configurations for switch 61...",
        "UPKO read: configurations for switch 62...",
    };
    ASSERT_GT(shown.size(), steps.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(steps.size())), steps);
    // The start's last step, then the caller's line until the end shows its
    // one and gives the caller's back.
    const std::vector<std::string> ending = {"UPKO read: analyzing database changes...", "the caller's",
                                             "UPKO read: post-processing...", "the caller's"};
    EXPECT_EQ(std::vector<std::string>(shown.end() - 4, shown.end()), ending);
}

TEST_F(RefreshRead, AFailureInTheSecondProcessorsChpidsAbandonsTheRefreshAndTheNextOneSucceeds)
{
    ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
    // Where the second processor's CHPIDs are asked for.
    const std::vector<std::string> read = requestsOfARefresh();
    const auto chpids = std::find(read.begin(), read.end(), "GET CHPID P2");
    ASSERT_NE(chpids, read.end());

    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    StoreNote* note = comp_noteStore();
    HomFaults faults;
    faults.count = 1;
    faults.returnCode = HOM_BAD_INPUT;
    faults.skip = static_cast<int>(chpids - read.begin());
    server().setFaults(faults);
    const int32_t rc = hiRefreshStart();
    EXPECT_NE(rc & 0xFFFF, 0);
    EXPECT_EQ(rc, static_cast<int32_t>(rhLastReturnCode())) << "the request's own code";
    const std::vector<std::string> failed = requests();
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back(), "GET CHPID P2") << "nothing read after the failure";
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_FALSE(hitable_isOn());
    EXPECT_EQ(hiRefreshAbort(), 0) << "a second abort is harmless";
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);

    EXPECT_EQ(refreshAndEnd(), 0) << "unchanged, and no longer failing";
}

TEST_F(RefreshRead, AFailureAtAnyRequestIsBackedOutToTheModelAsItWas)
{
    ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
    couple();
    builder().chpid("P3", 0, 0x41).port(0x62, 0xD1);
    const size_t total = requestsOfARefresh().size();
    ASSERT_GT(total, 10u);
    for (size_t k = 0; k < total; ++k) {
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        StoreNote* note = comp_noteStore();
        HomFaults faults;
        faults.count = 1;
        faults.returnCode = HOM_BAD_INPUT;
        faults.skip = static_cast<int>(k);
        server().setFaults(faults);
        EXPECT_NE(hiRefreshStart() & 0xFFFF, 0) << "request " << k;
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE) << k;
        EXPECT_FALSE(hitable_isOn()) << k;
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "request " << k;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    HomFaults none;
    none.count = 0;
    server().setFaults(none);
    dropUnits();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    const int32_t rc = refreshAndEnd();
    EXPECT_EQ(rc & 0xFFFF, 0);
    EXPECT_NE(rc & kChangesBit, 0) << "what the host added since";
    EXPECT_NE(hiHChpid_find("P3", 0, 0x41), nullptr);
}

// Partners the model cannot hold: an object paired with itself, or with one
// that another already pairs. The host's bad data, not the program's end.
TEST_F(RefreshRead, APartnerThatCannotBeIsTheHostsBadDataAndTheRefreshIsBackedOut)
{
    ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
    const HomChpidId a{"P1", 0, 0x10}, b{"P1", 0, 0x11}, c{"P2", 1, 0x30};
    using Pairs = std::vector<std::pair<HomChpidId, HomChpidId>>;
    const std::vector<std::tuple<const char*, Pairs>> chpidCases = {
        {"a CHPID its own partner", {{b, b}}},
        {"a partner already paired", {{a, b}, {b, a}, {c, b}}},
    };
    for (const auto& [what, pairs] : chpidCases) {
        for (const auto& [from, to] : pairs)
            homSetCouplingPartner(storedChpid(from), &to);
        expectRefusedAndBackedOut(HI_RC_UNEXPECTED_OBJECT_ID, what);
        for (const auto& [from, to] : pairs)
            homSetCouplingPartner(storedChpid(from), nullptr);
    }
    // Ports as switch * 256 + port, their partners one more.
    const std::vector<std::tuple<const char*, std::vector<std::pair<uint32_t, uint32_t>>>> portCases = {
        {"a port its own partner", {{0x61C0, 0x61C0}}},
        {"a partner port already paired", {{0x61C0, 0x61C1}, {0x61C1, 0x61C0}, {0x62D0, 0x61C1}}},
    };
    for (const auto& [what, pairs] : portCases) {
        for (const auto& [from, to] : pairs)
            setPortPartner(from >> 8, from & 0xFF, to + 1);
        expectRefusedAndBackedOut(HI_RC_UNEXPECTED_OBJECT_ID, what);
        for (const auto& [from, to] : pairs)
            setPortPartner(from >> 8, from & 0xFF, 0);
    }
    EXPECT_EQ(refreshAndEnd(), 0) << "the host's own pairs again";
}

// A processor's CHPIDs answered with another processor's CHPID, which the
// model holds under that one.
TEST_F(RefreshRead, AChpidOfAnotherProcessorInAProcessorsReplyIsTheHostsBadData)
{
    ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
    HomCanned canned;
    canned.match.function = HRB_GET;
    canned.match.object = HRB_CHPID;
    canned.records = {storedChpid({"P1", 0, 0x10}), storedChpid({"P3", 0, 0x40})};
    canned.uses = 1;
    server().can(std::move(canned));
    expectRefusedAndBackedOut(HI_RC_UNEXPECTED_OBJECT_ID, "P3's CHPID in P1's reply");
    EXPECT_EQ(hiHChpid_find("P3", 0, 0x40)->lpChpidProc, hiHProc_find("P3"));
    EXPECT_EQ(refreshAndEnd(), 0) << "answered as asked again";
}

// A pair the host names whose types make no sender and receiver: the model
// cannot keep it, as every later break of the pair checks the types.
TEST_F(RefreshRead, ACouplingPairOfNoSenderAndReceiverIsTheHostsBadData)
{
    ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
    builder().coupled("P1", 0, 0x10, "P3", 0, 0x40);
    expectRefusedAndBackedOut(HI_RC_UNEXPECTED_OUTPUT, "two channels of no coupling type");
    EXPECT_EQ(hiHChpid_find("P1", 0, 0x10)->lpHChpidCF, nullptr);
    for (const HomChpidId& id : {HomChpidId{"P1", 0, 0x10}, HomChpidId{"P3", 0, 0x40}})
        homSetCouplingPartner(storedChpid(id), nullptr);
    couple();
    const int32_t rc = refreshAndEnd();
    EXPECT_EQ(rc & 0xFFFF, 0) << "a sender and its receiver";
    EXPECT_EQ(refreshAndEnd() & 0xFFFF, 0) << "and broken again at the next start";
}

// A coupling-facility control unit with one device, connected to a CHPID
// as the host's coupling connect leaves them: the CHPID's reply lists the
// device behind it.
void couplingUnit(HomUpko& upko, uint32_t cu, uint32_t device, const HomChpidId& end)
{
    const uint32_t key = device << 16;
    for (const HomRecord& r :
         {homwire::cfUnitRecord(cu), homwire::cfDeviceRecord(key), homwire::cfDeviceUnitLink(key, cu),
          homwire::cfConnection(std::get<0>(end), std::get<1>(end), std::get<2>(end), cu)}) {
        std::string error;
        ASSERT_TRUE(HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
    }
}

// Coupling devices the host lists on a CHPID of no coupling sender type:
// the model could not break that link again, so the refresh refuses them.
TEST_F(RefreshRead, CouplingDevicesOnAChpidOfNoSenderTypeAreTheHostsBadData)
{
    ASSERT_EQ(refreshAndEnd() & 0xFFFF, 0);
    couplingUnit(builder().upko(), 0xFFF0, 0xFFF0, {"P1", 0, 0x10});
    expectRefusedAndBackedOut(HI_RC_UNEXPECTED_OUTPUT, "a plain channel with coupling devices");
    const tagVLA* none = hiHChpid_find("P1", 0, 0x10)->vlaCFHDevs;
    EXPECT_TRUE(none == nullptr || vla_size(none) == 0);
    // On the coupling sender the devices are the host's.
    for (auto& [key, coi] : builder().upko().families["COI "])
        if (le_get32(coi.data() + 20) == 0xFFF0)
            le_put32(coi.data() + 8, 0x11);
    couple();
    EXPECT_EQ(refreshAndEnd() & 0xFFFF, 0);
    ASSERT_NE(hiHChpid_find("P1", 0, 0x11)->vlaCFHDevs, nullptr);
    EXPECT_EQ(vla_size(hiHChpid_find("P1", 0, 0x11)->vlaCFHDevs), 1);
    EXPECT_EQ(refreshAndEnd() & 0xFFFF, 0) << "and broken again at the next start";
}

} // namespace refreshread
