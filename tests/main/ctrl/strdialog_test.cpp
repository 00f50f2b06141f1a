// The string dialogs against the HOM server stand-in in-process: STRING's
// identity, buttons, connect loop and disconnect with its backout,
// EDIT_STRING's label and closed doors, the change of the physical
// description, the interfaces' list text, count and order.
#include "main/ctrl/strdialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join2.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/stringtp.h"
#include "hi/rhhrb.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/devdialogs.h"
#include "main/ctrl/stringcus.h"
#include "main/ctrl/unitdialogs.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "strconn_fixture.h"
#include "support/cup_switch.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Drives the string dialogs from scripts. A test queues its handler on user before calling the
// dialog function, because that call returns only after the dialog has closed. The checks inside a
// handler therefore see the dialog while it is open, and those after the call see what was stored.
// Setup edits run in units of their own that end as "setup".
class StringDialogTest : public StrConnTest {
protected:
    static std::string row(const void* object)
    {
        // The text is copied into the returned string before this buffer goes out of scope. It is
        // built at the time of the call, so a row asked for after a disconnect describes the
        // interface as it then stands.
        char text[RINGSTRING_SIZE] = {};
        objectBarText(object, text, sizeof text, 18);
        return text;
    }
    // The string's type takes `count` interfaces "A", "B", ... and the
    // string as many, in a unit of the test's.
    void widen(int32_t count, int32_t interfaces)
    {
        uow_start(__FILE_NAME__, __LINE__);
        // The type is widened before the string: the string's new interfaces need positions in the
        // type, and count may exceed interfaces, as in widen(8, 4), which leaves room to grow.
        tagSTRINGTYPE* type = hos->lpStringType;
        // Saved before the first write, so that the unit holds the type's old contents.
        undo_save(&type->hdr);
        type->lIntCount = count;
        for (int32_t i = 0; i < count; ++i) {
            // One letter for each position: 0 gives "A", 7 gives "H". The loop has no bound of its
            // own, so count must fit both aInts and the alphabet.
            std::snprintf(type->aInts[i].szLabel, sizeof type->aInts[i].szLabel, "%c", 'A' + i);
            type->aInts[i].lAllowed = 1;
        }
        hos_changeNumberOfHosInts(hos, interfaces, window());
        // A fatal assertion returns from the function it stands in and needs that function to
        // return void, so a failure here ends widen and not the calling test.
        ASSERT_TRUE(uow_end("setup"));
        ready();
    }
    // Interface B cabled to CTLA with the devices defined to both its
    // control units too.
    void connectB()
    {
        uow_start(__FILE_NAME__, __LINE__);
        // Cabling and both definitions share one unit, so one undo or backout covers them
        // together. Afterwards B's connection text reads " on CTLA (0100 0110)", with both control
        // units listed.
        hosInt_physConnect(hosIntB, devA);
        ASSERT_TRUE(HCu_addHDevs(cuA, devices.getOcl(), window()));
        ASSERT_TRUE(HCu_addHDevs(cuA2, devices.getOcl(), window()));
        ASSERT_TRUE(uow_end("setup"));
        ready();
    }
    // The defaults open the dialog with no interface asked for, no controller proposed and not
    // everything selected. With Cancel the result tells whether anything was committed: 0 for
    // nothing, 1 for at least one unit.
    int32_t show(tagHOSINT* selected = nullptr, tagCONTROLLER* proposed = nullptr, bool all = false)
    {
        return devcre_showString(window(), hos, selected, proposed, all);
    }
    static std::string listText(const tagHOSINT* hosInt, uint16_t flags)
    {
        // The std::string return type copies the characters while this local buffer still exists;
        // returning the pointer itself would let it dangle.
        char text[RINGSTRING_SIZE] = {};
        return hosInt_listboxText(hosInt, text, sizeof text, flags);
    }
};

// Here A is connected and B is not, so moving the selection between them shows that Disconnect
// depends on the selected row while Connect is open even for an unconnected one.
TEST_F(StringDialogTest, StringShowsItsIdentityAndDisconnectFollowsTheSelection)
{
    user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "String");
        EXPECT_EQ(d.text(DEVCRE_IDC_STR_NAME), "STR1");
        EXPECT_EQ(d.text(DEVCRE_IDC_STR_TYPE), "Single 3390");
        EXPECT_EQ(d.text(DEVCRE_IDC_STR_DEVICES), "4");
        EXPECT_EQ(d.items(DEVCRE_IDC_STR_INTERFACES), (Strings{row(hosIntA), row(hosIntB)}));
        // A count of 1 also proves a multiple-selection list, since a single-selection list box
        // answers this message with LB_ERR. Index 1 is B, the interface passed to show.
        EXPECT_EQ(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_STR_INTERFACES, LB_GETSELCOUNT, 0, 0), 1);
        EXPECT_GT(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_STR_INTERFACES, LB_GETSEL, 1, 0), 0)
            << "the interface asked for";
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_STR_CONNECT));
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_STR_DISCONNECT)) << "B is not connected";
        d.select(DEVCRE_IDC_STR_INTERFACES, 0);
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_STR_DISCONNECT));
        // Index -1 addresses all rows, so nothing is left selected for the Connect click below.
        SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_STR_INTERFACES, LB_SETSEL, FALSE, -1);
        // The box is modal and opens inside the click, so its answer has to be queued first. The
        // same order holds wherever a box or a nested dialog is expected.
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        d.click(DEVCRE_IDC_STR_CONNECT);
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(show(hosIntB), 0);
    EXPECT_EQ(helpTopics(), Strings{"5401"});
}

TEST_F(StringDialogTest, TheBuiltInTypeShowsABlankAndSelectAllSelectsEveryInterface)
{
    uow_start(__FILE_NAME__, __LINE__);
    tagSTRINGTYPE* builtIn = stringtp_createDefault();
    tagHOS* plain = hos_create(builtIn, "PLAIN");
    ASSERT_TRUE(uow_end("setup"));
    ready();
    user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        // The type's field holds one blank and not an empty text.
        EXPECT_EQ(d.text(DEVCRE_IDC_STR_TYPE), " ");
        EXPECT_EQ(d.text(DEVCRE_IDC_STR_DEVICES), "0");
        const auto rows = d.items(DEVCRE_IDC_STR_INTERFACES);
        // Compared with the number of rows, so the test does not depend on how many interfaces the
        // built-in type brings.
        EXPECT_EQ(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_STR_INTERFACES, LB_GETSELCOUNT, 0, 0),
                  static_cast<LRESULT>(rows.size()));
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_STR_DISCONNECT));
        d.ok();
    });
    // Nothing was committed here, yet the result is 1: OK alone is enough in this dialog, unlike
    // Cancel, which gives 0 in that case.
    EXPECT_EQ(devcre_showString(window(), plain, nullptr, nullptr, true), 1) << "OK ends with 1";
}

TEST_F(StringDialogTest, ConnectRunsOneSelectionPerInterfaceWithTheDefinedSetAndCancelStops)
{
    // Runs the String dialog once with both interfaces selected and returns how often the
    // selection dialog came up, together with the dialog's result. Counting the calls shows that
    // cancelling the first selection keeps the second from being asked.
    auto selects = [&](bool cancelFirst) {
        int asked = 0;
        user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
            // Everything the connect loop will ask is queued before the click: a host answer and a
            // selection for each round, one round if the first is cancelled, otherwise two.
            for (int k = 0; k < (cancelFirst ? 1 : 2); ++k) {
                // The host answers each build of the set.
                answerPrompt({"0200"});
                // k is captured by value because the handler runs during the later Connect click,
                // when this loop variable no longer exists.
                user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&, k](kwbtest::Dialog& s) {
                    ++asked;
                    // cuB counts as a string control unit only while the connect runs: true here,
                    // false again once the click has returned.
                    EXPECT_TRUE(devcre_isStringCU(cuB)) << "built before the selection";
                    if (cancelFirst)
                        s.cancel();
                    else if (k == 0)
                        s.click(DEVCRE4_IDC_PHYSICAL);
                    else {
                        EXPECT_EQ(s.text(DEVCRE4_IDC_TEXT), "Choose a connection target for STR1.B");
                        s.click(DEVCRE4_IDC_PHYSICAL);
                    }
                });
            }
            // The click returns only after the whole loop over the selected interfaces, so the
            // checks below see its final state.
            d.click(DEVCRE_IDC_STR_CONNECT);
            EXPECT_FALSE(devcre_isStringCU(cuB)) << "freed after";
            EXPECT_EQ(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_STR_INTERFACES, LB_GETSELCOUNT, 0, 0), 2)
                << "the selection kept";
            EXPECT_EQ(d.text(IDCANCEL), cancelFirst ? "Cancel" : "Close");
            // Leaving through Cancel does not take back the connections made: the second run still
            // ends with 1.
            d.cancel();
        });
        const int32_t result = show(nullptr, ctlA, true);
        return std::pair{asked, result};
    };
    // The cancelled run comes first since it must leave B unconnected, which the full run then
    // relies on.
    EXPECT_EQ(selects(true), (std::pair{1, 0}));
    EXPECT_EQ(hosIntB->lpDevInt, nullptr);
    EXPECT_EQ(selects(false), (std::pair{2, 1}));
    EXPECT_EQ(hosIntA->lpDevInt, devB) << "already there";
    EXPECT_EQ(hosIntB->lpDevInt, devA) << "the proposed controller's";
}

TEST_F(StringDialogTest, DisconnectOfUnconnectedInterfacesBacksOutAndOfAConnectedOneIsOneUnit)
{
    const std::string question = "Disconnect " + std::string(RingString(MSGID_STRING_INTERFACE_S)) + "?";
    user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerBox(IDYES, box(question));
        // B is not connected, so its Disconnect button is disabled. The command is sent straight
        // to the dialog to reach the code behind the button all the same.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVCRE_IDC_STR_DISCONNECT, BN_CLICKED), 0);
        // The label stays "Cancel" because the backed-out unit does not count as a change.
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(show(hosIntB), 0); });
    // The newest undo entry is still the one from the setup, so the disconnect left no unit
    // behind.
    EXPECT_EQ(undoText(), "Undo setup\tAlt+Backspace");
    user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        // Adds A to the preselected B. One connected interface in the selection is enough to open
        // Disconnect, and B's lack of a connection no longer leads to a backout.
        d.ctrlSelect(DEVCRE_IDC_STR_INTERFACES, 0);
        user.answerBox(IDYES, box(question));
        d.click(DEVCRE_IDC_STR_DISCONNECT);
        // row runs after the disconnect, so A is expected with its new, unconnected text.
        EXPECT_EQ(d.items(DEVCRE_IDC_STR_INTERFACES), (Strings{row(hosIntA), row(hosIntB)}));
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_STR_DISCONNECT));
        d.cancel();
    });
    EXPECT_EQ(show(hosIntB), 1);
    EXPECT_EQ(hosIntA->lpDevInt, nullptr);
    EXPECT_EQ(devicesOf(cuB), Strings{}) << "taken off what it no longer reaches";
    EXPECT_EQ(undoText(), "Undo disconnect of String Interface(s)\tAlt+Backspace");
}

// A successful run first records which host functions the disconnect asks for. It is then undone,
// and the disconnect is repeated with these functions failing, to show that a refusal for one
// interface also restores the other.
TEST_F(StringDialogTest, AFailingHostRemovalOfADisconnectOfTwoInterfacesBacksEverythingOut)
{
    connectB();
    std::vector<uint32_t> functions;
    // Disconnects everything through the dialog and passes on its result: 1 if committed, 0 if
    // backed out. A refused run shows one more message, the host's, which needs an answer of its
    // own.
    auto disconnectBoth = [&](bool refused) {
        user.answerDialog(DEVCRE_STRING_DIALOG, [&, refused](kwbtest::Dialog& d) {
            user.answerBox(IDYES, kwbtest::BoxMatch{});
            if (refused)
                answerHostMessage();
            d.click(DEVCRE_IDC_STR_DISCONNECT);
            d.cancel();
        });
        return show(nullptr, nullptr, true);
    };
    ASSERT_EQ(disconnectBoth(false), 1);
    functions = requestedFunctions();
    EXPECT_EQ(hosIntA->lpDevInt, nullptr);
    EXPECT_EQ(hosIntB->lpDevInt, nullptr);
    // 0200's removal for A, then those of 0100 and 0110 for B.
    EXPECT_GE(sent(HRB_DISCONNECT, HRB_DEV), 2u);
    // Puts both connections back, so that the failing runs start where the successful one did; the
    // assertion below makes sure of it before they begin.
    uow_backoutMenuUOW();
    ready();
    ASSERT_EQ(hosIntB->lpDevInt, devA);
    failEachOf(functions, [&](size_t) {
        // After a refusal four things must hold: result 0, the store as before, both interfaces on
        // their old devices, and no unit left in progress.
        expectStoreUnchanged([&] { EXPECT_EQ(disconnectBoth(true), 0); });
        EXPECT_EQ(hosIntA->lpDevInt, devB);
        EXPECT_EQ(hosIntB->lpDevInt, devA);
        EXPECT_TRUE(undo_inProgressIsEmpty());
    });
}

TEST_F(StringDialogTest, ADirectorsDeviceStringNeverDisconnectsAndWithoutDevicesCannotConnect)
{
    kwbtest::HostModel model;
    uow_startNull(__FILE_NAME__, __LINE__);
    stringtp_createDefault();
    kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
    kwbtest::cupSwitch(model, 0x05, 0x500, {});
    uow_end("");
    ready();
    tagHOS* internal = nullptr;
    OclTemplate<tagHOS> all(8);
    hos_hosAllSet(all.getOclRef());
    // The test has no pointer to the director's own string, so it looks for it among all strings.
    // If none qualifies, internal stays null and the assertion below ends the test.
    for (tagHOS* candidate : all.toVector())
        if (hos_isInternalDirectorDevice(candidate))
            internal = candidate;
    ASSERT_NE(internal, nullptr);
    user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        // Row 0 is selected next, so the list must not be empty.
        ASSERT_GT(d.items(DEVCRE_IDC_STR_INTERFACES).size(), 0u);
        d.select(DEVCRE_IDC_STR_INTERFACES, 0);
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_STR_DISCONNECT)) << "connected, but inside a director";
        // Connect stays clickable and explains itself in a box, whereas Disconnect is disabled.
        user.answerBox(IDOK, box(RingString(MSGID_CONNECT_IS_NOT_POSSIBLE_WHEN_3468)));
        d.click(DEVCRE_IDC_STR_CONNECT);
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_showString(window(), internal, nullptr, nullptr, false), 0); });
}

TEST_F(StringDialogTest, AnEditThatCommittedTurnsCancelIntoClose)
{
    user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        // Queued from inside the outer handler: Edit String opens on top of String, during the
        // click on Edit, and has closed again when that click returns.
        user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& e) {
            e.setText(DEVCRE_IDC_ES_LABEL, "STR9");
            e.ok();
        });
        d.click(DEVCRE_IDC_STR_EDIT);
        EXPECT_EQ(d.text(DEVCRE_IDC_STR_NAME), "STR9");
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // The dialog was left through its Cancel button, but the edit had already been committed, so
    // the result is 1.
    EXPECT_EQ(show(), 1);
    EXPECT_STREQ(hos->szName, "STR9");
}

TEST_F(StringDialogTest, EditStringChecksTheLabelAndStoresItWithTheInstalledFlagInOneUnit)
{
    // Unchanged: no unit and, nothing committed, 0.
    user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit String");
        EXPECT_EQ(d.text(DEVCRE_IDC_ES_HEADING), "STR1");
        EXPECT_EQ(d.text(DEVCRE_IDC_STR_DEVICES), "4");
        EXPECT_EQ(d.text(DEVCRE_IDC_ES_TYPE), "Single 3390");
        EXPECT_TRUE(d.checked(DEVCRE_IDC_ES_INSTALLED));
        EXPECT_EQ(d.items(DEVCRE_IDC_STR_INTERFACES), (Strings{row(hosIntA), row(hosIntB)}));
        EXPECT_EQ(focused(d), DEVCRE_IDC_ES_LABEL);
        d.click(IDC_DIALOG_HELP);
        // OK without a change gives 0 here, unlike in the String dialog, where OK gives 1 even if
        // nothing was stored.
        d.ok();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_editString(window(), hos), 0); });
    user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DEVCRE_IDC_ES_LABEL, "A.B");
        // A refused label leaves the dialog open with the focus back in the label field, so the
        // same script can go on and type a valid one.
        user.answerBox(IDOK, box("string label must not contain \".\""));
        d.ok();
        EXPECT_EQ(focused(d), DEVCRE_IDC_ES_LABEL);
        d.setText(DEVCRE_IDC_ES_LABEL, "DISKS");
        d.check(DEVCRE_IDC_ES_INSTALLED, false);
        d.ok();
    });
    EXPECT_EQ(devcre_editString(window(), hos), 1);
    EXPECT_STREQ(hos->szName, "DISKS");
    // Bit 0 stands for the cleared box: taking the check mark away sets it.
    EXPECT_EQ(hos->wFlags & 1, 1);
    // The undo text carries the new label and covers the flag too, as both went into one unit.
    EXPECT_EQ(undoText(), "Undo changes to String DISKS\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5402"});
}

TEST_F(StringDialogTest, TheUnitButtonsKeepOneUnitAndDeleteTheOthersInOneUnit)
{
    uow_start(__FILE_NAME__, __LINE__);
    tagHOS* plain = hos_create(stringtp_createDefault(), "PLAIN");
    for (const char* label : {"U1", "U2"})
        unit_addToHos(plain, label);
    ASSERT_TRUE(uow_end("setup"));
    ready();
    const size_t units = static_cast<size_t>(vla_size(plain->vlaUnits));
    // Three are needed at least: rows 1 and 2 are deleted below, and row 0 must remain to be
    // edited.
    ASSERT_GE(units, 3u);
    const std::string question = "Delete " + std::string(RingString(MSGID_UNIT_S)) + "?";
    user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DEVCRE_IDC_ES_UNITS).size(), units);
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        d.click(DEVCRE_IDC_ES_UNIT_DELETE);
        // Selecting all units must be refused, since a string has to keep one.
        SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_ES_UNITS, LB_SETSEL, TRUE, -1);
        user.answerBox(IDOK, box(RingString(MSGID_YOU_MAY_NOT_DELETE_ALL)));
        d.click(DEVCRE_IDC_ES_UNIT_DELETE);
        d.select(DEVCRE_IDC_ES_UNITS, 1);
        // Answering No leaves the units and the selection alone. Row 1 is therefore still selected
        // when row 2 is added, and the next deletion takes two units.
        user.answerBox(IDNO, box(question));
        d.click(DEVCRE_IDC_ES_UNIT_DELETE);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.ctrlSelect(DEVCRE_IDC_ES_UNITS, 2);
        user.answerBox(IDYES, box(question));
        d.click(DEVCRE_IDC_ES_UNIT_DELETE);
        EXPECT_EQ(d.items(DEVCRE_IDC_ES_UNITS).size(), units - 2);
        EXPECT_EQ(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_ES_UNITS, LB_GETSELCOUNT, 0, 0), 0)
            << "a committed deletion keeps no selection";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        // The units' dialogs get the string and each selected unit in turn.
        user.answerDialog(DEVCRE_CREATE_UNIT_DIALOG, [](kwbtest::Dialog& c) { c.cancel(); });
        d.click(DEVCRE_IDC_ES_UNIT_CREATE);
        user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& e) {
            // Read from the string after the deletion, so it is the unit now behind row 0.
            EXPECT_EQ(e.text(DEVCRE_IDC_UNIT_HEADING),
                      nameObjectBarTextPtr(reinterpret_cast<const tagUNIT*>(vla_get(plain->vlaUnits, 0))));
            e.cancel();
        });
        d.doubleClick(DEVCRE_IDC_ES_UNITS, 0);
        d.cancel();
    });
    EXPECT_EQ(devcre_editString(window(), plain), 1);
    EXPECT_EQ(undoText(), "Undo deletion of Unit(s)\tAlt+Backspace");
    // A type of an exact unit count neither creates nor deletes units.
    plain->lpStringType->lExactly = 1;
    user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id : {DEVCRE_IDC_ES_UNIT_CREATE, DEVCRE_IDC_ES_UNIT_DELETE}) {
            user.answerBox(IDOK, box(RingString(MSGID_THIS_STRINGS_PHYSICAL_DESCRIPTION_DOES)));
            d.click(id);
        }
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_editString(window(), plain), 0); });
}

TEST_F(StringDialogTest, SpecialStringsKeepTheirMakeUp)
{
    // One way to make the string special, or not, by changing its first device. The lambdas
    // capture nothing and so convert to plain function pointers.
    struct Case {
        const char* name;
        void (*make)(tagHDEV* first);
        bool special;
    };
    const Case cases[] = {
        {"ordinary", [](tagHDEV*) {}, false},
        {"coupling facility", [](tagHDEV* first) { first->eCFFlag = 'Y'; }, true},
        {"serial CTC", [](tagHDEV* first) { lstrcpy(first->szDevUnit, "SCTC"); }, true},
    };
    // The controls that are disabled for a special string. Creating a unit is left out because it
    // stays open in all three cases.
    const int closed[] = {DEVCRE_IDC_ES_CHANGE_TYPE, DEVCRE_IDC_ES_ORDER, DEVCRE_IDC_ES_COUNT,
                          DEVCRE_IDC_ES_UNITS_DEVICES, DEVCRE_IDC_ES_INSTALLED};
    tagHDEV* first = hos_firstHDev(hos);
    ASSERT_NE(first, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uow_startNull(__FILE_NAME__, __LINE__);
        undo_save(&first->hdr);
        c.make(first);
        uow_end("");
        EXPECT_EQ(devcre_isSpecialString(hos), c.special);
        user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& d) {
            for (int id : closed)
                EXPECT_EQ(d.enabled(id), !c.special) << id;
            EXPECT_TRUE(d.enabled(DEVCRE_IDC_ES_UNIT_CREATE));
            d.cancel();
        });
        devcre_editString(window(), hos);
        // Puts the first device back to ordinary. Otherwise the coupling facility flag would still
        // be set in the serial CTC case, which would then pass without its unit name being looked
        // at.
        first->eCFFlag = 'N';
        lstrcpy(first->szDevUnit, "3390");
    }
}

TEST_F(StringDialogTest, ARefusedTypeChangeGivesTheModelsReasonThenTheErrorAndAnAllowedOneIsAUnit)
{
    // With A and B both connected, the type defaulting to one interface is refused and the one
    // defaulting to two is accepted.
    connectB();
    tagSTRINGTYPE* single = stringtp_find("Pair 6639-A one");
    single->lDefaultInts = 1;
    stringtp_find("Pair 6639-A two")->lDefaultInts = 2;
    char reason[1536] = {};
    // Asks the model directly for its refusal, so the test expects the dialog to show that very
    // text without repeating its wording. It also confirms that the type is refused at all.
    ASSERT_FALSE(hos_canChangeStringType(hos, single, false, nullptr, reason, sizeof reason));
    user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& c) {
            EXPECT_EQ(c.text(PCUHCU_IDC_HEADING), "STR1");
            EXPECT_EQ(c.items(PCUHCU_IDC_DESCRIPTIONS)[static_cast<size_t>(c.selection(PCUHCU_IDC_DESCRIPTIONS))],
                      "Single 3390");
            // Index -1 clears the combo box, which opened on the current type, so that OK meets no
            // choice.
            SendDlgItemMessage(c.hwnd(), PCUHCU_IDC_DESCRIPTIONS, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            user.answerBox(IDOK, box(RingString(MSGID_SELECT_PHYSICAL_DESCRIPTION_3460)));
            c.ok();
            c.select(PCUHCU_IDC_DESCRIPTIONS, "Pair 6639-A one");
            // Two boxes for one OK, in this order: the model's specific reason, then the general
            // error. The dialog stays open and lets another type be chosen.
            user.answerBox(IDOK, box(reason));
            user.answerBox(IDOK, box(RingString(MSGID_SELECTED_PHYSICAL_DESCRIPTION_IS_NOT)));
            c.ok();
            c.select(PCUHCU_IDC_DESCRIPTIONS, "Pair 6639-A two");
            c.ok();
        });
        d.click(DEVCRE_IDC_ES_CHANGE_TYPE);
        EXPECT_EQ(d.text(DEVCRE_IDC_ES_TYPE), "Pair 6639-A two");
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(devcre_editString(window(), hos), 1);
    EXPECT_STREQ(hos->lpStringType->szName, "Pair 6639-A two");
    EXPECT_EQ(undoText(), "Undo changes to STR1\tAlt+Backspace");
}

TEST_F(StringDialogTest, TheListTextGivesTheNameAndTheConnectionByFlags)
{
    connectB();
    uow_start(__FILE_NAME__, __LINE__);
    // Leaves one unconnected and one connected interface, so both forms of the connection text
    // occur.
    hosInt_detach(hosIntA);
    ASSERT_TRUE(uow_end("setup"));
    // The connection text begins with a blank of its own, so the name and the connection join
    // without further spacing, and with no flags the text is empty.
    const struct {
        tagHOSINT* hosInt;
        uint16_t flags;
        const char* text;
    } cases[] = {
        {hosIntA, HOSINT_TEXT_NAME, "A"},
        {hosIntA, HOSINT_TEXT_CONNECTION, " Not connected"},
        {hosIntB, HOSINT_TEXT_CONNECTION, " on CTLA (0100 0110)"},
        {hosIntB, HOSINT_TEXT_NAME | HOSINT_TEXT_CONNECTION, "B on CTLA (0100 0110)"},
        {hosIntA, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listText(c.hosInt, c.flags), c.text) << c.flags;
    // Six bytes hold five characters and the terminating null: "B", a blank, "on" and a blank.
    char small[6] = {};
    EXPECT_STREQ(hosInt_listboxText(hosIntB, small, sizeof small, 12), "B on ") << "cut to the buffer";
}

TEST_F(StringDialogTest, TheInterfaceCountIsRefusedInTheirOrderAndOtherwiseChangedInOneUnit)
{
    // The type allows 8 and the string has 4, which explains the choices 1 to 8, the initial "4"
    // and the refusal of 9 below.
    widen(8, 4);
    const auto* type = hos->lpStringType;
    const std::string notValid = "Number of string interfaces must be a valid integer greater than zero";
    // Makes the given position the only connected one. Position 1 is not in the list because B
    // starts unconnected and no case connects it. Detaching comes first, as the position asked for
    // may itself be connected already.
    auto connectOnly = [&](int32_t position) {
        uow_start(__FILE_NAME__, __LINE__);
        for (tagHOSINT* hosInt : {hosIntOf(0), hosIntOf(2), hosIntOf(3)})
            if (hosInt->lpDevInt != nullptr)
                hosInt_detach(hosInt);
        hosInt_physConnect(hosIntOf(position), devA);
        ASSERT_TRUE(uow_end("setup"));
        ready();
    };
    // connected is a position counted from 0, while the messages count from 1: position 3 appears
    // as interface number 4, so at least 4 interfaces must stay and 2 is refused. The two-headed
    // case types 1 with only position 0 connected, so no other check could refuse it.
    const struct {
        const char* typed;
        std::string refusal;
        int32_t connected;
        bool twoHeaded;
    } cases[] = {
        {"0", notValid, 0, false},
        {"x", notValid, 0, false},
        {" ", notValid, 0, false},
        {"9", "Number of string interfaces may not be more than 8", 0, false},
        {"1", RingString(MSGID_NUMBER_OF_STRING_INTERFACES_MUST), 0, true},
        {"2",
         "String interface number 4 is connected.\r\nThe number of string interfaces must be at least "
         "4\r\nto ensure that no connected interface is deleted",
         3, false},
        {"2",
         "String interface number 3 is connected.\r\nThe number of string interfaces must be at least "
         "3\r\nto ensure that no connected interface is deleted",
         2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        connectOnly(c.connected);
        // Written for each case, so that the two-headed setting does not carry over into the next
        // one.
        hos->lpStringType->lTwoHeaded = c.twoHeaded ? 1 : 0;
        user.answerDialog(DEVCRE_HOSINT_COUNT_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(DEVCRE_IDC_HI_HEADING), "STR1");
            EXPECT_EQ(d.text(DEVCRE_IDC_HI_COUNT), "4");
            EXPECT_EQ(d.items(DEVCRE_IDC_HI_COUNT), (Strings{"1", "2", "3", "4", "5", "6", "7", "8"}));
            d.type(DEVCRE_IDC_HI_COUNT, c.typed);
            user.answerBox(IDOK, box(c.refusal));
            d.ok();
            d.cancel();
        });
        expectStoreUnchanged([&] { EXPECT_EQ(devcre_changeHosIntCount(window(), hos), 0); });
    }
    hos->lpStringType->lTwoHeaded = 0;
    EXPECT_EQ(type->lTwoHeaded, 0);
    user.answerDialog(DEVCRE_HOSINT_COUNT_DIALOG, [&](kwbtest::Dialog& d) {
        // 6 lies within the type's 8 and keeps position 2, still connected from the last case, so
        // none of the refusals applies.
        d.type(DEVCRE_IDC_HI_COUNT, "6");
        d.ok();
    });
    EXPECT_EQ(devcre_changeHosIntCount(window(), hos), 1);
    EXPECT_EQ(vla_size(hos->vlaHosInts), 6);
    EXPECT_EQ(undoText(), "Undo Change number of string interfaces\tAlt+Backspace");
}

TEST_F(StringDialogTest, TheNewOrderKeepsThePositionsLabelsAndTakesEffectOnlyWhenComplete)
{
    widen(3, 3);
    // Taken before any reordering, because hosIntOf looks up by position and would later give a
    // different interface.
    tagHOSINT* hosIntC = hosIntOf(2);
    // Expected row of the new order: the label belongs to the position, the connection to the
    // interface moved there.
    auto text = [&](const char* label, const tagHOSINT* moved) {
        return label + listText(moved, HOSINT_TEXT_CONNECTION);
    };
    user.answerDialog(DEVCRE_HOSINT_ORDER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DEVCRE_IDC_HI_CURRENT), (Strings{"A on CTLB (0200)", "B Not connected", "C Not connected"}));
        EXPECT_EQ(d.selection(DEVCRE_IDC_HI_CURRENT), 0);
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_HI_ADD));
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_HI_REMOVE));
        // None moved: the dialog ends and nothing changed.
        d.ok();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_orderHosInts(window(), hos), 0); });
    user.answerDialog(DEVCRE_HOSINT_ORDER_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVCRE_IDC_HI_CURRENT, 1);
        // B goes first and takes label "A"; A follows and takes label "B". C stays behind on the
        // left, which is why OK is refused below.
        d.click(DEVCRE_IDC_HI_ADD);
        d.doubleClick(DEVCRE_IDC_HI_CURRENT, 0);
        EXPECT_EQ(d.items(DEVCRE_IDC_HI_NEW), (Strings{text("A", hosIntB), text("B", hosIntA)}));
        EXPECT_EQ(d.selection(DEVCRE_IDC_HI_NEW), 1);
        // Add and Remove depend on which column holds the selection, and the last move put it in
        // the right one.
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_HI_ADD));
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_HI_REMOVE));
        user.answerBox(IDOK, box("Some String Interfaces have not been processed.\r\nMove all String Interfaces "
                                 "to the right column, or Cancel."));
        d.ok();
        // Removing the first moves A's connection up to position A.
        d.select(DEVCRE_IDC_HI_NEW, 0);
        d.click(DEVCRE_IDC_HI_REMOVE);
        EXPECT_EQ(d.items(DEVCRE_IDC_HI_NEW), (Strings{text("A", hosIntA)}));
        // B returns to the end of the left column, after C and not at its old place, and shows its
        // own label again.
        EXPECT_EQ(d.items(DEVCRE_IDC_HI_CURRENT), (Strings{"C Not connected", "B Not connected"}));
        EXPECT_EQ(d.selection(DEVCRE_IDC_HI_CURRENT), 1);
        EXPECT_TRUE(d.enabled(DEVCRE_IDC_HI_ADD));
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_HI_REMOVE));
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_orderHosInts(window(), hos), 0); });
    // C, A, B: A's connection moves to position B.
    user.answerDialog(DEVCRE_HOSINT_ORDER_DIALOG, [&](kwbtest::Dialog& d) {
        // Row numbers shift as rows leave: 2 takes C, then 0 takes A, and 0 again takes B, which
        // has moved up.
        d.doubleClick(DEVCRE_IDC_HI_CURRENT, 2);
        d.doubleClick(DEVCRE_IDC_HI_CURRENT, 0);
        d.doubleClick(DEVCRE_IDC_HI_CURRENT, 0);
        EXPECT_EQ(d.items(DEVCRE_IDC_HI_NEW), (Strings{"A Not connected", "B on CTLB (0200)", "C Not connected"}));
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    EXPECT_EQ(devcre_orderHosInts(window(), hos), 1);
    // The interfaces themselves change places and keep their devices; their names are then set to
    // suit the new positions.
    EXPECT_EQ(hosIntOf(0), hosIntC);
    EXPECT_EQ(hosIntOf(1), hosIntA);
    EXPECT_STREQ(hosIntA->szName, "B") << "the label stays with the position";
    EXPECT_EQ(hosIntA->lpDevInt, devB);
    EXPECT_EQ(undoText(), "Undo changes to String Interface order\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5415"});
}

} // namespace
} // namespace maintest
