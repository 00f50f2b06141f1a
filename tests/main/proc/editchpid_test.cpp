// The Edit CHPID dialog against the HOM server stand-in in-process: the
// template by the CHPID's type, the fields as the CHPID has them and the
// flag box by the processor and type, the refusals of OK in their order,
// no change without a unit, the update of every instance, the follow-ups
// inside the unit (frame size, partitions) and the field the host names.
#include "main/editchpid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "chpid_fixture.h"
#include "di/bind.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/himsg.h"
#include "hi/lhrec.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "main/assignparts.h"
#include "main/chpidparms.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "rh_builder_fixture.h"
#include "support/fake_host.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using EditChpidTest = ChpidDialogTest;

// Switch and PCHID are shown in hexadecimal without a prefix: 0x0A becomes 0A, keeping its leading
// zero, and 0x1C0 becomes 1C0. An unchanged OK must then read these texts back to the same values,
// or it would count as an edit.
TEST_F(EditChpidTest, TheFieldsShowTheChpidAndOKWithoutAChangeEndsWithZeroAndNoUnit)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20, CHPID_TYPE_LURKE, 2);
    std::strcpy(c->szLocation, "first");
    // The switch and the PCHID each have a presence flag beside the number, and both are set
    // together here.
    c->eDynamicSwIdPresent = 'Y';
    c->ulDynamicSwId = 0x0A;
    c->ePCHIDPresent = 'Y';
    c->ulPCHID = 0x1C0;
    ready();
    expectStoreUnchanged([&] {
        user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Edit CHPID");
            EXPECT_EQ(d.text(EDITCHPID_IDC_ID), "20");
            EXPECT_EQ(d.text(EDITCHPID_IDC_DESCRIPTION), "first");
            EXPECT_EQ(d.text(EDITCHPID_IDC_TYPE), "FC");
            EXPECT_EQ(d.text(EDITCHPID_IDC_SWITCH), "0A");
            EXPECT_EQ(d.text(EDITCHPID_IDC_PCHID), "1C0");
            EXPECT_TRUE(d.checked(3005)) << "reconfigurable";
            EXPECT_FALSE(d.visible(EDITCHPID_IDC_FLAG)) << "neither an OSD nor a coupling type";
            EXPECT_EQ(focused(d), EDITCHPID_IDC_ID);
            d.ok();
        });
        // The result 0 means that nothing was changed. OK without a change and Cancel both give
        // it, so the caller cannot tell them apart.
        EXPECT_EQ(main_runDlgEditChpid(window(), c), 0);
    });
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
}

TEST_F(EditChpidTest, APchidAnyAndNoSupportOfPchids)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* any = chpid(p, 0x20);
    any->ePCHIDPresent = 'Y';
    // 0xFFFF is the PCHID that stands for any, and it is shown as an asterisk and not as FFFF.
    any->ulPCHID = 0xFFFF;
    // The third argument leaves this processor without PCHID support. Its dialog uses the same
    // template, so the field and its label are there but hidden.
    tagHPROC* q = proc("P3", false, false);
    tagHCHPID* none = chpid(q, 0x21);
    ready();
    user.answerDialog(EDITCHPID_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(EDITCHPID_IDC_PCHID), "*");
        d.cancel();
    });
    EXPECT_EQ(main_runDlgEditChpid(window(), any), 0);
    user.answerDialog(EDITCHPID_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.visible(EDITCHPID_IDC_PCHID));
        EXPECT_FALSE(d.visible(EDITCHPID_IDC_PCHID_LABEL));
        d.cancel();
    });
    EXPECT_EQ(main_runDlgEditChpid(window(), none), 0);
}

// Two things decide on the box: the processor must have the OSD support, and the type must be OSD
// or a coupling type. The type also picks the text, so one control serves two flags. On P3 even
// the coupling type shows no box.
TEST_F(EditChpidTest, TheFlagBoxFollowsTheProcessorsOsdSupportAndTheType)
{
    tagHPROC* withOsd = proc("P1", false, true, true);
    tagHPROC* withoutOsd = proc("P3", false, true, false);
    const struct {
        tagHPROC* proc;
        uint32_t type;
        bool visible;
        const char* text;
    } cases[] = {
        {withOsd, kChpidOSD, true, "More than 160 TCP/IP st&acks are  required for this channel"},
        {withOsd, CHPID_TYPE_LURKE, false, nullptr},
        {withOsd, kwbtest::CHPID_CFR, true, "CHPID is flagged as occupied"},
        {withoutOsd, kChpidOSD, false, nullptr},
        {withoutOsd, kwbtest::CHPID_CFR, false, nullptr},
    };
    std::vector<tagHCHPID*> made;
    uint32_t number = 0x20;
    for (const auto& c : cases) {
        // Numbers run on from 0x20 to 0x24 over both processors, so no two cases collide. The
        // CHPIDs are kept in the order of the table, which lets made[k] be opened for cases[k]
        // below.
        tagHCHPID* ch = chpid(c.proc, number++, c.type);
        // Set on every CHPID whatever its type, but the tick is checked only where the box is
        // visible and the type is OSD.
        ch->eOSDPrio = 'Y';
        made.push_back(ch);
    }
    ready();
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(std::to_string(c.type) + (c.proc == withOsd ? " with OSD priority" : " without"));
        user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.visible(EDITCHPID_IDC_FLAG), c.visible);
            if (c.text != nullptr) {
                EXPECT_EQ(d.text(EDITCHPID_IDC_FLAG), c.text);
            }
            if (c.type == kChpidOSD && c.visible) {
                EXPECT_TRUE(d.checked(EDITCHPID_IDC_FLAG)) << "more stacks";
            }
            d.cancel();
        });
        EXPECT_EQ(main_runDlgEditChpid(window(), made[k]), 0);
    }
}

TEST_F(EditChpidTest, OKRefusesInTheOrderOfItsChecksKeepingTheDialog)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20);
    // Occupies number 21 on P1, which the second case needs for its clash.
    tagHCHPID* other = chpid(p, 0x21);
    ready();
    // Each row has one wrong value, except the second: number 21 is taken and type XX is unknown.
    // The box about the number must come, which proves that the number is checked before the type.
    // A field of 0 means that the focus is not checked for that row.
    const struct {
        const char* what;
        const char* number;
        const char* type;
        const char* sw;
        int mode;
        const char* pchid;
        std::optional<kwbtest::BoxMatch> box;
        int field;
    } cases[] = {
        {"number not hexadecimal", "G1", "FC", "", 3006, "",
         kwbtest::BoxMatch{text(MSGID_CHPID_NUMBER_IS_INVALID_RESPECIFY), std::nullopt, MB_OK | MB_ICONINFORMATION},
         EDITCHPID_IDC_ID},
        {"another CHPID's number, before the type", "21", "XX", "", 3006, "",
         kwbtest::BoxMatch{RingStringFilled(MSGID_CHPID_ALREADY_EXISTS, "P1.21"), std::nullopt,
                           MB_OK | MB_ICONEXCLAMATION},
         EDITCHPID_IDC_ID},
        {"unknown type", "20", "XX", "", 3006, "",
         kwbtest::BoxMatch{text(MSGID_SPECIFY_CHPID_TYPE), std::nullopt, MB_OK | MB_ICONINFORMATION},
         EDITCHPID_IDC_TYPE},
        {"switch not hexadecimal", "20", "FC", "1G", 3006, "",
         kwbtest::BoxMatch{text(2012), std::nullopt, std::nullopt}, EDITCHPID_IDC_SWITCH},
        {"spanned on SMP", "20", "FC", "", 3010, "",
         kwbtest::BoxMatch{text(MSGID_CHPID_MODE_SPANNED_IS_NOT), std::nullopt, MB_OK | MB_ICONINFORMATION}, 0},
        {"PCHID not hexadecimal", "20", "FC", "", 3006, "G",
         kwbtest::BoxMatch{text(MSGID_PCHID_NUMBER_IS_INVALID_RESPECIFY), std::nullopt, MB_OK | MB_ICONINFORMATION},
         EDITCHPID_IDC_PCHID},
    };
    expectStoreUnchanged([&] {
        user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
            // The dialog stays open through all rows, so every row sets all five inputs again. A
            // value left over from the row before would bring up the wrong refusal.
            for (const auto& k : cases) {
                SCOPED_TRACE(k.what);
                d.setText(EDITCHPID_IDC_ID, k.number);
                d.setText(EDITCHPID_IDC_TYPE, k.type);
                SetWindowText(d.item(EDITCHPID_IDC_SWITCH), k.sw);
                d.click(k.mode);
                SetWindowText(d.item(EDITCHPID_IDC_PCHID), k.pchid);
                user.answerBox(IDOK, *k.box);
                d.ok();
                if (k.field != 0) {
                    EXPECT_EQ(focused(d), k.field);
                }
            }
            d.cancel();
        });
        EXPECT_EQ(main_runDlgEditChpid(window(), c), 0);
    });
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    (void)other;
}

// The occupied flag belongs to coupling types: ticked on a coupling CHPID
// whose type is changed to another, OK refuses with 3287 and the dialog
// stays; Help opens the dialog's topic.
TEST_F(EditChpidTest, OccupiedOnANonCouplingTypeIsRefusedAndHelpOpensTheTopic)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20, kwbtest::CHPID_CFR);
    ready();
    expectStoreUnchanged([&] {
        user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
            ASSERT_TRUE(d.visible(EDITCHPID_IDC_FLAG));
            // The box has to be ticked while the type is still a coupling one, since an FC CHPID
            // is not offered it. The tick outlasts the change of type, and that is the state OK
            // has to catch.
            d.check(EDITCHPID_IDC_FLAG);
            d.setText(EDITCHPID_IDC_TYPE, "FC");
            user.answerBox(IDOK, kwbtest::BoxMatch{text(MSGID_ONLY_COUPLING_CHPIDS_MIGHT_BE), std::nullopt,
                                                   MB_OK | MB_ICONINFORMATION});
            d.ok();
            d.click(IDC_DIALOG_HELP);
            d.cancel();
        });
        EXPECT_EQ(main_runDlgEditChpid(window(), c), 0);
    });
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    ASSERT_EQ(user.log(PlatLogKind::Help).size(), 1u);
    EXPECT_NE(user.log(PlatLogKind::Help)[0].find("command 15 data 5034"), std::string::npos);
}

TEST_F(EditChpidTest, TheSpannedModeChangesOnlyThroughAssignPartitions)
{
    tagHPROC* p = proc("P2", true);
    tagHCHPID* shared = chpid(p, 0x20, CHPID_TYPE_LURKE, 3);
    tagHCHPID* spanned = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0, 0xC0);
    tagHCHPID* instance = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 1, 0xC0);
    // Both instances of CHPID 30, in CSS 0 and CSS 1, carry the count 2, so each of them describes
    // the same spanned CHPID.
    spanned->ulSpannedCount = instance->ulSpannedCount = 2;
    // Number 31 is taken in CSS 1 only. The instance edited below is the one in CSS 0, so the
    // clash is found only if OK looks in every channel subsystem the CHPID spans; the message
    // names P2.1.31.
    chpid(p, 0x31, CHPID_TYPE_LURKE, 3, 1);
    ready();
    // The mode is refused in both directions: from spanned to another mode, and from shared to
    // spanned. The last row keeps the spanned mode and changes the number, so its refusal is about
    // the number alone.
    const struct {
        tagHCHPID* chpid;
        const char* number;
        int mode;
        std::string message;
        UINT icon;
    } cases[] = {
        {spanned, "30", 3006, text(MSGID_CHPID_MODE_IS_SPANNED), MB_ICONINFORMATION},
        {shared, "20", 3010, text(MSGID_YOU_CAN_NOT_CHANGE_CHPID), MB_ICONINFORMATION},
        {spanned, "31", 3010, RingStringFilled(MSGID_CHPID_ALREADY_EXISTS, "P2.1.31"), MB_ICONEXCLAMATION},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(EDITCHPID_IDC_ID, k.number);
            d.click(k.mode);
            user.answerBox(IDOK, kwbtest::BoxMatch{k.message, std::nullopt, MB_OK | k.icon});
            d.ok();
            d.cancel();
        });
        EXPECT_EQ(main_runDlgEditChpid(window(), k.chpid), 0);
    }
}

// The mode and the number stay as they are, so neither of the spanned refusals applies and no
// partition dialog follows. The description goes to the host in a single request although the
// CHPID has two instances.
TEST_F(EditChpidTest, OnlyTheDescriptionOfASpannedChpidIsOneUpdateOfEveryInstance)
{
    tagHPROC* p = proc("P2", true);
    tagHCHPID* spanned = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0, 0xC0);
    tagHCHPID* instance = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 1, 0xC0);
    spanned->ulSpannedCount = instance->ulSpannedCount = 2;
    ready();
    user.answerDialog(EDITCHPID_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(EDITCHPID_IDC_DESCRIPTION, "spans two");
        d.ok();
    });
    EXPECT_EQ(main_runDlgEditChpid(window(), spanned), 1);
    EXPECT_STREQ(spanned->szLocation, "spans two");
    EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 1u);
    EXPECT_EQ(sent(HRB_SET), 0u) << "no partitions asked for";
    EXPECT_EQ(undoText(), "Undo Edit CHPID\tAlt+Backspace");
    // The unit must be closed when the dialog ends; steps left in progress would run into the next
    // unit.
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

// The CHPID starts as managed with no partitions of its own, so switching that off makes OK go on
// to Assign Partitions before the unit can end.
TEST_F(EditChpidTest, ManagedSwitchedOffAsksForPartitionsAndTheirCancelBacksOutTheEdit)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20, CHPID_TYPE_LURKE, 3, 0, 0, true);
    ready();
    const std::string before = undoText();
    user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
        d.check(EDITCHPID_IDC_MANAGED, false);
        // The comparison runs inside the open dialog. Cancelling the partitions must take back the
        // update and leave Edit CHPID open with the box still unticked, so that a second OK can
        // try again.
        expectStoreUnchanged([&] {
            user.answerDialog(ASSIGNPARTS_DIALOG, [](kwbtest::Dialog& a) { a.cancel(); });
            d.ok();
        });
        EXPECT_EQ(undoText(), before);
        user.answerDialog(ASSIGNPARTS_DIALOG, [](kwbtest::Dialog& a) {
            // PROD gets access this time, which completes the follow-up and lets the unit end.
            a.select(ASSIGNPARTS_IDC_UNASSIGNED, "PROD");
            a.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            a.ok();
        });
        d.ok();
    });
    EXPECT_EQ(main_runDlgEditChpid(window(), c), 1);
    EXPECT_EQ(c->eManaged, static_cast<uint32_t>('N'));
    EXPECT_EQ(undoText(), "Undo Edit CHPID\tAlt+Backspace");
}

TEST_F(EditChpidTest, ATypeWithAFrameSizeOpensTheIqdParametersAfterTheUpdate)
{
    // The IQD type has to be among the host's types before the dialog can accept it; the tests
    // below that use IQD call this first as well.
    hostTypesWithIqd();
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20, CHPID_TYPE_LURKE, 3, 0, 0, true);
    ready();
    user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(EDITCHPID_IDC_TYPE, "IQD");
        expectStoreUnchanged([&] {
            // Closing the parameters without OK backs out the change of type too. The field still
            // says IQD afterwards, so the second OK opens the parameters once more.
            user.answerDialog(CHPIDPARMS_IQD_DIALOG, [](kwbtest::Dialog& q) { q.close(); });
            d.ok();
        });
        user.answerDialog(CHPIDPARMS_IQD_DIALOG, [](kwbtest::Dialog& q) {
            q.setText(CHPIDPARMS_IDC_FRAME_SIZE, "24");
            q.ok();
        });
        d.ok();
    });
    EXPECT_EQ(main_runDlgEditChpid(window(), c), 1);
    EXPECT_EQ(c->ulType, kChpidIQD);
    // Both values belong to one edit: the type from the first dialog and the frame size of 24 from
    // the follow-up.
    EXPECT_EQ(c->ulMFS, 24u);
}

// The form is chosen by the type the CHPID has when the dialog opens. Changing the type to FC
// inside it does not swap the form, but disables the frame size and sets it to 0.
TEST_F(EditChpidTest, AnIqdChpidOpensTheFrameSizeFormUnlessTheHostCannotEditItsFunction)
{
    hostTypesWithIqd();
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20, kChpidIQD, 3, 0, 0, true);
    c->ulMFS = 24;
    ready();
    user.answerDialog(EDITCHPID_MFS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(EDITCHPID_IDC_FRAME_SIZE), "24");
        EXPECT_TRUE(d.enabled(EDITCHPID_IDC_FRAME_SIZE));
        EXPECT_TRUE(d.checked(CHPIDPARMS_IDC_IQD_BASIC));
        // This template has no PCHID and no flag control at all, so GetDlgItem returns null; in
        // the other template they are present and merely hidden when they do not apply.
        EXPECT_EQ(GetDlgItem(d.hwnd(), EDITCHPID_IDC_PCHID), nullptr);
        EXPECT_EQ(GetDlgItem(d.hwnd(), EDITCHPID_IDC_FLAG), nullptr);
        d.setText(EDITCHPID_IDC_TYPE, "FC");
        EXPECT_FALSE(d.enabled(EDITCHPID_IDC_FRAME_SIZE)) << "a type without a frame size";
        EXPECT_EQ(d.text(EDITCHPID_IDC_FRAME_SIZE), "0");
        d.cancel();
    });
    EXPECT_EQ(main_runDlgEditChpid(window(), c), 0);
    c->ulIQDFunction = CHPID_IQD_IEDN;
    // The function IEDN on the CHPID and a host that does not handle it are needed together. The
    // message box then takes the place of the dialog, so no dialog answer is registered.
    setNLTHandlesIQDx(0);
    user.answerBox(IDOK, kwbtest::BoxMatch{EDITCHPID_NO_IQDX, std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(main_runDlgEditChpid(window(), c), 0) << "no dialog, and no change";
    // The setting is not tied to this CHPID or dialog, so it is switched on again before the test
    // ends.
    setNLTHandlesIQDx(1);
}

// Online the frame sizes are the host's list of the CHPID's type, asked at
// the first drop-down: the form of Edit CHPID and the IQD parameters alike.
TEST_F(EditChpidTest, TheFrameSizeListIsTheHostsListOfTheTypeAskedAtTheFirstDropDown)
{
    hostTypesWithIqd();
    host().server().settings().frameSizes[kChpidIQD] = {"16", "24", "40", "64"};
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20, kChpidIQD, 3, 0, 0, true);
    c->ulMFS = 24;
    ready();
    for (const bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "Edit CHPID" : "IQD parameters");
        // The request log is emptied for each round, so the count of one prompt below belongs to
        // this dialog alone.
        host().server().clearLog();
        const int id = edit ? EDITCHPID_IDC_FRAME_SIZE : CHPIDPARMS_IDC_FRAME_SIZE;
        // One handler serves both dialogs, since they differ here only in the id of the list and
        // in how they are ended.
        const auto answer = [&](kwbtest::Dialog& d) {
            dropDown(d, id);
            EXPECT_EQ(d.items(id), (std::vector<std::string>{"16", "24", "40", "64"}));
            EXPECT_EQ(d.itemData(id, 3), 64) << "the value as the item's data";
            // The list is counted from 0, so the CHPID's frame size of 24 is item 1 of 16, 24, 40
            // and 64. Filling the list must keep the current value selected.
            EXPECT_EQ(d.selection(id), 1) << "the CHPID's frame size";
            // A second drop-down must neither ask the host again nor append the sizes once more;
            // the list would otherwise grow from 4 to 8 items.
            dropDown(d, id);
            EXPECT_EQ(d.items(id).size(), 4u);
            if (edit)
                d.close();
            else
                d.ok();
        };
        if (edit) {
            user.answerDialog(EDITCHPID_MFS_DIALOG, answer);
            EXPECT_EQ(main_runDlgEditChpid(window(), c), 0);
        } else {
            user.answerDialog(CHPIDPARMS_IQD_DIALOG, answer);
            EXPECT_EQ(main_runDlgIqdParameters(1, &c, 0, window()), 1);
        }
        EXPECT_EQ(sent(HRB_PROMPT), 1u) << "asked once";
        EXPECT_TRUE(promptAsked("CHS8"));
        EXPECT_TRUE(promptAsked("QCHMFS"));
    }
    // A type the host keeps no sizes of: its message once, no list, and
    // the next drop-down asks again.
    host().server().settings().frameSizes.clear();
    host().server().clearLog();
    user.answerDialog(EDITCHPID_MFS_DIALOG, [&](kwbtest::Dialog& d) {
        dropDown(d, EDITCHPID_IDC_FRAME_SIZE);
        user.pump();
        EXPECT_TRUE(d.items(EDITCHPID_IDC_FRAME_SIZE).empty());
        EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
        dropDown(d, EDITCHPID_IDC_FRAME_SIZE);
        user.pump();
        d.cancel();
    });
    EXPECT_EQ(main_runDlgEditChpid(window(), c), 0);
    // One prompt for each of the two drop-downs: an answer without sizes is not remembered as a
    // filled list would be.
    EXPECT_EQ(sent(HRB_PROMPT), 2u);
}

TEST_F(EditChpidTest, AFailedUpdateFocusesTheFieldTheHostNames)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20);
    ready();
    const struct {
        const char* field;
        int control;
    } cases[] = {{"CPIPCHID", EDITCHPID_IDC_PCHID},
                 {"CPILOC", EDITCHPID_IDC_DESCRIPTION},
                 {"CPISWID", EDITCHPID_IDC_SWITCH},
                 {"CPITYPE", EDITCHPID_IDC_TYPE}};
    expectStoreUnchanged([&] {
        user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& d) {
            for (const auto& k : cases) {
                SCOPED_TRACE(k.field);
                // Each round needs a change, because OK sends no update without one. The field's
                // name serves as a description that differs from the CHPID's own in every round.
                d.setText(EDITCHPID_IDC_DESCRIPTION, k.field);
                // The failing answer and the field name are both in place before OK, since the
                // update is sent and its failure handled within d.ok(). The dialog stays open, so
                // the next field can be tried at once.
                host().can(HRB_UPDATE, {}, 12);
                hiSetErrFieldStr(k.field);
                user.answerBox(IDOK);
                d.ok();
                EXPECT_EQ(focused(d), k.control);
            }
            d.cancel();
        });
        EXPECT_EQ(main_runDlgEditChpid(window(), c), 0);
    });
}

} // namespace
} // namespace maintest
