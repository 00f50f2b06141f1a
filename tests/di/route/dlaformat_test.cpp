/*
 * Checks when a link address should take two bytes and how it is printed. The fixture chains two
 * directors with switch addresses and cables one CHPID to the first; the tests add control unit
 * links to it or to further CHPIDs and ask again. The first test changes the shared processor
 * halfway, so the order of its checks matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "di/dlaformat.h"
#include "hi/chpidtype.h"
#include "sctc_fixture.h"

namespace {

// A Lurke CHPID cabled to port 1 of Lurke director 40; directors 40 and 41
// (switch address 61) are chained. Which of its links should take the
// two-byte form.
class DlaFormat : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        SctcFixture::SetUp();
        entered = PhysModelTest::director(0x40, {1, 2, 3}, "6512");
        far = PhysModelTest::director(0x41, {3, 5}, "6512");
        chain(dirPort(entered, 3), dirPort(far, 3));
        far->lpHSwitch->eSwitchAddrPresent = 'Y';
        far->lpHSwitch->ulSwitchAddr = 0x61;
        entered->lpHSwitch->eSwitchAddrPresent = 'Y';
        entered->lpHSwitch->ulSwitchAddr = 0x60;
        lurke = cabled(0x50, CHPID_TYPE_LURKE);
    }
    tagHCHPID* cabled(uint32_t number, uint32_t type)
    {
        // CHPID 50 gets port 1 and another number gets port 2, so a test can cable one more CHPID
        // without using a port twice.
        tagHCHPID* chpid = host.chpid(proc(), number, 0, type);
        PhysModelTest::path(chpid);
        PhysModelTest::hang(chpid->lpPath, dirPort(entered, number == 0x50 ? 1 : 2));
        return chpid;
    }
    // The value and its form flag are set together. The two-byte value 6105 is switch address 61
    // of the far director followed by port 05; the one-byte value keeps only 05.
    tagHCUCHPID* linkTo(tagHCHPID* chpid, tagHCU* cu, bool twoByte)
    {
        tagHCUCHPID* link = host.cuChpid(cu, chpid);
        link->eDLAFlg = 'Y';
        link->ulDLA = twoByte ? 0x6105 : 0x05;
        link->eDLA2ByteFlg = twoByte ? 'Y' : 'N';
        return link;
    }
    tagHPORT* hostPort(tagDIR* dir, int32_t number) { return socketOf(dir, number)->lpHPort; }

    tagDIR* entered = nullptr;
    tagDIR* far = nullptr;
    tagHCHPID* lurke = nullptr;
};

TEST_F(DlaFormat, AnotherDirectorOrATwoByteFirstLinkOrACascadingStartCallsForTwoBytes)
{
    EXPECT_TRUE(HChpid_shouldUse2ByteDLA(lurke, hostPort(far, 5), nullptr)) << "the far director";
    EXPECT_FALSE(HChpid_shouldUse2ByteDLA(lurke, hostPort(entered, 2), nullptr)) << "the director it enters";
    tagHCU* cu = host.cu(0x7000);
    linkTo(lurke, cu, false);
    EXPECT_TRUE(HChpid_uses1ByteDLAs(lurke));
    EXPECT_FALSE(HChpid_shouldUse2ByteDLA(lurke, hostPort(entered, 2), nullptr));
    // The unit is overwritten in the processor that the CHPIDs share, so this and the later checks
    // run with it. The same question was answered with false just above.
    std::strcpy(proc()->szProcUnit, "6436");
    // Passing the control unit takes its link out of the decision. As that was the CHPID's only
    // link, the processor and the switch address decide; with null below, the link counts again
    // and keeps the form at one byte.
    EXPECT_TRUE(HChpid_shouldUse2ByteDLA(lurke, hostPort(entered, 2), cu))
        << "the link to the unit itself left out, a cascading processor and an addressed Lurke switch";
    EXPECT_FALSE(HChpid_shouldUse2ByteDLA(lurke, hostPort(entered, 2), nullptr)) << "its one-byte link decides";
    tagHCHPID* twoBytes = cabled(0x51, CHPID_TYPE_LURKE);
    linkTo(twoBytes, host.cu(0x7001), true);
    EXPECT_FALSE(HChpid_uses1ByteDLAs(twoBytes));
    EXPECT_TRUE(HChpid_shouldUse2ByteDLA(twoBytes, hostPort(entered, 2), nullptr));
    tagHCHPID* plain = host.chpid(proc(), 0x52, 0, 3);
    EXPECT_FALSE(HChpid_shouldUse2ByteDLA(plain, hostPort(far, 5), nullptr)) << "never for a CHPID that is not Lurke";
}

TEST_F(DlaFormat, ALinkAddressShowsInTheDigitsOfItsForm)
{
    struct Case {
        uint32_t present;
        uint32_t address;
        uint32_t twoByte;
        const char* text;
    };
    // The form flag sets the number of digits, not the size of the value: 05 prints as 0005 in the
    // two-byte form. Without the presence flag the text is empty even though an address is stored.
    const Case cases[] = {
        {'Y', 0x1A2B, 'Y', "1A2B"},
        {'Y', 0x2B, 'N', "2B"},
        {'Y', 0x05, 'Y', "0005"},
        {'N', 0x2B, 'N', ""},
    };
    tagHCUCHPID* link = linkTo(lurke, host.cu(0x7002), false);
    for (const Case& c : cases) {
        link->eDLAFlg = c.present;
        link->ulDLA = c.address;
        link->eDLA2ByteFlg = c.twoByte;
        EXPECT_EQ(HCuChpid_getDLAString(link), c.text);
    }
}

} // namespace
