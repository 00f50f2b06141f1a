// The switch's own matrix files through the online backend: the listing
// that the model's switch-held configurations follow, and the delete; the
// stand-in answers the switch's side with canned records.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "hi/hswitchhost.h"
#include "hi/portconfig.h"
#include "objs/lebytes.h"
#include "objs/status.h"
#include "support/fixed_zone.h"
#include "switch_standin.h"

namespace {

using hitest::lowCode;
using hitest::REFUSED;

constexpr uint32_t CUP_DEVICE = 0x01FE0000;

class SwitchRemote : public hitest::SwitchStandInTest {
protected:
    static HomRecord ifsi(const char* id, const char* description,
                          std::vector<uint32_t> date = {1, 2, 2024, 13, 14, 15})
    {
        HomRecord r = kwbtest::UpkoBuilder::record("IFSI", 144);
        kwbtest::UpkoBuilder::number(r, 8, SWITCH);
        kwbtest::UpkoBuilder::text(r, 48, 8, id);
        kwbtest::UpkoBuilder::text(r, 64, 24, description);
        for (size_t i = 0; i < date.size(); ++i)
            kwbtest::UpkoBuilder::number(r, 96 + 4 * static_cast<uint32_t>(i), date[i]);
        return r;
    }
    static HomRecord isci(uint32_t port, const char* name, std::vector<uint32_t> prohibited = {})
    {
        HomRecord r = kwbtest::UpkoBuilder::record("ISCI", ISCI_SIZE);
        kwbtest::UpkoBuilder::number(r, ISCI_PORT, port);
        kwbtest::UpkoBuilder::text(r, ISCI_NAME, ISCI_NAME_SIZE, name);
        for (uint32_t j : prohibited)
            r[ISCI_PROHIBIT + j / 8] |= static_cast<uint8_t>(0x80u >> (j % 8));
        return r;
    }
    const tagHSWITCHCONFIG* held(const char* id) { return HSwitchConfig_find(sw, id, HSWITCHCONFIG_IN_SWITCH); }
    // The one request to the switch, with its three path entries checked.
    HomLoggedRequest onlyRequest()
    {
        const std::vector<HomLoggedRequest> requests = requestsOn(HRB_SWITCHCON);
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return {};
        const uint8_t* path = requests[0].hrb.data() + HRB_OBJ_PATH;
        EXPECT_EQ(le_get32(path + HRB_PATH_CODE), HRB_SWITCH);
        EXPECT_EQ(le_get32(path + HRB_PATH_NR), SWITCH);
        EXPECT_EQ(le_get32(path + HRB_ENTRY_SIZE + HRB_PATH_CODE), HRB_DEV);
        EXPECT_EQ(le_get32(path + HRB_ENTRY_SIZE + HRB_PATH_NR), CUP_DEVICE);
        EXPECT_EQ(le_get32(path + 2 * HRB_ENTRY_SIZE + HRB_PATH_CODE), HRB_SCOPE_OBJ);
        return requests[0];
    }
    static uint32_t qualifier(const HomLoggedRequest& r) { return le_get32(r.hrb.data() + HRB_QUAL + HRB_QUAL_CODE); }
};

TEST_F(SwitchRemote, TheModelFollowsTheSwitchsMatrixFilesWithTheActiveMatrixAlwaysAmongThem)
{
    const kwbtest::FixedZone zone("CET-1");
    config("UPKO1", HSWITCHCONFIG_IN_UPKO);
    answer(HRB_GET, HRB_SWITCHCON, {ifsi("FILE1", "FIRST FILE"), ifsi("FILE2", "SECOND")});
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE), 0);
    const HomLoggedRequest list = onlyRequest();
    EXPECT_EQ(list.function, HRB_GET);
    EXPECT_EQ(list.application.rfind("Get matrices from switch", 0), 0u) << list.application;
    EXPECT_EQ(le_get32(list.hrb.data() + HRB_SCOPE), 4u);
    EXPECT_EQ(qualifier(list), 104u);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"UPKO1", "FILE1", "FILE2", "*Active*"}));
    ASSERT_NE(held("FILE1"), nullptr);
    EXPECT_STREQ(held("FILE1")->szDescription, "FIRST FILE");
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 13;
    local.tm_min = 14;
    local.tm_sec = 15;
    local.tm_isdst = -1;
    EXPECT_EQ(held("FILE1")->ulTimeStamp, static_cast<uint32_t>(std::mktime(&local)));
    EXPECT_EQ(held("FILE1")->ulTimeStamp, 1704197655u) << "13:14:15 at UTC+1";
    ASSERT_NE(held("*Active*"), nullptr);
    EXPECT_STREQ(held("*Active*")->szDescription, "Active matrix on switch");
    EXPECT_EQ(held("*Active*")->ulTimeStamp, 0u);
    EXPECT_EQ(held("*Active*")->lpHSwitch, sw);
    EXPECT_EQ(msgstack_top(), nullptr);

    server().clearLog();
    answer(HRB_GET, HRB_SWITCHCON, {ifsi("FILE2", "SECOND AGAIN")});
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE), 0);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"UPKO1", "FILE2", "*Active*"})) << "exactly the deleted one gone";
    EXPECT_STREQ(held("FILE2")->szDescription, "SECOND AGAIN");
}

TEST_F(SwitchRemote, AFailedListingChangesNothing)
{
    config("OLD", HSWITCHCONFIG_IN_SWITCH);
    answer(HRB_GET, HRB_SWITCHCON, {}, REFUSED);
    EXPECT_EQ(lowCode(HSwitch_refreshSwitchConfigsRemote(sw, CUP_DEVICE)), REFUSED);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"OLD"}));
    EXPECT_EQ(msgstack_top(), nullptr) << "popped on failure too";
}

TEST_F(SwitchRemote, TheDeleteNamesTheFileAndLeavesTheModel)
{
    tagHSWITCHCONFIG* file = config("FILE1", HSWITCHCONFIG_IN_SWITCH);
    answer(HRB_DELETE, HRB_SWITCHCON, {});
    ASSERT_EQ(HSwitchConfig_deleteRemote(file, CUP_DEVICE), 0);
    const HomLoggedRequest del = onlyRequest();
    EXPECT_EQ(del.function, HRB_DELETE);
    EXPECT_EQ(del.application.rfind("Delete matrix (file) on switch", 0), 0u) << del.application;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(del.hrb.data() + HRB_OBJ_NAME), 8), "FILE1   ");
    EXPECT_EQ(le_get32(del.hrb.data() + HRB_SCOPE), 1u);
    EXPECT_EQ(qualifier(del), 104u);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"FILE1"}));

    answer(HRB_DELETE, HRB_SWITCHCON, {}, REFUSED);
    EXPECT_EQ(lowCode(HSwitchConfig_deleteRemote(file, CUP_DEVICE)), REFUSED);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"FILE1"}));
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(SwitchRemote, AMatrixReadDescribesSomePortsAndTheRestIsProhibited)
{
    tagHSWITCHCONFIG* file = config("FILE1", HSWITCHCONFIG_IN_SWITCH);
    tagPORTCONFIGSET& set = file->portConfigSet;
    portConfigSet_setPortConnectionState(&set, 0x06, 0x07, 'A');
    answer(HRB_GET, HRB_SWITCHCON, {isci(0x04, "TO CU 0100", {0x06}), isci(0x05, "LINK FIVE")});
    // Fewer names than the switch's addresses: port 05's name has no place.
    std::vector<std::string> names(5, "OLD");
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(file, CUP_DEVICE, &names), 0);
    const HomLoggedRequest read = onlyRequest();
    EXPECT_EQ(read.function, HRB_GET);
    EXPECT_EQ(read.application.rfind("Get matrix contents from switch", 0), 0u) << read.application;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.hrb.data() + HRB_OBJ_NAME), 8), "FILE1   ");
    EXPECT_EQ(le_get32(read.hrb.data() + HRB_SCOPE), 1u);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&set, 0x04, 0x05), 'A');
    EXPECT_EQ(portConfigSet_getPortConnectionState(&set, 0x04, 0x06), 'P');
    EXPECT_EQ(portConfigSet_getPortConnectionState(&set, 0x06, 0x07), 'P') << "not described: prohibited";
    EXPECT_EQ(names, (std::vector<std::string>{"OLD", "OLD", "OLD", "OLD", "TO CU 0100"}));
    EXPECT_EQ(msgstack_top(), nullptr);

    // The active matrix is asked for by qualifier, not by name; a refused
    // read leaves the prepared set.
    tagHSWITCHCONFIG* active = config("*Active*", HSWITCHCONFIG_IN_SWITCH);
    portConfigSet_setPortConnectionState(&active->portConfigSet, 0x04, 0x05, 'A');
    server().clearLog();
    answer(HRB_GET, HRB_SWITCHCON, {}, REFUSED);
    EXPECT_EQ(lowCode(HSwitchConfig_refreshPortConfigsRemote(active, CUP_DEVICE, nullptr)), REFUSED);
    const HomLoggedRequest activeRead = onlyRequest();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(activeRead.hrb.data() + HRB_OBJ_NAME), 8),
              std::string(8, '\0'));
    EXPECT_EQ(qualifier(activeRead), 103u);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 0x04, 0x05), 'A')
        << "the refused call came before the set was prepared";
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(SwitchRemote, AUpkoConfigurationIsActivatedWithOneSwitchRecord)
{
    tagHSWITCHCONFIG* upko = config("UPKO1", HSWITCHCONFIG_IN_UPKO);
    std::snprintf(upko->szDescription, sizeof upko->szDescription, "%s", "A DESCRIPTION LONGER THAN 24");
    answer(HRB_ACTIVATE, HRB_SWITCHCON, {});
    ASSERT_EQ(HSwitchConfig_activateFromUPKO(upko, CUP_DEVICE), 0);
    const std::vector<HomLoggedRequest> requests = requestsOn(HRB_SWITCHCON);
    ASSERT_EQ(requests.size(), 1u);
    const HomLoggedRequest& r = requests[0];
    EXPECT_EQ(r.function, HRB_ACTIVATE);
    EXPECT_EQ(r.application.rfind("Activate UPKO matrix on switch", 0), 0u) << r.application;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.hrb.data() + HRB_OBJ_NAME), 8), "UPKO1   ");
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
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ssi.data() + 1056), 8), "UPKO1   ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ssi.data() + 1064), 24), "A DESCRIPTION LONGER THA");
    EXPECT_EQ(msgstack_top(), nullptr);

    std::snprintf(upko->szDescription, sizeof upko->szDescription, "%s", "SHORT");
    server().clearLog();
    answer(HRB_ACTIVATE, HRB_SWITCHCON, {}, REFUSED);
    EXPECT_EQ(lowCode(HSwitchConfig_activateFromUPKO(upko, CUP_DEVICE)), REFUSED);
    ASSERT_EQ(requestsOn(HRB_SWITCHCON).size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(requestsOn(HRB_SWITCHCON)[0].records[0].data() + 1064), 24),
              "SHORT" + std::string(19, ' '));
    EXPECT_EQ(configIds(), (std::vector<std::string>{"UPKO1"}));
    EXPECT_EQ(msgstack_top(), nullptr) << "popped on failure too";
}

TEST_F(SwitchRemote, ANewFileStartsFromTheActiveMatrixAndTheActiveMatrixIsChangedInPlace)
{
    config("FILE1", HSWITCHCONFIG_IN_SWITCH);
    const std::vector<HomRecord> active{isci(0x04, "FOUR", {0x05}), isci(0x05, "FIVE")};
    answer(HRB_GET, HRB_SWITCHCON, active);
    answer(HRB_SAVE, HRB_SWITCHCON, {});
    std::vector<std::string> names(256);
    names[0x04] = "NEW FOUR";
    names[0x05] = "FIVE";
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, CUP_DEVICE, "NEWFILE", "WRITTEN", nullptr, names), 0);
    std::vector<HomLoggedRequest> requests = requestsOn(HRB_SWITCHCON);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].function, HRB_GET);
    EXPECT_EQ(qualifier(requests[0]), 103u) << "a new id starts from the active matrix";
    const HomLoggedRequest& save = requests[1];
    EXPECT_EQ(save.function, HRB_SAVE);
    EXPECT_EQ(save.application.rfind("Save matrix (write file) to swit", 0), 0u) << "cut to the field's 32";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(save.hrb.data() + HRB_OBJ_NAME), 8), "NEWFILE ");
    EXPECT_EQ(qualifier(save), 104u);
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
    HomRecord renamed = active[0];
    kwbtest::UpkoBuilder::text(renamed, ISCI_NAME, ISCI_NAME_SIZE, "NEW FOUR");
    EXPECT_EQ(save.records[1], renamed) << "without a set only the names change";
    EXPECT_EQ(save.records[2], active[1]);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"FILE1"})) << "the model is not changed";

    // An existing file starts from itself; the active matrix is sent back
    // alone, record for record.
    server().clearLog();
    answer(HRB_GET, HRB_SWITCHCON, active);
    answer(HRB_SAVE, HRB_SWITCHCON, {}, REFUSED);
    EXPECT_EQ(lowCode(HSwitch_createOrUpdateConfigRemote(sw, CUP_DEVICE, "FILE1", "", nullptr, {})), REFUSED);
    requests = requestsOn(HRB_SWITCHCON);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(requests[0].hrb.data() + HRB_OBJ_NAME), 8), "FILE1   ");
    EXPECT_EQ(msgstack_top(), nullptr);

    server().clearLog();
    answer(HRB_GET, HRB_SWITCHCON, active);
    answer(HRB_ACTIVATE, HRB_SWITCHCON, {});
    ASSERT_EQ(HSwitch_activateMatrix(sw, CUP_DEVICE, nullptr, {}), 0);
    requests = requestsOn(HRB_SWITCHCON);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(qualifier(requests[0]), 103u);
    EXPECT_EQ(requests[1].function, HRB_ACTIVATE);
    EXPECT_EQ(requests[1].application.rfind("Activate matrix on switch", 0), 0u) << requests[1].application;
    EXPECT_EQ(requests[1].records, active) << "nothing before the ISCI records";
    EXPECT_EQ(msgstack_top(), nullptr);
}

} // namespace
