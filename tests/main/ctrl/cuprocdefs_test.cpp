// PROC_CNTLUNIT, EDIT_CNTLUNIT_DEFINITION and UNITADD_RANGES on control
// unit 0100 against the HOM server stand-in in-process: the rows of the
// three views, the view kept, the checks of Edit and of the editor's OK in
// their order, the connection context's units (one per edit that the host
// took, none for a dialog that changed nothing, a fresh one after a host
// failure), the ranges dialog's rows and the host's proposals.
#include "main/ctrl/cuprocdefs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "cuproc_fixture.h"
#include "di/dierror.h"
#include "hi/hcuproc.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// The rows come straight from pcuhcu_processorDefinitionRows, with no dialog open. Tabs part the
// columns: the processor, its CUADD, then what the view shows. P3 has no CUADD (255), so that
// column stays empty and its unit address row has two tabs before 20.2.
TEST_F(CuProcTest, EachViewRowsTheDefinitionsByProcessor)
{
    struct Case {
        int32_t view;
        bool dcmNeedsRefreshing;
        Strings rows;
    };
    // A star stands before a CHPID without a route, and 21.05.0C is CHPID 21, switch 05, link
    // address 0C. The lone star ending P2's row goes with its managed CHPID count of 1 and drops
    // out when the DCM data needs refreshing. In the other views 00.16 is sixteen units from
    // address 00, and protocols 3, 1 and 2 read S4, D and S.
    const Case cases[] = {
        {PCUPROC_VIEW_CHPIDS, false, {"P1\t1\t*20\t*21.05.0C", "P2\t2\t*30\t*", "P3\t"}},
        {PCUPROC_VIEW_CHPIDS, true, {"P1\t1\t*20\t*21.05.0C", "P2\t2\t*30", "P3\t"}},
        {PCUPROC_VIEW_UNITADDS, false, {"P1\t1\t00.16\t40.8\t80.4", "P2\t2\t10.32", "P3\t\t20.2"}},
        {PCUPROC_VIEW_ATTRIBUTES, false, {"P1\t1\tS4\t2", "P2\t2\tD\t1", "P3\t\tS\t3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // The flag is global state, so it is set anew for each case, also back to 0. TearDown
        // clears it again for the tests that follow.
        objs_setDCMNeedsRefreshing(c.dcmNeedsRefreshing ? 1 : 0);
        Strings rows;
        for (const CuProcRow& row : pcuhcu_processorDefinitionRows(cu, c.view))
            rows.push_back(row.text);
        EXPECT_EQ(rows, c.rows);
    }
}

// The first opening ends with OK, the second with Cancel. The result is 0 both times, as no
// definition changed; which button closed the list comes back through the cancelled argument.
TEST_F(CuProcTest, TheListOpensAllSelectedInTheViewLastUsed)
{
    leaveInView(PCUPROC_IDC_VIEW_CHPIDS);
    const std::string before = undoText();
    // The answer is queued here and runs when show opens the dialog further down. It captures by
    // reference, so the locals it uses have to live until show returns.
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Control Unit <=> Processor Definitions");
        EXPECT_EQ(d.text(PCUPROC_IDC_CU_TEXT), "0100 6639");
        EXPECT_EQ(d.text(PCUPROC_IDC_VIEW_HEADING), "CHPIDs");
        EXPECT_TRUE(d.checked(PCUPROC_IDC_VIEW_CHPIDS));
        EXPECT_EQ(d.items(PCUPROC_IDC_LIST), (Strings{"P1\t1\t*20\t*21.05.0C", "P2\t2\t*30\t*", "P3\t"}));
        EXPECT_EQ(selected(d), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(d.visible(PCUPROC_IDC_NO_ROUTE)) << "no CHPID has a route";
        EXPECT_TRUE(d.enabled(PCUPROC_IDC_EDIT));
        EXPECT_TRUE(d.enabled(PCUPROC_IDC_GROUP_EDIT));
        EXPECT_TRUE(d.enabled(PCUPROC_IDC_VIEW_ATTRIBUTES));
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        // A view keeps the selection.
        selectRows(d, {"P2"});
        // The click fills the list with new rows, so the selection has to be set again on P2,
        // index 1. If it were lost, a later Edit would work on other processors than the user
        // chose.
        d.click(PCUPROC_IDC_VIEW_UNITADDS);
        EXPECT_EQ(d.text(PCUPROC_IDC_VIEW_HEADING), "Unitadds");
        EXPECT_EQ(d.items(PCUPROC_IDC_LIST), (Strings{"P1\t1\t00.16\t40.8\t80.4", "P2\t2\t10.32", "P3\t\t20.2"}));
        EXPECT_EQ(selected(d), (std::vector<int>{1}));
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    // Starting at -1 tells a written 0 from an argument that show left alone.
    int32_t cancelled = -1;
    EXPECT_EQ(show(&cancelled), 0);
    EXPECT_EQ(cancelled, 0);
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_VIEW_HEADING), "Unitadds") << "kept from the last opening";
        EXPECT_TRUE(d.checked(PCUPROC_IDC_VIEW_UNITADDS));
        d.click(PCUPROC_IDC_VIEW_ATTRIBUTES);
        EXPECT_EQ(d.text(PCUPROC_IDC_VIEW_HEADING), "Protocol  I/O concurr.");
        EXPECT_EQ(d.items(PCUPROC_IDC_LIST), (Strings{"P1\t1\tS4\t2", "P2\t2\tD\t1", "P3\t\tS\t3"}));
        d.click(PCUPROC_IDC_VIEW_CHPIDS);
        d.cancel();
    });
    EXPECT_EQ(show(&cancelled), 0);
    EXPECT_EQ(cancelled, 1);
    // The one click on Help in the first opening leaves one topic in the log.
    EXPECT_EQ(helpTopics(), Strings{"5346"});
    EXPECT_EQ(attributeUpdates(), 0u);
    EXPECT_EQ(undoText(), before) << "nothing changed, no unit";
}

TEST_F(CuProcTest, AnInitialResultClosesAndOkCanBeHidden)
{
    // With an initial result of 1 the button reads Close from the start, as it does after an edit
    // that was taken. Show hands the 1 back although nothing is edited here, and still reports the
    // Cancel separately.
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_FALSE(d.visible(IDOK));
        d.cancel();
    });
    int32_t cancelled = 0;
    EXPECT_EQ(show(&cancelled, 1, false), 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(CuProcTest, ChannelAdapterDataToRefreshRefusesTheList)
{
    // No dialog answer is queued, as the refusal comes in place of the list: one message box, and
    // a result of 0 even though 1 is passed in.
    objs_setCAIsNeedRefreshing(1);
    user.answerBox(IDOK, box(std::string(RingString(MSGID_THIS_OPTION_IS_NOT_AVAILABLE)) +
                             RingString(MSGID_IT_WAS_LAST_SAVED_WITH)));
    expectStoreUnchanged([&] { EXPECT_EQ(show(nullptr, 1), 0); });
    // The box above is built from the same two catalogue entries and would match whatever they
    // say, so the joined wording is checked here as a literal.
    EXPECT_EQ(std::string(RingString(MSGID_THIS_OPTION_IS_NOT_AVAILABLE)) + RingString(MSGID_IT_WAS_LAST_SAVED_WITH),
              "This option is not available because the PWS file requires a database upgrade. \r\n\r\n"
              "It was last saved with an earlier version of KWB that requires upgrading when opened with a later "
              "version. To perform the required database upgrade, open the file with a connection to the host.");
}

TEST_F(CuProcTest, StandaloneOnAWorkFileOffersNoAttributesNorEdit)
{
    // The view is left on the attributes while the mode still allows it. After the mode change its
    // button is disabled, and the next opening has to fall back to the CHPIDs.
    leaveInView(PCUPROC_IDC_VIEW_ATTRIBUTES);
    setKWBMode(KWBMODE_STANDALONE);
    setConfigIsProd(0);
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_VIEW_HEADING), "CHPIDs") << "the attributes need the host";
        EXPECT_FALSE(d.enabled(PCUPROC_IDC_VIEW_ATTRIBUTES));
        d.click(PCUPROC_IDC_EDIT);
        d.click(PCUPROC_IDC_GROUP_EDIT);
        d.cancel();
    });
    // Edit and Group Edit each put up this message. Both are clicked inside the dialog's handler,
    // so the two answers have to be queued before show runs it.
    user.answerBox(IDOK, box(RingString(MSGID_QAV0212E_NOT_ALLOWED_STANDALONE)));
    user.answerBox(IDOK, box(RingString(MSGID_QAV0212E_NOT_ALLOWED_STANDALONE)));
    expectStoreUnchanged([&] { EXPECT_EQ(show(), 0); });
    setKWBMode(KWBMODE_NORMAL);
    EXPECT_EQ(std::string(RingString(MSGID_QAV0212E_NOT_ALLOWED_STANDALONE)),
              "QAV0212E Operation not allowed in Standalone Mode.");
}

TEST_F(CuProcTest, EditWithoutASelectionNamesTheList)
{
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The list opens with its rows selected. An empty list of processor ids clears that
        // selection and sets no new one.
        selectRows(d, {});
        d.click(PCUPROC_IDC_EDIT);
        d.click(PCUPROC_IDC_GROUP_EDIT);
        d.cancel();
    });
    const std::string none = RingString(MSGID_NO_ITEM_IS_SELECTED);
    EXPECT_EQ(none, "No Item is selected. Select an item from the list box first.");
    user.answerBox(IDOK, box(none));
    user.answerBox(IDOK, box(none));
    EXPECT_EQ(show(), 0);
}

TEST_F(CuProcTest, EditRunsOncePerSelectedRowUntilOneIsNotTaken)
{
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {"P1", "P3"});
        d.click(PCUPROC_IDC_EDIT);
        // The editors run inside the click on Edit. By this line both have closed, P1's with a
        // CUADD of 7 and P3's with Cancel, and the list has been filled from the changed
        // definition.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(d.items(PCUPROC_IDC_LIST)[0], "P1\t7\t*20\t*21.05.0C") << "filled again";
        EXPECT_EQ(selected(d), (std::vector<int>{0, 2}));
        d.cancel();
    });
    // Two answers for the same dialog are used in the order they were queued. The editor takes the
    // selected rows from the top, so this one meets P1 and the next one P3.
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_PROCESSOR), "P1");
        put(d, PCUPROC_IDC_CUADD, "7");
        d.ok();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_PROCESSOR), "P3");
        d.cancel();
    });
    int32_t cancelled = 0;
    // The result tells that something was changed, the cancelled argument how the list was closed.
    // Closing with Cancel does not take back the edit of P1, which the host has already taken.
    EXPECT_EQ(show(&cancelled), 1);
    EXPECT_EQ(cancelled, 1) << "closed with Cancel after an edit";
    EXPECT_EQ(d1->ulCuAddr, 7u);
    EXPECT_EQ(attributeUpdates(), 1u);
    EXPECT_EQ(undoText(), "Undo connectivity changes to control unit 0100\tAlt+Backspace");
    expectNoUnitOpen();
}

TEST_F(CuProcTest, EveryEditTheHostTakesIsAUnitOfItsOwn)
{
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {"P1", "P2"});
        d.click(PCUPROC_IDC_EDIT);
        d.ok();
    });
    // The handlers run later, inside show, when the loop variable is gone, so they capture cuAddr
    // by copy. The copied pointer stays valid because it points to a string literal. P1 gets 5 and
    // P2 gets 6.
    for (const char* cuAddr : {"5", "6"})
        user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [=](kwbtest::Dialog& d) {
            put(d, PCUPROC_IDC_CUADD, cuAddr);
            d.ok();
        });
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(d1->ulCuAddr, 5u);
    EXPECT_EQ(d2->ulCuAddr, 6u);
    // Undo takes back the second edit only.
    main_command(IDM_EDIT_UNDO);
    EXPECT_EQ(d1->ulCuAddr, 5u);
    EXPECT_EQ(d2->ulCuAddr, 2u);
}

TEST_F(CuProcTest, GroupEditSendsOneChangeForAllSelectedProcessors)
{
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The list opens with its three rows selected, so Group Edit needs no selection first. The
        // editor starts from P1's definition, and its OK gives P2 and P3 the same attributes,
        // including the fields not touched here.
        d.click(PCUPROC_IDC_GROUP_EDIT);
        d.ok();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_PROCESSOR), "*");
        EXPECT_EQ(d.text(PCUPROC_IDC_CU_NUMBER), "0100");
        EXPECT_EQ(d.text(PCUPROC_IDC_TYPE_MODEL), "6639");
        // P1's, the lowest processor id.
        EXPECT_EQ(d.text(PCUPROC_IDC_UNIT_ADDRESS), "00");
        EXPECT_EQ(d.text(PCUPROC_IDC_UNITS), "16");
        // P1 has three ranges. The editor shows the first in its own fields and counts the other
        // two.
        EXPECT_EQ(d.text(PCUPROC_IDC_MORE_RANGES), "(2 additional ranges)");
        EXPECT_EQ(d.text(PCUPROC_IDC_CUADD), "1");
        EXPECT_EQ(d.text(PCUPROC_IDC_PROTOCOL), "S4");
        EXPECT_EQ(d.text(PCUPROC_IDC_CONCURRENCY), "2");
        put(d, PCUPROC_IDC_UNIT_ADDRESS, "08");
        put(d, PCUPROC_IDC_CUADD, "");
        // Lower case and a trailing blank are accepted: the text is taken as S4, which is protocol
        // 3 in the check below.
        put(d, PCUPROC_IDC_PROTOCOL, "s4 ");
        d.ok();
    });
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(attributeUpdates(), 3u) << "one request per processor of the change";
    for (tagHCUPROC* d : {d1, d2, d3}) {
        EXPECT_EQ(d->ulCuAddr, 255u) << "an empty CUADD is none";
        // P2 and P3 had one range each and now hold P1's three. The first moved from 00 to 08 and
        // kept its 16 units, stored as 15; the third is still at 80.
        ASSERT_EQ(d->ulUnitAddrNum, 3u);
        EXPECT_EQ(d->ulUnitAddr[0], 0x08u);
        EXPECT_EQ(d->ulUnitAddrRange[0], 15u);
        EXPECT_EQ(d->ulUnitAddr[2], 0x80u);
        uint32_t protocol = 0;
        uint32_t concurrency = 0;
        HCuProcAttrs attrs{};
        // The concurrency of 2 is P1's. It replaces P2's 1 and P3's 3, although the field was left
        // alone in the editor.
        ASSERT_EQ(HCuProc_getAttrs(d, &attrs), 0);
        protocol = attrs.ulProtocol;
        concurrency = attrs.ulConcurrency;
        EXPECT_EQ(protocol, 3u);
        EXPECT_EQ(concurrency, 2u);
    }
}

TEST_F(CuProcTest, TheEditorChecksItsFieldsInOrder)
{
    struct Case {
        const char* address;
        const char* units;
        const char* cuAddr;
        const char* protocol;
        const char* concurrency;
        int field;
    };
    // Rows with several bad fields fix the order of the checks: units of 0 are reported before the
    // X in CUADD, protocol and concurrency. Units are decimal, so 1A is refused. F0 with 17 units
    // is refused because 240 + 17 = 257 runs past the 256 unit addresses.
    const Case cases[] = {
        {"G0", "16", "1", "S", "1", PCUPROC_IDC_UNIT_ADDRESS}, {"", "16", "1", "S", "1", PCUPROC_IDC_UNIT_ADDRESS},
        {"00", "0", "X", "X", "X", PCUPROC_IDC_UNITS},         {"00", "", "1", "S", "1", PCUPROC_IDC_UNITS},
        {"00", "1A", "1", "S", "1", PCUPROC_IDC_UNITS},        {"F0", "17", "1", "S", "1", PCUPROC_IDC_UNITS},
        {"00", "16", "G", "X", "1", PCUPROC_IDC_CUADD},        {"00", "16", "1", "X", "X", PCUPROC_IDC_PROTOCOL},
        {"00", "16", "1", "S", "4", PCUPROC_IDC_CONCURRENCY},
    };
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {"P2"});
        d.click(PCUPROC_IDC_EDIT);
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        // The editor stays open after a refused OK, so one opening serves for the whole table. The
        // five fields are set again each time because the previous case's values are still in
        // them.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.address) + " " + c.units);
            put(d, PCUPROC_IDC_UNIT_ADDRESS, c.address);
            put(d, PCUPROC_IDC_UNITS, c.units);
            put(d, PCUPROC_IDC_CUADD, c.cuAddr);
            put(d, PCUPROC_IDC_PROTOCOL, c.protocol);
            put(d, PCUPROC_IDC_CONCURRENCY, c.concurrency);
            // The message box comes up inside d.ok(), so its answer has to be queued before the
            // call.
            user.answerBox(IDOK, box(kInvalidValue));
            d.ok();
            EXPECT_EQ(focused(d), c.field);
        }
        // The last unit address takes one unit.
        put(d, PCUPROC_IDC_UNIT_ADDRESS, "FF");
        // 255 + 1 = 256 just fits. The concurrency needs a new value as well, since the last case
        // left the refused 4 there; its CUADD of 1 and protocol S are valid and stay.
        put(d, PCUPROC_IDC_UNITS, "1");
        put(d, PCUPROC_IDC_CONCURRENCY, "3");
        d.ok();
    });
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(d2->ulUnitAddr[0], 0xFFu);
    // A range is stored as its number of units less one, so a single unit gives 0.
    EXPECT_EQ(d2->ulUnitAddrRange[0], 0u);
}

TEST_F(CuProcTest, AHostRefusalFocusesItsFieldAndStartsAFreshUnit)
{
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {"P2"});
        d.click(PCUPROC_IDC_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUPROC_IDC_CUADD, "9");
        // The refusal names the protocol's field although just the CUADD was typed: the focus
        // follows what the host names, not what the user changed.
        refuseNaming(HRB_PUTLINK, "CAIPROT");
        answerHostMessage();
        d.ok();
        EXPECT_EQ(focused(d), PCUPROC_IDC_PROTOCOL);
        // The change is already backed out while the editor is still open. SetUp commits the
        // fixture's definitions on the host for this, so that a backout returns to them.
        EXPECT_EQ(d2->ulCuAddr, 2u) << "backed out";
        d.cancel();
    });
    const std::string before = undoText();
    expectStoreUnchanged([&] { EXPECT_EQ(show(), 0); });
    EXPECT_EQ(undoText(), before);
    expectNoUnitOpen();
}

TEST_F(CuProcTest, AfterAHostRefusalTheNextEditIsTakenInAUnitOfItsOwn)
{
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {"P2"});
        d.click(PCUPROC_IDC_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // One opening of the editor holds a refused try and a taken one. The unit of the refused 9 is
    // gone after the backout, so the second OK must start another one.
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUPROC_IDC_CUADD, "9");
        refuseNaming(HRB_PUTLINK, "CAICUADD");
        answerHostMessage();
        d.ok();
        EXPECT_EQ(focused(d), PCUPROC_IDC_CUADD);
        put(d, PCUPROC_IDC_CUADD, "A");
        d.ok();
    });
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(d2->ulCuAddr, 0xAu);
    EXPECT_EQ(undoText(), "Undo connectivity changes to control unit 0100\tAlt+Backspace");
    expectNoUnitOpen();
    // A single Undo goes from A straight to the fixture's 2, with no stop at the refused 9.
    main_command(IDM_EDIT_UNDO);
    EXPECT_EQ(d2->ulCuAddr, 2u) << "the refused try left nothing to undo";
}

TEST_F(CuProcTest, TheRangesDialogTakesTheRowsFromTheTop)
{
    struct Case {
        Strings addresses;
        Strings units;
        int field; // 0: taken
    };
    const Case cases[] = {
        {{"00", "40", "", ""}, {"16", "8", "", ""}, 0},
        {{"00", "40", "", "80"}, {"16", "8", "", "4"}, PCUPROC_IDC_RANGE_ADDRESS + 3},
        {{"00", "40"}, {"16", ""}, PCUPROC_IDC_RANGE_UNITS + 1},
        {{"00", ""}, {"16", "4"}, PCUPROC_IDC_RANGE_ADDRESS + 1},
        {{"00", "4G"}, {"16", "4"}, PCUPROC_IDC_RANGE_ADDRESS + 1},
        {{"00", "40"}, {"16", "0"}, PCUPROC_IDC_RANGE_UNITS + 1},
        {{"00", "F8"}, {"16", "9"}, PCUPROC_IDC_RANGE_UNITS + 1},
        {{"", ""}, {"", ""}, PCUPROC_IDC_RANGE_ADDRESS},
    };
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {"P1"});
        d.click(PCUPROC_IDC_EDIT);
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.field);
            // This answer is queued inside the editor's handler because the click on the unit
            // addresses button, further down in the same handler, is what opens the ranges dialog.
            user.answerDialog(PCUHCU_UNITADD_RANGES_DIALOG, [&](kwbtest::Dialog& r) {
                EXPECT_EQ(r.caption(), "Unit Address Ranges");
                EXPECT_EQ(r.text(PCUPROC_IDC_RANGE_ADDRESS), "00");
                EXPECT_EQ(r.text(PCUPROC_IDC_RANGE_UNITS), "16");
                EXPECT_EQ(r.text(PCUPROC_IDC_RANGE_ADDRESS + 1), "40");
                EXPECT_EQ(r.text(PCUPROC_IDC_RANGE_UNITS + 2), "04");
                // The controls of the rows have consecutive ids, so the row is added to the first
                // id. Rows beyond the case's lists are blanked; otherwise P1's third range, 80
                // with 4 units, would still be there.
                for (int row = 0; row < PCUPROC_RANGE_ROWS; ++row) {
                    const size_t i = static_cast<size_t>(row);
                    put(r, PCUPROC_IDC_RANGE_ADDRESS + row, i < c.addresses.size() ? c.addresses[i].c_str() : "");
                    put(r, PCUPROC_IDC_RANGE_UNITS + row, i < c.units.size() ? c.units[i].c_str() : "");
                }
                if (c.field != 0) {
                    user.answerBox(IDOK, box(kInvalidValue));
                    r.ok();
                    EXPECT_EQ(focused(r), c.field);
                    r.cancel();
                    return;
                }
                r.ok();
            });
            d.click(PCUPROC_IDC_UNITADDS);
            // Additional means beside the first range, which the editor shows itself. The two
            // ranges 00.16 and 40.8 therefore count as 1, and P1's original three as 2.
            EXPECT_EQ(d.text(PCUPROC_IDC_MORE_RANGES),
                      c.field == 0 ? "(1 additional ranges)" : "(2 additional ranges)");
            if (c.field == 0)
                break;
        }
        d.ok();
    });
    EXPECT_EQ(show(), 1);
    ASSERT_EQ(d1->ulUnitAddrNum, 2u);
    // The second range is 40 with 8 units, stored as 7.
    EXPECT_EQ(d1->ulUnitAddr[1], 0x40u);
    EXPECT_EQ(d1->ulUnitAddrRange[1], 7u);
}

TEST_F(CuProcTest, ProposalsFillEachComboOnceAddingToWhatItHolds)
{
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {"P1"});
        d.click(PCUPROC_IDC_EDIT);
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        // The host's single proposal 0A16 stands for sixteen addresses from 0A. The combo lists
        // them one by one up to 19, since 0x0A + 16 is 0x1A, where the loop below stops.
        host().canPrompt({"0A16"});
        dropDown(d, PCUPROC_IDC_UNIT_ADDRESS);
        Strings addresses;
        for (int a = 0x0A; a < 0x1A; ++a) {
            char text[4] = {};
            std::snprintf(text, sizeof text, "%02X", a);
            addresses.push_back(text);
        }
        EXPECT_EQ(d.items(PCUPROC_IDC_UNIT_ADDRESS), addresses);
        // The combo is filled by now, so this drop-down sends no further prompt and the log still
        // counts one.
        dropDown(d, PCUPROC_IDC_UNIT_ADDRESS);
        EXPECT_EQ(sent(HRB_PROMPT), 1u) << "filled once";
        // A failed fill is tried again at the next drop-down.
        failNext(HRB_PROMPT);
        answerHostMessage();
        dropDown(d, PCUPROC_IDC_PROTOCOL);
        // Waiting messages are handled before the error log is read.
        user.pump();
        EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "shown on the dialog";
        EXPECT_EQ(d.items(PCUPROC_IDC_PROTOCOL), Strings{});
        // The failed fill left the combo empty. An entry put in by hand gives the next fill
        // something it has to keep: D and S must follow S4, not replace it.
        SendDlgItemMessage(d.hwnd(), PCUPROC_IDC_PROTOCOL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("S4"));
        host().canPrompt({"D", "S"});
        dropDown(d, PCUPROC_IDC_PROTOCOL);
        EXPECT_EQ(d.items(PCUPROC_IDC_PROTOCOL), (Strings{"S4", "D", "S"})) << "added to what it held";
        EXPECT_EQ(d.selection(PCUPROC_IDC_PROTOCOL), 0) << "the entry of the text";
        host().canPrompt({"1", "2"});
        dropDown(d, PCUPROC_IDC_CUADD);
        EXPECT_EQ(d.items(PCUPROC_IDC_CUADD), (Strings{"1", "2"}));
        EXPECT_TRUE(promptAsked("CUS4"));
        d.cancel();
    });
    EXPECT_EQ(show(), 0);
}

} // namespace
} // namespace maintest
