// The new devices of a director's internal string given to the switch's
// internal control units: a switch whose internal controller has no control
// unit yet refuses them before anything is sent; with two, the creation
// asks which take them and defines them in its own unit, which the host's
// refusal of the creation or of the definition backs out.
#include "main/ctrl/devcre6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <plat/msgbox.h>
#include <plat/wm.h>

#include "cudlg_fixture.h"
#include "di/bind.h"
#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "hi/hcu.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhtrans.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/devdialogs.h"
#include "objs/records_dir.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "rh_builder_fixture.h"
#include "support/host_model.h"

namespace maintest {
namespace {

// A director whose CUP port has no control unit: its internal controller
// and string stand, the controller without control units; two new devices
// in the string's unit, given from the higher number down.
class InternalDevicesTest : public CuDialogTest {
protected:
    // The host control units on the CUP port, before the director is
    // evaluated: they become the internal controller's.
    explicit InternalDevicesTest(std::vector<uint32_t> cupUnits = {}) : cupUnits_(std::move(cupUnits)) {}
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
        for (uint32_t number : cupUnits_) {
            tagHCU* hcu = model.cu(number, "9032");
            ASSERT_EQ(HObjs_link(cup, hcu), 0);
            // Known to the host as a refresh leaves it.
            LHCUI cui{};
            HCu_toLHCUI(&cui, hcu);
            HomRecord record = kwbtest::builderRecord("CUI ", RH_CUI_SIZE);
            lh2rh_CUI(&cui, record.data());
            host().put(record);
        }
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

private:
    std::vector<uint32_t> cupUnits_;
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

// The switch's CUP port holds the control units 0500 and 0501: Create I/O
// Devices on the internal string asks which of the two take the new
// devices.
class InternalUnitsTest : public InternalDevicesTest {
protected:
    InternalUnitsTest() : InternalDevicesTest({0x0500, 0x0501}) {}
    // Create I/O Devices of 0B00 and 0B01 on the internal string, 0500
    // included and 0501 left out; the host refuses the request `failing`
    // (0: none), whose message is read, and a dialog left open is
    // cancelled.
    int32_t createTwo(uint32_t failing = 0)
    {
        user.answerDialog(DEVCRE_CREATE_DEVICES_DIALOG, [&, failing](kwbtest::Dialog& d) {
            d.setText(DEVCRE_IDC_NUMBER, "0B00");
            d.setText(DEVCRE_IDC_COUNT, "2");
            if (failing == HRB_ADD)
                answerHostMessage();
            d.ok();
            if (IsWindowVisible(d.hwnd()))
                d.cancel();
        });
        if (failing == HRB_ADD) {
            tagHOS* into = dir_findInternalHos(dir_);
            return devcre_createDevicesOrString(window(), &into);
        }
        user.answerDialog(DEVCRE4_REACHABLE_CUS_DIALOG, [&, failing](kwbtest::Dialog& d) {
            include = d.drawnRows(DEVCRE4_IDC_INCLUDE).size();
            exclude = d.drawnRows(DEVCRE4_IDC_EXCLUDE).size();
            d.select(DEVCRE4_IDC_EXCLUDE, 0);
            d.click(DEVCRE4_IDC_ADD);
            if (failing == HRB_CONNECT)
                answerHostMessage();
            d.ok();
            if (IsWindowVisible(d.hwnd()))
                d.cancel();
        });
        tagHOS* into = dir_findInternalHos(dir_);
        return devcre_createDevicesOrString(window(), &into);
    }
    static std::vector<uint32_t> numbersOn(uint32_t cu)
    {
        std::vector<uint32_t> numbers;
        const tagHCU* hcu = hiHCu_find(cu);
        for (int32_t i = 0; hcu != nullptr && i < vla_size(hcu->vlaHDevs); ++i)
            numbers.push_back(reinterpret_cast<const tagHDEV*>(vla_get(hcu->vlaHDevs, i))->ulDevId >> 16);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    size_t include = 0;
    size_t exclude = 0;
};

TEST_F(InternalUnitsTest, TheNewDevicesGoToTheIncludedInternalUnitInTheCreationsUnit)
{
    EXPECT_EQ(createTwo(), 1);
    EXPECT_EQ(include, 0u) << "new devices are defined to no unit yet";
    EXPECT_EQ(exclude, 2u);
    EXPECT_EQ(numbersOn(0x0500), (std::vector<uint32_t>{0x0B00, 0x0B01}));
    EXPECT_EQ(numbersOn(0x0501), std::vector<uint32_t>{});
    EXPECT_EQ(undoText(), "Undo creation of Devices\tAlt+Backspace");
}

// The creation of the devices or their definition to 0500 refused by the
// host: the creation's unit is backed out and the store is as it was.
TEST_F(InternalUnitsTest, ARefusedCreationOrDefinitionLeavesTheStoreAsItWas)
{
    ASSERT_EQ(createTwo(), 1);
    EXPECT_EQ(requestedFunctions(), (std::vector<uint32_t>{HRB_ADD, HRB_PROMPT, HRB_CONNECT}))
        << "the devices made, the string's control units read, the devices added to 0500";
    uow_backoutMenuUOW();
    ready();
    failEachOf({HRB_ADD, HRB_CONNECT}, [&](size_t k) {
        const uint32_t failing = k == 0 ? HRB_ADD : HRB_CONNECT;
        expectStoreUnchanged([&] { EXPECT_EQ(createTwo(failing), 0); });
        EXPECT_EQ(hiHDev_find(0x0B00u << 16), nullptr);
        EXPECT_EQ(sent(HRB_CONNECT), failing == HRB_ADD ? 0u : 1u);
    });
}

} // namespace
} // namespace maintest
