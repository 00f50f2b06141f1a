// Edit Fiber Link on the bundled sample's link from PROCA.20 through
// patchport CAB01P101 to SWCH_61.00, its lower cable taken off so that the
// link has an ellipsis: the rows and glyphs, the losses, the checks of Add
// in order and the insertion (a run turned round, the side asked), Remove of
// a permanent run, the cable edit inside the dialog's unit, OK and Cancel,
// a refused end; the context items that open it; and Disconnect's choice of
// the cable at which a connection is broken.
#include "main/connect/tambolink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/panel.h"
#include "di/tambolink.h"
#include "graf/select.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/cabledlg.h"
#include "main/connect/conntexts.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/record_capture.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

// Style of the boxes that answer a wrong choice of row or patchport; a loss out of range is
// reported with the information style below instead.
constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;
// Text of a cable row whose connection has no cable. The fixture takes the cable off the last
// member, so this text stands at row 3 when the dialog opens.
constexpr char kEllipsis[] = " - - - ";

// Connector records also hold converters, so the record is tested for being a patchport before its
// label is read. A miss marks the test as failed and returns null, but does not stop the caller.
tagCONNECTOR* patchportLabelled(const char* label)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(record);
        if (physObj_isPatchport(connector) && std::strcmp(patchport_szLabel(connector), label) == 0)
            return connector;
    }
    ADD_FAILURE() << "no patchport " << label;
    return nullptr;
}

// Copies the member list from top to bottom: the front is the path, the back is the object at the
// lower end. The copy is a snapshot, so tests call this again after an edit to see the new order.
std::vector<tagHEADER*> membersOf(const tagTAMBOLINK* link)
{
    std::vector<tagHEADER*> members;
    for (int32_t i = 0; i < vla_size(link->vlaMembers); ++i)
        members.push_back(reinterpret_cast<tagHEADER*>(vla_get(link->vlaMembers, i)));
    return members;
}

// The rows the model's composition gives, as the dialog names them.
std::vector<std::string> modelRows(const tagTAMBOLINK* link)
{
    std::vector<std::string> rows;
    for (tagHEADER* member : membersOf(link)) {
        // A cable is stored with the member below it, so every member but the first puts its cable
        // row ahead of its own row. Member m thus stands at row 2m and its cable at row 2m - 1:
        // three members give five rows, with the cables at 1 and 3.
        if (!rows.empty())
            rows.push_back(tambolink_cableRowText(reinterpret_cast<tagCMINT*>(member)));
        rows.push_back(tambolink_objectRowText(member));
    }
    return rows;
}

// Reads the texts as they are drawn, so the "<<" marks of a permanent run are part of them. A
// comparison with modelRows therefore holds only while no row is marked.
std::vector<std::string> rowTexts(const kwbtest::Dialog& d, int id)
{
    std::vector<std::string> texts;
    for (const kwbtest::DrawnRow& row : d.drawnRows(id))
        texts.push_back(row.text);
    return texts;
}

// The first row of the available list that shows the text; -1 when none.
int availableRow(const kwbtest::Dialog& d, const std::string& text)
{
    const std::vector<std::string> rows = rowTexts(d, TAMBOLINK_IDC_AVAILABLE);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

// Starts each test with the link path - CAB01P101 - port, where the port has lost its cable, and
// with three patchports that tests insert or cable together. The composition rows are then 0 path,
// 1 C0001, 2 CAB01P101, 3 ellipsis, 4 port, and the row numbers in the tests rest on this.
class EditFiberLinkDialogTest : public HostDialogTest {
protected:
    EditFiberLinkDialogTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The sample is read and changed inside a null unit, which has to be open before the first
        // change to the model.
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        through = patchportLabelled("CAB01P101");
        link = patchport_getTamboLink(through);
        ASSERT_NE(link, nullptr);
        // The ends are kept as pointers because later insertions change the members between them,
        // not the ends themselves.
        path = membersOf(link).front();
        port = membersOf(link).back();
        // Takes off the cable between CAB01P101 and the port but leaves both in the link. This
        // makes the ellipsis at row 3, without which Add would have no place to insert.
        cable_disconnect(port);
        free1 = patchportLabelled("CAB01P109");
        free2 = patchportLabelled("CAB01P110");
        free3 = patchportLabelled("CAB01P111");
        uow_end("");
        // Leaves no finished unit behind, so an undo text seen later comes from the dialog under
        // test and not from this preparation.
        dropUnits();
    }
    void TearDown() override
    {
        // Read-only mode is global and one test turns it on without turning it off, so it is reset
        // here; otherwise the tests after it would run read-only.
        setTreatPWSAsReadOnly(0);
        sel_clearSelections();
        dropUnits();
        HostDialogTest::TearDown();
    }
    // Returns true when the dialog ended with OK and false when it was cancelled. The script runs
    // while the dialog is open, so its captures by reference stay valid.
    bool run(std::function<void(kwbtest::Dialog&)> act)
    {
        // The answer has to be queued first, because the next call returns only after the dialog
        // has closed.
        user.answerDialog(TAMBOLINK_DIALOG, std::move(act));
        return tambolink_runTamboLinkDialog(window(), link);
    }
    // In a null unit: the run a - b - c of free patchports cabled to each
    // other, a on top.
    static void cableRun(tagCONNECTOR* a, tagCONNECTOR* b, tagCONNECTOR* c = nullptr)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        // Fixes which side faces up, so that adding one of these patchports later does not open
        // the question about its sides.
        a->wOrientation = b->wOrientation = SUPER_IS_BACK;
        a->lpLower = &b->cm.hdr;
        b->lpUpper = &a->cm.hdr;
        cable_assign(cable_saveNew("J1", CABLE_MM_JUMPER, "3"), b);
        if (c != nullptr) {
            c->wOrientation = SUPER_IS_BACK;
            b->lpLower = &c->cm.hdr;
            c->lpUpper = &b->cm.hdr;
            cable_assign(cable_saveNew("J2", CABLE_MM_JUMPER, "3"), c);
        }
        uow_end("");
        dropUnits();
    }
    // Expands CAB01 and selects the patchport's row.
    static void pick(kwbtest::Dialog& d, const tagCONNECTOR* patchport)
    {
        // The cabinet is double-clicked only while the patchport's row is not yet shown, so a
        // second pick in the same list leaves it expanded.
        if (availableRow(d, patchport_szLabel(patchport)) < 0)
            d.doubleClick(TAMBOLINK_IDC_AVAILABLE, availableRow(d, "CAB01"));
        // Looked up again, because expanding the cabinet has changed the rows. The assertion below
        // leaves only this helper when it fails; the calling script goes on.
        const int row = availableRow(d, patchport_szLabel(patchport));
        ASSERT_GE(row, 0);
        d.select(TAMBOLINK_IDC_AVAILABLE, row);
    }

    tagCONNECTOR* through = nullptr;
    tagTAMBOLINK* link = nullptr;
    tagHEADER* path = nullptr;
    tagHEADER* port = nullptr;
    tagCONNECTOR* free1 = nullptr;
    tagCONNECTOR* free2 = nullptr;
    tagCONNECTOR* free3 = nullptr;
};

TEST_F(EditFiberLinkDialogTest, OpensOnTheCompositionAndTheLossesInOneUnit)
{
    // 2.5 has an exact binary form, so the field shows it without rounding digits.
    link->fXmitLoss = 2.5f;
    EXPECT_FALSE(run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Fiber Link");
        EXPECT_FALSE(undo_inProgressIsNull()) << "the dialog's unit";
        EXPECT_EQ(d.text(TAMBOLINK_IDC_XMIT_LOSS), "2.5");
        EXPECT_EQ(d.text(TAMBOLINK_IDC_RECV_LOSS), "Not available");
        EXPECT_EQ(
            rowTexts(d, TAMBOLINK_IDC_COMPOSITION),
            (std::vector<std::string>{conntexts_name(path), "C0001", "CAB01P101", kEllipsis, conntexts_name(port)}));
        EXPECT_EQ(d.selection(TAMBOLINK_IDC_COMPOSITION), -1);
        EXPECT_TRUE(rowTexts(d, TAMBOLINK_IDC_AVAILABLE).empty()) << "no ellipsis selected";
        for (int id : {TAMBOLINK_IDC_ADD, TAMBOLINK_IDC_REMOVE, TAMBOLINK_IDC_EDIT_CABLE})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_EQ(GetFocus(), d.item(TAMBOLINK_IDC_COMPOSITION));
        d.cancel();
    }));
}

TEST_F(EditFiberLinkDialogTest, RowsDrawTheirGlyphsBesideTheirTexts)
{
    run([&](kwbtest::Dialog& d) {
        // Records the drawing calls made while the list paints; the rows' texts are of no interest
        // here, so the result of drawnRows is dropped.
        kwbtest::RecordCapture capture;
        d.drawnRows(TAMBOLINK_IDC_COMPOSITION);
        const std::vector<PlatDrawRecord> records = capture.finish();
        // The patchport row: its outline, and its bar along the top while its
        // back faces up.
        int outlines = 0;
        int bars = 0;
        for (const PlatDrawRecord& r : records) {
            // An outline is a rectangle drawn with a null brush, which leaves the inside unfilled.
            // Just one is expected, as CAB01P101 is the only patchport in the composition.
            outlines += r.op == PLAT_DRAW_RECTANGLE && r.brush.null ? 1 : 0;
            // The bar is recognised by its height of 2 pixels, which tells it from other fills
            // such as row backgrounds.
            bars += r.op == PLAT_DRAW_FILL && r.rect.bottom - r.rect.top == 2 ? 1 : 0;
        }
        EXPECT_EQ(outlines, 1);
        EXPECT_EQ(bars, 1);
        d.cancel();
    });
    // The glyph painters on their own: the bar follows the back.
    struct Case {
        bool backDown;
        LONG barTop;
    };
    // In a glyph box 20 pixels high, a bar of 2 pixels along the bottom starts at 20 - 2 = 18, and
    // one along the top at 0.
    for (const Case c : {Case{true, 18}, Case{false, 0}}) {
        kwbtest::RecordCapture capture;
        const HDC dc = CreateCompatibleDC(nullptr);
        tambolink_drawPatchportGlyph(dc, RECT{0, 0, 20, 20}, c.backDown);
        DeleteDC(dc);
        // Needed because the checks in the loop run only for records that exist; with no fill
        // recorded at all they would pass unseen.
        bool bar = false;
        for (const PlatDrawRecord& r : capture.finish()) {
            if (r.op == PLAT_DRAW_RECTANGLE) {
                EXPECT_EQ(r.rect.left, 3) << "inset at least 3 pixels";
            }
            if (r.op == PLAT_DRAW_FILL) {
                EXPECT_EQ(r.rect.top, c.barTop);
                EXPECT_EQ(r.rect.bottom - r.rect.top, 2);
                bar = true;
            }
        }
        EXPECT_TRUE(bar);
    }
}

TEST_F(EditFiberLinkDialogTest, AddChecksInOrderQuietlyOrWithTheirWarning)
{
    tagCONNECTOR* notInstalled = patchportLabelled("CAB01P112");
    uow_startNull(__FILE_NAME__, __LINE__);
    notInstalled->wFlags |= CONNECTOR_NOT_INSTALLED;
    uow_end("");
    // Gives free2 a cable on both sides, which its case needs. free1 is cabled only below and can
    // still go in.
    cableRun(free1, free2, free3);
    struct Case {
        const char* what;
        tagCONNECTOR* patchport;
        int row;
        const char* warning; // null: refused silently, "": accepted
    };
    // Row 3 is the ellipsis, so the cases there are decided by the patchport alone. The case at
    // row 2 uses a patchport that is accepted at row 3, so only the missing ellipsis can be what
    // refuses it.
    const Case cases[] = {
        {"not installed", notInstalled, 3, nullptr},
        {"reaching a logical end", through, 3, "Patchport CAB01P101 is already in use."},
        {"cabled above and below", free2, 3, "Patchport CAB01P110 is already connected front and back."},
        {"no ellipsis selected", free1, 2, "Select an ellipsis from the right hand list."},
        {"free with an ellipsis", free1, 3, ""},
    };
    run([&](kwbtest::Dialog& d) {
        for (const Case& c : cases) {
            d.select(TAMBOLINK_IDC_COMPOSITION, c.row);
            const bool accepted = c.warning != nullptr && c.warning[0] == '\0';
            // The last argument makes the check quiet: it reports by its result alone, and no box
            // is queued for it.
            EXPECT_EQ(tambolink_addPatchport(d.hwnd(), link, c.patchport, true), accepted) << c.what;
            if (c.warning == nullptr || accepted)
                continue;
            // Only a refusal that has a text is repeated aloud. Its box is queued just before the
            // call that opens it, and its owner must be the dialog.
            user.answerBox(IDOK, {std::string(c.warning), std::string(main_getCaption()), kWarning, d.hwnd()});
            EXPECT_FALSE(tambolink_addPatchport(d.hwnd(), link, c.patchport, false)) << c.what;
        }
        // Five cases give three boxes: the patchport that is not installed is refused without one,
        // and the accepted one is not called aloud.
        EXPECT_TRUE(user.log(PlatLogKind::MessageBox).size() == 3u);
        d.cancel();
    });
}

TEST_F(EditFiberLinkDialogTest, TheAvailableListGreysWhatCannotGoInAndAddFollowsTheSelection)
{
    cableRun(free1, free2, free3);
    run([&](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 3);
        // The row can be selected although it is grey; the refusal shows in the Add button.
        pick(d, free2);
        EXPECT_FALSE(d.enabled(TAMBOLINK_IDC_ADD)) << "cabled front and back";
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(TAMBOLINK_IDC_AVAILABLE);
        const auto grey = [&](const tagCONNECTOR* p) {
            return rows[static_cast<size_t>(availableRow(d, patchport_szLabel(p)))].grey;
        };
        EXPECT_TRUE(grey(free2));
        EXPECT_TRUE(grey(through)) << "in use";
        EXPECT_FALSE(grey(free1));
        EXPECT_FALSE(rows[static_cast<size_t>(availableRow(d, "CAB01"))].grey) << "the cabinet";
        pick(d, free1);
        EXPECT_TRUE(d.enabled(TAMBOLINK_IDC_ADD));
        // The first match for "CAB01" is the cabinet even when its patchports are listed below it.
        d.select(TAMBOLINK_IDC_AVAILABLE, availableRow(d, "CAB01"));
        EXPECT_FALSE(d.enabled(TAMBOLINK_IDC_ADD)) << "a cabinet";
        d.select(TAMBOLINK_IDC_COMPOSITION, 1);
        EXPECT_TRUE(rowTexts(d, TAMBOLINK_IDC_AVAILABLE).empty()) << "a cable row with its cable";
        EXPECT_FALSE(d.enabled(TAMBOLINK_IDC_ADD));
        d.cancel();
    });
}

TEST_F(EditFiberLinkDialogTest, ALinkWithAllItsCablesOffersNothingToAdd)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // Fills the only gap, the connection above the port, so that none of the five rows is an
    // ellipsis any more.
    cable_assign(cable_saveNew("C9999", CABLE_MM_JUMPER, "3"), port);
    uow_end("");
    run([&](kwbtest::Dialog& d) {
        for (int row = 0; row < 5; ++row) {
            d.select(TAMBOLINK_IDC_COMPOSITION, row);
            EXPECT_TRUE(rowTexts(d, TAMBOLINK_IDC_AVAILABLE).empty()) << row;
            EXPECT_FALSE(d.enabled(TAMBOLINK_IDC_ADD)) << row;
        }
        d.cancel();
    });
}

TEST_F(EditFiberLinkDialogTest, ANewPatchportIsAskedWhichSideFacesDownAndGoesAboveTheEllipsis)
{
    EXPECT_TRUE(run([&](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 3);
        pick(d, free1);
        // Queued before the click on Add, because the question opens and closes within that click.
        user.answerDialog(TAMBOLINK_QUERY_DIALOG, [&](kwbtest::Dialog& q) {
            EXPECT_EQ(q.caption(), "Add Patchport (General Box Port) to Fiber Link");
            EXPECT_EQ(q.text(TAMBOLINK_IDC_QUERY_GROUP), "Connect " + conntexts_name(port));
            EXPECT_EQ(q.text(TAMBOLINK_IDC_QUERY_BACK), "to the BACK of CAB01P109");
            EXPECT_EQ(q.text(TAMBOLINK_IDC_QUERY_FRONT), "to the FRONT of CAB01P109");
            EXPECT_TRUE(q.checked(TAMBOLINK_IDC_QUERY_FRONT));
            // Escape must not close the question: the insertion needs a side, so only an answer
            // ends it.
            q.key(VK_ESCAPE);
            EXPECT_TRUE(IsWindow(q.hwnd())) << "Escape leaves the side to decide";
            q.click(TAMBOLINK_IDC_QUERY_BACK);
            q.ok();
        });
        d.click(TAMBOLINK_IDC_ADD);
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION),
                  (std::vector<std::string>{conntexts_name(path), "C0001", "CAB01P101", kEllipsis, "CAB01P109",
                                            kEllipsis, conntexts_name(port)}));
        // The port hangs below the new patchport, so answering BACK makes the back the side that
        // faces down.
        EXPECT_EQ(free1->wOrientation & CONNECTOR_ORIENTATION, SUB_IS_BACK);
        // A patchport with its sides decided goes in without the question,
        // above the ellipsis now selected again.
        free2->wOrientation = SUPER_IS_BACK;
        // The selected ellipsis is now the one directly above the port, at row 5. That is why
        // free2 lands between free1 and the port rather than above free1.
        pick(d, free2);
        d.click(TAMBOLINK_IDC_ADD);
        // Both patchports stand in the order in which they were added, each directly above the
        // port when it went in.
        EXPECT_EQ(membersOf(link),
                  (std::vector<tagHEADER*>{path, &through->cm.hdr, &free1->cm.hdr, &free2->cm.hdr, port}));
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION), modelRows(link));
        d.ok();
    }));
    EXPECT_EQ(undoText(), "Undo changes to Fiber link\tAlt+Backspace");
}

TEST_F(EditFiberLinkDialogTest, APatchportCabledOnlyBelowIsTurnedRoundWithItsRun)
{
    cableRun(free1, free2);
    EXPECT_TRUE(run([&](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 3);
        pick(d, free1);
        d.click(TAMBOLINK_IDC_ADD);
        // free1 had free2 below: the run now hangs with free1 at its bottom.
        EXPECT_EQ(membersOf(link),
                  (std::vector<tagHEADER*>{path, &through->cm.hdr, &free2->cm.hdr, &free1->cm.hdr, port}));
        // Before the insertion this pointer led to free2. After the turn the side that was free
        // holds the port, and the cable to free2 is on the upper side.
        EXPECT_EQ(free1->lpLower, port);
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION), modelRows(link));
        d.ok();
    }));
}

TEST_F(EditFiberLinkDialogTest, RemoveTakesAPermanentRunOutWholeButNotOneJoinedToAnEnd)
{
    // through - free1 - free2 - free3 - port, free1 to free3 joined permanently.
    uow_startNull(__FILE_NAME__, __LINE__);
    // The sides are set here because these insertions call the model directly, without the dialog
    // that would ask for them.
    for (tagCONNECTOR* p : {free1, free2, free3})
        p->wOrientation = SUPER_IS_BACK;
    // Each insertion goes above the one before it, so the run is built from the bottom: free3
    // above the port, free2 above free3, free1 above free2.
    tambolink_insertPatchportAboveX(link, reinterpret_cast<tagCMINT*>(port), free3);
    tambolink_insertPatchportAboveX(link, &free3->cm, free2);
    tambolink_insertPatchportAboveX(link, &free2->cm, free1);
    // The flag belongs to the connection above the object named. free2 and free3 thus tie the
    // three patchports together, and through is tied to the path. free1 and port stay without it,
    // which bounds the run on both sides.
    cmInt_setConnectionPermanent(free2, true);
    cmInt_setConnectionPermanent(free3, true);
    cmInt_setConnectionPermanent(through, true);
    uow_end("");
    dropUnits();
    EXPECT_TRUE(run([&](kwbtest::Dialog& d) {
        // Row 1 is a cable, for which Remove is disabled, so the function is called directly to
        // reach its warning.
        user.answerBox(IDOK, {"Select a patchport from the right hand list.", std::nullopt, kWarning});
        d.select(TAMBOLINK_IDC_COMPOSITION, 1);
        EXPECT_FALSE(d.enabled(TAMBOLINK_IDC_REMOVE));
        EXPECT_FALSE(tambolink_removePatchport(d.hwnd(), link, false));
        // CAB01P101 is joined permanently to the path above it.
        d.select(TAMBOLINK_IDC_COMPOSITION, 2);
        EXPECT_FALSE(d.enabled(TAMBOLINK_IDC_REMOVE));
        std::vector<kwbtest::DrawnRow> rows = d.drawnRows(TAMBOLINK_IDC_COMPOSITION);
        // rfind with position 0 can match only at the start of the text, so this tests for a
        // prefix.
        EXPECT_EQ(rows[0].text.rfind("<<", 0), 0u) << "the path is in the run";
        EXPECT_TRUE(rows[2].grey) << "the marker grey while Remove is off";
        user.answerBox(IDOK, {"The connection from patchport CAB01P101 to " +
                                  ConnectionInterface(reinterpret_cast<tagPATH*>(path)).getShortName() +
                                  " is permanent. It cannot be disconnected using this dialog.",
                              std::nullopt, kWarning});
        // The double click tries the removal even though the button is disabled, and so brings up
        // the reason for the refusal.
        d.doubleClick(TAMBOLINK_IDC_COMPOSITION, 2);
        // The run in the middle goes as a whole.
        d.select(TAMBOLINK_IDC_COMPOSITION, 6);
        EXPECT_TRUE(d.enabled(TAMBOLINK_IDC_REMOVE));
        rows = d.drawnRows(TAMBOLINK_IDC_COMPOSITION);
        // With six members the three patchports stand at rows 4, 6 and 8. Rows 5 and 7 are the
        // permanent cables between them, so one selected patchport marks five rows.
        for (int row : {4, 5, 6, 7, 8})
            EXPECT_EQ(rows[static_cast<size_t>(row)].text.rfind("<<", 0), 0u) << row;
        EXPECT_NE(rows[3].text.rfind("<<", 0), 0u) << "the cable to CAB01P101 is not permanent";
        d.click(TAMBOLINK_IDC_REMOVE);
        EXPECT_EQ(membersOf(link), (std::vector<tagHEADER*>{path, &through->cm.hdr, port}));
        // The ends of the gap are joined again: the port's upper neighbour is CAB01P101, as before
        // the run was put in.
        EXPECT_EQ(cmInt_superObj(port), &through->cm.hdr);
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION), modelRows(link));
        d.ok();
    }));
}

TEST_F(EditFiberLinkDialogTest, EditCableRunsInsideTheDialogsUnitAndBeepsOnAnObjectRow)
{
    run([&](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 2);
        EXPECT_FALSE(d.enabled(TAMBOLINK_IDC_EDIT_CABLE));
        d.select(TAMBOLINK_IDC_COMPOSITION, 3);
        // Row 3 has no cable yet, so this dialog puts one there rather than changing one; the row
        // then shows its ID instead of the ellipsis.
        user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& cable) {
            cable.setText(CABLEEDIT_IDC_ID, "C7777");
            cable.ok();
        });
        d.click(TAMBOLINK_IDC_EDIT_CABLE);
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION)[3], "C7777");
        EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace") << "no unit of its own";
        d.cancel();
    });
    // The cable dialog ended with OK, yet its cable is gone: it was part of the outer dialog's
    // unit, which Cancel backs out.
    EXPECT_EQ(reinterpret_cast<tagCMINT*>(port)->lpCable, nullptr) << "backed out with the dialog";
}

TEST_F(EditFiberLinkDialogTest, OkChecksEachLossThenEndsTheUnitAndCancelPutsEverythingBack)
{
    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    const Case refusals[] = {
        {TAMBOLINK_IDC_XMIT_LOSS, "10000", "Transmit loss must be a value between 0 and 9999."},
        {TAMBOLINK_IDC_RECV_LOSS, "99999", "Receive loss must be a value between 0 and 9999."},
    };
    EXPECT_TRUE(run([&](kwbtest::Dialog& d) {
        for (const Case& c : refusals) {
            d.setText(c.id, c.typed);
            user.answerBox(IDOK, {std::string(c.message), std::nullopt, kInformation});
            d.ok();
            EXPECT_EQ(GetFocus(), d.item(c.id));
            // Puts a valid value back, so that the next refusal can come only from its own field.
            d.setText(c.id, "0");
        }
        d.setText(TAMBOLINK_IDC_XMIT_LOSS, "3.25");
        // The words are accepted in any case and with blanks after them, and are stored as a loss
        // of 0.
        d.setText(TAMBOLINK_IDC_RECV_LOSS, "not AVAILABLE  ");
        d.ok();
    }));
    EXPECT_EQ(link->fXmitLoss, 3.25f);
    EXPECT_EQ(link->fRecvLoss, 0.0f);
    EXPECT_EQ(undoText(), "Undo changes to Fiber link\tAlt+Backspace");

    dropUnits();
    // Hangs free3 below free2, so that the Add of free2 further down also turns a run round.
    // Cancel then has more than a plain insertion to undo.
    cableRun(free2, free3);
    // Noted after the preparation and before the dialog opens, so the later comparison covers just
    // what the dialog did.
    StoreNote* before = comp_noteStore();
    EXPECT_FALSE(run([&](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 3);
        pick(d, free1);
        user.answerDialog(TAMBOLINK_QUERY_DIALOG, [](kwbtest::Dialog& q) { q.ok(); });
        d.click(TAMBOLINK_IDC_ADD);
        pick(d, free2);
        d.click(TAMBOLINK_IDC_ADD);
        user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& cable) {
            cable.setText(CABLEEDIT_IDC_ID, "C7778");
            cable.ok();
        });
        d.select(TAMBOLINK_IDC_COMPOSITION, 1);
        d.click(TAMBOLINK_IDC_EDIT_CABLE);
        // Row 4 is free1. The members are now path, CAB01P101, free1, free3, free2 and port, as
        // the run of free2 was turned round on its way in.
        d.select(TAMBOLINK_IDC_COMPOSITION, 4);
        d.click(TAMBOLINK_IDC_REMOVE);
        d.setText(TAMBOLINK_IDC_XMIT_LOSS, "7");
        d.cancel();
    }));
    EXPECT_NE(comp_compareWithNote(before), COMP_FAIL) << "the link, its composition and losses as at opening";
    // 3.25 is what the first dialog stored with OK; the 7 typed into the second one must not reach
    // the link.
    EXPECT_EQ(link->fXmitLoss, 3.25f);
}

TEST_F(EditFiberLinkDialogTest, ARefusedEndShowsWhatTheModelHoldsAndKeepsTheDialogOpenInANewUnit)
{
    EXPECT_FALSE(run([&](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 3);
        pick(d, free1);
        user.answerDialog(TAMBOLINK_QUERY_DIALOG, [](kwbtest::Dialog& q) { q.ok(); });
        d.click(TAMBOLINK_IDC_ADD);
        d.setText(TAMBOLINK_IDC_XMIT_LOSS, "5");
        // Turned on only after the insertion, so that the edit itself succeeds and it is the end
        // of the unit that gets refused.
        setTreatPWSAsReadOnly(1);
        user.answerBox(IDOK, {"QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.",
                              std::nullopt, std::nullopt});
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION), modelRows(link));
        // With the insertion still in place there would be seven rows, four members and three
        // cable rows. The typed loss of 5 is dropped as well.
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION).size(), 5u) << "the insertion was backed out";
        EXPECT_EQ(d.text(TAMBOLINK_IDC_XMIT_LOSS), "Not available");
        EXPECT_FALSE(undo_inProgressIsNull()) << "a fresh unit";
        d.cancel();
    }));
}

TEST_F(EditFiberLinkDialogTest, ASecondDialogWhileOneIsOpenIsAnInternalFailure)
{
    run([&](kwbtest::Dialog& d) {
        // The second call is made from within the first dialog's script, while that dialog is
        // still open. The first one must survive it and close by its own Cancel.
        EXPECT_INTERNAL_FAILURE(tambolink_runTamboLinkDialog(d.hwnd(), link));
        d.cancel();
    });
}

TEST_F(EditFiberLinkDialogTest, ThePatchportsAndTheConvertersContextItemsOpenIt)
{
    user.answerDialog(TAMBOLINK_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION)[2], "CAB01P101");
        d.cancel();
    });
    sel_clearSelections();
    sel_selectObj(&through->cm.hdr);
    main_command(IDM_POPUP_PATCHPORT_TAMBOLINK);
    // Nothing pending shows that the dialog did open. Without this check a command that opened
    // nothing would pass, as the expectations in the script would never run.
    EXPECT_EQ(user.pending(), 0u);

    // A serial-to-parallel converter put above DASD07's first CU interface
    // owns the link of the chain above it.
    tagCUINT* cuInt = kwbtest::sampleCuInterface("DASD07", 0);
    uow_startNull(__FILE_NAME__, __LINE__);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    std::strcpy(converter->szName, "CV01");
    converter_insertAbove(converter, cuInt);
    uow_end("");
    dropUnits();
    ASSERT_NE(converter->cm.lpTamboLink, nullptr);
    user.answerDialog(TAMBOLINK_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION), modelRows(converter->cm.lpTamboLink));
        // The converter is the last row because it is the lower end of its link, the place the
        // port has in the fixture's link.
        EXPECT_EQ(rowTexts(d, TAMBOLINK_IDC_COMPOSITION).back(), tambolink_objectRowText(converter));
        d.cancel();
    });
    sel_clearSelections();
    sel_selectObj(&converter->cm.hdr);
    main_command(IDM_POPUP_CVTR_TAMBOLINK);
    EXPECT_EQ(user.pending(), 0u);
}

// Disconnect: the cables of the link with CAB01P101, its lower one taken
// off and put back permanent where a case needs it.
class DisconnectPositionDialogTest : public EditFiberLinkDialogTest {
protected:
    // Starts from the port at the lower end. When the result is true, chosen holds the interface
    // just below the picked cable.
    bool choose(std::function<void(kwbtest::Dialog&)> act, ConnectionInterface& chosen)
    {
        user.answerDialog(DISCONNECTPOS_DIALOG, std::move(act));
        return tambolink_runChooseDisconnectPosition(window(), reinterpret_cast<tagPHYSOBJ*>(port), 0, &chosen);
    }
};

TEST_F(DisconnectPositionDialogTest, TheLowestBreakableCableIsPreselectedAndItsInterfaceChosen)
{
    ConnectionInterface chosen;
    StoreNote* before = comp_noteStore();
    EXPECT_TRUE(choose(
        [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Disconnect");
            // Row 3 is the ellipsis above the port: a connection without a cable can be broken
            // too, and this one is the lowest.
            EXPECT_EQ(d.selection(TAMBOLINK_IDC_COMPOSITION), 3);
            const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(TAMBOLINK_IDC_COMPOSITION);
            EXPECT_TRUE(rows[0].grey);
            EXPECT_FALSE(rows[1].grey);
            EXPECT_TRUE(rows[2].grey);
            d.select(TAMBOLINK_IDC_COMPOSITION, 2);
            // Row 2 is an object and not a cable, so it offers no place to break the link.
            EXPECT_FALSE(d.enabled(IDOK));
            d.select(TAMBOLINK_IDC_COMPOSITION, 1);
            EXPECT_TRUE(d.enabled(IDOK));
            d.ok();
        },
        chosen));
    // Below the cable C0001: CAB01P101's side that faces up, its back.
    EXPECT_EQ(chosen, ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(through), 1));
    EXPECT_NE(comp_compareWithNote(before), COMP_FAIL) << "the dialog changes nothing";
    // A double click on a cable row both chooses it and ends the dialog. Row 3 lies directly above
    // the port, so the port's own interface is returned.
    EXPECT_TRUE(choose([](kwbtest::Dialog& d) { d.doubleClick(TAMBOLINK_IDC_COMPOSITION, 3); }, chosen));
    EXPECT_EQ(chosen, ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(port)));
}

TEST_F(DisconnectPositionDialogTest, ALinkOfPermanentCablesOpensWithoutASelectionAndOkWarns)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // These are the two connections of the link, above CAB01P101 and above the port, so none is
    // left that could be broken.
    cmInt_setConnectionPermanent(through, true);
    cmInt_setConnectionPermanent(port, true);
    uow_end("");
    ConnectionInterface chosen;
    EXPECT_FALSE(choose(
        [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.selection(TAMBOLINK_IDC_COMPOSITION), -1);
            user.answerBox(IDOK, {"Please select one of the marked cable positions.", std::nullopt, kWarning});
            // OK without a selection warns and leaves the dialog open, which is why a Cancel has
            // to follow.
            d.ok();
            d.cancel();
        },
        chosen));
    // Cancel leaves the caller's interface null, as it was before the call.
    EXPECT_TRUE(chosen.isNull());
}

} // namespace
} // namespace maintest
