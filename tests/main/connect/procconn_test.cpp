// The Processor and CHPID Connections sheet and its Reachable CHPIDs pages
// on the bundled sample with the fake host at the call seam: the pages of
// control unit 2000 (DASD07, cabled straight to PROCB.50, 51, 54 and 55)
// through an interface and without, the start page, the warning when no
// processor reaches, the heading and the managed count, the lists with
// Add and Remove, the Apply of a group of control units in one unit each,
// its refusals and a host refusal half-way that the next OK resumes.
#include "main/connect/procconn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>
#include <plat/screen.h>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/hcuchpidlist.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "hi/hcuproc.h"
#include "main/mainlib.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "unit_log.h"

namespace maintest {
namespace {

using Texts = std::vector<std::string>;

// Returns the text as a string of its own, so that a test can join it to the expected wording with
// +.
std::string nameOf(const void* object)
{
    return nameObjectBarTextPtr(object);
}

// The page under the sheet's current one.
kwbtest::Dialog pageOf(kwbtest::Dialog& sheet)
{
    // Finds the page as the parent window of its Reachable list. The wrapper belongs to the page
    // shown at the time of the call, so take a new one after each change of page.
    return kwbtest::Dialog(GetParent(sheet.item(RCHPIDS_IDC_REACHABLE)));
}

// The index counts from zero in the sheet's tab order. SendMessage returns only after the sheet
// has handled the change, so the next line already sees the new page. The page being left can
// refuse to go and nothing here reports that: a test that depends on the change must check the
// heading.
void showPage(kwbtest::Dialog& sheet, int index)
{
    SendMessage(sheet.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The CHPID column of each row as drawn.
Texts rows(kwbtest::Dialog& sheet, int listId)
{
    Texts texts;
    for (const kwbtest::DrawnRow& row : pageOf(sheet).drawnRows(listId)) {
        // The search starts at 1 so that a tab in position 0 is not taken for the end of the
        // column. In "\t50*\tX" the tab is found at 4 and substr(1, 3) gives "50*". A row without
        // a second tab is taken to its end. An entirely empty row would make substr throw, as
        // position 1 lies beyond it.
        const size_t end = row.text.find('\t', 1);
        texts.push_back(row.text.substr(1, end == std::string::npos ? std::string::npos : end - 1));
    }
    return texts;
}

std::string column(const tagHCHPID* c)
{
    // The precision in %2.2X pads with zeros, so 0x5 becomes "05" and 0x50 becomes "50", the form
    // in which the rows are compared.
    char text[8];
    std::snprintf(text, sizeof text, "%2.2X", static_cast<unsigned>(c->ulChpid));
    return text;
}

// Adds the one call that most tests share. Tests that need an operation of their own for each pass
// call rchpids_editProcessorConnections directly with a local ConnectionContext instead of the
// fixture's.
class ProcConnSheetTest : public ProcConnTest {
protected:
    // Runs the sheet for the control units; `act` answers it.
    bool runSheet(std::vector<tagHCU*> cus, std::function<void(kwbtest::Dialog&)> act, int startTemplate)
    {
        // The answer is queued first because the call below returns only when the sheet has
        // closed. startTemplate names the page on which the sheet must open, and act has to end
        // the sheet itself with ok() or cancel(). After a refused OK the same act simply carries
        // on with the sheet still open.
        user.answerDialog(startTemplate, std::move(act));
        // The result is true after an OK that was carried out. It is false after a cancel and when
        // no sheet opens at all.
        return rchpids_editProcessorConnections(window(), cus, &context);
    }
};

// Interface A is the source of the operation, so the sheet starts directly on a processor page and
// no showPage is needed before reading it.
TEST_F(ProcConnSheetTest, ThroughAnInterfaceThePagesAreThoseOfItsProcessorsAndTheSheetOpensWhereTheCuIsAttached)
{
    tagHCU* dasd07 = cu(0x2000);
    begin(cuInt(dasd07, "A"));
    runSheet(
        {dasd07},
        [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), RCHPIDS_SHEET_CAPTION);
            EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING),
                      "PROCB.0 CHPIDs connected to control unit 2000 via " + nameOf(cuInt(dasd07, "A")));
            // Without an interface the same page lists 50 and 51; through A only 50 is left, and
            // 51 does not turn up under Reachable either.
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED), Texts{column(chpid("PROCB", 0x50))});
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), Texts{});
            d.cancel();
        },
        RCHPIDS_PAGE);
}

TEST_F(ProcConnSheetTest, WithoutInterfaceEachChannelSubsystemHasAPageAndTheSheetOpensOnTheSummary)
{
    tagHCU* dasd07 = cu(0x2000);
    begin();
    runSheet(
        {dasd07},
        [&](kwbtest::Dialog& d) {
            const Texts headings = {"PROCB.0 CHPIDs connected to control unit 2000",
                                    "PROCB.1 CHPIDs connected to control unit 2000"};
            // CHPIDs 54 and 55 are looked up in channel subsystem 1, which has the second page.
            // One array entry belongs to each heading above.
            const Texts connected[] = {{column(chpid("PROCB", 0x50)), column(chpid("PROCB", 0x51))},
                                       {column(chpid("PROCB", 0x54, 1)), column(chpid("PROCB", 0x55, 1))}};
            for (int page = 0; page < 2; ++page) {
                SCOPED_TRACE(headings[static_cast<size_t>(page)]);
                // The sheet stands on the summary at first, which is why a page has to be shown
                // before its heading and lists can be read.
                showPage(d, page);
                EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING), headings[static_cast<size_t>(page)]);
                EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED), connected[page]);
                EXPECT_EQ(d.items(RCHPIDS_IDC_MANAGED), (Texts{"0", "1", "2", "3", "4", "5", "6", "7"}));
                EXPECT_EQ(d.text(RCHPIDS_IDC_MANAGED), "0");
                // Nothing is selected on a freshly shown page, so there is nothing to add or
                // remove. Attributes does not depend on a selection.
                EXPECT_FALSE(d.enabled(RCHPIDS_IDC_ADD));
                EXPECT_FALSE(d.enabled(RCHPIDS_IDC_REMOVE));
                EXPECT_TRUE(d.enabled(RCHPIDS_IDC_ATTRIBUTES));
            }
            // Moves 51 across so that the optional picture shows a row in both lists. The cancel
            // below discards the move.
            showPage(d, 0);
            d.select(RCHPIDS_IDC_CONNECTED, 1);
            d.click(RCHPIDS_IDC_REMOVE);
            if (const char* dir = std::getenv("KWB_SCREEN_PNG_DIR"))
                plat_writeScreenPng((std::string(dir) + "/RCHPIDS_404.png").c_str());
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
}

TEST_F(ProcConnSheetTest, ACuNoProcessorReachesGetsOnlyTheWarning)
{
    // Control unit 3000 in a controller of its own that nothing is cabled to.
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::HostModel host;
    // The new control unit and everything it is bound to are created between uow_startNull and
    // uow_end, before any operation begins.
    tagHCU* lonely = host.cu(0x3000);
    lonely->ulDefaultCuAddr = 255;
    // Takes the first subsystem on record as the parent; the sample must hold at least one, since
    // front() on an empty list is undefined.
    tagCONTROLLER* controller = controller_createInSubsystem(
        reinterpret_cast<tagSUBSYSTEM*>(op_recordsOf(TYPE_SUBSYSTEM).front()), "LONELY", "SN9");
    tagSEGMENT* segment = segment_createInController(controller, "0");
    tagCUINT* a = cuInt_addToCA(CA_addToSegment(segment, "CA0"), "A", -1, INTTYPE_SERIAL);
    // The control unit does get a segment with an interface, so the warning comes from the missing
    // cable and not from a missing interface.
    HCu_bindToCtrlUnit(lonely, ctrlunit_createInSegment(segment));
    uow_end("");
    dropUnits();
    // The cast gives both entries the same type; a bare nullptr beside a would leave the list's
    // type undeducible.
    for (tagCUINT* through : {static_cast<tagCUINT*>(nullptr), a}) {
        SCOPED_TRACE(through != nullptr ? "through A" : "no interface");
        ConnectionContext operation;
        // The source has to be set before begin(). In the first pass none is set, and the expected
        // warning then has no "via" part.
        if (through != nullptr)
            operation.setSource(reinterpret_cast<tagPHYSOBJ*>(through), 0);
        operation.begin();
        const std::string via = through != nullptr ? " via " + nameOf(through) : "";
        // Only a message box is queued and no dialog, since the sheet must not open here.
        user.answerBox(IDOK, {"There are no CHPIDs that can physically reach control unit 3000" + via + ".",
                              std::nullopt, MB_OK | MB_ICONWARNING});
        EXPECT_FALSE(rchpids_editProcessorConnections(window(), {lonely}, &operation));
        // The refusal leaves the operation running, so ending it is up to the caller, here with
        // backout().
        EXPECT_TRUE(operation.isActive());
        operation.backout();
    }
}

TEST_F(ProcConnSheetTest, PagesFollowTheirIdsAndTheSheetHasRoomForEachProcessorAndChannelSubsystem)
{
    // The sample's PROCA with one channel subsystem and PROCB with two.
    EXPECT_EQ(rchpids_maxPageCount(), 5);
    // PROCA renamed after PROCB: its page goes last.
    tagHPROC* proca = chpid("PROCA", 0x20)->lpChpidProc;
    // The new name is as long as the old one, so it fits the same field. QROCA sorts after PROCB,
    // which moves this page from index 0 to index 2.
    std::strcpy(proca->szProcId, "QROCA");
    begin();
    runSheet(
        {cu(0x1000)},
        [&](kwbtest::Dialog& d) {
            const Texts headings = {"PROCB.0 CHPIDs connected to control unit 1000",
                                    "PROCB.1 CHPIDs connected to control unit 1000",
                                    "QROCA.0 CHPIDs connected to control unit 1000"};
            for (size_t page = 0; page < headings.size(); ++page) {
                showPage(d, static_cast<int>(page));
                EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING), headings[page]);
            }
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
    // The rename was written straight into the record, so it is undone by hand. The checks above
    // are EXPECTs, which do not leave the test early, so this line is still reached when one of
    // them fails.
    std::strcpy(proca->szProcId, "PROCA");
}

// The cast to tagPHYSOBJ hides the wrong type from the compiler, so only a check at run time can
// catch it. No dialog is queued, because the failure has to come before the sheet opens.
TEST_F(ProcConnSheetTest, ASourceOtherThanACuInterfaceIsAnInternalFailure)
{
    const kwbtest::ThrowingFatalEnd throwing;
    // A channel path where a CU interface belongs.
    context.setSource(reinterpret_cast<tagPHYSOBJ*>(chpid("PROCA", 0x20)->lpPath), 0);
    EXPECT_INTERNAL_FAILURE(rchpids_editProcessorConnections(window(), {cu(0x1000)}, &context));
}

TEST_F(ProcConnSheetTest, AChpidWithoutPhysicalRouteIsMarkedAndRemovedWithoutGoingToReachable)
{
    // PROCB.30 reaches DASD01, not DASD07: linked to control unit 2000 all
    // the same.
    tagHCU* dasd07 = cu(0x2000);
    tagHCHPID* away = chpid("PROCB", 0x30);
    // The link has to exist before the sheet opens, as the lists are read from what is connected
    // then.
    linkOnTheHost(dasd07, away);
    begin();
    runSheet(
        {dasd07},
        [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            // The rows are in CHPID order, so the marked 30 comes first and is the row at index 0
            // that is removed below.
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED),
                      (Texts{column(away) + "*", column(chpid("PROCB", 0x50)), column(chpid("PROCB", 0x51))}));
            EXPECT_TRUE(IsWindowVisible(d.item(RCHPIDS_IDC_NO_ROUTE)));
            d.select(RCHPIDS_IDC_CONNECTED, 0);
            d.click(RCHPIDS_IDC_REMOVE);
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED),
                      (Texts{column(chpid("PROCB", 0x50)), column(chpid("PROCB", 0x51))}));
            // A CHPID with a route would appear here after Remove, as 51 does in the next test.
            // Without a route it could not be offered for adding again.
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), Texts{});
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
}

TEST_F(ProcConnSheetTest, RemovedChpidsGoBackToReachableAndOkDisconnectsThemInTheOperation)
{
    tagHCU* dasd07 = cu(0x2000);
    tagHCHPID* removed = chpid("PROCB", 0x51);
    begin();
    UnitLog units;
    // Marked after begin(), so that the log holds only the units that the sheet itself ends and
    // starts.
    units.mark();
    const bool applied = runSheet(
        {dasd07},
        [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            d.select(RCHPIDS_IDC_CONNECTED, 1);
            EXPECT_TRUE(d.enabled(RCHPIDS_IDC_REMOVE));
            d.click(RCHPIDS_IDC_REMOVE);
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED), Texts{column(chpid("PROCB", 0x50))});
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), Texts{column(removed)});
            // The moved row is selected in its new list, so Add is enabled at once and one click
            // would take the removal back.
            EXPECT_EQ(d.selection(RCHPIDS_IDC_REACHABLE), 0);
            EXPECT_TRUE(d.enabled(RCHPIDS_IDC_ADD));
            d.ok();
        },
        RCHPIDS_SUMMARY_PAGE);
    EXPECT_TRUE(applied);
    // The second number is the count of CHPIDs in the set: one was removed here. Nothing goes to
    // the host before OK.
    EXPECT_EQ(fake.logOf({"HCu_disconnectHChpidSet"}), Texts{"HCu_disconnectHChpidSet(0x2000,1)"});
    // The fake's disconnection is no host update: the unit ends empty and
    // the next one begins.
    EXPECT_EQ(units.units(), (Texts{"backout", "start"}));
    EXPECT_EQ(context.getControlUnit(), nullptr);
    EXPECT_TRUE(context.isActive());
}

TEST_F(ProcConnSheetTest, AGroupIsAppliedCuByCuAndAHostRefusalKeepsTheSheetWhereTheNextOkResumes)
{
    const std::vector<tagHCU*> group = {cu(0x2000), cu(0x2100)};
    begin();
    // The 2 picks the second call, which is the one for 2100, as the control units are applied in
    // the order of the group.
    fake.script("HCu_disconnectHChpidSet", 2, static_cast<int32_t>(0x80002710u));
    UnitLog units;
    units.mark();
    const bool applied = runSheet(
        group,
        [&](kwbtest::Dialog& d) {
            for (int page = 0; page < 2; ++page) {
                showPage(d, page);
                // Removes the top row until the list is empty; the rows below move up, so index 0
                // is right each time. Two pages with two CHPIDs each make the count of 4 in the
                // log.
                while (SendMessage(d.item(RCHPIDS_IDC_CONNECTED), LB_GETCOUNT, 0, 0) > 0) {
                    d.select(RCHPIDS_IDC_CONNECTED, 0);
                    d.click(RCHPIDS_IDC_REMOVE);
                }
            }
            // Queued before the OK because the host's refusal is reported while ok() is still
            // running.
            user.answerBox(IDOK);
            d.ok();
            // 2000's unit ended and the next begun; 2100's backed out and
            // restarted.
            EXPECT_EQ(units.units(), (Texts{"backout", "start", "backout", "start"}));
            EXPECT_EQ(fake.logOf({"HCu_disconnectHChpidSet"}),
                      (Texts{"HCu_disconnectHChpidSet(0x2000,4)", "HCu_disconnectHChpidSet(0x2100,4)"}));
            // The second OK sends only 2100 again. 2000 was already carried out and must not be
            // disconnected twice, so the log below has three calls and not four.
            d.ok();
        },
        RCHPIDS_SUMMARY_PAGE);
    EXPECT_TRUE(applied);
    EXPECT_EQ(fake.logOf({"HCu_disconnectHChpidSet"}),
              (Texts{"HCu_disconnectHChpidSet(0x2000,4)", "HCu_disconnectHChpidSet(0x2100,4)",
                     "HCu_disconnectHChpidSet(0x2100,4)"}));
    // Three pairs: 2000's unit, 2100's refused one and 2100's repeated one. Each leaves a newly
    // started unit behind, so the operation is still active at the end.
    EXPECT_EQ(units.units(), (Texts{"backout", "start", "backout", "start", "backout", "start"}));
    EXPECT_TRUE(context.isActive());
}

// Five control units are the smallest group that shows the cut: the first four are named and 1400
// falls under "etc."
TEST_F(ProcConnSheetTest, TheHeadingNamesFourControlUnitsAndTheRestAsEtc)
{
    begin();
    runSheet(
        {cu(0x1000), cu(0x1100), cu(0x1200), cu(0x1300), cu(0x1400)},
        [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING),
                      "PROCA.0 CHPIDs connected to control unit 1000, 1100, 1200, 1300, etc.");
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
}

TEST_F(ProcConnSheetTest, AManagedCountIsTakenWhenThePageIsLeftAndAnythingButANumberKeepsThePage)
{
    begin();
    runSheet(
        {cu(0x2000)},
        [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            d.setText(RCHPIDS_IDC_MANAGED, "x");
            // The box appears while the page is being left, so its answer must be waiting before
            // showPage.
            user.answerBox(IDOK);
            showPage(d, 1);
            EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING), "PROCB.0 CHPIDs connected to control unit 2000") << "the page stays";
            // The drop-down list ends at 7, but a typed 9 is a number too and lets the page go.
            d.setText(RCHPIDS_IDC_MANAGED, "9");
            showPage(d, 1);
            EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING), "PROCB.1 CHPIDs connected to control unit 2000");
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
}

TEST_F(ProcConnSheetTest, APageLeftWithoutChpidsButWithManagedChpidsRefusesTheApply)
{
    // The page index selects the channel subsystem that the warning must name. The other pages
    // keep their CHPIDs, so a check of the control unit's connections as a whole would not be
    // enough.
    const struct {
        const char* name;
        int page;
        const char* warning;
    } cases[] = {
        {"PROCA's channel subsystem", 0,
         "Channel subsystem PROCA.0 has no static connections to control unit 1000, so the managed CHPID count must "
         "be zero."},
        {"PROCB's first channel subsystem", 1,
         "Channel subsystem PROCB.0 has no static connections to control unit 1000, so the managed CHPID count must "
         "be zero."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionContext operation;
        operation.begin();
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            showPage(d, c.page);
            while (SendMessage(d.item(RCHPIDS_IDC_CONNECTED), LB_GETCOUNT, 0, 0) > 0) {
                d.select(RCHPIDS_IDC_CONNECTED, 0);
                d.click(RCHPIDS_IDC_REMOVE);
            }
            d.setText(RCHPIDS_IDC_MANAGED, "2");
            // Cleared just before OK, so that the check below covers the refused Apply alone.
            fake.clearLog();
            user.answerBox(IDOK, {c.warning, std::nullopt, MB_OK | MB_ICONWARNING});
            d.ok();
            EXPECT_TRUE(fake.log().empty()) << "nothing reaches the host";
            // The refused OK leaves the sheet open, so it still has to be closed; the call then
            // returns false.
            d.cancel();
        });
        EXPECT_FALSE(rchpids_editProcessorConnections(window(), {cu(0x1000)}, &operation));
        EXPECT_TRUE(operation.isActive());
        operation.backout();
    }
}

TEST_F(ProcConnSheetTest, DoubleClicksAddAndRemoveAndASelectionInOneListClearsTheOther)
{
    tagHCHPID* p50 = chpid("PROCB", 0x50);
    tagHCHPID* p51 = chpid("PROCB", 0x51);
    begin();
    runSheet(
        {cu(0x2000)},
        [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            // One wrapper serves the whole test because the sheet stays on page 0.
            kwbtest::Dialog page = pageOf(d);
            page.doubleClick(RCHPIDS_IDC_CONNECTED, 1);
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), Texts{column(p51)});
            d.select(RCHPIDS_IDC_CONNECTED, 0);
            // -1 means no selection. With at most one list selected, Add and Remove are never
            // enabled together.
            EXPECT_EQ(d.selection(RCHPIDS_IDC_REACHABLE), -1);
            EXPECT_FALSE(d.enabled(RCHPIDS_IDC_ADD));
            EXPECT_TRUE(d.enabled(RCHPIDS_IDC_REMOVE));
            page.doubleClick(RCHPIDS_IDC_REACHABLE, 0);
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), Texts{});
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED), (Texts{column(p50), column(p51)}));
            // 51 returns to its place in CHPID order behind 50, so the selection is at index 1.
            EXPECT_EQ(d.selection(RCHPIDS_IDC_CONNECTED), 1) << "the added CHPID is selected";
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
    // Moving rows between the lists changes the sheet only; after a cancel the host has seen no
    // call.
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(ProcConnSheetTest, AManagedChpidIsNeverListed)
{
    // Set in the record before the sheet opens. 51 is otherwise connected to 2000, so its absence
    // from both lists is due to this flag alone.
    chpid("PROCB", 0x51)->eManaged = 'Y';
    begin();
    runSheet(
        {cu(0x2000)},
        [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED), Texts{column(chpid("PROCB", 0x50))});
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), Texts{});
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
}

TEST_F(ProcConnSheetTest, TheFirstChpidForAControlUnitWithoutAttachmentsNeedsItsDefinitionFirst)
{
    // Control unit 3000 beside 2000 in DASD07's first segment: reached by
    // the same CHPIDs, attached to none. The fake host has no defaults for
    // the definition dialog, which then does not open: the Add stops.
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::HostModel host;
    tagHCU* beside = host.cu(0x3000);
    beside->ulDefaultCuAddr = 255;
    // Sharing 2000's segment gives the new control unit the same cabled interfaces, and so the
    // same reachable CHPIDs, without a connection of its own.
    HCu_bindToCtrlUnit(beside, ctrlunit_createInSegment(HCu_findSegment(cu(0x2000))));
    uow_end("");
    dropUnits();
    const Texts reachable = {column(chpid("PROCB", 0x50)), column(chpid("PROCB", 0x51))};
    begin();
    runSheet(
        {beside},
        [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), reachable);
            d.select(RCHPIDS_IDC_REACHABLE, 0);
            user.answerBox(IDOK, {std::string("\nLocal error 10001."), std::nullopt, std::nullopt});
            d.click(RCHPIDS_IDC_ADD);
            // An Add that stops must change neither list: the CHPID stays under Reachable, where
            // it can be tried again.
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED), Texts{});
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), reachable);
            d.cancel();
        },
        RCHPIDS_SUMMARY_PAGE);
}

TEST_F(ProcConnSheetTest, AttributesAsksForTheDefinitionOnlineAndOnlyWarnsStandalone)
{
    for (bool standalone : {false, true}) {
        SCOPED_TRACE(standalone ? "standalone" : "online");
        // The mode is set before the operation begins and the sheet opens, so each pass runs in
        // one mode throughout.
        setKWBMode(standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        ConnectionContext operation;
        operation.begin();
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            showPage(d, 0);
            // Standalone the deep data are missing; online the fake host
            // has no defaults for the definition dialog.
            user.answerBox(IDOK, {standalone ? std::nullopt : std::optional<std::string>("\nLocal error 10001."),
                                  std::nullopt, std::nullopt});
            d.click(RCHPIDS_IDC_ATTRIBUTES);
            d.cancel();
        });
        rchpids_editProcessorConnections(window(), {cu(0x2000)}, &operation);
        operation.backout();
    }
    // The last pass leaves standalone mode set, and the mode lies outside the fixture's objects,
    // so it is put back for the tests that follow.
    setKWBMode(KWBMODE_NORMAL);
}

} // namespace
} // namespace maintest
