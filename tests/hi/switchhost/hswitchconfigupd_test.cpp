// A switch's configurations changed in the UPKO through the online
// backend: the copy of a base in three steps, the add and the delete, and
// the update with its port configurations in ranges; none changes the
// model, and the status text is gone on every path; the default state goes
// out in the record and comes back with a refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hi/hswitchhost.h"
#include "hi/portconfig.h"
#include "hi/rhfamily.h"
#include "objs/lebytes.h"
#include "objs/status.h"
#include "support/assert_hook.h"
#include "switch_standin.h"

namespace {

using hitest::lowCode;
using hitest::REFUSED;

using SwitchConfigChange = hitest::SwitchStandInTest;

TEST_F(SwitchConfigChange, ACopyOfABaseTakesThreeStepsEachAfterTheLastSucceeded)
{
    host().put(sci(SWITCH, "BASE", "THE BASE"));
    host().put(pci(SWITCH, "BASE", 0x04));
    ASSERT_EQ(HSwitch_createConfig(sw, "COPY", "A COPY", 'A', "BASE"), 0);
    EXPECT_EQ(configFunctions(), (std::vector<uint32_t>{HRB_GET, HRB_REPEAT, HRB_UPDATE}));
    EXPECT_TRUE(storedConfig("COPY"));
    EXPECT_NE(stored("PCI ", 8, 0x04).size(), 0u);
    EXPECT_TRUE(configIds().empty()) << "the refresh brings it into the model";
    EXPECT_EQ(msgstack_top(), nullptr);

    server().clearLog();
    EXPECT_EQ(lowCode(HSwitch_createConfig(sw, "COPY2", "", 'P', "NONE")), REFUSED);
    EXPECT_EQ(configFunctions(), (std::vector<uint32_t>{HRB_GET})) << "no repeat of a missing base";
    server().clearLog();
    EXPECT_EQ(lowCode(HSwitch_createConfig(sw, "COPY", "", 'P', "BASE")), REFUSED);
    EXPECT_EQ(configFunctions(), (std::vector<uint32_t>{HRB_GET, HRB_REPEAT})) << "no update after a refusal";
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(SwitchConfigChange, ANewConfigurationIsAddedAndDeletedWithoutTouchingTheModel)
{
    ASSERT_EQ(HSwitch_createConfig(sw, "FRESH", "NEW", 'P', ""), 0);
    EXPECT_EQ(configFunctions(), (std::vector<uint32_t>{HRB_ADD}));
    EXPECT_TRUE(storedConfig("FRESH"));
    EXPECT_EQ(rhIDI_release(), 0) << "no implied change left held";
    EXPECT_INTERNAL_FAILURE(HSwitch_createConfig(sw, "BAD", "", 'X', ""));
    msgstack_clearMessages();

    server().clearLog();
    ASSERT_EQ(HSwitch_deleteConfig(sw, "FRESH"), 0);
    EXPECT_EQ(configFunctions(), (std::vector<uint32_t>{HRB_DELETE}));
    EXPECT_FALSE(storedConfig("FRESH"));
    EXPECT_EQ(lowCode(HSwitch_deleteConfig(sw, "FRESH")), REFUSED);
    EXPECT_TRUE(configIds().empty());
    EXPECT_EQ(msgstack_top(), nullptr);
}

// The default state travels at its own place in the "SCI " record: an
// added configuration and a copy of a base send theirs, and a refresh
// loads each back from the host.
TEST_F(SwitchConfigChange, TheDefaultStateIsSentInTheRecordAndReadBackByARefresh)
{
    host().put(sci(SWITCH, "BASE", "", 'A'));
    struct Case {
        const char* id;
        char state;
        const char* base;
    };
    const Case cases[] = {{"ADDEDP", 'P', ""}, {"ADDEDA", 'A', ""}, {"COPIEDP", 'P', "BASE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        server().clearLog();
        ASSERT_EQ(HSwitch_createConfig(sw, c.id, "", c.state, c.base), 0);
        const std::vector<HomLoggedRequest> sent = requestsOn(HRB_SWITCHCON);
        ASSERT_FALSE(sent.empty());
        ASSERT_FALSE(sent.back().records.empty());
        const HomRecord& record = sent.back().records[0];
        ASSERT_EQ(record.size(), 88u);
        EXPECT_EQ(le_get32(record.data() + 16), SWITCH);
        EXPECT_EQ(record[20], static_cast<uint8_t>(c.state));
        EXPECT_EQ(storedConfigRecord(c.id)[20], static_cast<uint8_t>(c.state));
    }
    ASSERT_EQ(HSwitch_refreshSwitchConfigs(sw), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const tagHSWITCHCONFIG* loaded = HSwitchConfig_find(sw, c.id, HSWITCHCONFIG_IN_UPKO);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(portConfigSet_getDefConnectionState(&loaded->portConfigSet), static_cast<uint32_t>(c.state));
    }
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(SwitchConfigChange, PortConfigurationsGoInRequestsOfSeventyAndAFailingOneKeepsThoseBefore)
{
    host().put(sci(SWITCH, "BIG", ""));
    for (uint32_t port = 0; port < 141; ++port)
        host().put(pci(SWITCH, "BIG", port));
    LHSCI record{};
    std::strcpy(record.szId, "BIG");
    record.ulSwitchNum = static_cast<int32_t>(SWITCH);
    record.ulDefaultState = 'A';
    const auto rangeSizes = [&] {
        std::vector<size_t> sizes;
        for (const HomLoggedRequest& r : requestsOn(HRB_PORTCON))
            sizes.push_back(r.records.size());
        return sizes;
    };
    struct Case {
        uint32_t count;
        std::vector<size_t> ranges;
    };
    for (const Case& c : {Case{141, {70, 70, 1}}, Case{70, {70}}, Case{0, {}}}) {
        SCOPED_TRACE(c.count);
        server().clearLog();
        std::vector<LHPCI> list;
        for (uint32_t port = 0; port < c.count; ++port)
            list.push_back(portConfig(SWITCH, "BIG", port, 'B'));
        ASSERT_EQ(HSwitch_updateConfig(&record, list), 0);
        EXPECT_EQ(configFunctions(), (std::vector<uint32_t>{HRB_UPDATE}));
        EXPECT_EQ(rangeSizes(), c.ranges);
        EXPECT_EQ(msgstack_top(), nullptr);
    }

    // Port 200 is not in the UPKO: the second range is refused.
    server().clearLog();
    std::vector<LHPCI> list;
    for (uint32_t port = 0; port < 141; ++port)
        list.push_back(portConfig(SWITCH, "BIG", port == 75 ? 200 : port, 'P'));
    EXPECT_EQ(lowCode(HSwitch_updateConfig(&record, list)), REFUSED);
    EXPECT_EQ(rangeSizes(), (std::vector<size_t>{70, 70}));
    EXPECT_EQ(stored("PCI ", 8, 0)[32], 'P') << "the first range stays applied";
    EXPECT_EQ(stored("PCI ", 8, 140)[32], 'B');
    EXPECT_EQ(msgstack_top(), nullptr);
}

} // namespace
