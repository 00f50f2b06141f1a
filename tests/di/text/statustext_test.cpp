/*
 * Checks the lookups that turn status words into display text: two packed fields, a set of state
 * bits and a whole-word match. A fixture starts the objs layer before each test.
 */
#include "di/statustext.h"

#include <gtest/gtest.h>

#include "support/objs_start.h"

namespace {

class StatusTexts : public ::testing::Test {
protected:
    void SetUp() override { kwbtest::startObjs(); }
};

TEST_F(StatusTexts, ConfigurationAndErrorStatusOfAChpid)
{
    EXPECT_EQ(configStatus_getString(1 << 5), "Online");
    EXPECT_EQ(configStatus_getString(6 << 5), "Offline - reserved");
    EXPECT_EQ(configStatus_getString(3 << 5), "no data available");
    const struct {
        uint32_t category;
        uint32_t reason;
        const char* text;
    } cases[] = {
        {0, 255, "Operational last time used"},
        {0, 1, "Channel subsystem status not available"},
        {16, 160, "Invalid CFS to CFS connection"},
        {16, 1, "Path in definition error"},
        {48, 7, "Wrap block is installed"},
        {128, 11, "Unrecognized device level error"},
        {192, 3, "Subchannel initialized, device not operational"},
        {200, 0, "No further information or unknown state"},
    };
    // The category goes into bits 16 to 23 and the reason into bits 8 to 15, so {16, 160} becomes
    // 0x1010A000.
    for (const auto& c : cases)
        EXPECT_EQ(errorStatus_getString(0x10000000 | c.category << 16 | c.reason << 8), c.text) << c.category;
}

TEST_F(StatusTexts, StateBitsFromTheHighestDown)
{
    // Bits 31, 26 and 11 each give one text, in that order; 0x7FF sets the eleven bits below them,
    // which add none.
    const std::vector<std::string> texts = SCPState_getStrings(0x80000800 | 0x04000000 | 0x7FF);
    EXPECT_EQ(texts, (std::vector<std::string>{"Boxed", "Online", "Autoswitch"}));
    EXPECT_TRUE(SCPState_getStrings(0).empty());
}

TEST_F(StatusTexts, SwitchOperationalStatusMatchesTheWholeWord)
{
    EXPECT_EQ(HSwitchOpStatus_getString(1u << 24), "TAMD not open");
    EXPECT_EQ(HSwitchOpStatus_getString(6u << 24), "Operational");
    // One stray low bit is enough to lose the match, as nothing is masked off.
    EXPECT_EQ(HSwitchOpStatus_getString(6u << 24 | 1), "no data available");
    EXPECT_EQ(HSwitchOpStatus_getString(7u << 24), "no data available");
}

} // namespace
