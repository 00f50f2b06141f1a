#include "hi/hswitch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "hi/portconfig.h"
#include "hi_fixture.h"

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

} // namespace
