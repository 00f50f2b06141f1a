// The create and edit dialogs of "OS_CONFIG" over the HOM server stand-in:
// what they refuse before the host is asked, an edit that changes nothing,
// each change in its unit of work named after it, and the field that a
// host refusal names getting the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "hi/hifind.h"
#include "hi/rhhrb.h"
#include "main/windialog.h"
#include "moscfg_fixture.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Adds one path to the fixture: open the main dialog, select, press a button, answer the dialog it
// opens, and note what the main dialog shows afterwards.
class MoscfgEditTest : public MoscfgTest {
protected:
    // The edit or create dialog that the button opens on the object, `act`
    // answering it; the main dialog is closed after it.
    bool through(const void* object, int button, const char* dialog, const std::function<void(kwbtest::Dialog&)>& act)
    {
        return run([&](kwbtest::Dialog& d) {
            expandRoad(d, osroad, edt00);
            // A null object leaves nothing selected, which is enough to create a configuration;
            // the other buttons need an object of their kind.
            if (object != nullptr)
                select(d, object);
            user.answerDialog(dialog, act);
            d.click(button);
            // The rows and the button text are read after the inner dialog has closed and before
            // the main one is cancelled, since its window is gone once run returns.
            opened = rows(d);
            closeText = d.text(IDCANCEL);
            d.cancel();
        });
    }
    // Both hold what the latest call of `through` saw, and the next call overwrites them.
    Strings opened;
    std::string closeText;
};

TEST_F(MoscfgEditTest, ATypeTextOfTheTableInAnyCaseMakesTheConfiguration)
{
    // The names differ because the configurations made in earlier rounds remain in the store. KRQ
    // is tried twice, hence OSK and OSK2.
    const struct {
        const char* typed;
        const char* name;
        uint32_t type;
    } cases[] = {
        {"hollo", "OSH", MOSCFG_TYPE_HOLLO}, {"krq", "OSK", MOSCFG_TYPE_KRQ}, {"KRQ", "OSK2", MOSCFG_TYPE_KRQ}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(through(nullptr, MOSCFG_IDC_CREATE_OPSYS, MOSCFG_CREATE_OPSYS_DIALOG, [&](kwbtest::Dialog& e) {
            EXPECT_EQ(e.caption(), "Create Operating System Configuration");
            EXPECT_EQ(e.items(MOSCFG_IDC_TYPE), (Strings{"KRQ", "Hollo"}));
            e.setText(MOSCFG_IDC_OPSYS, c.name);
            typeInto(e, MOSCFG_IDC_TYPE, c.typed);
            e.setText(MOSCFG_IDC_DESCRIPTION, "New one");
            e.setText(MOSCFG_IDC_DR_SITE, "DRX");
            e.ok();
        }));
        // The assertion ends the test on null, so the reads through `made` below have an object to
        // work on.
        const tagHOPSYS* made = hiHOpsys_find(c.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ulType, c.type);
        EXPECT_STREQ(made->szDescription, "New one");
        EXPECT_EQ(undoText(), std::string("Undo creation of OS config ") + c.name + "\tAlt+Backspace");
        EXPECT_EQ(closeText, "Close");
        // A row of a configuration without EDTs starts with an empty mark column. rfind with
        // position 0 matches only at the start of the row, and the tab after the name keeps OSK
        // from matching the row of OSK2.
        EXPECT_NE(
            std::find_if(opened.begin(), opened.end(),
                         [&](const std::string& row) { return row.rfind(std::string("\t") + c.name + "\t", 0) == 0; }),
            opened.end())
            << "the tree shows it";
    }
}

TEST_F(MoscfgEditTest, FieldsTakeNoMoreThanTheirHostFieldsHold)
{
    through(nullptr, MOSCFG_IDC_CREATE_OPSYS, MOSCFG_CREATE_OPSYS_DIALOG, [&](kwbtest::Dialog& e) {
        // Ten characters go in and eight stay. The limits tested here are 8 for the configuration
        // and the D/R name, 32 for the description and 2 for the EDT; what goes beyond is cut off
        // without a message.
        e.setText(MOSCFG_IDC_OPSYS, "ABCDEFGHIJ");
        EXPECT_EQ(e.text(MOSCFG_IDC_OPSYS), "ABCDEFGH");
        e.setText(MOSCFG_IDC_DESCRIPTION, std::string(40, 'd'));
        EXPECT_EQ(e.text(MOSCFG_IDC_DESCRIPTION), std::string(32, 'd'));
        e.setText(MOSCFG_IDC_DR_SITE, "DRSITE123");
        EXPECT_EQ(e.text(MOSCFG_IDC_DR_SITE), "DRSITE12");
        e.cancel();
    });
    through(osroad, MOSCFG_IDC_CREATE_EDT, MOSCFG_CREATE_EDT_DIALOG, [&](kwbtest::Dialog& e) {
        EXPECT_EQ(e.text(MOSCFG_IDC_OPSYS), "OSROAD");
        e.setText(MOSCFG_IDC_EDT, "123");
        EXPECT_EQ(e.text(MOSCFG_IDC_EDT), "12");
        e.cancel();
    });
    // Both dialogs were cancelled, so nothing may have been sent even though their fields were
    // filled.
    EXPECT_EQ(sent(HRB_ADD), 0u);
}

TEST_F(MoscfgEditTest, AnUnrecognizedTypeBeepsAndKeepsTheDialogOpen)
{
    expectStoreUnchanged([&] {
        through(nullptr, MOSCFG_IDC_CREATE_OPSYS, MOSCFG_CREATE_OPSYS_DIALOG, [&](kwbtest::Dialog& e) {
            e.setText(MOSCFG_IDC_OPSYS, "OSX");
            // "MVS" is neither of the two types the list offers, KRQ and Hollo. The text is
            // checked in the dialog, so the name OSX never gets as far as the host.
            typeInto(e, MOSCFG_IDC_TYPE, "MVS");
            user.answerBox(IDOK, box(RingString(MSGID_UNRECOGNIZED_TYPE)));
            e.ok();
            // The focus returns to the field at fault, and the cancel after it shows that the
            // dialog is still open.
            EXPECT_EQ(focused(e), MOSCFG_IDC_TYPE);
            e.cancel();
        });
    });
    EXPECT_EQ(sent(HRB_ADD), 0u);
}

TEST_F(MoscfgEditTest, ATokenMustBeASigned32BitNumber)
{
    EXPECT_TRUE(through(tape, MOSCFG_IDC_EDIT, MOSCFG_EDIT_ESOTERIC_DIALOG, [&](kwbtest::Dialog& e) {
        EXPECT_EQ(e.text(MOSCFG_IDC_ESOTERIC), "TAPE");
        EXPECT_EQ(e.text(MOSCFG_IDC_EDT), "00");
        EXPECT_EQ(e.text(MOSCFG_IDC_TOKEN), "-3");
        EXPECT_FALSE(e.checked(MOSCFG_IDC_VIO));
        // Each text fails in its own way: a letter after digits, a number far too long, one more
        // than the largest value 2147483647, a sign without digits, and a blank between digits.
        // All five go into the same dialog, which each refusal must leave open.
        for (const char* wrong : {"12a", "99999999999", "2147483648", "-", "1 2"}) {
            SCOPED_TRACE(wrong);
            e.setText(MOSCFG_IDC_TOKEN, wrong);
            user.answerBox(IDOK, box("Enter valid numeric token"));
            e.ok();
            EXPECT_EQ(focused(e), MOSCFG_IDC_TOKEN);
        }
        // The lowest value that 32 bits hold must pass, although its digits without the sign are
        // the very number refused above.
        e.setText(MOSCFG_IDC_TOKEN, "-2147483648");
        e.check(MOSCFG_IDC_VIO);
        e.ok();
    }));
    // The token and the VIO flag changed together and travel in a single update.
    EXPECT_EQ(sent(HRB_UPDATE), 1u) << "no wrong token reached the host";
    // Read back from the host's record, so the check covers what was sent and not just what the
    // dialog holds.
    const LHEGI kept = hostEsoteric("00", "TAPE");
    EXPECT_EQ(kept.ulToken, INT32_MIN);
    EXPECT_EQ(kept.eVIO, 'Y');
    EXPECT_EQ(undoText(), "Undo change to esoteric TAPE\tAlt+Backspace");
}

TEST_F(MoscfgEditTest, AnEmptyTokenIsNone)
{
    EXPECT_TRUE(through(edt00, MOSCFG_IDC_CREATE_ESOTERIC, MOSCFG_CREATE_ESOTERIC_DIALOG, [&](kwbtest::Dialog& e) {
        EXPECT_EQ(e.text(MOSCFG_IDC_OPSYS), "OSROAD");
        EXPECT_EQ(e.text(MOSCFG_IDC_EDT), "00");
        e.setText(MOSCFG_IDC_ESOTERIC, "CART");
        e.ok();
    }));
    // The token field was left untouched. Absence is kept in a flag of its own, which keeps no
    // token apart from a token of 0.
    EXPECT_EQ(hostEsoteric("00", "CART").eTokenPresent, 'N');
    EXPECT_EQ(undoText(), "Undo creation of Esoteric CART\tAlt+Backspace");
    // CART sorts in front of SYSDA. EDT 00 stays open after the refill and EDT 01 stays collapsed.
    EXPECT_EQ(opened, (Strings{"\tHOLROAD\tHollo\t   \t\tHollo 100%s", "-\tOSROAD\tKRQ\tGen\tOSDR\tRoad system",
                               "\t-\t00\tRoad EDT", "\t\t\tCART", "\t\t\tSYSDA", "\t\t\tTAPE", "\t+\t01\tSecond"}))
        << "the expanded EDT shows the new group in its place";
}

TEST_F(MoscfgEditTest, ANewEdtExpandsItsConfiguration)
{
    // This calls run directly because `through` would expand OSROAD first, and the test needs to
    // see the new EDT do that.
    EXPECT_TRUE(run([&](kwbtest::Dialog& d) {
        select(d, osroad);
        user.answerDialog(MOSCFG_CREATE_EDT_DIALOG, [](kwbtest::Dialog& e) {
            e.setText(MOSCFG_IDC_EDT, "02");
            e.setText(MOSCFG_IDC_DESCRIPTION, "Third");
            e.ok();
        });
        d.click(MOSCFG_IDC_CREATE_EDT);
        // EDT 02 has no mark since it has no groups yet, while 00 and 01 appear collapsed.
        EXPECT_EQ(rows(d), (Strings{"\tHOLROAD\tHollo\t   \t\tHollo 100%s", "-\tOSROAD\tKRQ\tGen\tOSDR\tRoad system",
                                    "\t+\t00\tRoad EDT", "\t+\t01\tSecond", "\t\t02\tThird"}));
        // Row 1 is OSROAD, below HOLROAD. The new rows come in beneath it and so do not shift it.
        EXPECT_EQ(d.selection(MOSCFG_IDC_LIST), 1) << "the configuration stays selected";
        d.cancel();
    }));
    EXPECT_EQ(undoText(), "Undo creation of EDT 02\tAlt+Backspace");
}

TEST_F(MoscfgEditTest, AnEditWithItsValuesUnchangedEndsWithoutTheHost)
{
    const struct {
        // A function without captures fits into the table and is given the running test when its
        // row is used.
        const void* (*object)(MoscfgEditTest&);
        const char* dialog;
    } cases[] = {
        {[](MoscfgEditTest& t) -> const void* { return t.osroad; }, MOSCFG_EDIT_OPSYS_DIALOG},
        {[](MoscfgEditTest& t) -> const void* { return t.edt00; }, MOSCFG_EDIT_EDT_DIALOG},
        {[](MoscfgEditTest& t) -> const void* { return t.tape; }, MOSCFG_EDIT_ESOTERIC_DIALOG},
    };
    const std::string before = undoText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Cleared in each round so that the count of updates belongs to this dialog alone.
        host().server().clearLog();
        expectStoreUnchanged([&] {
            // OK is pressed with the fields as they were filled. The dialog compares them with the
            // object and closes as if nothing had been asked, so run reports no change and the
            // main button still reads "Cancel".
            EXPECT_FALSE(through(c.object(*this), MOSCFG_IDC_EDIT, c.dialog, [](kwbtest::Dialog& e) { e.ok(); }));
        });
        EXPECT_EQ(sent(HRB_UPDATE), 0u);
        EXPECT_EQ(closeText, "Cancel");
    }
    EXPECT_EQ(undoText(), before);
}

TEST_F(MoscfgEditTest, EachEditIsAUnitNamedAfterItsObject)
{
    EXPECT_TRUE(through(osroad, MOSCFG_IDC_EDIT, MOSCFG_EDIT_OPSYS_DIALOG, [](kwbtest::Dialog& e) {
        EXPECT_EQ(e.caption(), "Edit Operating System Configuration");
        EXPECT_EQ(e.text(MOSCFG_IDC_OPSYS), "OSROAD");
        EXPECT_EQ(e.text(MOSCFG_IDC_TYPE), "KRQ");
        EXPECT_EQ(e.text(MOSCFG_IDC_DR_SITE), "OSDR");
        // The description carries a format mark again, this time on its way through the edit
        // dialog, the host and the tree.
        e.setText(MOSCFG_IDC_DESCRIPTION, "Road 50%s");
        e.ok();
    }));
    EXPECT_EQ(undoText(), "Undo changes to OS config OSROAD\tAlt+Backspace");
    // Row 0 is HOLROAD, so index 1 is the edited configuration and index 2 below is its first EDT.
    EXPECT_EQ(opened[1], "-\tOSROAD\tKRQ\tGen\tOSDR\tRoad 50%s");
    EXPECT_TRUE(through(edt00, MOSCFG_IDC_EDIT, MOSCFG_EDIT_EDT_DIALOG, [](kwbtest::Dialog& e) {
        EXPECT_EQ(e.text(MOSCFG_IDC_DESCRIPTION), "Road EDT");
        e.setText(MOSCFG_IDC_DESCRIPTION, "Changed");
        e.ok();
    }));
    EXPECT_EQ(undoText(), "Undo changes to EDT 00\tAlt+Backspace");
    // The pointer taken before the edit still leads to the EDT: an update changes the object in
    // place and does not replace it.
    EXPECT_STREQ(edt00->szDescription, "Changed");
    EXPECT_EQ(opened[2], "\t-\t00\tChanged");
}

TEST_F(MoscfgEditTest, AHostRefusalFocusesTheFieldItNamesAndBacksTheUnitOut)
{
    // Each row gives the field name the host reports and the control that must then have the
    // focus. A null object means that nothing is selected before the button is pressed.
    const struct {
        const void* (*object)(MoscfgEditTest&);
        int button;
        const char* dialog;
        uint32_t function;
        const char* field;
        int control;
    } cases[] = {
        {nullptr, MOSCFG_IDC_CREATE_OPSYS, MOSCFG_CREATE_OPSYS_DIALOG, HRB_ADD, "OSIOSID", MOSCFG_IDC_OPSYS},
        {nullptr, MOSCFG_IDC_CREATE_OPSYS, MOSCFG_CREATE_OPSYS_DIALOG, HRB_ADD, "OSIIDENT", MOSCFG_IDC_TYPE},
        {nullptr, MOSCFG_IDC_CREATE_OPSYS, MOSCFG_CREATE_OPSYS_DIALOG, HRB_ADD, "OSIDESCR", MOSCFG_IDC_DESCRIPTION},
        {nullptr, MOSCFG_IDC_CREATE_OPSYS, MOSCFG_CREATE_OPSYS_DIALOG, HRB_ADD, "OSIDRID", MOSCFG_IDC_DR_SITE},
        {[](MoscfgEditTest& t) -> const void* { return t.osroad; }, MOSCFG_IDC_CREATE_EDT, MOSCFG_CREATE_EDT_DIALOG,
         HRB_ADD, "EDIEDID", MOSCFG_IDC_EDT},
        {[](MoscfgEditTest& t) -> const void* { return t.edt00; }, MOSCFG_IDC_EDIT, MOSCFG_EDIT_EDT_DIALOG, HRB_UPDATE,
         "EDIDESCR", MOSCFG_IDC_DESCRIPTION},
        {[](MoscfgEditTest& t) -> const void* { return t.tape; }, MOSCFG_IDC_EDIT, MOSCFG_EDIT_ESOTERIC_DIALOG,
         HRB_UPDATE, "EGITOKEN", MOSCFG_IDC_TOKEN},
    };
    // Seven refusals in a row must leave the undo text exactly as it was before the first.
    const std::string before = undoText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        expectStoreUnchanged([&] {
            EXPECT_FALSE(through(c.object ? c.object(*this) : nullptr, c.button, c.dialog, [&](kwbtest::Dialog& e) {
                // The dialogs check their input before they ask the host, so a create dialog needs
                // a valid name and type for the request to be sent at all. OSX can be used four
                // times because each refused creation is backed out.
                if (c.button == MOSCFG_IDC_CREATE_OPSYS) {
                    e.setText(MOSCFG_IDC_OPSYS, "OSX");
                    typeInto(e, MOSCFG_IDC_TYPE, "KRQ");
                } else if (c.button == MOSCFG_IDC_CREATE_EDT) {
                    // 09 is free, as OSROAD has the EDTs 00 and 01.
                    e.setText(MOSCFG_IDC_EDT, "09");
                } else {
                    // An edit without a change would end before the host is asked. "77" differs
                    // from the present value and is valid both as a description and as a token.
                    e.setText(c.control, "77");
                }
                // Armed just before OK, so that the refusal meets the request of this dialog and
                // none sent while it was opening.
                refuseNaming(c.function, c.field);
                answerHostMessage();
                e.ok();
                EXPECT_EQ(focused(e), c.control);
                e.cancel();
            }));
        });
        EXPECT_EQ(closeText, "Cancel");
    }
    EXPECT_EQ(undoText(), before);
}

} // namespace
} // namespace maintest
