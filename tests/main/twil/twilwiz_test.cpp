// The remote-copy create and edit wizards on a copy of the bundled sample:
// the subsystem pages (columns, order, the shared DASD-only filter, the
// refusals of Next), the interface-pairs page (rows, More and Less, grey
// items, default and existing pairs, the checks of Next), the entry points
// and the link-parameters page (rows on one switch, across two chained
// directors and point to point; its checks and what Finish writes).
#include "main/twil/twilwiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/driver.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/lcuinfo.h"
#include "di/objname.h"
#include "di/twilconn.h"
#include "hi/portconfig.h"
#include "main/listview.h"
#include "main/twil/twillcu.h"
#include "main/twil/twillink.h"
#include "main/twil/twilpairs.h"
#include "main/wizard.h"
#include "objs/calllog.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "standin_answers.h"
#include "twil_fixture.h"
#include "unit_log.h"

namespace maintest {
namespace {

// Expected wherever a required choice is missing: on the subsystem and pairs pages at Next, and on
// the link-parameters page at Finish. One constant keeps those expectations on the same wording.
const char kNoItem[] = "No Item is selected. Select an item from the list box first.";

// Builds the expectation of a box with the error icon and an OK button. The middle field stays
// unset, so a call gives the text alone.
kwbtest::BoxMatch error(const std::string& text)
{
    return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONERROR};
}

// Differs from error() in the icon alone. The wizard uses the error icon for a missing or
// unreachable choice and the warning icon for a repeated pair or an already connected pair of
// subsystems, so swapping the two helpers changes what a test asserts.
kwbtest::BoxMatch warning(const std::string& text)
{
    return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONWARNING};
}

// The helpers address rows by control unit number and combo entries by interface pointer, not by
// position. Sorting and the DASD filter can therefore move entries without upsetting the tests.
class TwilWizardTest : public TwilTest {
protected:
    void TearDown() override
    {
        // Both lists are shared instances that outlive a wizard run. They are dropped before the
        // base class tears down, so that the next test reads its own configuration and not the
        // connections found here.
        TWILConnectionList::deleteInstance();
        LCUInfoList::deleteInstance();
        TwilTest::TearDown();
    }
    // Looks the control up anew at each call. The source and target pages use the same control id,
    // so after Next or Back the same call yields the list of the page now shown; a pointer kept
    // from before the page change would still mean the other list.
    static ListView* view(kwbtest::Dialog& sheet)
    {
        return dynamic_cast<ListView*>(WinControl::fromHwnd(sheet.item(TWILLCU_IDC_LIST)));
    }
    static std::string cell(kwbtest::Dialog& sheet, int row, int column)
    {
        // The fetch leaves the cell's text in the list view's notify text, which the next fetch
        // replaces. Both steps therefore stay together, and the text is returned as a string of
        // its own.
        view(sheet)->fetchCellText(row, column);
        return view(sheet)->getNotifyText();
    }
    // The row whose control units start with the number's text.
    static int rowOf(kwbtest::Dialog& sheet, const char* cuNumber)
    {
        // Column 2 holds the control units. Searching backwards from position 0 can match at the
        // very start only, so "1000" finds a row whose text goes on after that number but not one
        // that mentions 1000 further along.
        for (int r = 0; r < view(sheet)->getItemCount(); ++r)
            if (cell(sheet, r, 2).rfind(cuNumber, 0) == 0)
                return r;
        // A missing row is recorded as a failure here, because the callers pass the result
        // straight on without looking at it.
        ADD_FAILURE() << "no row for CU " << cuNumber;
        return -1;
    }
    static void choose(kwbtest::Dialog& sheet, const char* cuNumber)
    {
        // Finds the row at the moment of the choice, so it works on either subsystem page and
        // under either filter setting.
        plat_userSelectItem(view(sheet)->getListBox(), rowOf(sheet, cuNumber));
    }
    // Source 1000 and target 1200 chosen; on the interface page.
    void toPairs(kwbtest::Dialog& sheet)
    {
        // Any box that comes up on entering the pairs page must have its answer queued before this
        // helper is called, as the test of already connected subsystems does with its warnings.
        choose(sheet, "1000");
        sheet.click(ID_WIZNEXT);
        choose(sheet, "1200");
        sheet.click(ID_WIZNEXT);
        // Lets the messages still queued run, so that the caller sees the pairs page in its
        // settled state.
        user.pump();
    }
    // The page holding the row combos, for the drawing of their items.
    static kwbtest::Dialog page(kwbtest::Dialog& sheet)
    {
        // The combos are children of the page and not of the sheet. Windows sends the drawing
        // requests of owner-drawn items to a combo's parent, so drawnRows has to be asked of this
        // window.
        return kwbtest::Dialog(GetParent(sheet.item(twilpairs_sourceId(0))));
    }
    static tagCUINT* selectedItem(kwbtest::Dialog& sheet, int id)
    {
        // A negative selection means that nothing is chosen and becomes a null pointer. Tests can
        // so compare an empty row with nullptr and a filled one with the interface itself.
        const int index = sheet.selection(id);
        return index < 0 ? nullptr : reinterpret_cast<tagCUINT*>(sheet.itemData(id, index));
    }
    static int indexOf(kwbtest::Dialog& sheet, int id, const tagCUINT* cuInt)
    {
        // Compares the pointer kept as item data instead of the text shown, and gives -1 if the
        // interface is not offered.
        const size_t count = sheet.items(id).size();
        for (size_t i = 0; i < count; ++i)
            if (reinterpret_cast<tagCUINT*>(sheet.itemData(id, static_cast<int>(i))) == cuInt)
                return static_cast<int>(i);
        return -1;
    }
    static void pick(kwbtest::Dialog& sheet, int id, const tagCUINT* cuInt)
    {
        // Choosing a source may make the page choose a target too. A test that wants a particular
        // pair therefore picks the source first and the target after it; the other way round its
        // target could be replaced.
        sheet.select(id, indexOf(sheet, id, cuInt));
    }
    static int shownRows(kwbtest::Dialog& sheet)
    {
        int shown = 0;
        // Asks all rows up to the maximum, since rows that are taken away are hidden rather than
        // missing. The source combo stands for its whole row.
        for (int r = 0; r < TWILPAIRS_MAX_ROWS; ++r)
            shown += sheet.visible(twilpairs_sourceId(r)) ? 1 : 0;
        return shown;
    }
    // Records the units of work. A test calls mark() once its preparation is done, then compares
    // units() to see that Finish ran as a single unit.
    UnitLog unitLog;

    // Runs the create wizard under the act; the links it reports written.
    int32_t runCreate(std::function<void(kwbtest::Dialog&)> act)
    {
        // The act has to be registered before the wizard starts: the run is modal and returns when
        // the act has closed the sheet. The act must therefore end with Cancel or Finish.
        user.answerDialog(TWIL_SOURCE_PAGE, [&](kwbtest::Dialog& sheet) { act(sheet); });
        // The list is needed for the call alone. What was written is read back from the
        // configuration by the tests, so the list is freed at once and just the count is returned.
        OCL links = ocl_new(4);
        const int32_t count = twil_runCreateWizard(window(), &links);
        ocl_del(links);
        return count;
    }
    // Links of DASD01's interface A to CU 1200, through director 61's 1A.
    void connectPair(int links)
    {
        // Every link made here has the same interface, control units and address. With two links,
        // the edit wizard therefore starts with two rows that repeat one pair, which Next refuses
        // until one is taken away.
        for (int i = 0; i < links; ++i)
            link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(0x1200), 0x1A);
    }
    // The rows the link-parameters page shows: interfaces, source CU and
    // target CU; none on another page.
    static std::vector<std::string> linkRows(kwbtest::Dialog& sheet)
    {
        std::vector<std::string> rows;
        // The DEVN field belongs to the link-parameters page. Its absence tells that another page
        // is shown, and tests use the empty result to assert that Next did not go on.
        if (plat_dialogItem(sheet.hwnd(), TWILLINK_IDC_DEVN) == nullptr)
            return rows;
        for (int r = 0; r < 8; ++r) {
            const HWND interfaces = plat_dialogItem(sheet.hwnd(), twillink_rowId(r, 0));
            // All eight rows may exist while fewer are in use, so hidden ones are skipped. The
            // result then has one entry for each row in use.
            if (interfaces == nullptr || !IsWindowVisible(interfaces))
                continue;
            // Columns 0, 1 and 5 are the texts that identify a row. A row from source control unit
            // 1000 to target 1200 reads as its interfaces followed by " | 1000 | 1200".
            rows.push_back(sheet.text(twillink_rowId(r, 0)) + " | " + sheet.text(twillink_rowId(r, 1)) + " | " +
                           sheet.text(twillink_rowId(r, 5)));
        }
        return rows;
    }
};

// The filter is followed in both directions: "all" set on the source page shows up on the target
// page, and "DASD only" set on the target page shows up on the source page after Back.
TEST_F(TwilWizardTest, TheSubsystemPagesListTheLogicalCusSortedAndShareTheDasdFilter)
{
    ready();
    const int32_t written = runCreate([&](kwbtest::Dialog& sheet) {
        ListView* list = view(sheet);
        ASSERT_EQ(list->getColumnCount(), 4);
        const char* titles[] = {"SSID", "Devices", "Control unit(s)", "Controller(s)"};
        const int widths[] = {40, 150, 120, 120};
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(list->getColumnTitle(c), titles[c]);
            EXPECT_EQ(list->getColumnWidth(c), widths[c]);
        }
        EXPECT_FALSE(list->getHeaderButtons());
        EXPECT_TRUE(sheet.checked(TWILLCU_IDC_DASD_ONLY));
        // The sample gives 14 DASD subsystems and two tape ones, hence 14 rows here and 16 once
        // all are shown. A change to the sample's subsystems moves these numbers.
        EXPECT_EQ(list->getItemCount(), 14) << "the DASD subsystems only";
        EXPECT_FALSE(sheet.visible(TWILLCU_IDC_AMBIGUOUS)) << "no SSID of the sample is ambiguous";
        // Comparing neighbours is enough to prove the order: 14 rows make 13 comparisons. Equal
        // neighbours are accepted, so the check does not depend on how ties are ordered.
        for (int r = 0; r + 1 < list->getItemCount(); ++r)
            EXPECT_LE(compareLCUs(*reinterpret_cast<const LCUInfo*>(list->getItemData(r)),
                                  *reinterpret_cast<const LCUInfo*>(list->getItemData(r + 1))),
                      0)
                << "rows " << r << " and " << r + 1;
        EXPECT_EQ(cell(sheet, rowOf(sheet, "1000"), 3), "DASD01");
        sheet.click(TWILLCU_IDC_ALL);
        EXPECT_EQ(list->getItemCount(), 16) << "the tape subsystems too";

        // The answer is queued before the click because the box is modal: the click does not
        // return until the box is closed.
        user.answerBox(IDOK, error(kNoItem));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.hwnd(), sheet.hwnd());
        EXPECT_TRUE(sheet.visible(TWILLCU_IDC_ALL)) << "still on the source page";
        choose(sheet, "1000");
        sheet.click(ID_WIZNEXT);
        const std::string heading = sheet.text(TWILLCU_IDC_HEADING);
        // The expected heading takes its subsystem text from LCUInfo, so this checks which
        // subsystem is named and the sentence around it, not the format of the name.
        EXPECT_EQ(heading, "Specify the secondary (target) subsystem to be connected to " +
                               LCUInfo(sampleCu(0x1000)).getText() + ".");
        EXPECT_EQ(view(sheet)->getItemCount(), 16) << "the target page starts with the filter of the source page";
        sheet.click(TWILLCU_IDC_DASD_ONLY);
        sheet.click(ID_WIZBACK);
        EXPECT_EQ(view(sheet)->getItemCount(), 14) << "the source page refilled at its activation";
        EXPECT_TRUE(sheet.checked(TWILLCU_IDC_DASD_ONLY));
        sheet.cancel();
    });
    // A cancelled run reports zero links, although both subsystem pages were visited.
    EXPECT_EQ(written, 0);
}

// Covers the two ways of getting past the source page, and the two reasons for which the target
// page refuses to go on: an unreachable subsystem, and no selection at all.
TEST_F(TwilWizardTest, ADoubleClickActsAsNextAndAnUnreachableTargetKeepsTheTargetPage)
{
    ready();
    runCreate([&](kwbtest::Dialog& sheet) {
        plat_userDoubleClickItem(view(sheet)->getListBox(), rowOf(sheet, "1000"));
        user.pump();
        EXPECT_NE(sheet.text(TWILLCU_IDC_HEADING).find("to be connected to"), std::string::npos)
            << "the double click went on to the target page";
        // DASD07's interfaces are cabled to CHPIDs: nothing of CU 1000 reaches them.
        choose(sheet, "2000");
        user.answerBox(IDOK, error("The selected target subsystem is not physically reachable by the source "
                                   "subsystem.\r\n\r\nPlease select another target subsystem, or click \"Back\" to "
                                   "select another source subsystem."));
        sheet.click(ID_WIZNEXT);
        EXPECT_NE(sheet.text(TWILLCU_IDC_HEADING).find("to be connected to"), std::string::npos);
        user.answerBox(IDOK, error(kNoItem));
        // Clears the selection left from the refused choice. Next then reports the missing
        // selection, not the unreachable subsystem again, so nothing of the earlier refusal is
        // remembered.
        view(sheet)->selectRows({});
        sheet.click(ID_WIZNEXT);
        sheet.cancel();
    });
}

// Follows one row from empty to chosen, then the row count from one to eight and back. The choices
// in row 1 and row 8 show which rows keep their content.
TEST_F(TwilWizardTest, ThePairsPageStartsWithOneRowAndGrowsToEightWithMoreAndLess)
{
    ready();
    runCreate([&](kwbtest::Dialog& sheet) {
        toPairs(sheet);
        EXPECT_EQ(sheet.caption(), TWIL_CREATE_CAPTION);
        EXPECT_EQ(sheet.text(TWILPAIRS_IDC_SOURCE_TEXT), LCUInfo(sampleCu(0x1000)).getText());
        EXPECT_EQ(sheet.text(TWILPAIRS_IDC_TARGET_TEXT), LCUInfo(sampleCu(0x1200)).getText());
        for (int id : {TWILPAIRS_IDC_SOURCE_TEMPLATE, TWILPAIRS_IDC_TARGET_TEMPLATE, TWILPAIRS_IDC_NEXT_ROW_TEMPLATE})
            EXPECT_FALSE(sheet.visible(id));
        EXPECT_EQ(shownRows(sheet), 1);
        EXPECT_FALSE(sheet.enabled(TWILPAIRS_IDC_LESS));
        EXPECT_TRUE(sheet.enabled(TWILPAIRS_IDC_MORE));
        EXPECT_EQ(selectedItem(sheet, twilpairs_sourceId(0)), nullptr) << "no candidate pair: the row starts empty";
        // Both interfaces of the source subsystem are offered, although neither is chosen
        // beforehand.
        EXPECT_EQ(sheet.items(twilpairs_sourceId(0)).size(), 2u);
        // Rows stand one template row height apart, where the templates stand.
        const HWND pageWindow = page(sheet).hwnd();
        // GetWindowRect gives screen coordinates. They are converted to the page's client area so
        // that positions of templates and rows can be compared wherever the sheet stands.
        const auto top = [&](int id) {
            RECT r{};
            GetWindowRect(sheet.item(id), &r);
            POINT p{r.left, r.top};
            ScreenToClient(pageWindow, &p);
            return p;
        };
        const POINT first = top(TWILPAIRS_IDC_SOURCE_TEMPLATE);
        // The distance between the two source-side templates is the row height. Row r, counted
        // from 0, must stand r times that distance below the first template, so the last one
        // stands seven distances down.
        const int pitch = top(TWILPAIRS_IDC_NEXT_ROW_TEMPLATE).y - first.y;
        // The first and last rows are enough: an error of one pixel in the row height would show
        // as seven pixels in the last row.
        for (int r : {0, 7}) {
            EXPECT_EQ(top(twilpairs_sourceId(r)).y, first.y + r * pitch) << r;
            EXPECT_EQ(top(twilpairs_sourceId(r)).x, first.x);
            EXPECT_EQ(top(twilpairs_targetId(r)).x, top(TWILPAIRS_IDC_TARGET_TEMPLATE).x);
        }
        // With item index 0 the message gives the height of an entry in the drop-down list, which
        // must equal the height of a menu check mark.
        EXPECT_EQ(SendMessage(sheet.item(twilpairs_sourceId(0)), CB_GETITEMHEIGHT, 0, 0),
                  GetSystemMetrics(SM_CYMENUCHECK));
        // Source A reaches DASD02's A alone: chosen, it selects its target.
        tagCUINT* a = sampleInterface("DASD01", 0, 0);
        // The target is not picked here. The next check relies on the page choosing it by itself
        // when the chosen source reaches a single target.
        pick(sheet, twilpairs_sourceId(0), a);
        EXPECT_EQ(selectedItem(sheet, twilpairs_targetId(0)), sampleInterface("DASD02", 0, 0));
        const std::vector<kwbtest::DrawnRow> targets = page(sheet).drawnRows(twilpairs_targetId(0));
        // Stops here if the count is wrong, because the next lines index both entries.
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_FALSE(targets[0].grey) << "DASD02 A is reached from A";
        EXPECT_TRUE(targets[1].grey) << "DASD02 B is not";
        EXPECT_EQ(targets[0].text, ConnectionInterface(sampleInterface("DASD02", 0, 0)).getName());
        for (const kwbtest::DrawnRow& row : page(sheet).drawnRows(twilpairs_sourceId(0)))
            EXPECT_FALSE(row.grey) << row.text << ": both sources reach a target";

        // One row is shown at the start, so counting from 2 to 8 makes seven clicks and ends at
        // the maximum.
        for (int n = 2; n <= 8; ++n)
            sheet.click(TWILPAIRS_IDC_MORE);
        EXPECT_EQ(shownRows(sheet), 8);
        EXPECT_FALSE(sheet.enabled(TWILPAIRS_IDC_MORE));
        EXPECT_TRUE(sheet.enabled(TWILPAIRS_IDC_LESS));
        // Gives row 8 a choice so that taking the row away and bringing it back can be told apart
        // from merely hiding and showing it.
        pick(sheet, twilpairs_sourceId(7), a);
        sheet.click(TWILPAIRS_IDC_LESS);
        EXPECT_EQ(shownRows(sheet), 7);
        sheet.click(TWILPAIRS_IDC_MORE);
        EXPECT_EQ(selectedItem(sheet, twilpairs_sourceId(7)), nullptr) << "a row shown again is filled anew";
        // Seven clicks again, from eight rows down to one. Row 1 can't be taken away, which is why
        // Less ends up disabled.
        for (int n = 8; n > 1; --n)
            sheet.click(TWILPAIRS_IDC_LESS);
        EXPECT_EQ(shownRows(sheet), 1);
        EXPECT_FALSE(sheet.enabled(TWILPAIRS_IDC_LESS));
        EXPECT_EQ(selectedItem(sheet, twilpairs_sourceId(0)), a) << "row 1 keeps its choice";
        sheet.cancel();
    });
}

// Goes through the refusals of Next one at a time: no source, no target, a target the source does
// not reach, then a repeated pair. Each state is repaired before the next fault is set, so that a
// single box is due at each click.
TEST_F(TwilWizardTest, NextChecksEachRowWithTheFocusOnTheComboAtFault)
{
    ready();
    tagCUINT* a = sampleInterface("DASD01", 0, 0);
    tagCUINT* b = sampleInterface("DASD01", 0, 1);
    tagCUINT* targetA = sampleInterface("DASD02", 0, 0);
    tagCUINT* targetB = sampleInterface("DASD02", 0, 1);
    runCreate([&](kwbtest::Dialog& sheet) {
        toPairs(sheet);
        user.answerBox(IDOK, error(kNoItem));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(GetFocus(), sheet.item(twilpairs_sourceId(0)));
        pick(sheet, twilpairs_sourceId(0), a);
        // Choosing source A has also selected its target, so the target is cleared again to leave
        // just that half missing. CB_SETCURSEL sends no selection-change notification, so the page
        // does not react to the clearing.
        SendMessage(sheet.item(twilpairs_targetId(0)), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        user.answerBox(IDOK, error(kNoItem));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(GetFocus(), sheet.item(twilpairs_targetId(0)));

        // A reachable source with a target it does not reach: the target at fault.
        pick(sheet, twilpairs_targetId(0), targetB);
        user.answerBox(IDOK,
                       error("'" + shortName(targetB) + "' is not physically reachable by '" + shortName(a) + "'."));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(GetFocus(), sheet.item(twilpairs_targetId(0)));

        pick(sheet, twilpairs_targetId(0), targetA);
        // Two clicks give three rows. Row 3 will repeat row 1, with the valid and different row 2
        // between them, so the check has to look past the row directly above.
        sheet.click(TWILPAIRS_IDC_MORE);
        sheet.click(TWILPAIRS_IDC_MORE);
        pick(sheet, twilpairs_sourceId(1), b);
        pick(sheet, twilpairs_targetId(1), targetB);
        pick(sheet, twilpairs_sourceId(2), a);
        pick(sheet, twilpairs_targetId(2), targetA);
        user.answerBox(IDOK, warning("The pair of interfaces selected in row 3 is already used in row 1, "
                                     "above.\r\n\r\nPlease select another source and/or target interface."));
        sheet.click(ID_WIZNEXT);
        // For a repeated pair the focus goes to the source combo of the later row, unlike the
        // unreachable pair, where it goes to the target.
        EXPECT_EQ(GetFocus(), sheet.item(twilpairs_sourceId(2)));

        // Taking away row 3 also removes the repetition, so the same Next that was refused now
        // leads to the link-parameters page with two rows.
        sheet.click(TWILPAIRS_IDC_LESS);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(linkRows(sheet),
                  (std::vector<std::string>{shortName(a) + " to " + shortName(targetA) + " | 1000 | 1200",
                                            shortName(b) + " to " + shortName(targetB) + " | 1000 | 1200"}))
            << "the rows with the CUs of the interfaces' segments";
        sheet.cancel();
    });
    EXPECT_TRUE(op_recordsOf(TYPE_CUINTCU).empty()) << "Cancel wrote nothing";
}

// Connected subsystems chosen in the create wizard lead to an edit: the caption changes and the
// rows come from the links. The second case has more links than the page has rows.
TEST_F(TwilWizardTest, AnAlreadyConnectedPairTurnsThePageIntoAnEditOfItsLinks)
{
    struct Case {
        const char* what;
        int links;
        // In the order in which the boxes come up. Both must be queued before the pairs page
        // opens.
        std::vector<std::string> warnings;
        // The rows shown are the links up to the maximum: 2 for two links and 8 for eleven.
        int rows;
    };
    const std::string connected =
        "The selected source and target subsystems are already connected.  You may edit the existing links.";
    const Case cases[] = {
        {"two links", 2, {connected}, 2},
        {"eleven links, imported",
         11,
         {connected, "The selected source and target subsystems are connected with 11 links (probably created by the "
                     "import process).  This dialog can only manipulate 8 links."},
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case works in the unit of work that is already open; each later one opens its
        // own before it changes links. The loop variable is a reference, so comparing addresses
        // identifies the first case.
        if (&c != &cases[0])
            uow_startNull(__FILE_NAME__, __LINE__);
        // Removes the links of the previous case. Without this the second case would have 13 links
        // instead of 11, and the count in its warning would not match.
        for (tagHEADER* l : op_recordsOf(TYPE_CUINTCU))
            cuIntCu_delete(reinterpret_cast<tagCUINTCU*>(l));
        connectPair(c.links);
        ready();
        // Discards connections read earlier, so that the wizard finds the links just made.
        TWILConnectionList::deleteInstance();
        runCreate([&](kwbtest::Dialog& sheet) {
            for (const std::string& text : c.warnings)
                user.answerBox(IDOK, warning(text));
            toPairs(sheet);
            EXPECT_EQ(sheet.caption(), TWIL_EDIT_CAPTION);
            EXPECT_EQ(shownRows(sheet), c.rows);
            for (int r = 0; r < c.rows; ++r) {
                // All links made by connectPair run the same path, so every row must show the same
                // pair.
                EXPECT_EQ(selectedItem(sheet, twilpairs_sourceId(r)), sampleInterface("DASD01", 0, 0)) << r;
                EXPECT_EQ(selectedItem(sheet, twilpairs_targetId(r)), sampleInterface("DASD02", 0, 0)) << r;
            }
            // Back and Next with the same subsystems keep the rows as they are.
            sheet.click(TWILPAIRS_IDC_LESS);
            sheet.click(ID_WIZBACK);
            sheet.click(ID_WIZNEXT);
            user.pump();
            EXPECT_EQ(shownRows(sheet), c.rows - 1);
            EXPECT_EQ(sheet.caption(), TWIL_EDIT_CAPTION) << "still the edit of that connection";
            sheet.cancel();
        });
    }
}

// The edit wizard skips the subsystem pages and opens on the pairs page, without the warning that
// the subsystems are already connected.
TEST_F(TwilWizardTest, TheEditWizardStartsOnItsPairsPageWithTheConnectionsLinks)
{
    connectPair(2);
    ready();
    TWILConnectionList* connections = TWILConnectionList::getInstance();
    const int32_t index = connections->find(sampleCu(0x1000), sampleCu(0x1200));
    // find gives a negative index if there is no such connection, so the test stops before the
    // index is used.
    ASSERT_GE(index, 0);
    user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
        user.pump();
        EXPECT_EQ(sheet.caption(), TWIL_EDIT_CAPTION);
        EXPECT_EQ(shownRows(sheet), 2);
        EXPECT_EQ(selectedItem(sheet, twilpairs_targetId(1)), sampleInterface("DASD02", 0, 0));
        // Both links run the same path: the rows repeat a pair.
        user.answerBox(IDOK, warning("The pair of interfaces selected in row 2 is already used in row 1, "
                                     "above.\r\n\r\nPlease select another source and/or target interface."));
        sheet.click(ID_WIZNEXT);
        EXPECT_TRUE(linkRows(sheet).empty()) << "still on the pairs page";
        // Without row 2 the remaining pair is unique, and Next goes on with one row.
        sheet.click(TWILPAIRS_IDC_LESS);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(linkRows(sheet).size(), 1u);
        sheet.cancel();
    });
    // Nothing was finished in this run, so it returns 0; the runs that end with Finish are
    // expected to return something else.
    EXPECT_EQ(twil_runEditWizard(window(), connections->at(index)), 0);
}

// Runs the pairs page on its own with hand-made wizard data, because the sample yields no proposed
// pairs for these two subsystems. The three pairs are chosen so that each rule for filling a row
// is reached.
TEST_F(TwilWizardTest, NewRowsTakeTheFirstProposedPairWithBothEndsFreeThenOneThenAnUnusedOne)
{
    ready();
    tagCUINT* a = sampleInterface("DASD01", 0, 0);
    tagCUINT* b = sampleInterface("DASD01", 0, 1);
    tagCUINT* targetA = sampleInterface("DASD02", 0, 0);
    tagCUINT* targetB = sampleInterface("DASD02", 0, 1);
    // Declared before the page, which keeps a pointer to it; the data must live until the wizard
    // has run.
    TWILWizardData data;
    data.source = LCUInfo(sampleCu(0x1000));
    data.target = LCUInfo(sampleCu(0x1200));
    data.source.getCuInts(data.sourceInterfaces);
    data.target.getCuInts(data.targetInterfaces);
    data.computePaths();
    // Assigned after computePaths, so the page sees exactly these pairs in this order whatever the
    // computation left there.
    data.candidatePairs = {{a, targetA}, {a, targetB}, {b, targetA}};
    Wizard wizard(TWIL_CREATE_CAPTION, 1);
    CreateTWILDlg3_asCreate pairs(&data);
    wizard.addPage(TWIL_PAIRS_PAGE, &pairs, false);
    user.answerDialog(TWIL_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
        // Three clicks add rows 2 to 4, each of them filled with regard to the rows already shown.
        for (int n = 2; n <= 4; ++n)
            sheet.click(TWILPAIRS_IDC_MORE);
        // Row 1 takes the first pair. No remaining pair then has both ends free, so row 2 takes
        // the first with one free end, which is B as target. Row 3 takes the pair with source b.
        // For row 4 all three pairs are in use; b with target B would be unused, but it is not
        // among the proposals, so the row stays empty.
        const CuIntPair expected[] = {
            {a, targetA}, // both ends free
            {a, targetB}, // its target free
            {b, targetA}, // its source free
            {},           // every pair is some earlier row's
        };
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(selectedItem(sheet, twilpairs_sourceId(r)), expected[r].source) << "row " << r + 1;
            EXPECT_EQ(selectedItem(sheet, twilpairs_targetId(r)), expected[r].target) << "row " << r + 1;
        }
        // With row 2 emptied, its pair is no earlier row's for row 4.
        sheet.click(TWILPAIRS_IDC_LESS);
        // Both halves are cleared directly, without a notification to the page. Adding row 4 again
        // must therefore read the combos as they now stand.
        SendMessage(sheet.item(twilpairs_sourceId(1)), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SendMessage(sheet.item(twilpairs_targetId(1)), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        sheet.click(TWILPAIRS_IDC_MORE);
        // Rows 1 and 3 still hold their pairs, so the pair given up by row 2 is the one left, and
        // row 4 takes it instead of staying empty.
        EXPECT_EQ(selectedItem(sheet, twilpairs_sourceId(3)), a);
        EXPECT_EQ(selectedItem(sheet, twilpairs_targetId(3)), targetB);
        sheet.cancel();
    });
    wizard.run(window(), false);
}

TEST_F(TwilWizardTest, TheMenuCommandsRunFreesTheListsSoTheNextRunSeesNewLinks)
{
    ready();
    user.answerDialog(TWIL_SOURCE_PAGE, [&](kwbtest::Dialog& sheet) {
        toPairs(sheet);
        sheet.cancel();
    });
    // The menu command runs the wizard set up above and reports false, since the run was cancelled
    // without writing links.
    EXPECT_FALSE(twil_createConnections(window()));
    EXPECT_TRUE(op_recordsOf(TYPE_CUINTCU).empty());
    uow_startNull(__FILE_NAME__, __LINE__);
    connectPair(1);
    ready();
    // The link was made after the run. A list left over from it would have no connections; a size
    // of 1 shows that the list was read anew.
    EXPECT_EQ(TWILConnectionList::getInstance()->size(), 1) << "the list of the run was freed";
}

// The link-parameters page on CU 1000 to CU 1200 with row 1 DASD01's A to
// DASD02's A, both below director 61.
class TwilLinkPageTest : public TwilWizardTest {
protected:
    // On the link-parameters page with the rows given (DASD01's A to
    // DASD02's A, then B to B).
    void toLinks(kwbtest::Dialog& sheet, int rows = 1)
    {
        // Goes through the pairs page as a user would, so the checks of Next apply to the rows
        // given here too.
        toPairs(sheet);
        // No target is picked for row 1: interface A reaches a single target, which the page
        // selects with the source.
        pick(sheet, twilpairs_sourceId(0), sampleInterface("DASD01", 0, 0));
        if (rows == 2) {
            sheet.click(TWILPAIRS_IDC_MORE);
            pick(sheet, twilpairs_sourceId(1), sampleInterface("DASD01", 0, 1));
            pick(sheet, twilpairs_targetId(1), sampleInterface("DASD02", 0, 1));
        }
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    static std::string invalid() { return "Invalid value. Reenter."; }
    // Edits the connection of CU 1000 to CU 1200 with its rows as they are:
    // the act on the link-parameters page, then Finish.
    void editConnection(const std::function<void(kwbtest::Dialog&)>& onLinks)
    {
        TWILConnectionList* connections = TWILConnectionList::getInstance();
        // The tests make or change links after the list may have been built, so it is read again
        // before the connection is looked up.
        connections->refresh();
        const int32_t index = connections->find(sampleCu(0x1000), sampleCu(0x1200));
        // A fatal assertion ends this helper alone, not the calling test. It keeps a negative
        // index from being used below.
        ASSERT_GE(index, 0);
        user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
            user.pump();
            sheet.click(ID_WIZNEXT);
            user.pump();
            onLinks(sheet);
            // Finish is clicked here, so the function passed in must leave the sheet open, on the
            // link-parameters page and with valid values.
            sheet.click(ID_WIZFINISH);
        });
        EXPECT_NE(twil_runEditWizard(window(), connections->at(index)), 0);
    }
};

// The simplest route: with one switch and one address there is nothing to choose, so both combos
// are filled, selected and disabled. The remaining fields are then refused, corrected and followed
// into the stored link.
TEST_F(TwilLinkPageTest, ARowOnOneSwitchWithOneLinkAddressOffersNothingElseAndFinishWritesTheLink)
{
    ready();
    // Set after the preparation, so that the log holds the unit of work of Finish and not those of
    // the setup.
    unitLog.mark();
    const int32_t written = runCreate([&](kwbtest::Dialog& sheet) {
        toLinks(sheet);
        // Within a row, control 2 is the switch combo, 3 the link address and 4 the CUADD.
        const int sw = twillink_rowId(0, 2), address = twillink_rowId(0, 3), cuadd = twillink_rowId(0, 4);
        EXPECT_EQ(sheet.caption(), TWIL_CREATE_CAPTION);
        EXPECT_EQ(sheet.items(sw).size(), 1u) << "source and target below director 61";
        EXPECT_EQ(sheet.selection(sw), 0);
        EXPECT_FALSE(sheet.enabled(sw));
        EXPECT_EQ(sheet.items(address), (std::vector<std::string>{"1A"}));
        EXPECT_EQ(sheet.selection(address), 0);
        EXPECT_FALSE(sheet.enabled(address)) << "the one valid link address";
        const std::vector<std::string> cuadds = sheet.items(cuadd);
        // One entry for each two-digit hexadecimal value, 00 to FF.
        ASSERT_EQ(cuadds.size(), 256u);
        EXPECT_EQ(cuadds.front(), "00");
        EXPECT_EQ(cuadds.back(), "FF");
        const std::vector<std::string> devns = sheet.items(TWILLINK_IDC_DEVN);
        // The device numbers are hexadecimal: 1000 to 1017 spans 0x17 + 1 = 24 devices.
        ASSERT_EQ(devns.size(), 24u) << "CU 1000's devices";
        EXPECT_EQ(devns.front(), "1000");
        EXPECT_EQ(devns.back(), "1017");
        EXPECT_EQ(sheet.text(TWILLINK_IDC_DEVN), "1000");
        for (int r = 1; r < 8; ++r)
            EXPECT_FALSE(sheet.visible(twillink_rowId(r, 0))) << r;
        // Values refused before anything is written.
        struct Refusal {
            int id;
            const char* text;
        };
        // G is not a hexadecimal digit, so "1G" is invalid in both fields. The faulty values are
        // tried one after the other, each with the rest of the page valid.
        for (const Refusal& refusal : {Refusal{TWILLINK_IDC_DEVN, "1G"}, Refusal{cuadd, "1G"}}) {
            const std::string before = sheet.text(refusal.id);
            SetWindowText(sheet.item(refusal.id), refusal.text);
            user.answerBox(IDOK, kwbtest::BoxMatch{invalid(), std::nullopt, std::nullopt});
            sheet.click(ID_WIZFINISH);
            // An editable combo holds its text in a child edit control, which takes the focus.
            // Focus on the field itself or on a child of it both count.
            EXPECT_EQ(GetFocus() == sheet.item(refusal.id) || IsChild(sheet.item(refusal.id), GetFocus()), true);
            EXPECT_TRUE(allLinks().empty());
            // Puts the valid text back, so that the next refusal, or the Finish further down,
            // meets no leftover fault.
            SetWindowText(sheet.item(refusal.id), before.c_str());
        }
        SetWindowText(sheet.item(cuadd), "0C");
        sheet.setText(TWILLINK_IDC_DESCRIPTION, "Remote copy 1");
        SetWindowText(sheet.item(TWILLINK_IDC_DEVN), "1005");
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_EQ(written, 1);
    const std::vector<tagCUINTCU*> links = allLinks();
    ASSERT_EQ(links.size(), 1u);
    const tagCUINTCU* l = links.front();
    EXPECT_EQ(l->lpCuInt, sampleInterface("DASD01", 0, 0));
    EXPECT_EQ(cuIntCu_getHCu(l), sampleCu(0x1200));
    EXPECT_EQ(cuIntCu_getSourceHCu(l), sampleCu(0x1000));
    // The texts are read as hexadecimal: "1A" is stored as 0x1A, and likewise "0C" as 0x0C and
    // "1005" as 0x1005.
    EXPECT_EQ(l->lDLA, 0x1A);
    EXPECT_EQ(l->lCUADD, 0x0C);
    EXPECT_EQ(l->lDEVN, 0x1005);
    EXPECT_STREQ(l->szDescription, "Remote copy 1");
    // Finish writes everything in one unit of work. The refused attempts before it opened none, or
    // they would be listed here.
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "end 'create TWIL connection'"}));
}

// Tells apart the fields that may be left empty, CUADD and DEVN, from the link address, which must
// be chosen when the row offers addresses.
TEST_F(TwilLinkPageTest, EmptyValuesAreStoredAsNoneAndARowWithoutLinkAddressIsRefused)
{
    ready();
    runCreate([&](kwbtest::Dialog& sheet) {
        toLinks(sheet);
        const int address = twillink_rowId(0, 3);
        // A list of several addresses with none chosen.
        SendMessage(sheet.item(address), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1B"));
        SendMessage(sheet.item(address), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        user.answerBox(IDOK, error(kNoItem));
        sheet.click(ID_WIZFINISH);
        user.pump();
        EXPECT_EQ(GetFocus(), sheet.item(address));
        EXPECT_TRUE(allLinks().empty());
        SendMessage(sheet.item(address), CB_SETCURSEL, 0, 0);
        SetWindowText(sheet.item(twillink_rowId(0, 4)), "");
        SetWindowText(sheet.item(TWILLINK_IDC_DEVN), "");
        sheet.click(ID_WIZFINISH);
    });
    const std::vector<tagCUINTCU*> links = allLinks();
    ASSERT_EQ(links.size(), 1u);
    // None is stored as -1 and not as 0, because 0 is a real CUADD, offered in the list as "00".
    EXPECT_EQ(links.front()->lCUADD, -1);
    EXPECT_EQ(links.front()->lDEVN, -1);
}

// Holds for a new connection, where all three fields keep what was typed. When an existing
// connection is edited, the DEVN is set again on each activation instead.
TEST_F(TwilLinkPageTest, BackAndNextWithTheSameRowsKeepWhatWasTyped)
{
    ready();
    runCreate([&](kwbtest::Dialog& sheet) {
        toLinks(sheet);
        SetWindowText(sheet.item(twillink_rowId(0, 4)), "3C");
        sheet.setText(TWILLINK_IDC_DESCRIPTION, "kept");
        SetWindowText(sheet.item(TWILLINK_IDC_DEVN), "1010");
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(twillink_rowId(0, 4)), "3C");
        EXPECT_EQ(sheet.text(TWILLINK_IDC_DESCRIPTION), "kept");
        EXPECT_EQ(sheet.text(TWILLINK_IDC_DEVN), "1010");
        sheet.cancel();
    });
    EXPECT_TRUE(allLinks().empty());
}

// Eleven links fall into three groups: the first keeps its row, the next seven lose theirs and are
// deleted, and the last three never had a row and must stay untouched.
TEST_F(TwilLinkPageTest, EditingWritesTheRowsLinksAndDeletesThoseOfRowsTakenAwayButNotBeyondTheEighth)
{
    // Eleven links of one path, their CUADDs keeping them in the order made.
    for (int32_t i = 0; i < 11; ++i) {
        tagCUINTCU* made = link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(0x1200), 0x1A);
        // Gives the links the CUADDs 0 to 10. With otherwise equal links this fixes their order,
        // and so which of them count as the first eight.
        cuIntCu_setCUADD(made, i);
    }
    cuIntCu_setDEVN(allLinks().front(), 0x1003);
    ready();
    TWILConnectionList* connections = TWILConnectionList::getInstance();
    const TWILConnection* connection = connections->at(connections->find(sampleCu(0x1000), sampleCu(0x1200)));
    ASSERT_EQ(connection->getLinks().size(), 11u);
    // Copied before the run, because the wizard changes the links. Later these pointers are just
    // compared and never followed, as some of their links are deleted by then.
    const std::vector<tagCUINTCU*> shown(connection->getLinks().begin(), connection->getLinks().begin() + 8);
    const std::vector<tagCUINTCU*> beyond(connection->getLinks().begin() + 8, connection->getLinks().end());
    unitLog.mark();
    user.answerBox(IDOK, warning("The selected source and target subsystems are connected with 11 links (probably "
                                 "created by the import process).  This dialog can only manipulate 8 links."));
    user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
        user.pump();
        // One row left: the first link's pair.
        for (int n = 8; n > 1; --n)
            sheet.click(TWILPAIRS_IDC_LESS);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), TWIL_EDIT_CAPTION);
        EXPECT_EQ(linkRows(sheet).size(), 1u);
        EXPECT_EQ(sheet.text(TWILLINK_IDC_DEVN), "1003") << "the connection's DEVN";
        EXPECT_EQ(sheet.text(twillink_rowId(0, 4)), "00") << "the link's CUADD";
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_NE(twil_runEditWizard(window(), connection), 0);
    const std::vector<tagCUINTCU*> after = allLinks();
    // 11 links less the 7 whose rows were taken away leave 4.
    EXPECT_EQ(after.size(), 4u) << "the first row's link and the three links beyond the eighth";
    for (const tagCUINTCU* kept : beyond)
        EXPECT_NE(std::find(after.begin(), after.end(), kept), after.end()) << "a link beyond the eighth";
    EXPECT_NE(std::find(after.begin(), after.end(), shown.front()), after.end()) << "row 1 kept its link";
    // Updating one link and deleting seven still make up a single unit of work.
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "end 'create TWIL connection'"}));
}

// Two rows are used so that the walk with the Tab key has to pass from one row to the next before
// it reaches the fields of the connection.
TEST_F(TwilLinkPageTest, TheRowsFollowThePagesOwnControlsInTabOrderAndTheFieldsTakeTheirLimits)
{
    ready();
    runCreate([&](kwbtest::Dialog& sheet) {
        toLinks(sheet, 2);
        const HWND pageWindow = GetParent(sheet.item(TWILLINK_IDC_DEVN));
        // The 48 row controls right after the measuring text, row by row.
        HWND next = sheet.item(TWILLINK_IDC_NEXT_ROW);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < TWILLINK_ROW_CONTROLS; ++k) {
                next = GetWindow(next, GW_HWNDNEXT);
                ASSERT_NE(next, nullptr);
                EXPECT_EQ(GetDlgCtrlID(next), twillink_rowId(r, k)) << r << " " << k;
            }
        // The tab key walks the enabled combos of the rows shown, then the
        // connection's fields.
        const std::vector<int> walk{twillink_rowId(1, 4), TWILLINK_IDC_DESCRIPTION, TWILLINK_IDC_DEVN};
        HWND at = sheet.item(twillink_rowId(0, 4));
        for (int id : walk) {
            // Skips hidden and disabled controls as the Tab key does; FALSE asks for the next
            // control rather than the previous one.
            at = GetNextDlgTabItem(pageWindow, at, FALSE);
            EXPECT_EQ(at, sheet.item(id)) << id;
        }
        struct Limit {
            int id;
            std::string typed;
            std::string kept;
        };
        // Each text is longer than its field takes: 90 characters are cut to 80 in the
        // description, five to four in the DEVN, and three to two in the CUADD.
        const Limit limits[] = {
            {TWILLINK_IDC_DESCRIPTION, std::string(90, 'd'), std::string(80, 'd')},
            {TWILLINK_IDC_DEVN, "100AB", "100A"},
            {twillink_rowId(0, 4), "3CD", "3C"},
        };
        for (const Limit& limit : limits) {
            sheet.setText(limit.id, limit.typed);
            EXPECT_EQ(sheet.text(limit.id), limit.kept) << limit.id;
        }
        sheet.cancel();
    });
}

// A CUADD is proposed if the target's processor definitions and existing links agree on exactly
// one value. With none, or with two different ones, the field stays empty and the user has to
// decide.
TEST_F(TwilLinkPageTest, ANewRowProposesTheOneCuaddTheTargetCuIsKnownBy)
{
    OclTemplate<tagHCUPROC> definitions(4);
    HCu_HCuHProcSet(sampleCu(0x1200), definitions.getOclRef());
    const std::vector<tagHCUPROC*> defined = definitions.toVector();
    // More than one definition is needed, since the cases set the first and give the others no
    // CUADD.
    ASSERT_GT(defined.size(), 1u);
    // Another CU's link to CU 1200.
    tagCUINTCU* other = link(sampleInterface("DASD03", 0, 0), sampleCu(0x1400), sampleCu(0x1200), 0x1A);
    ready();
    // Marks a processor definition without a CUADD. Links use -1 for the same purpose, so the two
    // columns of the table have different values for none.
    constexpr uint32_t kNoProcCuadd = 255;
    struct Case {
        const char* what;
        uint32_t definedCuadd; // of the first processor definition, the others none
        int32_t linkCuadd;
        const char* proposed;
    };
    // The third case counts 05 twice and still proposes it, so distinct values matter and not the
    // number of sources. In the last one 05 and 07 disagree and nothing is proposed.
    const Case cases[] = {
        {"none known", kNoProcCuadd, -1, ""},
        {"a processor definition's", 0x05, -1, "05"},
        {"the same by a link too", 0x05, 0x05, "05"},
        {"a link's alone", kNoProcCuadd, 0x07, "07"},
        {"two values", 0x05, 0x07, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uow_startNull(__FILE_NAME__, __LINE__);
        // Sets every definition anew in each case, so that no value of the case before remains.
        for (tagHCUPROC* definition : defined)
            definition->ulCuAddr = definition == defined.front() ? c.definedCuadd : kNoProcCuadd;
        cuIntCu_setCUADD(other, c.linkCuadd);
        ready();
        runCreate([&](kwbtest::Dialog& sheet) {
            toLinks(sheet);
            EXPECT_EQ(sheet.text(twillink_rowId(0, 4)), c.proposed);
            sheet.cancel();
        });
    }
}

// The DEVN belongs to the connection and is read from its first link each time the page is
// entered, whereas the CUADD belongs to the row and is kept while its pair stays the same.
TEST_F(TwilLinkPageTest, AnEditedConnectionsDevnIsItsFirstLinksOnEveryActivation)
{
    connectPair(1);
    cuIntCu_setDEVN(allLinks().front(), 0x1003);
    ready();
    editConnection([&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.text(TWILLINK_IDC_DEVN), "1003");
        SetWindowText(sheet.item(TWILLINK_IDC_DEVN), "1010");
        SetWindowText(sheet.item(twillink_rowId(0, 4)), "3C");
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(TWILLINK_IDC_DEVN), "1003") << "set again from the first link";
        EXPECT_EQ(sheet.text(twillink_rowId(0, 4)), "3C") << "the unchanged row keeps what was typed";
    });
    // Finish stored the value shown after the second activation; the typed 1010 was lost with Back
    // and Next.
    ASSERT_EQ(allLinks().size(), 1u);
    EXPECT_EQ(allLinks().front()->lDEVN, 0x1003);
    EXPECT_EQ(allLinks().front()->lCUADD, 0x3C);
}

// The refusal comes when Finish ends its unit of work, after the changes were made. Links and
// values must then return to what they were, and the wizard must be able to finish later in the
// same run.
TEST_F(TwilLinkPageTest, AnEndOfTheUnitThatIsRefusedBacksOutAndKeepsThePage)
{
    tagCUINTCU* first = link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(0x1200), 0x1A);
    tagCUINTCU* second = link(sampleInterface("DASD01", 0, 1), sampleCu(0x1000), sampleCu(0x1200), 0x1A);
    ready();
    TWILConnectionList* connections = TWILConnectionList::getInstance();
    const TWILConnection* connection = connections->at(connections->find(sampleCu(0x1000), sampleCu(0x1200)));
    ASSERT_EQ(connection->getLinks().size(), 2u);
    user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
        user.pump();
        // Takes away the row of the second link. Finish now has two things to do, delete that link
        // and give the first a CUADD, so that both kinds of change have to be backed out.
        sheet.click(TWILPAIRS_IDC_LESS);
        sheet.click(ID_WIZNEXT);
        user.pump();
        SetWindowText(sheet.item(twillink_rowId(0, 4)), "0E");
        // Switched on just before Finish, so that the pages are reached normally and only the
        // writing is refused.
        setTreatPWSAsReadOnly(1);
        user.answerBox(IDOK, error("QAV0214E This configuration is open in Read-Only mode. Updates are not allowed."));
        sheet.click(ID_WIZFINISH);
        // The setting is global. It is reset at once, for the second Finish below and for the
        // tests that follow.
        setTreatPWSAsReadOnly(0);
        EXPECT_EQ(linkRows(sheet).size(), 1u) << "still on the page";
        // Compares the pointers in order: the deleted link is back as the same record, not as a
        // new copy.
        EXPECT_EQ(allLinks(), (std::vector<tagCUINTCU*>{first, second})) << "backed out";
        // The CUADD typed on the page had not been set before, so the link must be back at none.
        EXPECT_EQ(first->lCUADD, -1);
        // The wizard still knows the connection it edits.
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(linkRows(sheet).size(), 1u);
        // Backing out affects the configuration, not the page: the typed value is still there and
        // is written by the second Finish.
        EXPECT_EQ(sheet.text(twillink_rowId(0, 4)), "0E");
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_NE(twil_runEditWizard(window(), connection), 0);
    EXPECT_EQ(allLinks(), (std::vector<tagCUINTCU*>{first}));
    EXPECT_EQ(first->lCUADD, 0x0E);
}

// A link is tied to its pair of interfaces. Giving the row another pair writes a new link and
// deletes the old one instead of moving it.
TEST_F(TwilLinkPageTest, ChangingARowsPairReplacesItsLink)
{
    tagCUINT* b = sampleInterface("DASD01", 0, 1);
    tagCUINT* targetB = sampleInterface("DASD02", 0, 1);
    connectPair(1);
    ready();
    tagCUINTCU* old = allLinks().front();
    TWILConnectionList* connections = TWILConnectionList::getInstance();
    const TWILConnection* connection = connections->at(connections->find(sampleCu(0x1000), sampleCu(0x1200)));
    user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
        user.pump();
        pick(sheet, twilpairs_sourceId(0), b);
        // Picked after the source, because choosing the source may set the target as well.
        pick(sheet, twilpairs_targetId(0), targetB);
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_NE(twil_runEditWizard(window(), connection), 0);
    const std::vector<tagCUINTCU*> after = allLinks();
    ASSERT_EQ(after.size(), 1u);
    // The old pointer is just compared, never followed: its link was deleted by Finish.
    EXPECT_NE(after.front(), old);
    EXPECT_EQ(after.front()->lpCuInt, b);
}

// Directors 61 and 62 chained through their free sockets 24, so that
// DASD01's A (61's 18) also reaches DASD02's B (62's 1A) across both.
class TwilTwoSwitchTest : public TwilLinkPageTest {
protected:
    void SetUp() override
    {
        // The base class prepares the sample first; the directors can't be looked up before that.
        TwilLinkPageTest::SetUp();
        near = sampleDirector(0x61);
        far = sampleDirector(0x62);
        ASSERT_NE(near, nullptr);
        ASSERT_NE(far, nullptr);
        std::string refusal;
        // Sockets 24 of both directors are joined, so a route may enter at 61, leave through its
        // port 24 and go on from 62. On failure the refusal text explains the failed assertion.
        ASSERT_TRUE(connectForImport(ConnectionInterface(dir_findDirSoc(near, 0x24)),
                                     ConnectionInterface(dir_findDirSoc(far, 0x24)), -1, refusal))
            << refusal;
    }
    // 61's shown switch configuration dedicates 18 to the chained port 24,
    // which defines the hop on 61 of every route across both directors.
    void defineNearHop()
    {
        tagHSWITCHCONFIG* config = model.switchConfig(near->lpHSwitch, "BASE");
        tagPORTCONFIGSET* set = &config->portConfigSet;
        // Clears whatever dedications the sample's configuration had, so that the pair set below
        // is the only one.
        std::fill(std::begin(set->alPartners), std::end(set->alPartners), -1);
        portConfigSet_setDefConnectionState(set, 'A');
        // The configuration and its port set are made the shown ones together, so that both refer
        // to the same switch setting.
        near->lpVisConfig = config;
        near->lpVisPortConfigSet = set;
        // The dedication is entered at both ends, 18 to 24 and 24 to 18, so that each port names
        // the other as its partner.
        portConfigSet_setPortDedicated(set, 0x18, true, 0x24);
        portConfigSet_setPortDedicated(set, 0x24, true, 0x18);
    }
    static std::string name(tagDIR* dir)
    {
        char text[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(dir, text, sizeof text);
        return text;
    }
    // On the link page with DASD01's A to DASD02's B.
    void toCrossRow(kwbtest::Dialog& sheet)
    {
        // Choosing source A may select a target by itself, but this row needs DASD02's B, which is
        // reached across both directors. The target is therefore picked explicitly after the
        // source.
        toPairs(sheet);
        pick(sheet, twilpairs_sourceId(0), sampleInterface("DASD01", 0, 0));
        pick(sheet, twilpairs_targetId(0), sampleInterface("DASD02", 0, 1));
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The next case starts in an open unit without the link and with the
    // lists read again.
    void forget(tagCUINTCU* written)
    {
        // Deleting the link needs an open unit of work, so the unit is started first. The lists go
        // last, as they may still refer to the deleted link.
        uow_startNull(__FILE_NAME__, __LINE__);
        cuIntCu_delete(written);
        TWILConnectionList::deleteInstance();
        LCUInfoList::deleteInstance();
    }

    kwbtest::HostModel model;
    tagDIR* near = nullptr;
    tagDIR* far = nullptr;
    // The switch and link address combos of row 1, the one row used by the tests of this class.
    const int sw = twillink_rowId(0, 2);
    const int address = twillink_rowId(0, 3);
};

// With two directors on the way, the address may be chosen on either one. Normally that is the
// source's; if the hop there is already fixed by a dedication, the choice moves to the target's.
TEST_F(TwilTwoSwitchTest, ANewLinkTakesTheTargetsSwitchWhenTheSingleAddresssFirstRouteIsDefined)
{
    struct Case {
        const char* what;
        bool defined;
        int switchShown;                 // 0: 61, 1: 62
        std::vector<std::string> shown;  // the addresses on that switch
        std::vector<std::string> onNear; // and on 61 once chosen: none past a dedication
        int32_t written;
    };
    // Without a dedication, address 24 on 61 selects the port to 62, and 24 is stored. With 18
    // dedicated to 24, nothing is left to choose on 61, so the page starts on 62 with 1A, the port
    // of DASD02's B, and offers no address if 61 is chosen.
    const Case cases[] = {
        {"the hop on 61 is not defined", false, 0, {"24"}, {"24"}, 0x24},
        {"the hop on 61 is dedicated", true, 1, {"1A"}, {}, 0x1A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dedication stays in place once made. The undefined case must therefore come first in
        // the table.
        if (c.defined)
            defineNearHop();
        ready();
        runCreate([&](kwbtest::Dialog& sheet) {
            toCrossRow(sheet);
            EXPECT_EQ(sheet.items(sw), (std::vector<std::string>{name(near), name(far)}));
            EXPECT_TRUE(sheet.enabled(sw)) << "two switches to choose from";
            EXPECT_EQ(sheet.selection(sw), c.switchShown);
            EXPECT_EQ(sheet.items(address), c.shown);
            EXPECT_EQ(sheet.selection(address), 0);
            EXPECT_FALSE(sheet.enabled(address));
            // Choosing the other switch and back refills the addresses.
            sheet.select(sw, 1 - c.switchShown);
            EXPECT_EQ(sheet.items(address), c.switchShown == 0 ? std::vector<std::string>{"1A"} : c.onNear);
            sheet.select(sw, c.switchShown);
            EXPECT_EQ(sheet.items(address), c.shown);
            sheet.click(ID_WIZFINISH);
        });
        const std::vector<tagCUINTCU*> links = allLinks();
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links.front()->lDLA, c.written);
        // Address 24 without the dedication and 1A with it both lead to the same interface, so the
        // link is checked by where it ends and not just by its address.
        EXPECT_EQ(cuIntCu_getTargetCuInt(links.front()), sampleInterface("DASD02", 0, 1)) << "across both";
        forget(links.front());
    }
    // The last forget has opened one more unit of work; it is followed by ready here, just as at
    // the start of each case.
    ready();
}

// For an existing link the switch is worked out from its stored address and route. The edit must
// show that address and keep the link unchanged.
TEST_F(TwilTwoSwitchTest, AnExistingLinkTakesTheTargetsSwitchWhenItsFirstRouteHopsDynamicallyOnIt)
{
    struct Case {
        const char* what;
        bool defined;
        int32_t address;
        int switchShown;
        std::string addressShown;
    };
    // The same row shows 24 on 61 in the first case and 1A on 62 in the second. As above, the case
    // with the dedication comes second because the dedication is not taken back.
    const Case cases[] = {
        {"chosen on 61 and chained on to DASD02's B", false, 0x24, 0, "24"},
        {"dedicated on 61, chosen on 62", true, 0x1A, 1, "1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.defined)
            defineNearHop();
        tagCUINTCU* existing = link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(0x1200), c.address);
        cuIntCu_setCUADD(existing, 0x3C);
        ready();
        // Makes sure of the starting point: 1A ends at DASD02's B only while 18 is dedicated to
        // 24, since on 61 itself that address leads to DASD02's A.
        ASSERT_EQ(cuIntCu_getTargetCuInt(existing), sampleInterface("DASD02", 0, 1));
        editConnection([&](kwbtest::Dialog& sheet) {
            EXPECT_EQ(linkRows(sheet),
                      (std::vector<std::string>{shortName(sampleInterface("DASD01", 0, 0)) + " to " +
                                                shortName(sampleInterface("DASD02", 0, 1)) + " | 1000 | 1200"}));
            EXPECT_EQ(sheet.items(sw).size(), 2u);
            EXPECT_EQ(sheet.selection(sw), c.switchShown);
            EXPECT_EQ(sheet.items(address), (std::vector<std::string>{c.addressShown}));
            EXPECT_EQ(sheet.selection(address), 0);
            EXPECT_EQ(sheet.text(twillink_rowId(0, 4)), "3C") << "the link's CUADD";
        });
        // Finish recognised the row's link and updated it in place; a new link with equal values
        // would have another pointer.
        EXPECT_EQ(allLinks(), (std::vector<tagCUINTCU*>{existing})) << "the same link kept";
        EXPECT_EQ(existing->lDLA, c.address);
        forget(existing);
    }
    ready();
}

// DASD01's interface E cabled straight to DASD02's E.
class TwilPointToPointTest : public TwilLinkPageTest {
protected:
    void SetUp() override
    {
        TwilLinkPageTest::SetUp();
        // The sample has no direct cable between these two, so an interface E is added on each
        // side, to the first adapter of the first segment.
        source = cuInt_addToCA(element<tagCA>(sampleSegment("DASD01", 0)->vlaCAs, 0), "E", -1, INTTYPE_SERIAL);
        target = cuInt_addToCA(element<tagCA>(sampleSegment("DASD02", 0)->vlaCAs, 0), "E", -1, INTTYPE_SERIAL);
        std::string refusal;
        ASSERT_TRUE(connectForImport(ConnectionInterface(source), ConnectionInterface(target), -1, refusal)) << refusal;
        // Called here after the cabling, so the test can start the wizard at once.
        ready();
    }
    // Both combos of row 1 empty and disabled, but shown.
    static void expectNoSwitch(kwbtest::Dialog& sheet)
    {
        // Controls 2 and 3 are the switch and the link address. They stay visible so that the row
        // keeps its layout, but offer nothing, because no switch lies between the interfaces.
        for (int k : {2, 3}) {
            const int id = twillink_rowId(0, k);
            EXPECT_TRUE(sheet.items(id).empty()) << k;
            EXPECT_EQ(sheet.text(id), "") << k;
            EXPECT_FALSE(sheet.enabled(id)) << k;
            EXPECT_TRUE(sheet.visible(id)) << k;
        }
    }

    tagCUINT* source = nullptr;
    tagCUINT* target = nullptr;
};

// Creates the link without a link address, then edits it. Finish must accept the empty address
// here, although it refuses one in a row where addresses are offered.
TEST_F(TwilPointToPointTest, TheRowOffersNoSwitchNorAddressAndItsLinkHasNoneAndStaysOnEdit)
{
    runCreate([&](kwbtest::Dialog& sheet) {
        toPairs(sheet);
        pick(sheet, twilpairs_sourceId(0), source);
        pick(sheet, twilpairs_targetId(0), target);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(linkRows(sheet),
                  (std::vector<std::string>{shortName(source) + " to " + shortName(target) + " | 1000 | 1200"}));
        expectNoSwitch(sheet);
        SetWindowText(sheet.item(twillink_rowId(0, 4)), "0D");
        sheet.click(ID_WIZFINISH);
    });
    std::vector<tagCUINTCU*> links = allLinks();
    ASSERT_EQ(links.size(), 1u);
    // Kept to show after the edit that the same link was updated.
    tagCUINTCU* written = links.front();
    EXPECT_EQ(written->lpCuInt, source);
    EXPECT_EQ(written->lDLA, -1) << "no link address";
    EXPECT_EQ(written->lCUADD, 0x0D);
    // With no address to follow, the target is found through the cable itself.
    EXPECT_EQ(cuIntCu_getTargetCuInt(written), target);

    editConnection([&](kwbtest::Dialog& sheet) {
        expectNoSwitch(sheet);
        EXPECT_EQ(sheet.text(twillink_rowId(0, 4)), "0D");
        // Changes a field that doesn't identify the link, so the edit has something to write
        // without replacing the link.
        sheet.setText(TWILLINK_IDC_DESCRIPTION, "straight");
    });
    EXPECT_EQ(allLinks(), (std::vector<tagCUINTCU*>{written})) << "found again without link address";
    EXPECT_STREQ(written->szDescription, "straight");
}

} // namespace
} // namespace maintest
