// Matrix sets in the program on a copy of the bundled sample: View >
// Visualized Matrices... lists the sample's two directors by number and
// then its crossbar switch; a set saved as "day" is one Undo step and the
// first entry of the Restore submenu; deleting it asks once, and Undo
// brings it back.
#include "program_fixture.h"

#include <string>

#include <plat/menu.h>

#include "di/matrixset.h"
#include "main/cmdids.h"
#include "main/dir/matsets.h"

namespace {

using marlocktest::ProgramTest;

class MatrixSetsProgram : public ProgramTest {
protected:
    static std::string menuText(UINT id)
    {
        char text[300] = {};
        GetMenuString(GetMenu(state().mainWindow), id, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    void command(UINT id)
    {
        user.whenIdle([this, id] { user.command(state().mainWindow, id); });
    }
};

TEST_F(MatrixSetsProgram, DefineSaveRestoreAndDeleteOnTheSample)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    command(IDM_VIEW_VISUALIZED_MATRICES);
    user.answerDialog(MATSET_CHOOSE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(matset_labelId(0)), "SWCH_61");
        EXPECT_EQ(d.text(matset_labelId(1)), "SWCH_62");
        EXPECT_EQ(d.text(matset_labelId(2)), "XBAR01");
        EXPECT_EQ(GetDlgItem(d.hwnd(), matset_comboId(3)), nullptr) << "three rows";
        EXPECT_EQ(d.text(matset_comboId(0)), "<none>");
        EXPECT_EQ(d.text(matset_comboId(1)), "<none>");
        d.ok();
    });
    command(IDM_VIEW_SAVE_MATRIX_SET);
    user.answerDialog(MATSET_SAVE_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(MATSET_IDC_NAME, "day");
        d.ok();
    });
    user.whenIdle([] {
        EXPECT_NE(matrixSet_find("day"), nullptr);
        EXPECT_EQ(menuText(IDM_EDIT_UNDO), "Undo creation of matrix set\tAlt+Backspace");
        EXPECT_EQ(menuText(IDM_VIEW_MATRIX_SET_FIRST), "&1 day");
    });
    command(IDM_VIEW_DELETE_MATRIX_SET);
    user.answerDialog(MATSET_DELETE_DIALOG, [](kwbtest::Dialog& d) {
        d.select(MATSET_IDC_LIST, 0);
        d.ok();
    });
    user.answerBox(IDYES, {"Delete matrix set day?", std::nullopt, std::nullopt});
    user.whenIdle([] { EXPECT_EQ(matrixSet_find("day"), nullptr); });
    command(IDM_EDIT_UNDO);
    user.whenIdle([] { EXPECT_NE(matrixSet_find("day"), nullptr) << "Undo brings the set back"; });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
