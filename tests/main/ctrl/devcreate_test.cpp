// Create String and Create I/O Devices against the HOM server stand-in
// in-process: the class filter, the type and remote-copy usage proposals,
// the checks of OK in their order, the string-type chooser, a new string
// and a further range in one unit each, and host failures backed out.
#include "main/ctrl/devdialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "devdlg_fixture.h"
#include "di/hos.h"
#include "hi/hilink.h"
#include "main/ctrl/cudialogs.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "support/host_session.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

int32_t createString(tagHOS** made)
{
    *made = nullptr;
    return devcre_createDevicesOrString(nullptr, made);
}

void fill(kwbtest::Dialog& d, const char* label, const char* number, const char* count, const char* type)
{
    DevDialogTest::put(d, DEVCRE_IDC_LABEL, label);
    DevDialogTest::put(d, DEVCRE_IDC_NUMBER, number);
    DevDialogTest::put(d, DEVCRE_IDC_COUNT, count);
    DevDialogTest::put(d, DEVCRE_IDC_TYPE, type);
}

// The host devices of the string, by number.
std::vector<const tagHDEV*> devicesOf(const tagHOS* hos)
{
    std::vector<const tagHDEV*> devices;
    for (int32_t u = 0; u < vla_size(hos->vlaUnits); ++u) {
        const auto* unit = reinterpret_cast<const tagUNIT*>(vla_get(hos->vlaUnits, u));
        for (int32_t i = 0; i < vla_size(unit->vlaDevices); ++i) {
            const auto* device = reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, i));
            if (device->lpHDev != nullptr)
                devices.push_back(device->lpHDev);
        }
    }
    return devices;
}

using DevCreateTest = DevDialogTest;

TEST_F(DevCreateTest, TheFilterListsTheHostsDeviceClassesAndAChangeClearsTheType)
{
    const Strings names = {"All",
                           "DASD",
                           "Tape",
                           "Print",
                           "Card reader/punch",
                           "MICR/OCR",
                           "Cluster controller",
                           "Display station",
                           "Terminal printer",
                           "Telecommunications",
                           "Graphics",
                           "Other"};
    const Strings values = {"0", "1", "2", "7", "8", "5", "3", "9", "10", "4", "6", "255"};
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create String");
        EXPECT_EQ(focused(d), DEVCRE_IDC_LABEL);
        EXPECT_EQ(d.items(DEVCRE_IDC_FILTER), names);
        EXPECT_EQ(d.text(DEVCRE_IDC_FILTER), "All");
        // Each choice differs from the one before, "All" last.
        for (int k = 1; k <= static_cast<int>(values.size()); ++k) {
            const int i = k % static_cast<int>(values.size());
            SCOPED_TRACE(names[i]);
            EXPECT_STREQ(reinterpret_cast<const char*>(d.itemData(DEVCRE_IDC_FILTER, i)), values[i].c_str());
            put(d, DEVCRE_IDC_TYPE, "3390");
            d.select(DEVCRE_IDC_FILTER, i);
            EXPECT_EQ(d.text(DEVCRE_IDC_TYPE), "3390") << "cleared after the notification";
            user.pump();
            EXPECT_EQ(d.text(DEVCRE_IDC_TYPE), "");
            host().server().clearLog();
            host().canPrompt({"3390", "6639-A"});
            dropDown(d, DEVCRE_IDC_TYPE);
            EXPECT_TRUE(promptAsked(values[i]));
            EXPECT_EQ(d.items(DEVCRE_IDC_TYPE), (Strings{"3390", "6639-A"}));
        }
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    tagHOS* made = nullptr;
    EXPECT_EQ(createString(&made), 0);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(helpTopics(), Strings{"5400"});
    EXPECT_EQ(devcre_enumValueText(255), std::string("Other"));
    EXPECT_EQ(devcre_enumValueText(77), std::string(""));
}

TEST_F(DevCreateTest, AUsageShowsItsCodeAndTwelveCharactersAndLeavesTheCodeAlone)
{
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_TWIL));
        host().canPrompt({"RRemote primary copy", "N"});
        dropDown(d, DEVCRE_IDC_TWIL);
        EXPECT_EQ(d.items(DEVCRE_IDC_TWIL), (Strings{"R  Remote prima", "N  "}));
        // The choice drops the list down again.
        host().canPrompt({"RRemote primary copy", "N"});
        d.select(DEVCRE_IDC_TWIL, 0);
        user.pump();
        EXPECT_EQ(d.text(DEVCRE_IDC_TWIL), "R");
        d.cancel();
    });
    tagHOS* made = nullptr;
    EXPECT_EQ(createString(&made), 0);

    // A host of an older level knows no usages.
    kwbtest::HostSession old;
    old.start(1, 0, 0);
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_TWIL));
        d.cancel();
    });
    EXPECT_EQ(createString(&made), 0);
}

TEST_F(DevCreateTest, OkChecksTheFieldsInOrderBeforeAnyUnit)
{
    const std::string invalid = RingString(MSGID_INVALID_VALUE);
    const struct {
        const char* label;
        const char* number;
        const char* count;
        const char* type;
        std::string box;
        int focus;
    } cases[] = {
        {"A.B", "", "", "", DEVCRE_LABEL_WITH_DOT, DEVCRE_IDC_LABEL},
        {"S1", "", "", "3390", invalid, DEVCRE_IDC_NUMBER},
        {"S1", "0AXZ", "", "3390", invalid, DEVCRE_IDC_NUMBER},
        {"S1", "0A00", "0", "3390", invalid, DEVCRE_IDC_COUNT},
        {"S1", "0A00", "-1", "3390", invalid, DEVCRE_IDC_COUNT},
        // Past FFFF the device numbers would wrap.
        {"S1", "FFF8", "9", "3390", invalid, DEVCRE_IDC_COUNT},
        {"S1", "0A00", "", "", invalid, DEVCRE_IDC_TYPE},
        {"S1", "0A00", "", " -A", invalid, DEVCRE_IDC_TYPE},
        {"S1", "0A00", "2", "sctc",
         "You may not manually create a CTC or BCTC device or change the type of an existing device to CTC or "
         "BCTC.  Use the CTC manipulation dialogs.",
         DEVCRE_IDC_TYPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.number + " " + c.count + " " + c.type);
        expectStoreUnchanged([&] {
            user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
                fill(d, c.label, c.number, c.count, c.type);
                user.answerBox(IDOK, box(c.box));
                d.ok();
                EXPECT_EQ(focused(d), c.focus);
                d.cancel();
            });
            tagHOS* made = nullptr;
            EXPECT_EQ(createString(&made), 0);
        });
    }
    EXPECT_EQ(sent(HRB_ADD), 0u);
    // The last device FFFF itself is fine: the type is what is missing.
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "S1", "FFF8", "8", "");
        user.answerBox(IDOK, box(invalid));
        d.ok();
        EXPECT_EQ(focused(d), DEVCRE_IDC_TYPE);
        d.cancel();
    });
    tagHOS* made = nullptr;
    EXPECT_EQ(createString(&made), 0);
}

TEST_F(DevCreateTest, ANewStringTakesItsDevicesFromTheHostInOneUnit)
{
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "DISKS", "0a00", "", "3390-3");
        put(d, DEVCRE_IDC_DESCRIPTION, "Planned");
        d.ok();
    });
    tagHOS* made = nullptr;
    ASSERT_EQ(createString(&made), 1);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szName, "DISKS");
    EXPECT_STREQ(made->lpStringType->szName, "Single 3390") << "the type alone's, without a chooser";
    const std::vector<const tagHDEV*> devices = devicesOf(made);
    ASSERT_EQ(devices.size(), 1u) << "an empty count is one device";
    EXPECT_EQ(devices[0]->ulDevId, 0x0A00u << 16);
    EXPECT_STREQ(devices[0]->szDevUnit, "3390");
    EXPECT_STREQ(devices[0]->szDevModel, "3");
    EXPECT_STREQ(devices[0]->szLocation, "Planned");
    EXPECT_EQ(sent(HRB_ADD, HRB_DEV), 1u);
    EXPECT_EQ(undoText(), "Undo creation of String DISKS\tAlt+Backspace");
    EXPECT_EQ(getGotoObject(), &made->hdr);

    // Eight more of a type no description names: the default string type.
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "MORE", "0B00", "8", "9999");
        d.ok();
    });
    ASSERT_EQ(createString(&made), 1);
    EXPECT_STREQ(made->lpStringType->szUnitType, RingString(MSGID_DEFAULT_3480));
    EXPECT_EQ(devicesOf(made).size(), 8u);
}

TEST_F(DevCreateTest, TwoFittingStringTypesAreChosenFromAndCancelKeepsTheDialog)
{
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "PAIR", "0A00", "", "6639-A");
        d.ok();
        EXPECT_EQ(d.text(DEVCRE_IDC_LABEL), "PAIR") << "back after the chooser's Cancel";
        EXPECT_EQ(sent(HRB_ADD), 0u);
        d.ok();
    });
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_HEADING), "Physical Descriptions for UNIT TYPE 6639-A:");
        EXPECT_EQ(d.items(PCUHCU_IDC_DESCRIPTIONS), (Strings{"Pair 6639-A one", "Pair 6639-A two"}));
        d.cancel();
    });
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        SendMessage(d.item(PCUHCU_IDC_DESCRIPTIONS), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        user.answerBox(IDOK, box("Select Physical Description."));
        d.ok();
        d.click(IDC_DIALOG_HELP);
        d.select(PCUHCU_IDC_DESCRIPTIONS, 1);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(PCUHCU_IDC_DESCRIPTIONS, CBN_DBLCLK),
                    reinterpret_cast<LPARAM>(d.item(PCUHCU_IDC_DESCRIPTIONS)));
    });
    tagHOS* made = nullptr;
    ASSERT_EQ(createString(&made), 1);
    EXPECT_STREQ(made->lpStringType->szName, "Pair 6639-A two");
    ASSERT_EQ(devicesOf(made).size(), 1u);
    EXPECT_STREQ(devicesOf(made)[0]->szDevUnit, "6639");
    EXPECT_STREQ(devicesOf(made)[0]->szDevModel, "A");
    EXPECT_EQ(helpTopics(), Strings{"5341"});
}

TEST_F(DevCreateTest, AHostRefusalFocusesItsFieldAndLeavesNoHalfString)
{
    expectStoreUnchanged([&] {
        user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
            fill(d, "DISKS", "0A00", "4", "3390");
            put(d, DEVCRE_IDC_TWIL, "R");
            refuseNaming(HRB_ADD, "DVITWILU");
            answerHostMessage();
            d.ok();
            EXPECT_EQ(focused(d), DEVCRE_IDC_TWIL);
            d.cancel();
        });
        tagHOS* made = nullptr;
        EXPECT_EQ(createString(&made), 0);
        EXPECT_EQ(made, nullptr);
    });
    EXPECT_EQ(sent(HRB_ADD, HRB_DEV), 1u);
}

TEST_F(DevCreateTest, FurtherDevicesOfAStringStartFromItsFirstDevice)
{
    tagHOS* hos = makeString("Single 3390", "DISKS", 0x0A00, 2, "3390", "3");
    hos_firstHDev(hos)->ulCategoryGroup = 1;
    user.answerDialog(DEVCRE_CREATE_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create I/O Devices");
        EXPECT_EQ(d.text(DEVCRE_IDC_LABEL), "DISKS");
        EXPECT_EQ(d.text(DEVCRE_IDC_TYPE), "3390-3");
        EXPECT_EQ(d.text(DEVCRE_IDC_DESCRIPTION), "first");
        EXPECT_EQ(d.text(DEVCRE_IDC_FILTER), "DASD");
        EXPECT_EQ(focused(d), DEVCRE_IDC_NUMBER);
        d.click(IDC_DIALOG_HELP);
        put(d, DEVCRE_IDC_NUMBER, "0A02");
        put(d, DEVCRE_IDC_COUNT, "3");
        d.ok();
    });
    tagHOS* into = hos;
    ASSERT_EQ(devcre_createDevicesOrString(window(), &into), 1);
    EXPECT_EQ(into, hos);
    EXPECT_EQ(devicesOf(hos).size(), 5u);
    EXPECT_EQ(undoText(), "Undo creation of Devices\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5406"});
    for (const std::string& line : calllog_entries())
        EXPECT_EQ(line.find("devcre6"), std::string::npos) << "no internal switch to connect";
}

} // namespace
} // namespace maintest
