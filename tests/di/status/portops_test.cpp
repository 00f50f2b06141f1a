// The port status beyond the contract: the texts of a port's status words
// and types, and the replies only the seam can send.
#include "di/portops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "statusquery_fixture.h"
#include "support/assert_hook.h"

namespace {

using Texts = std::vector<std::string>;

TEST(PortStatusTexts, TheStatusWordsGiveTheirTextsInOrder)
{
    struct Case {
        const char* name;
        uint32_t status;
        uint32_t chain;
        uint32_t connected;
        Texts texts;
    };
    const Case cases[] = {
        {"offline", 0x00100000, 0, 0, {"Offline"}},
        {"offline, blocked, LED", 0x43100000, 0, 0, {"Blocked"}},
        {"nothing", 0, 0, 0, {"Operational"}},
        {"an extra bit", 0x00100001, 0, 0, {"Operational"}},
        {"blocked alone", PORTSTATUS_BLOCKED, 0, 0, {"Blocked"}},
        {"connected", PORTSTATUS_CONNECTED, 0, 12, {"Connected to 0C"}},
        {"code and chain", 0x00400000, PORTSTATUS_CHAINED, 0, {"Link failure", "Chained"}},
        {"all three",
         PORTSTATUS_BLOCKED | PORTSTATUS_CONNECTED,
         PORTSTATUS_CHAINED | 0x1,
         0x1F3,
         {"Blocked", "Chained", "Connected to 1F3"}},
        {"each code", 0x00010000, 0, 0, {"Invalid attachment"}},
        {"service", 0x00020000, 0, 0, {"Service required"}},
        {"maintenance", 0x00080000, 0, 0, {"Maintenance mode"}},
        {"not installed", 0x00800000, 0, 0, {"Not installed"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(status_getStrings(c.status, c.chain, c.connected), c.texts) << c.name;

    HPortStatusInfo info;
    info.status = PORTSTATUS_BLOCKED;
    info.chainFlags = PORTSTATUS_CHAINED;
    EXPECT_EQ(info.getStatusStrings(), (Texts{"Blocked", "Chained"})) << "a blocked port is never operational";
}

TEST(PortStatusTexts, TransmitterAndPortTypes)
{
    HPortStatusInfo info;
    for (const auto& [txrx, text] :
         {std::pair<uint32_t, const char*>{3, "LED"}, {4, "LASER"}, {1, " "}, {0, " "}, {7, " "}}) {
        info.status = 0x00100000 | txrx << 24;
        EXPECT_EQ(info.getstrTXRXType(), text) << txrx;
    }
    const char* types[] = {"None", "CH", "CU", "CHCU", "CHCH", "CV", "CVCU", "CVCH", "ISL", "None"};
    for (uint32_t type = 0; type <= 9; ++type) {
        info.portType = type;
        EXPECT_EQ(info.getstrType(), types[type]) << type;
    }
}

class PortStatus : public kwbtest::StatusQuerySeam {
protected:
    bool query() { return HPort_getStatusInfo(port05, infos, mainWindow()); }
    std::vector<HPortStatusInfo> infos;
};

TEST_F(PortStatus, EntryCountsOtherThanOneOrBeyondTheRecordAreUnexpected)
{
    image("SYSA", "APPLA", "P1", "LP1");
    for (const int64_t count : {int64_t{0}, int64_t{2}, int64_t{5}, int64_t{0x1AF286BD}}) {
        SCOPED_TRACE(count);
        diClearHIErrorLog();
        infos.clear();
        reply({kwbtest::isiqRecord("APPLA", kCupDevice, {{.port = 5}, {.port = 5}}, count)});
        expectHostError();
        EXPECT_FALSE(query());
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
        EXPECT_TRUE(infos.empty());
    }
}

TEST_F(PortStatus, TheRecordsFieldsAreTakenAsTheHostSentThem)
{
    image("SYSA", "APPLA", "P1", "LP1");
    kwbtest::NodeBytes descriptor = kwbtest::unsensedDescriptor();
    descriptor[0] = 0x20;
    std::memcpy(descriptor.data() + 4, "009032002XYZ02000000012345", 26);
    reply({kwbtest::isiqRecord("APPLA", kCupDevice,
                               {{.port = 5,
                                 .address = 0x65,
                                 .chainFlags = PORTSTATUS_CHAINED,
                                 .status = 0x00080000,
                                 .connectedPort = 0x22,
                                 .type = 3,
                                 .name = "TO DASD ROOM 2",
                                 .physicalData = descriptor}})});
    ASSERT_TRUE(query());
    ASSERT_EQ(infos.size(), 1u);
    const HPortStatusInfo& info = infos[0];
    EXPECT_EQ(info.applName, "APPLA");
    EXPECT_EQ(info.switchDevice, kCupDevice);
    EXPECT_EQ(info.portAddress, 0x65u);
    EXPECT_EQ(info.connectedPort, 0x22u);
    EXPECT_EQ(info.portName, "TO DASD ROOM 2") << "trailing blanks removed";
    EXPECT_EQ(info.getstrType(), "CHCU");
    EXPECT_EQ(info.getStatusStrings(), (Texts{"Maintenance mode", "Chained"}));
    EXPECT_EQ(info.physicalData.getIdentifierStr(), "009032002XYZ02000000012345");
    EXPECT_EQ(std::memcmp(&info.physicalData, descriptor.data(), descriptor.size()), 0) << "copied unchanged";
}

TEST_F(PortStatus, AnObjectOtherThanAHostPortOfAHostSwitchIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(HPort_getStatusInfo(reinterpret_cast<tagHPORT*>(sw), infos, mainWindow()));
    tagHPORT* loose = model.port(sw, 0x07);
    loose->lpHSwitch = nullptr;
    EXPECT_INTERNAL_FAILURE(HPort_getStatusInfo(loose, infos, mainWindow()));
    loose->lpHSwitch = sw;
}

} // namespace
