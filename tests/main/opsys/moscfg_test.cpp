// "OS_CONFIG" over the HOM server stand-in: the tree in its order with its
// tabbed rows, the quick and full details, the buttons by kind and host
// level, and the deletion of each kind in its unit of work.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <plat/msgbox.h>

#include "hi/hiframe.h"
#include "hi/rhhrb.h"
#include "main/dev/consoles.h"
#include "main/opsys/copyoswiz.h"
#include "main/opsys/osdevlst.h"
#include "main/windialog.h"
#include "moscfg_fixture.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "support/host_session.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// enabledButtons walks this table front to back, so each expected list in the tests must name its
// buttons in this order. Cancel and Help are not in it and are checked on their own.
constexpr int kButtons[] = {
    MOSCFG_IDC_DEVICES,    MOSCFG_IDC_GENERICS,        MOSCFG_IDC_CONSOLES, MOSCFG_IDC_EDIT, MOSCFG_IDC_CREATE_OPSYS,
    MOSCFG_IDC_CREATE_EDT, MOSCFG_IDC_CREATE_ESOTERIC, MOSCFG_IDC_DELETE,   MOSCFG_IDC_COPY};

// Gives the ids as decimal text, so that a failed comparison prints the ids on both sides. With
// nothing enabled the result is empty.
Strings enabledButtons(kwbtest::Dialog& d)
{
    Strings names;
    for (int id : kButtons)
        if (d.enabled(id))
            names.push_back(std::to_string(id));
    return names;
}

TEST_F(MoscfgTest, TheTreeSortsConfigurationsEdtsAndGroupsAndTabsTheirFields)
{
    // The result of run tells whether anything was changed: it is false here, where the tree is
    // only looked at, and true in the tests that delete or create.
    EXPECT_FALSE(run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Operating System Configurations");
        // The tabs part the columns, and the mark stands in the column of the row's own level.
        // HOLROAD has no mark because it has no EDTs to expand. Its description would come out
        // altered if a row were ever used as a format string.
        EXPECT_EQ(rows(d), (Strings{"\tHOLROAD\tHollo\t   \t\tHollo 100%s", "+\tOSROAD\tKRQ\tGen\tOSDR\tRoad system"}))
            << "a description holding %s shows as it stands";
        // This opens OSROAD and EDT 00 but leaves EDT 01 collapsed, so the double click that
        // follows expands 01 and brings in SYSALLDA.
        expandRoad(d, osroad, edt00);
        d.doubleClick(MOSCFG_IDC_LIST, rowOf(d, edt01));
        EXPECT_EQ(rows(d),
                  (Strings{"\tHOLROAD\tHollo\t   \t\tHollo 100%s", "-\tOSROAD\tKRQ\tGen\tOSDR\tRoad system",
                           "\t-\t00\tRoad EDT", "\t\t\tSYSDA", "\t\t\tTAPE", "\t-\t01\tSecond", "\t\t\tSYSALLDA"}));
        // Collapsing the configuration hides its EDTs and their groups together, so seven rows
        // become two again.
        d.doubleClick(MOSCFG_IDC_LIST, rowOf(d, osroad));
        EXPECT_EQ(rows(d).size(), 2u) << "a double click collapses again";
        d.cancel();
    }));
    EXPECT_EQ(calllog_entries(), Strings{}) << "expanding opens no device list";
}

TEST_F(MoscfgTest, NothingSelectedLeavesOnlyCreateOsConfigAndEmptyDetails)
{
    run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.selection(MOSCFG_IDC_LIST), -1);
        EXPECT_EQ(enabledButtons(d), Strings{std::to_string(MOSCFG_IDC_CREATE_OPSYS)});
        EXPECT_TRUE(d.enabled(IDCANCEL));
        EXPECT_TRUE(d.enabled(IDC_DIALOG_HELP));
        // A detail row without text holds one blank, not an empty string, and all
        // MOSCFG_DETAIL_ROWS of them are compared.
        EXPECT_EQ(details(d), Strings(MOSCFG_DETAIL_ROWS, " "));
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(helpTopics(), Strings{"5500"});
}

TEST_F(MoscfgTest, EachKindEnablesItsButtons)
{
    run([&](kwbtest::Dialog& d) {
        expandRoad(d, osroad, edt00);
        const std::string devices = std::to_string(MOSCFG_IDC_DEVICES), generics = std::to_string(MOSCFG_IDC_GENERICS),
                          consoles = std::to_string(MOSCFG_IDC_CONSOLES), edit = std::to_string(MOSCFG_IDC_EDIT),
                          createOpsys = std::to_string(MOSCFG_IDC_CREATE_OPSYS),
                          createEdt = std::to_string(MOSCFG_IDC_CREATE_EDT),
                          createEsoteric = std::to_string(MOSCFG_IDC_CREATE_ESOTERIC),
                          del = std::to_string(MOSCFG_IDC_DELETE), copy = std::to_string(MOSCFG_IDC_COPY);
        // The three selections differ by what hangs below each kind. A configuration has devices,
        // generics, consoles and room for an EDT; an EDT has generics and room for a group; a
        // group has devices. Creating a configuration depends on no selection and stays enabled
        // throughout.
        select(d, osroad);
        EXPECT_EQ(enabledButtons(d), (Strings{devices, generics, consoles, edit, createOpsys, createEdt, del, copy}));
        select(d, edt00);
        EXPECT_EQ(enabledButtons(d), (Strings{generics, edit, createOpsys, createEsoteric, del, copy}));
        select(d, tape);
        EXPECT_EQ(enabledButtons(d), (Strings{devices, edit, createOpsys, del, copy}));
        d.cancel();
    });
}

TEST_F(MoscfgTest, QuickDetailsAtOnceAndTheHostRecordsOnlyOnceTheSelectionRests)
{
    kwbtest::VirtualClock clock;
    // The wait is derived from the system's double click time plus a tenth, in whole milliseconds:
    // 500 gives 5500 / 10 = 550. It is read at run time because the user can change that setting.
    const UINT rest = GetDoubleClickTime() * 11 / 10;
    run([&](kwbtest::Dialog& d) {
        expandRoad(d, osroad, edt00);
        // Expanding the tree may have sent requests of its own. Clearing the log here makes the
        // later count of HRB_GET cover just the selections below.
        host().server().clearLog();
        select(d, osroad);
        EXPECT_EQ(details(d), (Strings{"OS Config: OSROAD", "Type: KRQ", "Description: Road system", "Generated: Yes",
                                       "D/R OS config: OSDR"}));
        select(d, edt00);
        // The labels whose values come from the host record are shown at once with nothing behind
        // them, and are filled in when the record arrives.
        EXPECT_EQ(details(d),
                  (Strings{"EDT: 00", "OS Config: OSROAD", "Description: Road EDT", "Last Updated: ", "User: "}));
        // One millisecond short of the wait, the next selection starts it afresh. By the count of
        // HRB_GET below, 2 * rest - 2 milliseconds have passed in all, yet neither selection has
        // rested long enough, so nothing may have been fetched.
        user.advanceClock(rest - 1);
        user.pump();
        select(d, tape);
        EXPECT_EQ(details(d),
                  (Strings{"Esoteric: 00.TAPE", "OS Config: OSROAD", "State: ", "VIO Eligible: ", "Token: "}));
        user.advanceClock(rest - 1);
        user.pump();
        EXPECT_EQ(sent(HRB_GET), 0u) << "quick changes fetch no host record";
        // The last millisecond completes the wait for TAPE, and the pump lets the timer run. The
        // same five rows now carry state, VIO and token.
        user.advanceClock(1);
        user.pump();
        EXPECT_EQ(details(d), (Strings{"Esoteric: 00.TAPE", "OS Config: OSROAD", "State: has devices",
                                       "VIO Eligible: No", "Token: -3"}));
        select(d, sysda);
        user.advanceClock(rest);
        user.pump();
        EXPECT_EQ(details(d), (Strings{"Esoteric: 00.SYSDA", "OS Config: OSROAD", "State: no devices",
                                       "VIO Eligible: Yes", "Token: "}))
            << "no token, no text";
        // EDT 00 was selected before without resting. Now that the selection rests, the date and
        // the user appear in the rows that stayed blank the first time.
        select(d, edt00);
        user.advanceClock(rest);
        user.pump();
        EXPECT_EQ(details(d), (Strings{"EDT: 00", "OS Config: OSROAD", "Description: Road EDT",
                                       "Last Updated: 2026-12-01", "User: ZAQ"}));
        select(d, holroad);
        // The blank after "No" belongs to the text, which makes it as long as "Yes".
        EXPECT_EQ(details(d)[3], "Generated: No ");
        d.cancel();
    });
}

TEST_F(MoscfgTest, AHostWithoutLevel31ShowsUnknownAndWithout22OffersNoCopy)
{
    // This starts a second host session with a mask of supported functions. With both bits taken
    // out, 0xFFFFFFFF becomes 0xFFFBFF7F, so every other level stays on and only these two can
    // account for what the dialog shows.
    kwbtest::HostSession old;
    // Level 31 is bit 0x40000, level 22 bit 0x80.
    old.start(9, 0, 0xFFFFFFFFu & ~0x40000u & ~0x80u);
    // hi_rhomSupports gives 0 for a supported level, so a value other than 0 confirms that the
    // mask took effect before the dialog is judged by it.
    ASSERT_NE(hi_rhomSupports(MOSCFG_DR_SITE_LEVEL), 0);
    ASSERT_NE(hi_rhomSupports(MOSCFG_COPY_LEVEL), 0);
    run([&](kwbtest::Dialog& d) {
        select(d, osroad);
        EXPECT_EQ(details(d)[3], "Generated: Unknown");
        EXPECT_EQ(details(d)[4], "D/R OS config: Unknown");
        EXPECT_FALSE(d.enabled(MOSCFG_IDC_COPY));
        // The answer has to be queued before the click, because the click does not return until
        // the dialog it opens has been closed.
        user.answerDialog(MOSCFG_EDIT_OPSYS_DIALOG, [](kwbtest::Dialog& e) {
            EXPECT_FALSE(e.enabled(MOSCFG_IDC_DR_SITE));
            e.cancel();
        });
        d.click(MOSCFG_IDC_EDIT);
        user.answerDialog(MOSCFG_CREATE_OPSYS_DIALOG, [](kwbtest::Dialog& c) {
            EXPECT_FALSE(c.enabled(MOSCFG_IDC_DR_SITE));
            c.cancel();
        });
        d.click(MOSCFG_IDC_CREATE_OPSYS);
        d.cancel();
    });
}

// Each case pairs a button with an object of a kind it cannot act on and expects one message box
// and nothing opened.
TEST_F(MoscfgTest, ButtonsOfTheWrongKindSayWhatTheyNeed)
{
    run([&](kwbtest::Dialog& d) {
        expandRoad(d, osroad, edt00);
        const struct {
            int button;
            const void* object;
            int32_t message;
        } cases[] = {
            {MOSCFG_IDC_DEVICES, edt00, MSGID_SELECT_OS_CONFIG_OR_ESOTERIC},
            {MOSCFG_IDC_GENERICS, holroad, MSGID_GENERICS_ARE_APPLICABLE_ONLY_TO},
            {MOSCFG_IDC_GENERICS, tape, MSGID_SELECT_OS_CONFIG_OR_EDT},
            {MOSCFG_IDC_CREATE_EDT, holroad, MSGID_EDTS_MAY_ONLY_BE_ADDED},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(RingString(c.message));
            select(d, c.object);
            user.answerBox(IDOK, box(RingString(c.message)));
            // By EachKindEnablesItsButtons, Devices is disabled for an EDT and Generics for a
            // group, so the cases go through command instead of a click. The handler must check
            // the kind itself and not rely on the button's state.
            command(d, c.button);
            // An answer still pending would mean that the box never came up.
            EXPECT_EQ(user.pending(), 0u);
        }
        d.cancel();
    });
    EXPECT_EQ(calllog_entries(), Strings{});
}

TEST_F(MoscfgTest, DeviceListsCopiesConsolesAndGenericsOpenForTheSelectedObject)
{
    Strings opened;
    // Queues an answer that notes which list opened and for which name. The inner lambda runs
    // after answerList has returned, so it copies dialog and nameId; `opened` lives until the end
    // of the test and can be taken by reference.
    const auto answerList = [&](const char* dialog, int nameId) {
        user.answerDialog(dialog, [&opened, dialog, nameId](kwbtest::Dialog& l) {
            opened.push_back(std::string(dialog) + " " + l.text(nameId));
            l.cancel();
        });
    };
    EXPECT_FALSE(run([&](kwbtest::Dialog& d) {
        answerList(OSDEVLST_OS_DIALOG, OSDEVLST_IDC_OPSYS);
        // HOLROAD has no children to expand, so the double click opens its device list, where on
        // OSROAD it would toggle the row.
        d.doubleClick(MOSCFG_IDC_LIST, rowOf(d, holroad));
        expandRoad(d, osroad, edt00);
        select(d, tape);
        answerList(OSDEVLST_ESOTERIC_DIALOG, OSDEVLST_IDC_ESOTERIC);
        d.click(MOSCFG_IDC_DEVICES);
        answerList(OSDEVLST_ESOTERIC_DIALOG, OSDEVLST_IDC_ESOTERIC);
        d.doubleClick(MOSCFG_IDC_LIST, rowOf(d, sysda));
        // The first element spells out its pair type, from which the loop deduces the type of the
        // two plain braces after it. osroad comes last on purpose or not, but the steps after the
        // loop need it selected.
        for (const auto& [object, page] : {std::pair<const void*, int>{sysda, COPYOS_EDG_OVERVIEW_PAGE},
                                           {edt00, COPYOS_EDT_OVERVIEW_PAGE},
                                           {osroad, COPYOS_OS_OVERVIEW_PAGE}}) {
            select(d, object);
            user.answerDialog(page, [](kwbtest::Dialog& sheet) { sheet.cancel(); });
            d.click(MOSCFG_IDC_COPY);
        }
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "a cancelled copy changes nothing";
        user.answerDialog(CONSOLE_LIST_DIALOG, [](kwbtest::Dialog& c) { c.cancel(); });
        d.click(MOSCFG_IDC_CONSOLES);
        // The Generics button opens a different list by kind: the system generics for a
        // configuration, the user generics once an EDT is selected.
        user.answerDialog("LIST_SYSTEM_GENERICS", [](kwbtest::Dialog& g) { g.cancel(); });
        d.click(MOSCFG_IDC_GENERICS);
        select(d, edt00);
        user.answerDialog("LIST_USER_GENERICS", [](kwbtest::Dialog& g) { g.cancel(); });
        d.click(MOSCFG_IDC_GENERICS);
        d.cancel();
    }));
    EXPECT_EQ(opened, (Strings{"LIST_OS_DEVICES HOLROAD", "LIST_ESOTERIC_DEVICES TAPE", "LIST_ESOTERIC_DEVICES SYSDA"}))
        << "a Hollo configuration without EDTs opens its devices on a double click";
}

TEST_F(MoscfgTest, EachKindIsDeletedInAUnitNamedAfterIt)
{
    // The object is looked up through a function when its turn comes, and cast to tagHOBJ so that
    // one table can hold three kinds.
    struct Case {
        tagHOBJ* (*object)(MoscfgTest&);
        const char* question;
        const char* undo;
    };
    const Case cases[] = {
        {[](MoscfgTest& t) { return reinterpret_cast<tagHOBJ*>(t.tape); }, "Delete Esoteric?",
         "Undo deletion of Esoteric TAPE\tAlt+Backspace"},
        {[](MoscfgTest& t) { return reinterpret_cast<tagHOBJ*>(t.edt01); }, "Delete EDT?",
         "Undo deletion of EDT 01\tAlt+Backspace"},
        {[](MoscfgTest& t) { return reinterpret_cast<tagHOBJ*>(t.holroad); }, "Delete OS config?",
         "Undo deletion of OS config HOLROAD\tAlt+Backspace"},
    };
    // The rounds share one store, so each deletion lasts into the next round. This works because
    // no object lies inside an earlier one: TAPE is in EDT 00, EDT 01 stands beside it, and
    // HOLROAD is another configuration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        EXPECT_TRUE(run([&](kwbtest::Dialog& d) {
            expandRoad(d, osroad, edt00);
            // In the third round EDT 01 is already gone and rowOf gives -1, which must not be
            // passed on as a row to click.
            if (rowOf(d, edt01) >= 0)
                d.doubleClick(MOSCFG_IDC_LIST, rowOf(d, edt01));
            tagHOBJ* object = c.object(*this);
            select(d, object);
            user.answerBox(IDNO, box(c.question));
            d.click(MOSCFG_IDC_DELETE);
            EXPECT_NE(rowOf(d, object), -1) << "No deletes nothing";
            user.answerBox(IDYES, box(c.question));
            d.click(MOSCFG_IDC_DELETE);
            EXPECT_EQ(rowOf(d, object), -1);
            // The deleted row takes the selection with it, which leaves the buttons as they are
            // when nothing is selected.
            EXPECT_EQ(enabledButtons(d), Strings{std::to_string(MOSCFG_IDC_CREATE_OPSYS)});
            // The button reads "Cancel" until something has been changed. After that, leaving the
            // dialog no longer takes anything back, so it reads "Close".
            EXPECT_EQ(d.text(IDCANCEL), "Close");
            d.cancel();
        }));
        EXPECT_EQ(undoText(), c.undo);
    }
    // One request for each kind over the three rounds: the answers of No sent none, and EDT 01
    // went together with its group SYSALLDA in a single request.
    EXPECT_EQ(sent(HRB_DELETE), 3u);
}

TEST_F(MoscfgTest, AFailedDeletionBacksItsUnitOut)
{
    // A unit that is backed out must leave the previous undo entry on top, so the text is compared
    // with what stood there before.
    const std::string before = undoText();
    expectStoreUnchanged([&] {
        EXPECT_FALSE(run([&](kwbtest::Dialog& d) {
            expandRoad(d, osroad, edt00);
            select(d, sysda);
            failNext(HRB_DELETE);
            // The answers are queued in the order the boxes appear: first the question, then the
            // host's message about the failure armed above.
            user.answerBox(IDYES, box("Delete Esoteric?"));
            answerHostMessage();
            d.click(MOSCFG_IDC_DELETE);
            EXPECT_NE(rowOf(d, sysda), -1);
            EXPECT_EQ(d.text(IDCANCEL), "Cancel");
            d.cancel();
        }));
    });
    EXPECT_EQ(undoText(), before);
}

} // namespace
} // namespace maintest
