// The switch's own matrix files through the online backend, against the
// stand-in's memory of switch 1A: the listing that the model's switch-held
// configurations follow, the delete, the matrix read, the write of a file,
// the active matrix changed and a UPKO configuration activated.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "hi/hswitchhost.h"
#include "hi/portconfig.h"
#include "hi/rhcallpath.h"
#include "objs/lebytes.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/fixed_zone.h"
#include "support/switch_memory.h"
#include "switch_standin.h"

namespace {

using hitest::lowCode;
using hitest::REFUSED;
using kwbtest::isciRecord;

constexpr uint32_t CUP_DEVICE = 0x01FE0000;

class SwitchRemote : public hitest::SwitchStandInTest {
protected:
    void SetUp() override
    {
        SwitchStandInTest::SetUp();
        // The switch has the addresses 04, 05 and 06. It starts after the base setup, because the
        // memory is placed in the store of the server that the base provides.
        kwbtest::switchMemory(server().store(), SWITCH, CUP_DEVICE, {0x04, 0x05, 0x06});
    }
    // A reference into the server's store, so a change made through it is what the next request
    // meets.
    HomSwitchMemory& memory() { return server().store().switches().at(SWITCH); }
    // The date is given as month, day, year, hour, minute, second: the default is 2 January 2024,
    // 13:14:15.
    void addFile(const char* id, const char* description, std::vector<HomRecord> ports = {},
                 std::vector<uint32_t> date = {1, 2, 2024, 13, 14, 15})
    {
        memory().files.push_back({kwbtest::ifsiRecord(SWITCH, CUP_DEVICE, id, description, date), std::move(ports)});
    }
    // Ids are stored padded to eight characters, so the comparison is by prefix: "FILE1" finds
    // "FILE1   ". It would find "FILE12" as well, so the ids in one test must not begin with one
    // another. The pointer goes into the file vector and does not survive a file being added or
    // removed.
    const HomMatrixFile* file(const char* id)
    {
        for (const HomMatrixFile& f : memory().files)
            if (std::string(reinterpret_cast<const char*>(f.ifsi.data() + HOM_IFSI_ID), 8).rfind(id, 0) == 0)
                return &f;
        return nullptr;
    }
    const tagHSWITCHCONFIG* held(const char* id) { return HSwitchConfig_find(sw, id, HSWITCHCONFIG_IN_SWITCH); }
    // The requests to the switch, the first with its three path entries
    // checked.
    std::vector<HomLoggedRequest> switchRequests(size_t expected)
    {
        const std::vector<HomLoggedRequest> requests = requestsOn(HRB_SWITCHCON);
        // A function that returns a value cannot use the fatal assertion, so a wrong count does
        // not stop the test here. Callers that index beyond the first request assert the size
        // themselves.
        EXPECT_EQ(requests.size(), expected);
        if (requests.empty())
            return requests;
        // Three entries, each HRB_ENTRY_SIZE bytes after the one before: the switch, the device it
        // is reached through, and the object the scope refers to.
        const uint8_t* path = requests[0].hrb.data() + HRB_OBJ_PATH;
        EXPECT_EQ(le_get32(path + HRB_PATH_CODE), HRB_SWITCH);
        EXPECT_EQ(le_get32(path + HRB_PATH_NR), SWITCH);
        EXPECT_EQ(le_get32(path + HRB_ENTRY_SIZE + HRB_PATH_CODE), HRB_DEV);
        EXPECT_EQ(le_get32(path + HRB_ENTRY_SIZE + HRB_PATH_NR), CUP_DEVICE);
        EXPECT_EQ(le_get32(path + 2 * HRB_ENTRY_SIZE + HRB_PATH_CODE), HRB_SCOPE_OBJ);
        return requests;
    }
    HomLoggedRequest onlyRequest()
    {
        const std::vector<HomLoggedRequest> requests = switchRequests(1);
        return requests.empty() ? HomLoggedRequest{} : requests[0];
    }
    // The tests expect 104 where matrix files are meant and 103 where the active matrix is read.
    static uint32_t qualifier(const HomLoggedRequest& r) { return le_get32(r.hrb.data() + HRB_QUAL + HRB_QUAL_CODE); }
    // All eight bytes are returned, padding included. A named file gives "FILE1   " with blanks,
    // and a request without a name gives eight zero bytes.
    static std::string objectName(const HomLoggedRequest& r)
    {
        return std::string(reinterpret_cast<const char*>(r.hrb.data() + HRB_OBJ_NAME), 8);
    }
};

TEST_F(SwitchRemote, TheModelFollowsTheSwitchsMatrixFilesWithTheActiveMatrixAlwaysAmongThem)
{
    // In this notation the sign is reversed: CET-1 lies one hour ahead of UTC. The file's time has
    // no zone of its own, so the expected stamp holds only while the zone is fixed.
    const kwbtest::FixedZone zone("CET-1");
    config("UPKO1", HSWITCHCONFIG_IN_UPKO);
    addFile("FILE1", "FIRST FILE");
    addFile("FILE2", "SECOND");
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE), 0);
    const HomLoggedRequest list = onlyRequest();
    EXPECT_EQ(list.function, HRB_GET);
    EXPECT_EQ(list.application.rfind("Get matrices from switch", 0), 0u) << list.application;
    EXPECT_EQ(le_get32(list.hrb.data() + HRB_SCOPE), 4u);
    EXPECT_EQ(qualifier(list), 104u);
    // The configuration held in the UPKO is left alone, the files follow in the order of the
    // listing, and the active matrix comes last although no file of that name exists.
    EXPECT_EQ(configIds(), (std::vector<std::string>{"UPKO1", "FILE1", "FILE2", "*Active*"}));
    ASSERT_NE(held("FILE1"), nullptr);
    EXPECT_STREQ(held("FILE1")->szDescription, "FIRST FILE");
    std::tm local{};
    // Years count from 1900 and months from 0, so 2024 is 124 and January is 0. The negative
    // daylight flag leaves that decision to mktime.
    local.tm_year = 124;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 13;
    local.tm_min = 14;
    local.tm_sec = 15;
    local.tm_isdst = -1;
    EXPECT_EQ(held("FILE1")->ulTimeStamp, static_cast<uint32_t>(std::mktime(&local)));
    // 13:14:15 local time is 12:14:15 UTC, or 44055 seconds into a day that starts at 1704153600.
    // The literal guards against both sides making the same conversion error.
    EXPECT_EQ(held("FILE1")->ulTimeStamp, 1704197655u) << "13:14:15 at UTC+1";
    ASSERT_NE(held("*Active*"), nullptr);
    EXPECT_STREQ(held("*Active*")->szDescription, "Active matrix on switch");
    // The active matrix is not one of the listed files and has no date, so its stamp is zero.
    EXPECT_EQ(held("*Active*")->ulTimeStamp, 0u);
    EXPECT_EQ(held("*Active*")->lpHSwitch, sw);
    EXPECT_EQ(msgstack_top(), nullptr);

    // FILE1 deleted on the switch, FILE2 described anew.
    memory().files.erase(memory().files.begin());
    kwbtest::UpkoBuilder::text(memory().files[0].ifsi, kwbtest::IFSI_DESCRIPTION, 24, "SECOND AGAIN");
    // Taken before the second refresh, to show that a file still on the switch is updated in its
    // existing object. Pointers to it remain valid, while its description changes.
    const tagHSWITCHCONFIG* second = held("FILE2");
    server().clearLog();
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE), 0);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"UPKO1", "FILE2", "*Active*"})) << "exactly the deleted one gone";
    EXPECT_EQ(held("FILE2"), second) << "the same object";
    EXPECT_STREQ(held("FILE2")->szDescription, "SECOND AGAIN");
}

TEST_F(SwitchRemote, AFailedListingChangesNothing)
{
    // A successful listing would remove this one, since the switch has no such file, and would add
    // "FILE1". Finding exactly "OLD" afterwards rules out both.
    config("OLD", HSWITCHCONFIG_IN_SWITCH);
    addFile("FILE1", "FIRST FILE");
    // Asked through another device than the switch's control unit port.
    EXPECT_EQ(lowCode(HSwitch_refreshSwitchConfigsRemote(sw, 0x01FF0000)), REFUSED);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"OLD"}));
    EXPECT_EQ(msgstack_top(), nullptr) << "popped on failure too";
}

TEST_F(SwitchRemote, TheDeleteNamesTheFileAndLeavesTheModel)
{
    addFile("FILE1", "FIRST FILE");
    addFile("FILE2", "SECOND");
    // Put into the model by hand. As the delete leaves the model alone, the same object can be
    // used for the second attempt below.
    tagHSWITCHCONFIG* held1 = config("FILE1", HSWITCHCONFIG_IN_SWITCH);
    ASSERT_EQ(HSwitchConfig_deleteRemote(held1, CUP_DEVICE), 0);
    const HomLoggedRequest del = onlyRequest();
    EXPECT_EQ(del.function, HRB_DELETE);
    EXPECT_EQ(del.application.rfind("Delete matrix (file) on switch", 0), 0u) << del.application;
    EXPECT_EQ(objectName(del), "FILE1   ");
    EXPECT_EQ(le_get32(del.hrb.data() + HRB_SCOPE), 1u);
    EXPECT_EQ(qualifier(del), 104u);
    EXPECT_EQ(file("FILE1"), nullptr);
    EXPECT_NE(file("FILE2"), nullptr);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"FILE1"})) << "the model is not changed";

    EXPECT_EQ(lowCode(HSwitchConfig_deleteRemote(held1, CUP_DEVICE)), REFUSED) << "gone from the switch";
    EXPECT_EQ(configIds(), (std::vector<std::string>{"FILE1"}));
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(SwitchRemote, AMatrixReadDescribesSomePortsAndTheRestIsProhibited)
{
    // The last argument lists the addresses a port may not connect to. Port 04 names 06 only, so
    // 04 to 05 is allowed and 04 to 06 is prohibited.
    addFile("FILE1", "FIRST FILE", {isciRecord(0x04, "TO CU 0100", {0x06}), isciRecord(0x05, "LINK FIVE")});
    tagHSWITCHCONFIG* held1 = config("FILE1", HSWITCHCONFIG_IN_SWITCH);
    tagPORTCONFIGSET& set = held1->portConfigSet;
    // Allowed beforehand between two addresses the file does not describe. It must turn to
    // prohibited, which shows that the read resets the set and does not just overlay the described
    // ports.
    portConfigSet_setPortConnectionState(&set, 0x06, 0x07, 'A');
    // Fewer names than the switch's addresses: port 05's name has no place.
    std::vector<std::string> names(5, "OLD");
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(held1, CUP_DEVICE, &names), 0);
    const HomLoggedRequest read = onlyRequest();
    EXPECT_EQ(read.function, HRB_GET);
    EXPECT_EQ(read.application.rfind("Get matrix contents from switch", 0), 0u) << read.application;
    EXPECT_EQ(objectName(read), "FILE1   ");
    EXPECT_EQ(le_get32(read.hrb.data() + HRB_SCOPE), 1u);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&set, 0x04, 0x05), 'A');
    EXPECT_EQ(portConfigSet_getPortConnectionState(&set, 0x04, 0x06), 'P');
    EXPECT_EQ(portConfigSet_getPortConnectionState(&set, 0x06, 0x07), 'P') << "not described: prohibited";
    // The index is the port address. Five entries cover 00 to 04, so only the last takes a name;
    // the vector is not extended for 05, and addresses without a description keep their old name.
    EXPECT_EQ(names, (std::vector<std::string>{"OLD", "OLD", "OLD", "OLD", "TO CU 0100"}));
    EXPECT_EQ(msgstack_top(), nullptr);

    // The active matrix is asked for by qualifier, not by name; a refused
    // read leaves the set.
    tagHSWITCHCONFIG* active = config("*Active*", HSWITCHCONFIG_IN_SWITCH);
    // An allowed pair serves as the marker: had the set been reset before the request was refused,
    // it would read as prohibited.
    portConfigSet_setPortConnectionState(&active->portConfigSet, 0x04, 0x05, 'A');
    server().clearLog();
    // The switch now answers to another device, so a read through CUP_DEVICE is refused.
    memory().device = 0x01FF0000;
    EXPECT_EQ(lowCode(HSwitchConfig_refreshPortConfigsRemote(active, CUP_DEVICE, nullptr)), REFUSED);
    const HomLoggedRequest activeRead = onlyRequest();
    EXPECT_EQ(objectName(activeRead), std::string(8, '\0'));
    EXPECT_EQ(qualifier(activeRead), 103u);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 0x04, 0x05), 'A')
        << "the refused call came before the set was prepared";
    EXPECT_EQ(msgstack_top(), nullptr);
}

// UPKO1 prohibits 04 to 05 and blocks 06.
TEST_F(SwitchRemote, AUpkoConfigurationIsActivatedWithOneSwitchRecord)
{
    host().put(sci(SWITCH, "UPKO1", ""));
    for (uint32_t port : {0x04u, 0x05u, 0x06u}) {
        HomRecord r = pci(SWITCH, "UPKO1", port);
        r[24] = port == 0x06 ? 'Y' : 'N';
        // The states start at byte 32, and port ^ 1 swaps the two: for 04 byte 37 is set, which is
        // the state towards 05, and for 05 byte 36, towards 04. Both directions must agree. Port
        // 06 is blocked through byte 24 instead.
        if (port != 0x06)
            r[32 + (port ^ 1)] = 'P';
        host().put(r);
    }
    tagHSWITCHCONFIG* upko = config("UPKO1", HSWITCHCONFIG_IN_UPKO);
    // 28 characters against a field of 24 in the record, so the request is expected to end at
    // "THA".
    std::snprintf(upko->szDescription, sizeof upko->szDescription, "%s", "A DESCRIPTION LONGER THAN 24");
    ASSERT_EQ(HSwitchConfig_activateFromUPKO(upko, CUP_DEVICE), 0);
    // The requests are taken directly from the log, because switchRequests would check three path
    // entries and this request has none. The device travels inside the record instead.
    const std::vector<HomLoggedRequest> requests = requestsOn(HRB_SWITCHCON);
    ASSERT_EQ(requests.size(), 1u);
    const HomLoggedRequest& r = requests[0];
    EXPECT_EQ(r.function, HRB_ACTIVATE);
    EXPECT_EQ(r.application.rfind("Activate UPKO matrix on switch", 0), 0u) << r.application;
    EXPECT_EQ(objectName(r), "UPKO1   ");
    EXPECT_EQ(le_get32(r.hrb.data() + HRB_OBJ_PATH + HRB_PATH_CODE), 0u) << "no path entries";
    ASSERT_EQ(r.records.size(), 1u);
    const HomRecord& ssi = r.records[0];
    ASSERT_EQ(ssi.size(), 1184u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ssi.data()), 4), "SSI ");
    EXPECT_EQ(le_get32(ssi.data() + 20), 1u);
    EXPECT_EQ(le_get32(ssi.data() + 24), SWITCH);
    EXPECT_EQ(le_get32(ssi.data() + 28), 0u);
    EXPECT_EQ(ssi[1048], 'Y');
    EXPECT_EQ(ssi[1049], 'N');
    EXPECT_EQ(le_get32(ssi.data() + 1052), CUP_DEVICE);
    // The id takes eight bytes here and the description follows at once: 1056 + 8 = 1064.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ssi.data() + 1056), 8), "UPKO1   ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ssi.data() + 1064), 24), "A DESCRIPTION LONGER THA");
    EXPECT_EQ(msgstack_top(), nullptr);
    // The switch's active matrix is now the UPKO's.
    tagHSWITCHCONFIG* active = config("*Active*", HSWITCHCONFIG_IN_SWITCH);
    // The names are optional: with a null pointer only the set is filled.
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(active, CUP_DEVICE, nullptr), 0);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 0x04, 0x05), 'P');
    // Blocking is kept apart from the connection states: 06 is blocked, yet the pair 04 to 06
    // still reads as allowed.
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 0x04, 0x06), 'A');
    EXPECT_TRUE(portConfigSet_isPortBlocked(&active->portConfigSet, 0x06));

    // A configuration the UPKO lacks is refused, the description padded.
    tagHSWITCHCONFIG* missing = config("UPKO2", HSWITCHCONFIG_IN_UPKO);
    std::snprintf(missing->szDescription, sizeof missing->szDescription, "%s", "SHORT");
    // A copy, not a reference, so that it can be compared with the switch's memory after the
    // refusal.
    const std::vector<HomRecord> before = memory().active;
    server().clearLog();
    EXPECT_EQ(lowCode(HSwitchConfig_activateFromUPKO(missing, CUP_DEVICE)), REFUSED);
    ASSERT_EQ(requestsOn(HRB_SWITCHCON).size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(requestsOn(HRB_SWITCHCON)[0].records[0].data() + 1064), 24),
              "SHORT" + std::string(19, ' '));
    EXPECT_EQ(memory().active, before);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"UPKO1", "*Active*", "UPKO2"}));
    EXPECT_EQ(msgstack_top(), nullptr) << "popped on failure too";
}

TEST_F(SwitchRemote, ANewFileStartsFromTheActiveMatrixAndTheActiveMatrixIsChangedInPlace)
{
    memory().active = {isciRecord(0x04, "FOUR", {0x05}), isciRecord(0x05, "FIVE", {0x04})};
    addFile("FILE1", "FIRST FILE", {isciRecord(0x04, "FILE FOUR"), isciRecord(0x05, "FILE FIVE")});
    config("FILE1", HSWITCHCONFIG_IN_SWITCH);
    // Indexed by port address and large enough for each of the 256. Only 04 and 05 matter here,
    // since the matrices used hold no record for another port.
    std::vector<std::string> names(256);
    names[0x04] = "NEW FOUR";
    names[0x05] = "FIVE";
    // The null set means that the connections are taken over as they were read, and the names
    // alone are replaced.
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, CUP_DEVICE, "NEWFILE", "WRITTEN", nullptr, names), 0);
    std::vector<HomLoggedRequest> requests = switchRequests(2);
    // Repeated as a fatal check, since switchRequests only reports a wrong count and the lines
    // below index the second request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].function, HRB_GET);
    EXPECT_EQ(qualifier(requests[0]), 103u) << "a new id starts from the active matrix";
    const HomLoggedRequest& save = requests[1];
    EXPECT_EQ(save.function, HRB_SAVE);
    EXPECT_EQ(save.application.rfind("Save matrix (write file) to swit", 0), 0u) << "cut to the field's 32";
    EXPECT_EQ(objectName(save), "NEWFILE ");
    EXPECT_EQ(qualifier(save), 104u);
    // One record for the file itself, then one for each port of the matrix that was read.
    ASSERT_EQ(save.records.size(), 3u);
    const HomRecord& ifsiSent = save.records[0];
    ASSERT_EQ(ifsiSent.size(), 144u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ifsiSent.data()), 4), "IFSI");
    EXPECT_EQ(le_get32(ifsiSent.data() + 8), SWITCH);
    EXPECT_EQ(le_get32(ifsiSent.data() + 16), CUP_DEVICE);
    EXPECT_EQ(le_get32(ifsiSent.data() + 20), 1u);
    EXPECT_EQ(le_get32(ifsiSent.data() + 24), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ifsiSent.data() + 48), 8), "NEWFILE ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ifsiSent.data() + 64), 24), "WRITTEN" + std::string(17, ' '));
    const std::vector<HomRecord> written{isciRecord(0x04, "NEW FOUR", {0x05}), isciRecord(0x05, "FIVE", {0x04})};
    EXPECT_EQ(std::vector<HomRecord>(save.records.begin() + 1, save.records.end()), written)
        << "without a set only the names change";
    ASSERT_NE(file("NEWFILE"), nullptr);
    EXPECT_EQ(file("NEWFILE")->ports, written) << "the switch holds the file";
    EXPECT_EQ(configIds(), (std::vector<std::string>{"FILE1"})) << "the model is not changed";

    // An existing file starts from itself; a write the switch cannot keep
    // leaves it.
    server().clearLog();
    server().settings().storeFile = root() + "/no/such/folder/upko.store";
    EXPECT_EQ(lowCode(HSwitch_createOrUpdateConfigRemote(sw, CUP_DEVICE, "FILE1", "", nullptr, names)), REFUSED);
    requests = switchRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(objectName(requests[0]), "FILE1   ");
    // Record 0 describes the file, so the first port is record 1. It has the new name but no
    // prohibited address: the connections came from "FILE1" and not from the active matrix, where
    // 04 excludes 05.
    EXPECT_EQ(requests[1].records[1], isciRecord(0x04, "NEW FOUR")) << "the file's own matrix, renamed";
    EXPECT_EQ(file("FILE1")->ports[0], isciRecord(0x04, "FILE FOUR"));
    EXPECT_EQ(msgstack_top(), nullptr);
    // Storing has to work again before the activation below, which is expected to succeed.
    server().settings().storeFile.clear();

    // The active matrix takes the set: 04 to 05 allowed now.
    tagPORTCONFIGSET set{};
    // Each pair gets an explicit state in both directions, because a pair left at the default
    // cannot be written to a switch.
    for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
        for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
            portConfigSet_setPortConnectionState(&set, a, b, 'A');
    portConfigSet_setPortBlocked(&set, 0x05, true);
    server().clearLog();
    // No names are passed, so the ports keep "FOUR" and "FIVE" as read. Only the connections and
    // the blocked flag come from the set.
    ASSERT_EQ(HSwitch_activateMatrix(sw, CUP_DEVICE, &set, {}), 0);
    requests = switchRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(qualifier(requests[0]), 103u);
    EXPECT_EQ(requests[1].function, HRB_ACTIVATE);
    EXPECT_EQ(requests[1].application.rfind("Activate matrix on switch", 0), 0u) << requests[1].application;
    // The save above sent three records for two ports. An activation has no file to describe, so
    // the port records stand alone.
    ASSERT_EQ(requests[1].records.size(), 2u) << "nothing before the ISCI records";
    HomRecord four = isciRecord(0x04, "FOUR");
    HomRecord five = isciRecord(0x05, "FIVE");
    le_put32(five.data() + kwbtest::ISCI_FLAGS_AT, ISCI_BLOCKED);
    EXPECT_EQ(memory().active, (std::vector<HomRecord>{four, five}));
    EXPECT_EQ(msgstack_top(), nullptr);
}

// What the model holds of the switch's configurations: everything after
// the record head, the set left out where a matrix read may prepare it.
std::vector<std::vector<uint8_t>> modelOf(const tagHSWITCH* hswitch, bool withSets)
{
    std::vector<std::vector<uint8_t>> out;
    // A switch without a configuration array counts as having none.
    for (int32_t i = 0, n = hswitch->vlaHSwitchConfigs ? vla_size(hswitch->vlaHSwitchConfigs) : 0; i < n; ++i) {
        const auto* c = reinterpret_cast<const tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        const auto* bytes = reinterpret_cast<const uint8_t*>(c);
        // The bytes are compared as they stand from szId to the end of the structure. A changed
        // description, stamp, pointer or set is noticed without naming the field.
        std::vector<uint8_t> kept(bytes + offsetof(tagHSWITCHCONFIG, szId), bytes + sizeof *c);
        // The copy starts at szId, so the set's place in it is the difference of the two offsets.
        // It is zeroed and not cut out, which keeps the lengths equal.
        if (!withSets)
            std::memset(kept.data() + offsetof(tagHSWITCHCONFIG, portConfigSet) - offsetof(tagHSWITCHCONFIG, szId), 0,
                        sizeof c->portConfigSet);
        out.push_back(std::move(kept));
    }
    return out;
}

// Each request of each remote call failed in turn by the stand-in's
// faults: the call answers the fault's code, its status message is gone,
// and the model is as it was but for the set a matrix read prepares.
TEST_F(SwitchRemote, EveryRequestOfEveryRemoteCallFailedLeavesTheModel)
{
    addFile("FILE1", "FIRST FILE", {isciRecord(0x04, "FOUR"), isciRecord(0x05, "FIVE")});
    host().put(sci(SWITCH, "UPKO1", ""));
    // Brings "FILE1" and "*Active*" into the model. "UPKO1" is added after them, which gives the
    // order checked at the end.
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE), 0);
    tagHSWITCHCONFIG* upko = config("UPKO1", HSWITCHCONFIG_IN_UPKO);
    // held returns a pointer to const, while the calls under test take one they may change.
    tagHSWITCHCONFIG* file1 = const_cast<tagHSWITCHCONFIG*>(held("FILE1"));
    ASSERT_NE(file1, nullptr);
    tagPORTCONFIGSET set{};
    for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
        for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
            portConfigSet_setPortConnectionState(&set, a, b, 'P');
    std::vector<std::string> names(256, "NAME");
    // The count says how many requests a full call sends, and so how often the case is run. The
    // flag marks the call that may prepare the set before it fails.
    struct Case {
        const char* what;
        int requests;
        bool readsMatrix;
        std::function<int32_t()> call;
    } cases[] = {
        {"list", 1, false, [&] { return HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE); }},
        {"delete", 1, false, [&] { return HSwitchConfig_deleteRemote(file1, CUP_DEVICE); }},
        {"read", 1, true, [&] { return HSwitchConfig_refreshPortConfigsRemote(file1, CUP_DEVICE, &names); }},
        {"UPKO activation", 1, false, [&] { return HSwitchConfig_activateFromUPKO(upko, CUP_DEVICE); }},
        {"write", 2, false,
         [&] { return HSwitch_createOrUpdateConfigRemote(sw, CUP_DEVICE, "NEWFILE", "D", &set, names); }},
        {"activation", 2, false, [&] { return HSwitch_activateMatrix(sw, CUP_DEVICE, &set, names); }},
    };
    // The counts add up to eight runs, 1 + 1 + 1 + 1 + 2 + 2. Since each run fails, nothing is
    // deleted or written on the switch, and the later cases find the same starting point.
    for (const Case& c : cases)
        for (int faulted = 0; faulted < c.requests; ++faulted) {
            SCOPED_TRACE(std::string(c.what) + ", request " + std::to_string(faulted + 1));
            const std::vector<std::vector<uint8_t>> before = modelOf(sw, !c.readsMatrix);
            const std::vector<std::string> namesBefore = names;
            HomFaults faults;
            faults.count = 1;
            // The requests to let through before the fault: with 0 the first one fails, with 1 the
            // read is answered and the write or activation after it fails.
            faults.skip = faulted;
            faults.returnCode = 12;
            server().setFaults(faults);
            server().clearLog();
            EXPECT_EQ(lowCode(c.call()), 12u);
            // Exactly one request beyond the skipped ones: the call neither tries again nor goes
            // on after the failure.
            EXPECT_EQ(requestsOn(HRB_SWITCHCON).size(), static_cast<size_t>(faulted + 1)) << "ended by the fault";
            EXPECT_EQ(msgstack_top(), nullptr) << "popped";
            EXPECT_EQ(modelOf(sw, !c.readsMatrix), before);
            // The caller's names are untouched too, even by the matrix read that is given them to
            // fill.
            EXPECT_EQ(names, namesBefore);
        }
    // Faults are switched off again. The list below shows that none of the runs added or removed a
    // configuration.
    server().setFaults({});
    EXPECT_EQ(configIds(), (std::vector<std::string>{"FILE1", "*Active*", "UPKO1"}));
}

// A switch's matrix knows no default state: a set still holding one for a
// pair of the switch's ports is an internal failure before anything is
// written.
TEST_F(SwitchRemote, ADefaultPairIsAnInternalFailureAndNothingIsWritten)
{
    tagPORTCONFIGSET set{};
    for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
        for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
            portConfigSet_setPortConnectionState(&set, a, b, 'A');
    // A single default pair among otherwise allowed ones is enough, and both its addresses, 04 and
    // 06, are ports of this switch.
    portConfigSet_setPortConnectionState(&set, 0x04, 0x06, 'D');
    // The whole store is copied, so the comparison covers the UPKO as well as the switch's files
    // and active matrix.
    const HomStore before = server().store();
    {
        const kwbtest::ThrowingFatalEnd fatal;
        EXPECT_INTERNAL_FAILURE(HSwitch_activateMatrix(sw, CUP_DEVICE, &set, {}));
        EXPECT_INTERNAL_FAILURE(HSwitch_createOrUpdateConfigRemote(sw, CUP_DEVICE, "NEWFILE", "", &set, {}));
    }
    // The check on the set may come after the current matrix has been read, so reads are accepted
    // in the log; a save or an activation is not.
    for (const HomLoggedRequest& r : requestsOn(HRB_SWITCHCON))
        EXPECT_EQ(r.function, HRB_GET) << "only the reads went out";
    EXPECT_TRUE(server().store() == before);
    // The two internal failures leave their messages behind, and they are removed before the test
    // ends.
    msgstack_clearMessages();
}

// The default matrix is a change of the UPKO, issued as an update (after
// which the local host-record cache is reset); the requests to the switch
// are not.
int g_cacheResets = 0;

TEST_F(SwitchRemote, OnlyTheDefaultMatrixIsIssuedAsAnUpdate)
{
    // Counted only, as the tests of the call layer's callbacks leave it.
    rhRegisterHIlhReset([]() -> int32_t {
        // The callback is registered as a plain function and can capture nothing, which is why the
        // counter is global.
        ++g_cacheResets;
        return 0;
    });
    // Set to zero after registering, so that only resets caused by the calls below are counted.
    g_cacheResets = 0;
    addFile("FILE1", "FIRST FILE", {isciRecord(0x04, "FOUR"), isciRecord(0x05, "FIVE")});
    host().put(sci(SWITCH, "UPKO1", ""));
    tagHSWITCHCONFIG* upko = config("UPKO1", HSWITCHCONFIG_IN_UPKO);
    tagPORTCONFIGSET set{};
    for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
        for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
            portConfigSet_setPortConnectionState(&set, a, b, 'P');
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE), 0);
    // Looked up only after the refresh, which is what puts "FILE1" into the model.
    tagHSWITCHCONFIG* file1 = const_cast<tagHSWITCHCONFIG*>(held("FILE1"));
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(file1, CUP_DEVICE, nullptr), 0);
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, CUP_DEVICE, "NEWFILE", "", &set, {}), 0);
    ASSERT_EQ(HSwitch_activateMatrix(sw, CUP_DEVICE, &set, {}), 0);
    ASSERT_EQ(HSwitchConfig_activateFromUPKO(upko, CUP_DEVICE), 0);
    // Last of the calls to the switch, since the matrix read above needs the file to be there.
    // After these six successful calls the counter must still be zero.
    ASSERT_EQ(HSwitchConfig_deleteRemote(file1, CUP_DEVICE), 0);
    EXPECT_EQ(g_cacheResets, 0);
    OCL none = list({});
    // The counter goes from 0 to 1, which also proves that the callback was registered and that
    // the zero before it means something.
    ASSERT_EQ(HSwitchConfig_setToDefault(sw, "GEN", "", none), 0);
    EXPECT_EQ(g_cacheResets, 1);
}

} // namespace
