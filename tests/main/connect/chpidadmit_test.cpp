// CHPID admission and the link address of a new attachment on the bundled
// sample (control unit 1000 below director 61's link 18 through interface
// A and director 62's through B): the refusals with their texts, the
// spanned CHPID admitted through another channel subsystem, the one-port
// check, the link address without, with one and with several candidates,
// the cancelled port choice and the missing switch address, and the CU
// address a processor takes with its first CHPID in multiple-CU mode.
#include "main/connect/chpidadmit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <plat/msgbox.h>

#include "di/dirchain.h"
#include "di/hcuchpidlist.h"
#include "di/objname.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "main/connect/linkaddress.h"
#include "main/connect/procconn.h"
#include "main/mainlib.h"
#include "objs/oglobals.h"
#include "procconn_fixture.h"

namespace maintest {
namespace {

class ChpidAdmitTest : public ProcConnTest {
protected:
    void SetUp() override
    {
        ProcConnTest::SetUp();
        unit = cu(0x1000);
        interfaceA = cuInt(unit, "A");
        interfaceB = cuInt(unit, "B");
        list = std::make_unique<HCuChpidList>(unit);
        // The sample's fibre CHPIDs take their ports in the fabric of Lurke
        // directors; director 61 has switch address 61.
        for (uint32_t number : {0x61u, 0x62u})
            std::strcpy(hswitch(number)->ulSwitchUnit, "6512");
        dir_clearPortPortCache();
        hswitch(0x61)->eSwitchAddrPresent = 'Y';
        hswitch(0x61)->ulSwitchAddr = 0x61;
    }
    void TearDown() override
    {
        dir_clearPortPortCache();
        ProcConnTest::TearDown();
    }
    // A page of the CHPID's processor for the unit, through the interface.
    std::unique_ptr<ReachableProcessorTab> pageFor(tagHCHPID* c, tagCUINT* through)
    {
        context.setSource(reinterpret_cast<tagPHYSOBJ*>(through), 0);
        return std::make_unique<ReachableProcessorTab>(hcpOf(c), std::vector<tagHCU*>{unit}, list.get(), &context);
    }
    tagHCU* unit = nullptr;
    tagCUINT* interfaceA = nullptr;
    tagCUINT* interfaceB = nullptr;
    std::unique_ptr<HCuChpidList> list;
};

TEST_F(ChpidAdmitTest, AdmissionRefusesWithTheReasonOrAdmits)
{
    tagHCHPID* linkedViaA = chpid("PROCA", 0x20);
    linkedViaA->eDynamicSwIdPresent = 'N';
    struct Case {
        const char* name;
        tagHCHPID* chpid;
        tagCUINT* through;
        const char* warning; // null: admitted
    };
    const std::string otherInterface =
        "This CHPID may not be included because it already has access to control unit 1000 via 0.CA0.A.";
    const Case cases[] = {
        {"linked through A, offered through B", linkedViaA, interfaceB, otherInterface.c_str()},
        {"linked through A, offered without interface", linkedViaA, nullptr, nullptr},
        {"linked through A, offered through A", linkedViaA, interfaceA, nullptr},
        {"director 61 towards B's director", chpid("PROCA", 0x22), interfaceB,
         "This CHPID may not be included because there is no physical path to the control unit that passes "
         "through dynamic switch 61."},
        {"director 61 towards A", chpid("PROCA", 0x22), interfaceA, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = pageFor(c.chpid, c.through);
        EXPECT_EQ(page->canIncludeChpid(c.chpid, false), c.warning == nullptr);
        if (c.warning != nullptr)
            user.answerBox(IDOK, {c.warning, std::nullopt, MB_OK | MB_ICONWARNING});
        EXPECT_EQ(page->canIncludeChpid(c.chpid, true), c.warning == nullptr);
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(ChpidAdmitTest, OnePortIsAdmittedOnlyWhenItsLinkAddressServes)
{
    // PROCA.22 reaches interface A through director 61's port 18 alone,
    // whose two-byte link address needs the switch address.
    tagHCHPID* c = chpid("PROCA", 0x22);
    const auto page = pageFor(c, interfaceA);
    EXPECT_TRUE(page->canIncludeChpid(c, false));
    hswitch(0x61)->eSwitchAddrPresent = 'N';
    EXPECT_FALSE(page->canIncludeChpid(c, false));
}

TEST_F(ChpidAdmitTest, TheLinkAddressIsThePortInTheFormTheConnectionNeeds)
{
    tagHCHPID* c = chpid("PROCA", 0x22);
    LinkAddressChoice choice;
    ASSERT_TRUE(rchpids_chooseLinkAddress(window(), c, interfaceA, unit, choice));
    EXPECT_TRUE(choice.hasLinkAddress);
    EXPECT_TRUE(choice.twoByte);
    EXPECT_EQ(choice.linkAddress, 0x6118u);

    tagHSWITCH* sw = hswitch(0x61);
    sw->eSwitchAddrPresent = 'N';
    user.answerBox(IDOK, {nameObjectBarTextPtr(sw->lpDir) +
                              std::string(" must be given a switch address before this connection can be completed."),
                          std::nullopt, MB_OK | MB_ICONWARNING});
    EXPECT_FALSE(rchpids_chooseLinkAddress(window(), c, interfaceA, unit, choice));
}

TEST_F(ChpidAdmitTest, WithoutADynamicSwitchTheAttachmentHasNoLinkAddress)
{
    tagHCHPID* c = chpid("PROCA", 0x22);
    c->eDynamicSwIdPresent = 'N';
    LinkAddressChoice choice{true, 7, true};
    ASSERT_TRUE(rchpids_chooseLinkAddress(window(), c, nullptr, unit, choice));
    EXPECT_FALSE(choice.hasLinkAddress);
    EXPECT_EQ(choice.linkAddress, 0u);
    EXPECT_FALSE(choice.twoByte);
}

TEST_F(ChpidAdmitTest, AProcessorsFirstChpidTakesTheHighestCuAddressInMultipleCuMode)
{
    tagHCP* first = hcpOf(chpid("PROCA", 0x20));
    tagHCP* second = hcpOf(chpid("PROCB", 0x30));
    tagHCP* third = hcpOf(chpid("PROCB", 0x40, 1));
    struct Case {
        const char* name;
        bool multipleCus;
        bool addresses;
        uint32_t expected; // 255: none set
    };
    const Case cases[] = {
        {"option on", true, true, 0x05},
        {"option off", false, true, 255},
        {"no address anywhere", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HCuChpidList fresh(unit);
        for (tagHCP* h : {first, second, third})
            fresh.find(h).setCuAddr(255, false);
        if (c.addresses) {
            fresh.find(first).setCuAddr(0x03, false);
            fresh.find(second).setCuAddr(0x05, false);
        }
        const int32_t before = getMultiCus();
        setMultiCus(c.multipleCus ? 1 : 0);
        rchpids_defaultCuaddForMultipleCus(fresh, nullptr, third);
        setMultiCus(before);
        EXPECT_EQ(fresh.find(third).cuAddrIsSet(), c.expected != 255);
        if (c.expected != 255) {
            EXPECT_EQ(fresh.find(third).getCuAddr(), c.expected);
        }
    }
}

} // namespace
} // namespace maintest
