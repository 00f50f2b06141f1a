#include "hi/hswitch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "hi/portconfig.h"
#include "hi_fixture.h"
#include "objs/lebytes.h"
#include "support/fake_host.h"
#include "support/host_model.h"

namespace {

class PortConfigSet : public ::testing::Test {
protected:
    // A zero-filled set, as a new configuration record starts.
    std::unique_ptr<tagPORTCONFIGSET> set = std::make_unique<tagPORTCONFIGSET>();
};

TEST_F(PortConfigSet, APairHasOneStateInBothDirections)
{
    EXPECT_EQ(portConfigSet_getPortConnectionState(set.get(), 3, 7), static_cast<uint32_t>('D'));
    portConfigSet_setPortConnectionState(set.get(), 3, 7, 'A');
    EXPECT_EQ(portConfigSet_getPortConnectionState(set.get(), 7, 3), static_cast<uint32_t>('A'));
    portConfigSet_setPortConnectionState(set.get(), 7, 3, 'P');
    EXPECT_EQ(portConfigSet_getPortConnectionState(set.get(), 3, 7), static_cast<uint32_t>('P'));
    portConfigSet_setPortConnectionState(set.get(), 3, 7, 'D');
    EXPECT_EQ(portConfigSet_getPortConnectionState(set.get(), 3, 7), static_cast<uint32_t>('D'));
    EXPECT_EQ(portConfigSet_getPortConnectionState(set.get(), 7, 3), static_cast<uint32_t>('D'));
    // Allowed wins over prohibited where a loaded row has both bits.
    set->aulProhibit[200][255 / 32] |= 1U << (255 % 32);
    set->aulAllow[200][255 / 32] |= 1U << (255 % 32);
    EXPECT_EQ(portConfigSet_getPortConnectionState(set.get(), 200, 255), static_cast<uint32_t>('A'));
    portConfigSet_setDefConnectionState(set.get(), 'P');
    EXPECT_EQ(portConfigSet_getDefConnectionState(set.get()), static_cast<uint32_t>('P'));
}

TEST_F(PortConfigSet, BlockedBitsArePerPort)
{
    portConfigSet_setPortBlocked(set.get(), 33, true);
    EXPECT_TRUE(portConfigSet_isPortBlocked(set.get(), 33));
    EXPECT_FALSE(portConfigSet_isPortBlocked(set.get(), 32));
    EXPECT_FALSE(portConfigSet_isPortBlocked(set.get(), 34));
    portConfigSet_setPortBlocked(set.get(), 33, false);
    EXPECT_FALSE(portConfigSet_isPortBlocked(set.get(), 33));
}

TEST_F(PortConfigSet, APortIsInOnePairAtMostAndBreakingFreesBothEnds)
{
    EXPECT_FALSE(portConfigSet_isPortDedicated(set.get(), 5)) << "a zero entry is no partner";
    portConfigSet_setPortDedicated(set.get(), 5, true, 6);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 5), 6);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 6), 5);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 0), -1) << "the zero entry counted as a partner";
    portConfigSet_setPortDedicated(set.get(), 7, true, 6);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 5), -1) << "6's old pair is broken";
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 6), 7);
    portConfigSet_setPortDedicated(set.get(), 6, false, 0);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 6), -1);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 7), -1);
}

class HostSwitches : public hitest::HiTest {};

TEST_F(HostSwitches, FibreChannelSwitchesAreToldByTheirType)
{
    auto* sw = hitest::bare<tagHSWITCH>(TYPE_HSWITCH);
    for (auto [type, lurke] : {std::pair{"6512", true}, {"fcs", true}, {"9032", false}, {"", false}}) {
        std::strcpy(sw->ulSwitchUnit, type);
        EXPECT_EQ(HSwitch_isLurke(sw), lurke) << type;
    }
    auto* config = hitest::bare<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    std::strcpy(config->szId, "BASE");
    config->ulLocation = HSWITCHCONFIG_IN_UPKO;
    EXPECT_STREQ(HSwitchConfig_getTaggedId(config), "(I) BASE");
    config->ulLocation = HSWITCHCONFIG_IN_SWITCH;
    std::strcpy(config->szId, "*Active*");
    EXPECT_STREQ(HSwitchConfig_getTaggedId(config), "(S) *Active*");
}

TEST_F(HostSwitches, TheSwitchQueryTableIsTheHostsListKeyedByTypeAndModel)
{
    ASSERT_EQ(kwbtest::loadSwitchTypes({{"ABCD", "", 0xFE, 'N', 1, 0xFD},
                                        {"ABCD", "001", 0x3F, 'Y'},
                                        {"fcs", "", 0x10},
                                        {"FCS", "", 0x11},
                                        {"ABCD", "", 0x01},
                                        {"HOST", "", 0x01, '\xE8'}}),
              0);
    std::vector<std::string> keys;
    for (const SWQInfo* entry : SWQInfo::getAll())
        keys.push_back(entry->getTypeModel());
    EXPECT_EQ(keys, (std::vector<std::string>{"ABCD", "ABCD-001", "fcs", "FCS", "ABCD", "HOST"}));
    EXPECT_TRUE(SWQInfo::find("HOST")->isLurke()) << "the indicator as the host sends it";
    const SWQInfo* plain = SWQInfo::find("ABCD");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getInternalPort(), 0xFE) << "the first of equal keys";
    EXPECT_EQ(plain->getLowPort(), 1);
    EXPECT_EQ(plain->getHighPort(), 0xFD);
    EXPECT_FALSE(plain->isLurke());
    EXPECT_TRUE(SWQInfo::find("ABCD-001")->isLurke());
    EXPECT_EQ(SWQInfo::find("abcd"), nullptr) << "case counts";
    EXPECT_FALSE(SWQInfo::find("fcs")->isLurke()) << "without the indicator only FCS and 6512 are named";
    EXPECT_TRUE(SWQInfo::find("FCS")->isLurke());

    auto* sw = hitest::bare<tagHSWITCH>(TYPE_HSWITCH);
    std::strcpy(sw->ulSwitchUnit, "ABCD");
    std::strcpy(sw->ulSwitchModel, "001");
    EXPECT_EQ(HSwitch_getSWQInfo(sw), SWQInfo::find("ABCD-001"));
    EXPECT_TRUE(HSwitch_isLurke(sw)) << "the table's flag";
    std::strcpy(sw->ulSwitchModel, "002");
    EXPECT_EQ(HSwitch_getSWQInfo(sw), nullptr);
    EXPECT_FALSE(HSwitch_isLurke(sw));
    std::strcpy(sw->ulSwitchUnit, "fcs");
    std::strcpy(sw->ulSwitchModel, "");
    EXPECT_FALSE(HSwitch_isLurke(sw)) << "the table's entry for fcs";
    ASSERT_EQ(kwbtest::loadSwitchTypes({}), 0);
    EXPECT_TRUE(HSwitch_isLurke(sw)) << "without an entry the type tells";
}

// A host that sends an empty model as zeros rather than blanks: the type is
// found by its name alone.
TEST_F(HostSwitches, AModelOfZerosIsNoModel)
{
    kwbtest::FakeHost host;
    kwbtest::FakeHost::HOMReply reply;
    std::vector<uint8_t> record = kwbtest::FakeHost::swqRecord("9032", "", 1, 0xFD, 0xFE, 'N');
    std::memset(&record[16], 0, 4);
    reply.records.push_back(record);
    host.homReplies.push_back(reply);
    kwbtest::FakeHostScope scope(host);
    ASSERT_EQ(SWQInfo::refreshAll(), 0);
    const SWQInfo* type = SWQInfo::find("9032");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getInternalPort(), 0xFE);
}

TEST_F(HostSwitches, TheQueryAsksForAllSwitchTypesAndAFailedLoadLeavesTheTableEmpty)
{
    ASSERT_EQ(kwbtest::loadSwitchTypes({{"9032", "", 0xFE}}), 0);
    kwbtest::FakeHost host;
    kwbtest::FakeHostScope scope(host);
    constexpr int32_t kRefused = static_cast<int32_t>(0x80000047u);
    host.homReplies.push_back({{kwbtest::FakeHost::swqRecord("9033", "", 0, 0xFF, 0xFE, 'N')}, kRefused});
    EXPECT_EQ(SWQInfo::refreshAll(), kRefused);
    EXPECT_TRUE(SWQInfo::getAll().empty());
    EXPECT_EQ(host.logOf({"rhCallHOMWithOutput"}), (std::vector<std::string>{"rhCallHOMWithOutput(0x25,0x9,0x0)"}));
    // A record too short for its fields is host data we cannot use.
    std::vector<uint8_t> cut = kwbtest::FakeHost::swqRecord("9033", "", 0, 0xFF, 0xFE, 'N');
    cut.resize(64);
    le_put32(&cut[4], 64);
    host.homReplies.push_back({{kwbtest::FakeHost::swqRecord("9032", "", 0, 0xFF, 0xFE, 'N'), cut}, 0});
    EXPECT_EQ(SWQInfo::refreshAll(), RH_RC_BAD_HOST_DATA);
    EXPECT_TRUE(SWQInfo::getAll().empty());
}

} // namespace
