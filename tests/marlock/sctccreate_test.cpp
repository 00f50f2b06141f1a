// A serial CTC connection made from the menu in the program on the sample's
// switched CTC pair (sctc_program.h): Create > CTC connection chooses the
// CTC side, then the CNC side, and opens the edit, whose new unit makes the
// connection; the CTC list then shows it routed through director 62 with
// its details, and after Undo the list is empty again with its legends and
// "&Unused..." hidden.
#include "sctc_program.h"

#include <vector>

#include "di/conintf.h"
#include "main/connect/selectintf.h"

namespace {

using marlocktest::SerialCtcProgram;

// Steps shared by the serial CTC creation test: picking a path in the interface chooser, checking
// the empty connection list, and building the CHPID text that the dialogs are compared with.
class SerialCtcCreateProgram : public SerialCtcProgram {
protected:
    // Expands every container and selects the path's row.
    static void choosePath(kwbtest::Dialog& d, tagPATH* path)
    {
        // The rows are fetched again on each pass because a double click on a "+" row adds rows
        // below it. The growing size lets the loop also reach containers that appear inside one
        // just expanded.
        for (size_t row = 0; row < d.drawnRows(SELECTINTF_IDC_LIST).size(); ++row) {
            if (d.drawnRows(SELECTINTF_IDC_LIST).at(row).text.rfind("+", 0) == 0)
                d.doubleClick(SELECTINTF_IDC_LIST, static_cast<int>(row));
        }
        // A path's row has two empty columns before its span name, and the comparison below is for
        // the whole text, so a name that is only a prefix does not match.
        const std::string name = "\t\t" + ConnectionInterface(path).getSpanName();
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].text == name) {
                EXPECT_FALSE(rows[row].grey) << name;
                d.select(SELECTINTF_IDC_LIST, static_cast<int>(row));
                return;
            }
        }
        // This failure does not end the test; the caller still goes on to click Choose.
        ADD_FAILURE() << "no row " << name;
    }
    static void expectEmptyList(kwbtest::Dialog& d)
    {
        EXPECT_TRUE(d.items(SCTCLIST_IDC_LIST).empty());
        EXPECT_FALSE(d.visible(SCTCLIST_IDC_PHYSICAL_ONLY_LEGEND));
        EXPECT_FALSE(d.visible(SCTCLIST_IDC_BAD_ROUTE_LEGEND));
        EXPECT_FALSE(d.visible(SCTCLIST_IDC_UNUSED));
    }
    static std::string chpidText(const void* chpid, uint16_t flags)
    {
        // The flags must follow the dialog: the creation dialog shows the attributes too, while
        // the list and the details show the qualified name alone.
        char text[RINGSTRING_SIZE] = {};
        objectBarText(chpid, text, sizeof text, flags);
        return text;
    }
};

TEST_F(SerialCtcCreateProgram, CreateChoosesBothSidesTheEditMakesTheUnitAndTheListShowsTheRoutedConnection)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    // The unit asked for in the creation dialog is made in the same model that holds the pair, so
    // the connection list can find it afterwards.
    host.imageHCusInModel = [this](const kwbtest::FakeHost::ImageHCuRequest& request, OCL* cus, OCL* devices) {
        return model.defineImageHCus(request, cus, devices);
    };
    startStandalone();
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_CTC_CONNECTIONS); });
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        expectEmptyList(d);
        EXPECT_FALSE(d.visible(IDOK));
        picture("SCTC_CONNECTIONS-empty");
        d.cancel();
    });
    // The pair is added only after the first list was seen empty. ctc, cnc and director are null
    // until then, so later steps read them inside their handlers, not while the steps are being
    // queued.
    user.whenIdle([&] {
        addPair();
        // The menu item asks for a host session; the command itself runs standalone.
        PostMessage(state().mainWindow, WM_COMMAND, IDM_CREATE_CTC_CONNECTION, 0);
    });
    user.answerDialog(SCTCDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(CRESCTC_IDC_CNC_BUTTON));
        // The click returns once the chooser it opens has been answered, so the CNC button can be
        // checked right after it.
        d.click(CRESCTC_IDC_CTC_BUTTON);
        EXPECT_TRUE(d.enabled(CRESCTC_IDC_CNC_BUTTON));
        d.click(CRESCTC_IDC_CNC_BUTTON);
        EXPECT_EQ(d.text(CRESCTC_IDC_CTC_TEXT), chpidText(ctc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
        EXPECT_EQ(d.text(CRESCTC_IDC_CNC_TEXT), chpidText(cnc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
        picture("CREATE_SCTC");
        d.ok();
    });
    // Both choosers have the same dialog id, so the order of these two answers decides the sides:
    // CTC first, then CNC.
    user.answerDialog(SCTCDLGS_CHOOSE_CHPID_DIALOG, [&](kwbtest::Dialog& d) {
        choosePath(d, ctc->lpPath);
        picture("SELECT_CHPID_FOR_CTC");
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerDialog(SCTCDLGS_CHOOSE_CHPID_DIALOG, [&](kwbtest::Dialog& d) {
        choosePath(d, cnc->lpPath);
        picture("SELECT_CHPID_FOR_CTC-cnc");
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(director, name, sizeof name);
        EXPECT_EQ(d.text(EDSCTC_IDC_ROUTED), std::string("CTC connection routed via ") + name);
        // Cancelling the edit afterwards does not take back the new unit, as the Undo text and the
        // list show.
        d.click(EDSCTC_IDC_CTC_BUTTON + EDSCTC_BUTTON_ADD_NEW);
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_CU), "4000");
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_COUNT), "4");
        d.ok();
    });
    user.whenIdle([&] {
        EXPECT_EQ(undoText(), "Undo create CTC control unit(s)\tAlt+Backspace");
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_CTC_CONNECTIONS);
    });
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> rows = d.items(SCTCLIST_IDC_LIST);
        // Stops this step before rows[0] is read from an empty list.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], chpidText(ctc, OBJBAR_QUALIFIED) + "\tCTC\t\t\t\t62\t13\t\t\t" +
                               chpidText(cnc, OBJBAR_QUALIFIED) + "\tCNC")
            << "through director 62 toward the CNC side's port 13";
        EXPECT_FALSE(d.visible(SCTCLIST_IDC_BAD_ROUTE_LEGEND));
        d.select(SCTCLIST_IDC_LIST, 0);
        picture("SCTC_CONNECTIONS");
        d.click(SCTCLIST_IDC_DETAILS);
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_DETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SCTCDETAILS_IDC_CTC_GROUP), "CTC or FC CHPID: " + chpidText(ctc, OBJBAR_QUALIFIED));
        EXPECT_EQ(d.text(SCTCDETAILS_IDC_CNC_GROUP), "CTC/FCV or FC CHPID: " + chpidText(cnc, OBJBAR_QUALIFIED));
        // The list in the details dialog has the same control id as the one in the connection
        // list.
        EXPECT_FALSE(d.items(SCTCLIST_IDC_LIST).empty());
        picture("VIEW_SCTC_DETAILS");
        d.cancel();
    });
    // Undo takes back only the new control unit. The pair was added outside the undo and stays, so
    // the list is empty for want of a unit, not of CHPIDs.
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO); });
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_CTC_CONNECTIONS); });
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        expectEmptyList(d);
        d.cancel();
    });
    closeAndConfirm();
    // The queued steps play out in here, while the locals they capture by reference are still
    // alive.
    EXPECT_EQ(run(path), 0);
}

} // namespace
