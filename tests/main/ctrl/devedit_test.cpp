// Edit I/O Device(s) against the HOM server stand-in in-process: the values
// of the first device, a group that leaves serials and VOLSERs alone, the
// types of the control units a device is attached to, one request for the
// group with empty values sent as a blank, nothing sent for nothing
// changed, host refusals backed out; standalone, a VOLSER alone stays on
// the physical device.
#include "main/ctrl/devdialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "devdlg_fixture.h"
#include "di/hos.h"
#include "di/objname.h"
#include "di/resync.h"
#include "hi/cuqlist.h"
#include "hi/hilink.h"
#include "hi/rhhrb.h"
#include "main/windialog.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_phys.h"
#include "objs/savehdr.h"
#include "support/host_model.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Where a device's model and description stand in the host's record.
constexpr uint32_t DVI_MODEL = 28;
constexpr uint32_t DVI_DESCRIPTION = 48;
// Offsets are in bytes from the start of the record. The test reads 10 bytes here, 80 to 89, which
// ends short of the VOLSER at 98.
constexpr uint32_t DVI_SERIAL = 80;
constexpr uint32_t DVI_VOLSER = 98;

class DevEditTest : public DevDialogTest {
protected:
    // The mode is a parameter so that a derived fixture can run the same helpers standalone.
    explicit DevEditTest(DialogConfig config = DialogConfig::online) : DevDialogTest(config) {}

    // The physical devices of the host devices, as the device lists pass
    // them.
    static void physical(OclTemplate<tagHDEV>& hostDevices, OclTemplate<tagDEVICE>& devices)
    {
        // Order is kept, so the first host device also leads the physical list and is the one
        // whose values the dialog shows.
        for (tagHDEV* device : hostDevices.toVector())
            devices.add(device->lpDevice);
    }
    // The DVI record of the last update request.
    std::string lastUpdate(uint32_t at, uint32_t width)
    {
        // With no matching request this stays empty, so a comparison with a text of fixed length
        // fails instead of passing unnoticed.
        std::string field;
        // Each match overwrites the one before, which leaves the latest request. Only its first
        // record is looked at.
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_UPDATE && !r.records.empty())
                field.assign(r.records[0].begin() + at, r.records[0].begin() + at + width);
        return field;
    }
};

TEST_F(DevEditTest, TheFirstDevicesValuesShowAndAGroupLeavesSerialsAndVolsersAlone)
{
    OclTemplate<tagHDEV> made(4);
    tagHOS* hos = makeString("Single 3390", "DISKS", 0x0A00, 3, "3390", "3", &made);
    // These values are put on the first of the three devices only, so the dialog can show them
    // only by reading that one.
    lstrcpy(made.at(0)->lpDevice->szVOLSER, "VOL001");
    lstrcpy(made.at(0)->szAttr, "R");
    made.at(0)->ulCategoryGroup = 1;
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(hos, name, sizeof name);
    user.answerDialog(DEVCRE_EDIT_DEVICE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit I/O Device(s)");
        EXPECT_EQ(d.text(DEVCRE_IDC_LABEL), name);
        EXPECT_EQ(d.text(DEVCRE_IDC_NUMBER), "0A00");
        EXPECT_EQ(d.text(DEVCRE_IDC_COUNT), "3");
        // Type and model share one field: type "3390" with model "3" reads "3390-3".
        EXPECT_EQ(d.text(DEVCRE_IDC_TYPE), "3390-3");
        EXPECT_EQ(d.text(DEVCRE_IDC_DESCRIPTION), "first");
        EXPECT_EQ(d.text(DEVCRE_IDC_VOLSER), "VOL001");
        EXPECT_EQ(d.text(DEVCRE_IDC_TWIL), "R");
        EXPECT_EQ(d.text(DEVCRE_IDC_FILTER), "DASD");
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_FILTER)) << "attached to no control unit";
        // The VOLSER is shown but locked, since a group of three cannot share one.
        for (int id : {DEVCRE_IDC_SERIAL_LABEL, DEVCRE_IDC_SERIAL, DEVCRE_IDC_VOLSER_LABEL, DEVCRE_IDC_VOLSER})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.click(IDC_DIALOG_HELP);
        put(d, DEVCRE_IDC_DESCRIPTION, "");
        // Leaving out the "-3" empties the model, which is the change that every device of the
        // group must take.
        put(d, DEVCRE_IDC_TYPE, "3390");
        d.ok();
    });
    OclTemplate<tagDEVICE> devices(4);
    physical(made, devices);
    ASSERT_EQ(devcre1_runEditDevices(window(), hos, devices.getOcl()), 1);
    EXPECT_EQ(sent(HRB_UPDATE, HRB_DEV), 1u) << "one request for the group";
    EXPECT_EQ(lastUpdate(DVI_MODEL, 4), "    ") << "an empty model goes as a blank";
    EXPECT_EQ(lastUpdate(DVI_DESCRIPTION, 1), " ");
    // The length is given because a literal would end at its first zero byte. Zeros mark a field
    // left out, while blanks mark one emptied on purpose.
    EXPECT_EQ(lastUpdate(DVI_SERIAL, 10), std::string(10, '\0')) << "the serials are not sent";
    EXPECT_EQ(lastUpdate(DVI_VOLSER, 6), std::string(6, '\0')) << "nor the VOLSERs";
    // The blanks are for the request only; in the store the model is an empty string.
    for (const tagHDEV* device : made.toVector())
        EXPECT_STREQ(device->szDevModel, "");
    EXPECT_EQ(undoText(), "Undo changes to Devices in " + std::string(name) + "\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5407"});
}

TEST_F(DevEditTest, OneUnchangedDeviceEndsWithNothingSentAndASerialCtcTypeIsRefused)
{
    OclTemplate<tagHDEV> made(4);
    makeString("Single 3390", "DISKS", 0x0A00, 1, "3390", "3", &made);
    OclTemplate<tagDEVICE> devices(4);
    physical(made, devices);
    expectStoreUnchanged([&] {
        user.answerDialog(DEVCRE_EDIT_DEVICE_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.enabled(DEVCRE_IDC_SERIAL));
            EXPECT_EQ(d.text(DEVCRE_IDC_LABEL), " ") << "no string named";
            // Typed in lower case, so the refusal must not depend on case.
            put(d, DEVCRE_IDC_TYPE, "bctc");
            // The answer has to be queued before the click on OK that raises the box.
            user.answerBox(IDOK, box(RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE_3473)));
            d.ok();
            // A refusal keeps the dialog open with the focus on the field at fault, so the same
            // script can go on to the next value.
            EXPECT_EQ(focused(d), DEVCRE_IDC_TYPE);
            put(d, DEVCRE_IDC_TYPE, "");
            user.answerBox(IDOK, box(RingString(MSGID_INVALID_VALUE)));
            d.ok();
            // This is the value the device began with, so OK finds no difference and the run
            // returns 0.
            put(d, DEVCRE_IDC_TYPE, "3390-3");
            d.ok();
        });
        EXPECT_EQ(devcre1_runEditDevices(window(), nullptr, devices.getOcl()), 0) << "nothing changed";
    });
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
}

TEST_F(DevEditTest, ADeviceOnControlUnitsOffersTheirTypesAndAHostRefusalIsBackedOut)
{
    OclTemplate<tagHDEV> made(4);
    makeString("Single 3390", "DISKS", 0x0A00, 1, "3390", "3", &made);
    // The control unit type must be in the host's store before the refresh below reads it into the
    // list.
    kwbtest::UpkoBuilder(host().server().store(), kUpko).cuType("6639", "", {"3380", "3390-3"});
    ASSERT_EQ(CUQList::getInstance()->refresh(), 0u);
    kwbtest::HostModel model;
    uow_startNull(__FILE_NAME__, __LINE__);
    // Being attached to this unit is what locks the filter and narrows the types on offer.
    tagHCU* cu = model.cu(0x100, "6639");
    ASSERT_EQ(HObjs_link(cu, made.at(0)), 0);
    uow_end("");
    ready();
    OclTemplate<tagDEVICE> devices(4);
    physical(made, devices);
    expectStoreUnchanged([&] {
        user.answerDialog(DEVCRE_EDIT_DEVICE_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_FALSE(d.enabled(DEVCRE_IDC_FILTER));
            dropDown(d, DEVCRE_IDC_TYPE);
            EXPECT_EQ(d.items(DEVCRE_IDC_TYPE), (Strings{"3380", "3390-3"}));
            EXPECT_EQ(sent(HRB_PROMPT), 0u) << "the control unit's types, not the host's proposals";
            put(d, DEVCRE_IDC_SERIAL, "BAD");
            // The refusal names the serial's field, and that name is what brings the focus to the
            // serial after the message.
            refuseNaming(HRB_UPDATE, "DVISER");
            answerHostMessage();
            d.ok();
            EXPECT_EQ(focused(d), DEVCRE_IDC_SERIAL);
            d.cancel();
        });
        EXPECT_EQ(devcre1_runEditDevices(window(), nullptr, devices.getOcl()), 0);
    });
    // The request did go out once; the unchanged store shows that the edit was undone after the
    // refusal.
    EXPECT_EQ(sent(HRB_UPDATE, HRB_DEV), 1u);
    // The process's list goes back to one that is filled on its next use.
    host().can(HRB_QUERY, {}, HOM_FAILED, {"no types"});
    CUQList::getInstance()->refresh();
}

class DevEditStandaloneTest : public DevEditTest {
protected:
    // TEST_F needs a constructor without arguments, so the mode is fixed here.
    DevEditStandaloneTest() : DevEditTest(DialogConfig::standalone) {}
};

TEST_F(DevEditStandaloneTest, AVolserAloneStaysOnThePhysicalDeviceAndTheFileLosesItsVolserMark)
{
    kwbtest::HostModel model;
    uow_startNull(__FILE_NAME__, __LINE__);
    // The device number sits in the upper 16 bits: 0x0A00 becomes 0x0A000000.
    tagHDEV* hdev = model.dev(0x0A00u << 16, "3390");
    resync_createStringForHDev(hdev);
    uow_end("");
    // As a file read gives it.
    if (savehdr_get() == nullptr)
        savehdr_initNew();
    // The mark is kept twice, in the save header's flags and in a global. Both are set first so
    // that the edit can be seen to clear them.
    savehdr_setVOLSERSafe(TRUE);
    objs_setVOLSERSafe(1);
    ready();
    ASSERT_NE(hdev->lpDevice, nullptr);
    OclTemplate<tagDEVICE> devices(1);
    devices.add(hdev->lpDevice);
    user.answerDialog(DEVCRE_EDIT_DEVICE_DIALOG, [&](kwbtest::Dialog& d) {
        // The trailing blank is dropped: six characters typed, "NEW01" stored.
        put(d, DEVCRE_IDC_VOLSER, "NEW01 ");
        d.ok();
    });
    ASSERT_EQ(devcre1_runEditDevices(window(), nullptr, devices.getOcl()), 1);
    EXPECT_STREQ(hdev->lpDevice->szVOLSER, "NEW01");
    EXPECT_EQ(le_get16(savehdr_get() + SAVEHDR_OFF_FLAGS) & SAVEHDR_VOLSER_SAFE, 0);
    EXPECT_EQ(objs_getVOLSERSafe(), 0);
    // With no string passed, the undo text leaves out the "in" and the name that the group edit
    // shows.
    EXPECT_EQ(undoText(), "Undo changes to Devices\tAlt+Backspace");
}

} // namespace
} // namespace maintest
