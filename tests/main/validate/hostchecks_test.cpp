// The checks of the host side against a host session: the switch-internal
// control units and devices, linked one to one and placed at the CUP the
// switch type names, and the VOLSERs on a host that keeps them.
#include <cstring>

#include <plat/msgbox.h>

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hdev.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "main/autoval.h"
#include "main/validat.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "support/cup_switch.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "validate_fixture.h"

namespace {

constexpr char kCupType[] = "9032";

class HostCheckTest : public maintest::ValidateTest {
protected:
    void SetUp() override
    {
        ValidateTest::SetUp();
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_NORMAL);
        session_.start(2, 7, 0xFFFFFFFFu);
    }
    void TearDown() override
    {
        kwbtest::loadSwitchTypes({});
        kwbtest::HostSession::end();
        setKWBMode(mode_);
        ValidateTest::TearDown();
    }
    // A switch of the CUP type whose internal port's control unit has one
    // device, its director's CUP at that port with the internal controller
    // and string that hold them.
    tagHCU* cupSwitch()
    {
        subsystp_createDefault();
        stringtp_createDefault();
        kwbtest::loadSwitchTypes({{kCupType, "", 0xFE}});
        kwbtest::cupSwitch(host, 0x21, 0x500, {{0x5000, host.proc("P1")}});
        return reinterpret_cast<tagHCU*>(op_recordsOf(TYPE_HCU).at(0));
    }
    void expectOneBox(const char* text)
    {
        const std::vector<std::string> shown = boxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(text), std::string::npos) << shown[0];
    }

    kwbtest::HostModel host;

private:
    kwbtest::HostSession session_;
    int32_t mode_ = KWBMODE_NORMAL;
};

TEST_F(HostCheckTest, AnInternalControlUnitWithASecondDeviceIsTold)
{
    tagHCU* hcu = cupSwitch();
    EXPECT_TRUE(validateSWQ_internalDevsLinkedCorrectly(true));
    EXPECT_TRUE(validateSWQ_dirInternalDevsPlacedCorrectly(true));
    EXPECT_TRUE(boxes().empty());

    ASSERT_EQ(HObjs_link(hcu, host.dev(0x5001, kCupType)), 0);
    EXPECT_FALSE(validateSWQ_internalDevsLinkedCorrectly(false));
    EXPECT_TRUE(boxes().empty());
    user.answerBox(IDOK);
    EXPECT_FALSE(validateSWQ_internalDevsLinkedCorrectly(true));
    expectOneBox("validateSWQ_internalDevsLinkedCorrectly: A switch internal HDev is linked to more than one HCu or "
                 "an internal HCu is linked to more than one HDev.");
}

TEST_F(HostCheckTest, ACupAtAnotherPortThanTheSwitchTypeNamesIsTold)
{
    cupSwitch();
    kwbtest::loadSwitchTypes({{kCupType, "", 0xFD}});
    EXPECT_FALSE(validateSWQ_dirInternalDevsPlacedCorrectly(false));
    EXPECT_TRUE(boxes().empty());
    user.answerBox(IDOK);
    EXPECT_FALSE(validateSWQ_dirInternalDevsPlacedCorrectly(true));
    expectOneBox("validateSWQ_dirInternalDevsPlacedCorrectly: The real CUP does not match the one found inside a "
                 "switch.");
}

// Up to 200 host devices each must carry a valid VOLSER, the one of its
// physical device; past that the check is left out.
TEST_F(HostCheckTest, OnAVOLSERHostEachOfAtMost200DevicesCarriesTheVOLSEROfItsDevice)
{
    ASSERT_NE(hiHostEnhancedForVOLSERs(), 0);
    tagHOS* hos = hos_create(stringtp_createDefault(), "S");
    tagDEVICE* device = device_createInUnit(unit_addToHos(hos, "U"));
    tagHDEV* hdev = host.dev(0x100);
    HDev_bindToDevice(hdev, device);
    std::strcpy(device->szVOLSER, "VOL001");
    std::strcpy(hdev->szVOLSER, "VOL001");
    hdev->wHDevFlags |= HDEV_VOLSER_VALID;
    EXPECT_EQ(AutoValidate(), 1);

    std::strcpy(device->szVOLSER, "VOL002");
    EXPECT_INTERNAL_FAILURE(AutoValidate());
    std::strcpy(device->szVOLSER, "VOL001");
    hdev->wHDevFlags &= static_cast<uint16_t>(~HDEV_VOLSER_VALID);
    EXPECT_INTERNAL_FAILURE(AutoValidate());

    for (uint32_t id = 0x101; id <= 0x100 + 200; ++id)
        host.dev(id);
    ASSERT_EQ(op_countObjs(TYPE_HDEV), 201);
    EXPECT_EQ(AutoValidate(), 1);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
