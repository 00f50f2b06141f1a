// The unit dialogs against the HOM server stand-in in-process: a new unit,
// the edit of one with the serial number given to its devices after the
// question listing those that had another, the host's refusal backed out,
// the units' devices as drawn and their assignment to another unit.
#include "main/ctrl/unitdialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "devdlg_fixture.h"
#include "di/hos.h"
#include "di/join2.h"
#include "di/objname.h"
#include "hi/rhhrb.h"
#include "main/ctrl/strdialogs.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Where a device's serial number stands in the host's record.
constexpr uint32_t UNIT_DVI_SERIAL = 80;

class UnitDialogTest : public DevDialogTest {
protected:
    explicit UnitDialogTest(DialogConfig config = DialogConfig::online) : DevDialogTest(config) {}

    void SetUp() override
    {
        DevDialogTest::SetUp();
        hos = makeString("Single 3390", "DISKS", 0x0A00, 16, "3390", "3", &made);
        unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0));
    }
    // The devices' serial numbers as given, outside any unit of the user's.
    void serials(const std::vector<std::string>& given)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        for (size_t i = 0; i < given.size(); ++i) {
            undo_save(&made.at(static_cast<int32_t>(i))->hdr);
            lstrcpyn(made.at(static_cast<int32_t>(i))->szSerial, given[i].c_str(), 11);
        }
        uow_end("");
    }
    std::string lastUpdate(uint32_t at, uint32_t width)
    {
        std::string field;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_UPDATE && !r.records.empty())
                field.assign(r.records[0].begin() + at, r.records[0].begin() + at + width);
        return field;
    }
    int32_t edit() { return devcre_editUnit(window(), unit); }

    OclTemplate<tagHDEV> made{16};
    tagHOS* hos = nullptr;
    tagUNIT* unit = nullptr;
};

TEST_F(UnitDialogTest, CreateUnitAddsALabelledUnitWithAtMostTenCharactersOfSerial)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    undo_save(&hos->lpStringType->hdr);
    hos->lpStringType->lUnitCount = 2;
    uow_end("");
    user.answerDialog(DEVCRE_CREATE_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Unit");
        EXPECT_TRUE(d.checked(DEVCRE_IDC_UNIT_INSTALLED));
        d.setText(DEVCRE_IDC_UNIT_LABEL, "U9");
        // A scripted text is not held to the control's limit.
        SetWindowText(d.item(DEVCRE_IDC_UNIT_SERIAL), "0123456789ABCDEF");
        d.check(DEVCRE_IDC_UNIT_INSTALLED, false);
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    EXPECT_EQ(devcre_createUnit(window(), hos), 1);
    ASSERT_EQ(vla_size(hos->vlaUnits), 2);
    const auto* added = reinterpret_cast<const tagUNIT*>(vla_get(hos->vlaUnits, 1));
    EXPECT_STREQ(added->szName, "U9");
    EXPECT_STREQ(added->szSerial, "0123456789");
    EXPECT_EQ(added->wFlags & 1, 1);
    EXPECT_EQ(undoText(), "Undo create unit U9\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5411"});
}

TEST_F(UnitDialogTest, TheSerialQuestionListsNineRangesAndCountsTheRest)
{
    // 0A00-0A01 share S0; 0A02-0A0B have one each; 0A0C-0A0F none.
    std::vector<std::string> given(16, "");
    for (int i = 0; i < 12; ++i)
        given[static_cast<size_t>(i)] = i < 2 ? "S0" : "S" + std::to_string(i);
    serials(given);
    std::string question = RingString(MSGID_FOLLOWING_DEVICE_SERIAL_NUMBERS_ARE);
    question += "\nDevices 0A00,2,\told serial number: S0";
    for (int i = 2; i < 10; ++i) {
        char line[64] = {};
        std::snprintf(line, sizeof line, "\nDevice 0A%02X,\told serial number: S%d", i, i);
        question += line;
    }
    question += "\n(plus 6 more devices)...";
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(DEVCRE_IDC_UNIT_APPLY_SERIAL)) << "connected";
        d.setText(DEVCRE_IDC_UNIT_SERIAL, "NEW");
        user.answerBox(IDCANCEL, box(question));
        d.ok();
        EXPECT_EQ(sent(HRB_UPDATE), 0u) << "Cancel keeps the dialog and sends nothing";
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
}

TEST_F(UnitDialogTest, DevicesThatHaveTheSerialOrNoneAreNotAskedAboutAndABlankClearsThem)
{
    serials(std::vector<std::string>(16, "SAME"));
    const std::string oldLabel = unit->szName;
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DEVCRE_IDC_UNIT_SERIAL, "SAME");
        d.setText(DEVCRE_IDC_UNIT_LABEL, "NEWLBL");
        d.ok();
    });
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(unit->szName, "NEWLBL");
    EXPECT_STREQ(unit->szSerial, "SAME");
    EXPECT_EQ(undoText(), "Undo Edit unit " + oldLabel + "\tAlt+Backspace");
    serials(std::vector<std::string>(16, ""));
    host().server().clearLog();
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        SetWindowText(d.item(DEVCRE_IDC_UNIT_SERIAL), "");
        d.ok();
    });
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(sent(HRB_UPDATE), 1u);
    EXPECT_EQ(lastUpdate(UNIT_DVI_SERIAL, 1), " ") << "an empty serial goes as one blank";
    EXPECT_STREQ(unit->szSerial, "");
}

TEST_F(UnitDialogTest, AHostRefusalOfTheSerialFocusesItsFieldAndBacksOut)
{
    serials(std::vector<std::string>(16, "OLD"));
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DEVCRE_IDC_UNIT_SERIAL, "NEW");
        d.setText(DEVCRE_IDC_UNIT_LABEL, "GONE");
        user.answerBox(IDOK, kwbtest::BoxMatch{});
        refuseNaming(HRB_UPDATE, "DVISER");
        answerHostMessage();
        d.ok();
        EXPECT_EQ(focused(d), DEVCRE_IDC_UNIT_SERIAL);
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
    EXPECT_STRNE(unit->szName, "GONE");
}

TEST_F(UnitDialogTest, TheApplyChoiceIsRemembered)
{
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVCRE_IDC_UNIT_HEADING), nameObjectBarTextPtr(unit));
        d.check(DEVCRE_IDC_UNIT_APPLY_SERIAL, false);
        d.ok();
    });
    EXPECT_EQ(edit(), 1);
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.checked(DEVCRE_IDC_UNIT_APPLY_SERIAL)) << "remembered";
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(edit(), 0);
    EXPECT_EQ(helpTopics(), Strings{"5410"});
}

class StandaloneUnitDialogTest : public DevDialogTest {
protected:
    StandaloneUnitDialogTest() : DevDialogTest(DialogConfig::standalone) {}
};

TEST_F(StandaloneUnitDialogTest, TheApplyChoiceStartsClearStandalone)
{
    uow_start(__FILE_NAME__, __LINE__);
    tagHOS* hos = hos_create(stringType("Single 3390"), "LOCAL");
    ASSERT_TRUE(uow_end("setup"));
    ready();
    ASSERT_GT(vla_size(hos->vlaUnits), 0);
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.checked(DEVCRE_IDC_UNIT_APPLY_SERIAL));
        d.cancel();
    });
    EXPECT_EQ(devcre_editUnit(window(), reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0))), 0);
}

TEST_F(UnitDialogTest, TheUnitsDevicesRowsShowUnitsDevicesAndTheirSetsInColumns)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    undo_save(&made.at(1)->hdr);
    made.at(1)->eMultExpFlag = 'Y';
    undo_save(&made.at(2)->hdr);
    made.at(2)->eGroupDevFlag = 'Y';
    made.at(2)->vlaExposures = vla_saveNew(2);
    vla_append(made.at(2)->vlaExposures, static_cast<intptr_t>(0x0B01u << 16));
    vla_append(made.at(2)->vlaExposures, static_cast<intptr_t>(0x0B02u << 16));
    undo_save(&unit->hdr);
    lstrcpy(unit->szSerial, "U-SER");
    uow_end("");
    serials({"D0", "D1", "D2"});
    char unitName[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(unit, unitName, sizeof unitName);
    user.answerDialog(DEVCRE_UNITS_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVCRE_IDC_UNIT_HEADING), nameObjectBarTextPtr(hos));
        const auto rows = d.drawnRows(DEVCRE_IDC_UD_LIST);
        ASSERT_EQ(rows.size(), 19u) << "the unit, 16 devices, two extra rows";
        EXPECT_EQ(rows[0].text, std::string(unitName) + "\t\t\tU-SER");
        EXPECT_EQ(rows[1].text, "\t0A00\t3390-3\tD0");
        EXPECT_EQ(rows[2].text, "\t0A01\t3390-3\tD1");
        EXPECT_EQ(rows[3].text, "\t   Mult");
        EXPECT_EQ(rows[5].text, "\t   Group 0B01 0B02");
        EXPECT_EQ(rows[6].text, "\t0A03\t3390-3\t");
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_UD_ASSIGN));
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVCRE_IDC_UD_ASSIGN, BN_CLICKED), 0);
        d.select(DEVCRE_IDC_UD_LIST, 0);
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_UD_ASSIGN)) << "a unit row selects no device";
        // The extra row stands for the Mult device above it.
        d.select(DEVCRE_IDC_UD_LIST, 3);
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_UD_ASSIGN));
        user.answerDialog(DEVCRE_ASSIGN_TO_UNIT_DIALOG, [&](kwbtest::Dialog& a) {
            EXPECT_EQ(a.text(DEVCRE_IDC_AU_NUMBER), "0A01");
            EXPECT_EQ(a.text(DEVCRE_IDC_AU_COUNT), "1");
            a.cancel();
        });
        d.click(DEVCRE_IDC_UD_ASSIGN);
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_showUnitsDevices(window(), hos), 0); });
    EXPECT_EQ(helpTopics(), Strings{"5412"});
}

TEST_F(UnitDialogTest, AssignMovesTheDevicesToAUnitOfThisOrAnotherStringAndReselectsThem)
{
    // A second unit here, and another string with a unit of its own.
    uow_startNull(__FILE_NAME__, __LINE__);
    undo_save(&hos->lpStringType->hdr);
    hos->lpStringType->lUnitCount = 2;
    uow_end("");
    uow_start(__FILE_NAME__, __LINE__);
    tagUNIT* second = unit_addToHos(hos, "U1");
    ASSERT_TRUE(uow_end("setup"));
    tagHOS* other = makeString("Single 3390", "OTHER", 0x0C00, 2, "3390");
    const auto* otherUnit = reinterpret_cast<const tagUNIT*>(vla_get(other->vlaUnits, 0));
    ready();
    char secondName[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(second, secondName, sizeof secondName);
    user.answerDialog(DEVCRE_UNITS_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        // The last two devices of the first unit.
        d.select(DEVCRE_IDC_UD_LIST, 15);
        d.ctrlSelect(DEVCRE_IDC_UD_LIST, 16);
        user.answerDialog(DEVCRE_ASSIGN_TO_UNIT_DIALOG, [&](kwbtest::Dialog& a) {
            EXPECT_EQ(a.text(DEVCRE_IDC_UNIT_LABEL),
                      RingStringFilled(MSGID_ASSIGN_DEVICE_S_FROM_TO, nameObjectBarTextPtr(hos)));
            EXPECT_EQ(a.text(DEVCRE_IDC_AU_NUMBER), "0A0E");
            EXPECT_EQ(a.text(DEVCRE_IDC_AU_COUNT), "2");
            const Strings own = a.items(DEVCRE_IDC_UD_LIST);
            ASSERT_EQ(own.size(), 2u);
            EXPECT_EQ(a.selection(DEVCRE_IDC_UD_LIST), 0) << "the first device's unit";
            a.check(DEVCRE_IDC_AU_ALL_STRINGS);
            const Strings all = a.items(DEVCRE_IDC_UD_LIST);
            EXPECT_EQ(all.size(), 3u);
            EXPECT_EQ(all[static_cast<size_t>(a.selection(DEVCRE_IDC_UD_LIST))], nameObjectBarTextPtr(unit)) << "kept";
            a.select(DEVCRE_IDC_UD_LIST, nameObjectBarTextPtr(otherUnit));
            a.check(DEVCRE_IDC_AU_THIS_STRING);
            EXPECT_EQ(a.selection(DEVCRE_IDC_UD_LIST), 0) << "another string's unit is dropped";
            a.select(DEVCRE_IDC_UD_LIST, secondName);
            a.click(IDC_DIALOG_HELP);
            a.ok();
        });
        d.click(DEVCRE_IDC_UD_ASSIGN);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        const auto rows = d.drawnRows(DEVCRE_IDC_UD_LIST);
        ASSERT_EQ(rows.size(), 18u);
        EXPECT_EQ(rows[16].text.substr(0, 5), "\t0A0E");
        EXPECT_GT(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_UD_LIST, LB_GETSEL, 16, 0), 0) << "moved, selected";
        EXPECT_GT(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_UD_LIST, LB_GETSEL, 17, 0), 0);
        EXPECT_EQ(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_UD_LIST, LB_GETSELCOUNT, 0, 0), 2);
        d.cancel();
    });
    EXPECT_EQ(devcre_showUnitsDevices(window(), hos), 1);
    EXPECT_EQ(vla_size(second->vlaDevices), 2);
    EXPECT_EQ(undoText(), "Undo Assign devices to unit\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5419"});
}

} // namespace
} // namespace maintest
