// The panel dialogs on the bundled sample: CAB01 with its 2 x 8 panel P1,
// whose first row carries PROCA's CHPID cables, and cabinets made here. The
// limit of 100 panels, the size checks, the ids of new panels (blank,
// unique, kept as typed) and their entry rows that scroll, and a panel's
// attributes: shrinking, relabelling, no change.
#include "main/cabinet/paneldlgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/panel.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// The style asked of the id and size refusals. The range checks on rows, columns and panel count
// are matched by text alone.
constexpr UINT kPanelError = MB_OK | MB_ICONERROR;

// A dialog call returns only once its dialog is closed, so a test queues its answers first and
// then calls main_addPanels or main_editPanelAttributes. The expectations inside an answer run
// while the dialog is open, those after the call when it has ended.
class PanelDialogTest : public HostDialogTest {
protected:
    PanelDialogTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        dropUnits();
        cab01 = cabinet_find("CAB01");
        // A fatal failure in SetUp keeps the test body from running, so no test works on a null
        // cabinet.
        ASSERT_NE(cab01, nullptr);
        p1 = cabinet_getPanel(cab01, 0);
        // Taken after the sample is read and its units are dropped. Equality with it later shows
        // that a dialog added no undo entry.
        before = undoText();
    }
    // A cabinet of that many 1 x 1 panels, made without an undo entry.
    tagCABINET* cabinetWithPanels(int panels)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagCABINET* cabinet = cabinet_create("BIG", "", "", "", 1);
        for (int p = 0; p < panels; ++p) {
            // Two digits keep the ids distinct for 0 to 99: panel 7 becomes "07" and panel 98
            // becomes "98". The casts are needed because a braced list of char accepts no
            // narrowing from int.
            const std::string id = {static_cast<char>('0' + p / 10), static_cast<char>('0' + p % 10)};
            cabinet_addPanel(cabinet, id.c_str(), 1, 1, CABINET_BUILTIN_FORMATS[0], "", true);
        }
        uow_end("");
        dropUnits();
        return cabinet;
    }
    using Act = std::function<void(kwbtest::Dialog&)>;
    using Boxes = std::vector<std::pair<int, kwbtest::BoxMatch>>;
    // Add Panels answered by act, Enter Panel IDs (when it opens) by ids,
    // then the boxes in turn.
    bool add(tagCABINET* cabinet, Act act, Act ids = {}, const Boxes& boxes = {})
    {
        // Queued in the order the windows appear. Leaving ids empty queues nothing for the second
        // dialog, which suits attempts that end in the first one.
        user.answerDialog(PANELDLGS_ADD_DIALOG, std::move(act));
        if (ids)
            user.answerDialog(PANELDLGS_ENTER_IDS_DIALOG, std::move(ids));
        for (const auto& [button, box] : boxes)
            user.answerBox(button, box);
        return main_addPanels(window(), cabinet, 100, 100);
    }
    // The counterpart of add for an existing panel: one dialog, then its boxes. The result is true
    // when the panel was changed and false when the dialog was cancelled or nothing differed.
    bool attributes(tagPANEL* panel, std::function<void(kwbtest::Dialog&)> act,
                    const std::vector<std::pair<int, kwbtest::BoxMatch>>& boxes = {})
    {
        user.answerDialog(PANELDLGS_ATTRIBUTES_DIALOG, std::move(act));
        for (const auto& [button, box] : boxes)
            user.answerBox(button, box);
        return main_editPanelAttributes(window(), panel, 100, 100);
    }
    // Takes text, not numbers, so that a test can also enter something like "x".
    static void size(kwbtest::Dialog& d, const char* count, const char* rows, const char* columns)
    {
        d.setText(PANELDLGS_IDC_COUNT, count);
        d.setText(PANELDLGS_IDC_ROWS, rows);
        d.setText(PANELDLGS_IDC_COLUMNS, columns);
    }
    // Id and description controls alternate, so row 0 has offsets 0 and 1 and row 3 has 6 and 7.
    // The row is the one on the screen; after scrolling it holds another panel.
    static int idEdit(int row) { return PANELDLGS_IDC_FIRST_ID + 2 * row; }
    static int descriptionEdit(int row) { return PANELDLGS_IDC_FIRST_ID + 2 * row + 1; }
    // The position is the index of the new panel shown in the first row, so panel n stands in row
    // n minus this value.
    static int scrollPosition(kwbtest::Dialog& d) { return GetScrollPos(d.item(PANELDLGS_IDC_SCROLL), SB_CTL); }
    // Ids come in the cabinet's own order, so comparing the list also checks that new panels go
    // after the old ones.
    static Strings panelIds(const tagCABINET* cabinet)
    {
        Strings ids;
        for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i)
            ids.push_back(cabinet_getPanel(cabinet, i)->szId);
        return ids;
    }
    // With no style given, only the text is there to match.
    static kwbtest::BoxMatch box(const std::string& text, std::optional<UINT> style = std::nullopt)
    {
        return kwbtest::BoxMatch{text, std::nullopt, style};
    }

    tagCABINET* cab01 = nullptr;
    tagPANEL* p1 = nullptr;
    // The Undo menu text as it stood at the end of SetUp.
    std::string before;
};

TEST_F(PanelDialogTest, AddPanelsStartsFromTheFirstPanelAndChecksItsNumbers)
{
    // Each size is tried just outside both ends of 1 to 99, and once as text that is no number,
    // while the other stays valid. The box can then only come from the value under test.
    const std::pair<std::pair<const char*, const char*>, const char*> refusals[] = {
        {{"0", "2"}, "The number of rows must be between 1 and 99."},
        {{"100", "2"}, "The number of rows must be between 1 and 99."},
        {{"x", "2"}, "Invalid value. Reenter."},
        {{"2", "0"}, "The number of columns must be between 1 and 99."},
        {{"2", "100"}, "The number of columns must be between 1 and 99."},
        {{"2", "x"}, "Invalid value. Reenter."},
    };
    for (const auto& [sizes, refusal] : refusals) {
        SCOPED_TRACE(refusal);
        EXPECT_FALSE(add(cab01,
                         [&](kwbtest::Dialog& d) {
                             size(d, "1", sizes.first, sizes.second);
                             // The refused OK leaves the dialog open, so Cancel has to end it;
                             // that is why add returns false.
                             d.ok();
                             d.cancel();
                         },
                         {}, {{IDOK, box(refusal)}}));
    }
    // Opened again after the refusals, the dialog shows P1's 2 x 8 and a count of 1, not the
    // values refused before.
    EXPECT_FALSE(add(cab01, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PANELDLGS_IDC_TITLE), "Add panels to CAB01");
        EXPECT_EQ(d.text(PANELDLGS_IDC_COUNT), "1");
        EXPECT_EQ(d.text(PANELDLGS_IDC_ROWS), "2");
        EXPECT_EQ(d.text(PANELDLGS_IDC_COLUMNS), "8");
        EXPECT_TRUE(d.checked(PANELDLGS_IDC_ADD_ROW_FIRST));
        d.cancel();
    }));
    // Neither the six refused attempts nor the plain cancel left an undo entry.
    EXPECT_EQ(undoText(), before);
}

// 99 panels take exactly one more; 100 take none.
TEST_F(PanelDialogTest, ACabinetHoldsAtMostOneHundredPanels)
{
    // 100 less 99 leaves room for one panel, which is why the refusal below gives the range as 1
    // to 1.
    tagCABINET* big = cabinetWithPanels(99);
    user.answerDialog(PANELDLGS_ADD_DIALOG, [](kwbtest::Dialog& d) {
        size(d, "2", "1", "1");
        d.ok();
        // Only the count is typed again; rows and columns keep the 1 entered before the refusal.
        d.setText(PANELDLGS_IDC_COUNT, "1");
        d.ok();
    });
    user.answerBox(IDOK, box("The number of panels must be between 1 and 1."));
    user.answerDialog(PANELDLGS_ENTER_IDS_DIALOG, [](kwbtest::Dialog& d) {
        // Two letters cannot clash with the two-digit ids of the 99 panels already there.
        d.setText(idEdit(0), "ZZ");
        d.ok();
    });
    EXPECT_TRUE(main_addPanels(window(), big, 100, 100));
    EXPECT_EQ(cabinet_getPanelCount(big), 100);
    EXPECT_EQ(undoText(), "Undo add panels\tAlt+Backspace");
    // No dialog answer is queued this time: a full cabinet gives the box in place of Add Panels.
    user.answerBox(IDOK, box("This cabinet or geneeral box already has the maximum number of panels."));
    EXPECT_FALSE(main_addPanels(window(), big, 100, 100));
}

// Thirty new panels in a dialog whose entry area shows fewer rows: the bar's
// range, texts that survive scrolling and the refusal of a later row that
// scrolls it into view.
TEST_F(PanelDialogTest, TheEntryRowsScrollAndKeepWhatWasTyped)
{
    constexpr int kCount = 30;
    const Act ids = [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PANELDLGS_IDC_TITLE), "Enter IDs and descriptions for panels to be added to CAB01");
        // Counts the rows by asking for their id controls until one is missing, so controls exist
        // just for the rows that fit, not for all 30 panels.
        int visible = 0;
        while (GetDlgItem(d.hwnd(), idEdit(visible)) != nullptr)
            ++visible;
        ASSERT_EQ(visible, 8) << "the rows the entry area holds";
        EXPECT_FALSE(d.visible(PANELDLGS_IDC_ID_TEMPLATE));
        EXPECT_TRUE(d.visible(PANELDLGS_IDC_SCROLL));
        // The members stand in declaration order: size, mask, then minimum, maximum, page,
        // position and track position. SIF_RANGE asks for the two range values only.
        SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
        GetScrollInfo(d.item(PANELDLGS_IDC_SCROLL), SB_CTL, &range);
        EXPECT_EQ(range.nMin, 0);
        // The highest position is 30 - 8 = 22, where the eight rows show panels 22 to 29 and no
        // row is empty.
        EXPECT_EQ(range.nMax, kCount - visible);
        EXPECT_EQ(GetFocus(), d.item(idEdit(0)));
        d.setText(idEdit(0), "A");
        d.setText(descriptionEdit(0), "First");
        const HWND bar = d.item(PANELDLGS_IDC_SCROLL);
        user.scroll(bar, SB_CTL, SB_LINEDOWN);
        EXPECT_EQ(scrollPosition(d), 1);
        // One line down puts panel 1, still blank, in the first row; panel 0's "A" must not stay
        // behind in the control.
        EXPECT_EQ(d.text(idEdit(0)), "") << "panel 1 in the first row";
        d.setText(idEdit(0), "B");
        user.scroll(bar, SB_CTL, SB_PAGEDOWN);
        // From position 1 a page goes to 8, a step of seven: panel 8 was the last row in view and
        // is now the first.
        EXPECT_EQ(scrollPosition(d), visible);
        user.scroll(bar, SB_CTL, SB_TOP);
        EXPECT_EQ(d.text(idEdit(0)), "A");
        EXPECT_EQ(d.text(descriptionEdit(0)), "First");
        // "B" was typed in the first row at position 1, so it belongs to panel 1 and appears in
        // the second row at the top.
        EXPECT_EQ(d.text(idEdit(1)), "B");
        // Every id but panel 25's.
        for (int panel = 0; panel < kCount; ++panel) {
            // Panels 0 to 22 are scrolled to the first row. From 23 on the bar stays at 22, so
            // panel 29 is typed in row 7.
            user.scroll(bar, SB_CTL, SB_THUMBPOSITION, std::min(panel, kCount - visible));
            const int row = panel - scrollPosition(d);
            // Gives "10" to "39", replacing the "A" and "B" typed earlier, and leaves panel 25
            // blank for OK to refuse.
            if (panel != 25)
                d.setText(idEdit(row), std::to_string(panel + 10));
        }
        // At the top only panels 0 to 7 are in view, so the refusal has to scroll to reach panel
        // 25.
        user.scroll(bar, SB_CTL, SB_TOP);
        d.ok();
        // The exact position is left open. Anything that brings panel 25 into one of the eight
        // rows will do, and the focus must follow it there.
        const int first = scrollPosition(d);
        EXPECT_LE(first, 25);
        EXPECT_GT(first + visible, 25) << "the refused row is in view";
        EXPECT_EQ(GetFocus(), d.item(idEdit(25 - first)));
        d.setText(idEdit(25 - first), "Q");
        d.ok();
    };
    EXPECT_TRUE(add(cab01,
                    [](kwbtest::Dialog& d) {
                        size(d, "30", "1", "2");
                        d.ok();
                    },
                    ids, {{IDOK, box("Enter a panel id.", kPanelError)}}));
    // P1 and the thirty new panels. New panel n has index n + 1, so panel 25 is found at 26.
    EXPECT_EQ(cabinet_getPanelCount(cab01), 31);
    EXPECT_STREQ(cabinet_getPanel(cab01, 1)->szId, "10");
    EXPECT_STREQ(cabinet_getPanel(cab01, 26)->szId, "Q");
}

TEST_F(PanelDialogTest, NewPanelIdsMustBeGivenAndUniqueAndAreKeptAsTyped)
{
    struct Case {
        const char* what;
        Strings ids;
        const char* refusal;
    };
    // Blanks count as no id, and an id may clash with one typed beside it or with one the cabinet
    // already has.
    const Case cases[] = {
        {"blanks only", {"A", "  "}, "Enter a panel id."},
        {"twice", {"A", "A"}, "Enter a unique panel id."},
        {"an existing panel's", {"P1", "B"}, "Enter a unique panel id."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(add(
            cab01,
            [](kwbtest::Dialog& d) {
                size(d, "2", "1", "2");
                d.ok();
                // Enter Panel IDs has been cancelled by its own answer; Add Panels must still be
                // closed.
                d.cancel();
            },
            [&](kwbtest::Dialog& d) {
                for (size_t i = 0; i < c.ids.size(); ++i)
                    d.setText(idEdit(static_cast<int>(i)), c.ids[i]);
                d.ok();
                d.cancel();
            },
            {{IDOK, box(c.refusal, kPanelError)}}));
    }
    // One valid id in a refused set adds nothing: the panels are made all together or not at all.
    EXPECT_EQ(panelIds(cab01), Strings{"P1"});
    EXPECT_TRUE(add(
        cab01,
        [](kwbtest::Dialog& d) {
            size(d, "3", "1", "2");
            d.ok();
        },
        [](kwbtest::Dialog& d) {
            EXPECT_FALSE(d.visible(PANELDLGS_IDC_SCROLL)) << "every row in view";
            // Upper and lower case make different ids, and the leading blank of " B" is kept, so
            // the later lookup must include it.
            d.setText(idEdit(0), "a");
            d.setText(idEdit(1), "A");
            d.setText(idEdit(2), " B");
            d.setText(descriptionEdit(2), "Spare");
            d.ok();
        }));
    EXPECT_EQ(panelIds(cab01), (Strings{"P1", "a", "A", " B"}));
    EXPECT_STREQ(cabinet_findPanel(cab01, " B")->szDescription, "Spare");
    EXPECT_EQ(undoText(), "Undo add panels\tAlt+Backspace");
}

TEST_F(PanelDialogTest, APanelShrinksOnlyOverUnconnectedPatchports)
{
    EXPECT_FALSE(attributes(
        p1,
        [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(PANELDLGS_IDC_PANEL_ID), "P1");
            EXPECT_EQ(d.text(PANELDLGS_IDC_ROWS), "2");
            EXPECT_EQ(d.text(PANELDLGS_IDC_COLUMNS), "8");
            EXPECT_TRUE(d.checked(PANELDLGS_IDC_ROW_FIRST));
            // Four columns would cut off the right half of both rows, and with it connected
            // patchports of the first.
            d.setText(PANELDLGS_IDC_COLUMNS, "4");
            d.ok();
            d.cancel();
        },
        {{IDOK, box("The panel cannot be set to this size because connected patchports or general box ports would "
                    "be lost.  Choose a different size.",
                    kPanelError)}}));
    EXPECT_EQ(panel_getColumnCount(p1), 8);
    // The second row holds only free patchports.
    EXPECT_TRUE(attributes(p1, [](kwbtest::Dialog& d) {
        d.setText(PANELDLGS_IDC_ROWS, "1");
        d.ok();
    }));
    EXPECT_EQ(panel_getRowCount(p1), 1);
    // One row of eight: the patchports of the removed row are gone from the panel.
    EXPECT_EQ(panel_getPatchportCount(p1), 8);
    EXPECT_EQ(undoText(), "Undo changes to Panel P1\tAlt+Backspace");
}

TEST_F(PanelDialogTest, ANewFormatRelabelsThePanelAndNoChangeEndsWithNothing)
{
    // OK with nothing edited ends the dialog but returns false, as a cancel does.
    EXPECT_FALSE(attributes(p1, [](kwbtest::Dialog& d) { d.ok(); }));
    EXPECT_EQ(undoText(), before) << "no undo entry";
    const std::string description = p1->szDescription;
    EXPECT_TRUE(attributes(p1, [](kwbtest::Dialog& d) {
        d.setText(PANELDLGS_IDC_FORMAT, CABINET_BUILTIN_FORMATS[1]);
        d.ok();
    }));
    EXPECT_STREQ(p1->szFormat, CABINET_BUILTIN_FORMATS[1]);
    // Room for a label of 16 characters and its terminator.
    std::vector<char> expected(17);
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t column = 0; column < 8; ++column) {
            // The expected label is formed from the new format for each of the 16 positions, rows
            // and columns counted from 0, so a patchport left with its old label would show.
            panel_formatPatchportName(p1, CABINET_BUILTIN_FORMATS[1], row, column, expected.data());
            EXPECT_STREQ(patchport_szLabel(panel_getPatchport(p1, row, column)), expected.data());
        }
    EXPECT_STREQ(p1->szId, "P1");
    EXPECT_EQ(p1->szDescription, description);
    EXPECT_EQ(panel_getPatchportCount(p1), 16);
    // Ids: blank and another panel's are refused.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Gives the cabinet a second id for P1 to collide with. The null unit keeps it out of the undo
    // entries.
    cabinet_addPanel(cab01, "P2", 1, 1, CABINET_BUILTIN_FORMATS[0], "", true);
    uow_end("");
    dropUnits();
    for (const auto& [id, refusal] :
         {std::pair<const char*, const char*>{" ", "Enter a panel id."}, {"P2", "Enter a unique panel id."}}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(attributes(p1,
                                [&](kwbtest::Dialog& d) {
                                    d.setText(PANELDLGS_IDC_PANEL_ID, id);
                                    d.ok();
                                    d.cancel();
                                },
                                {{IDOK, box(refusal, kPanelError)}}));
    }
}

} // namespace
} // namespace maintest
