/*
 * Opens the modal dialog with a scripted user in place of a person and checks what it displays and
 * which value it returns. Each test queues its answer with user.answerDialog before calling
 * show(), because DialogBoxParam does not return until the dialog has ended. The rows come from
 * the chpids collection, filled through add() with records made by the host model, while the
 * requested type and mode travel beside it in the parameters. TearDown deletes the collection and
 * checks that no scripted answer was left unused.
 */
#include "di/chpidupd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/distart.h"
#include "di_fixture.h"
#include "plat/controls.h"
#include "plat/dlg.h"
#include "plat/gdi.h"
#include "support/host_model.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::Dialog;

constexpr uint32_t FC = 14;  // "FC"
constexpr uint32_t CNC = 3;  // "CNC"
constexpr uint32_t CBR = 17; // "CBR"

class ChpidUpdate : public kwbtest::DiTest {
protected:
    void TearDown() override
    {
        if (chpids != nullptr)
            ocl_del(chpids);
        EXPECT_EQ(user.pending(), 0u);
        DiTest::TearDown();
    }
    void add(tagHCHPID* chpid)
    {
        // The collection is made on first use. The result of ocl_add is stored back, so later
        // calls work on whichever collection it returned.
        if (chpids == nullptr)
            chpids = ocl_new(4);
        chpids = ocl_add(chpids, reinterpret_cast<intptr_t>(chpid));
    }
    INT_PTR show(uint32_t type, uint32_t mode)
    {
        // With nothing added, an empty collection is created and kept in chpids, so the dialog
        // gets a real one and TearDown deletes it. The parameters may live on the stack because
        // the modal call ends before this function does.
        ChpidUpdateParms parms{chpids != nullptr ? chpids : (chpids = ocl_new(1)), type, mode};
        return DialogBoxParam(di_moduleHandle(), DI_DLG_SHOW_CHPID_UPDATE, mainWindow(), dlgShowChpidUpdate,
                              reinterpret_cast<LPARAM>(&parms));
    }
    // The rows the list shows, as the user reads them.
    std::vector<std::string> rowsOf(uint32_t type, uint32_t mode)
    {
        std::vector<std::string> rows;
        // The answer runs inside show(), so filling the local vector by reference is valid. It
        // must close the dialog, or show() would never return.
        user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [&](Dialog& d) {
            rows = kwbtest::ScriptedUser::items(d.item(IDC_CHPIDUPD_LIST));
            d.ok();
        });
        show(type, mode);
        return rows;
    }

    kwbtest::HostModel model;
    kwbtest::ScriptedUser user;
    // Null until add() or show() creates it. A test that deletes it midway must set it back to
    // null, or TearDown would delete it a second time.
    OCL chpids = nullptr;
};

TEST_F(ChpidUpdate, TheTemplateAsTabled)
{
    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [](Dialog& d) {
        EXPECT_EQ(kwbtest::ScriptedUser::text(d.hwnd()), "CHPIDs to be Updated");
        const DWORD list = static_cast<DWORD>(GetWindowLong(d.item(IDC_CHPIDUPD_LIST), GWL_STYLE));
        for (DWORD style :
             {DWORD(WS_BORDER), DWORD(WS_TABSTOP), DWORD(LBS_NOTIFY), DWORD(LBS_SORT), DWORD(LBS_USETABSTOPS)})
            EXPECT_EQ(list & style, style) << std::hex << style;
        // The list's scroll bar shows once its rows do not fit.
        for (int row = 0; row < 20; ++row)
            SendMessage(d.item(IDC_CHPIDUPD_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
        // The style is fetched again because the value in list was read before the twenty rows
        // went in.
        EXPECT_TRUE(GetWindowLong(d.item(IDC_CHPIDUPD_LIST), GWL_STYLE) & WS_VSCROLL);
        EXPECT_EQ(kwbtest::ScriptedUser::text(d.item(IDOK)), "OK");
        EXPECT_EQ(kwbtest::ScriptedUser::text(d.item(IDCANCEL)), "Cancel");
        EXPECT_EQ(kwbtest::ScriptedUser::text(d.item(IDC_CHPIDUPD_HELP)), "&Help");
        // The template's x, y, cx and cy in dialog units.
        RECT place{12, 43, 128, 108};
        // The last two members still hold width and height here, so all four numbers are scaled as
        // plain distances. Only then are they turned into edges; in dialog units the right edge
        // would be 12 + 128 = 140.
        MapDialogRect(d.hwnd(), &place);
        place.right += place.left;
        place.bottom += place.top;
        RECT actual{};
        GetWindowRect(d.item(IDC_CHPIDUPD_LIST), &actual);
        // GetWindowRect reports screen coordinates. Mapping both corners into the dialog's client
        // area makes them comparable with the template's place.
        MapWindowPoints(nullptr, d.hwnd(), reinterpret_cast<LPPOINT>(&actual), 2);
        EXPECT_EQ(actual.left, place.left);
        EXPECT_EQ(actual.bottom - actual.top, place.bottom - place.top);
        d.ok();
    });
    EXPECT_EQ(show(FC, 1), 1);
}

TEST_F(ChpidUpdate, TheColumnsStandAtTheTabStopsUnderTheHeadings)
{
    tagHPROC* proc = model.proc("P1");
    add(model.chpid(proc, 0x0A, 0, FC, 1));
    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [](Dialog& d) {
        HWND list = d.item(IDC_CHPIDUPD_LIST);
        // Forces a complete repaint at once, so that the records read below describe the row just
        // listed.
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        std::vector<LONG> lefts;
        for (const PlatDrawRecord& r : plat_paintRecords(list))
            if (r.op == PLAT_DRAW_TEXT && !r.text.empty())
                lefts.push_back(r.deviceRect.left);
        // Stops here when a column is missing, since the loop below reads up to lefts[4].
        ASSERT_EQ(lefts.size(), 5u) << "five columns";
        // Tab stops in dialog units, measured from the first column.
        for (int k = 0; k < 4; ++k) {
            const int stops[] = {27, 51, 76, 99};
            RECT unit{stops[k], 0, 0, 0};
            MapDialogRect(d.hwnd(), &unit);
            EXPECT_EQ(lefts[static_cast<size_t>(k) + 1] - lefts[0], unit.left) << stops[k];
        }
        d.ok();
    });
    show(CNC, 3);
}

TEST_F(ChpidUpdate, RowsOfASingleAndOfAMultipleChannelSubsystemProcessor)
{
    tagHPROC* single = model.proc("P1");
    add(model.chpid(single, 0x0A, 0, FC, 1));
    std::vector<std::string> rows = rowsOf(CNC, 3);
    ASSERT_EQ(rows.size(), 1u);
    // The first three fields describe the record, the last two the request: type 14 and mode 1
    // read FC and DED, while the requested 3 and 3 read CNC and SHR.
    EXPECT_EQ(rows[0], "0A\tFC\tDED\tCNC\tSHR");

    // Without a new collection the row of P1 would turn up in the second list as well.
    ocl_del(chpids);
    chpids = nullptr;
    tagHPROC* multi = model.proc("P2", true);
    model.cs(multi, 2);
    model.cs(multi, 0x1F);
    add(model.chpid(multi, 0x0A, 2, FC, 3));
    add(model.chpid(multi, 0x05, 0x1F, CBR, 2));
    rows = rowsOf(FC, 0);
    // Sorting goes by text, so 1F.05 stands before 2.0A although 0x1F is the larger number and its
    // row was added last.
    EXPECT_EQ(rows, (std::vector<std::string>{"1F.05\tCBR\tREC\tFC\t   ", "2.0A\tFC\tSHR\tFC\t   "}))
        << "the list sorts its rows; mode 0 is three blanks";
}

TEST_F(ChpidUpdate, HelpKeepsTheDialogOpenOkEndsWithOneCancelAndEscapeWithZero)
{
    // Reset first, so that the 1 read after the click can only come from this use of Help.
    setGbHelpCalled(0);
    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [](Dialog& d) {
        d.click(IDC_CHPIDUPD_HELP);
        EXPECT_TRUE(IsWindow(d.hwnd()));
        EXPECT_EQ(getGbHelpCalled(), 1);
        d.ok();
    });
    EXPECT_EQ(show(FC, 1), 1);
    const std::vector<std::string> help = user.log(PlatLogKind::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0], std::string("help \"") + getGszHelpFileName() + "\" command 15 data 3050");

    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [](Dialog& d) { d.cancel(); });
    EXPECT_EQ(show(FC, 1), 0);
    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [](Dialog& d) { d.key(VK_ESCAPE); });
    EXPECT_EQ(show(FC, 1), 0);
    EXPECT_TRUE(rowsOf(FC, 1).empty()) << "an empty collection, an empty list";
}

} // namespace
