// The new devices of a director's internal string given to the switch's
// internal control units: a switch whose internal controller has no control
// unit yet refuses them before anything is sent.
#include "main/ctrl/devcre6.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "cudlg_fixture.h"
#include "di/bind.h"
#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "hi/hifind.h"
#include "main/ctrl/devdialogs.h"
#include "objs/records_dir.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "support/host_model.h"

namespace maintest {
namespace {

// A director whose CUP port has no control unit: its internal controller
// and string stand, the controller without control units; two new devices
// in the string's unit, given from the higher number down.
class InternalDevicesTest : public CuDialogTest {
protected:
    void SetUp() override
    {
        CuDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        stringtp_createDefault();
        kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
        tagHSWITCH* hswitch = model.hswitch(0x05);
        std::strcpy(hswitch->ulSwitchUnit, "9032");
        tagHPORT* cup = model.port(hswitch, 0xFE);
        dir_ = dir_saveNew();
        HSwitch_joinToDir(hswitch, dir_);
        HPort_bindToDir(cup, dir_)->wFlags |= DIRSOC_CUP;
        dir_reevaluateCUP(dir_);
        tagHOS* hos = dir_findInternalHos(dir_);
        ASSERT_NE(hos, nullptr);
        auto* unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0));
        for (uint32_t number : {0x0A01u, 0x0A00u}) {
            tagHDEV* device = model.dev(number << 16, "9032");
            HDev_bindToDevice(device, device_createInUnit(unit));
            devices.add(device);
        }
        uow_end("");
        ready();
    }

    kwbtest::HostModel model;
    tagDIR* dir_ = nullptr;
    OclTemplate<tagHDEV> devices{4};
};

constexpr char kNoInternalCus[] =
    "You may not create an internal device for a switch that does not yet have any internal control units.";

TEST_F(InternalDevicesTest, ASwitchWithoutInternalControlUnitsRefusesTheNewDevices)
{
    user.answerBox(IDOK, box(kNoInternalCus));
    char text[64] = "creation of devices";
    expectStoreUnchanged(
        [&] { EXPECT_EQ(devcre6_connectInternalSwitchDevices(window(), devices, text, sizeof text), 0); });
    EXPECT_EQ(devices.at(0)->ulDevId >> 16, 0x0A00u) << "sorted by number";
    EXPECT_EQ(requestedFunctions(), std::vector<uint32_t>{HRB_PROMPT})
        << "the string's control units asked for, nothing sent";
}

TEST_F(InternalDevicesTest, NewDevicesOfTheInternalStringTakeTheSwitchsTypeAndAreBackedOutWithoutControlUnits)
{
    tagHOS* hos = dir_findInternalHos(dir_);
    user.answerDialog(DEVCRE_CREATE_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVCRE_IDC_TYPE), "9032") << "the switch's type";
        d.setText(DEVCRE_IDC_NUMBER, "0B00");
        d.setText(DEVCRE_IDC_COUNT, "2");
        user.answerBox(IDOK, box(kNoInternalCus));
        d.ok();
        d.cancel();
    });
    tagHOS* into = hos;
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_createDevicesOrString(window(), &into), 0); });
    EXPECT_EQ(hiHDev_find(0x0B00u << 16), nullptr);
}

} // namespace
} // namespace maintest
