// The standard dialog template: its frame, and the OK / Cancel / Help row
// across the bottom or down the right edge, whose buttons end the dialog
// or open its help topic.
#include "main/dlgtemplate.h"

#include <gtest/gtest.h>

#include <plat/windows.h>

#include "di/distart.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "main_fixture.h"

namespace maintest {
namespace {

constexpr char kAcross[] = "STANDARDACROSS";
constexpr char kDown[] = "STANDARDDOWN";
constexpr int kField = 303;

class StandardTemplateTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        const std::vector<PlatDialogItem> items = {DlgEditText(kField, 8, 8, 100, 12, WS_TABSTOP)};
        plat_registerDialog(main_getModule(),
                            dlgtemplate_standard(kAcross, "Across", 200, 80, items, DlgButtonRow{8, 60, 60, true}));
        plat_registerDialog(main_getModule(),
                            dlgtemplate_standard(kDown, "Down", 200, 80, items, DlgButtonRow{140, 8, 18, false}));
    }
    void TearDown() override
    {
        setGbHelpCalled(0);
        MainLibTest::TearDown();
    }
    static RECT rectOf(kwbtest::Dialog& d, int id)
    {
        RECT r{};
        GetWindowRect(d.item(id), &r);
        return r;
    }
};

TEST_F(StandardTemplateTest, TheRowStandsAcrossOrDownWithOKTheDefaultAndEachButtonEndsTheDialogOrOpensItsHelp)
{
    for (const bool across : {true, false}) {
        const char* name = across ? kAcross : kDown;
        SCOPED_TRACE(name);
        for (const int button : {IDOK, IDCANCEL, IDC_DIALOG_HELP}) {
            WinDialog dialog(4711, 0);
            setGbHelpCalled(0);
            user.answerDialog(name, [&](kwbtest::Dialog& d) {
                EXPECT_EQ(d.caption(), across ? "Across" : "Down");
                EXPECT_EQ(GetWindowLong(d.hwnd(), GWL_STYLE) & DLGTEMPLATE_STYLE & ~DS_SETFONT,
                          DLGTEMPLATE_STYLE & ~DS_SETFONT);
                EXPECT_EQ(d.text(IDOK), "OK");
                EXPECT_EQ(d.text(IDCANCEL), "Cancel");
                EXPECT_EQ(d.text(IDC_DIALOG_HELP), "&Help");
                EXPECT_EQ(GetWindowLong(d.item(IDOK), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
                const RECT ok = rectOf(d, IDOK), cancel = rectOf(d, IDCANCEL), help = rectOf(d, IDC_DIALOG_HELP);
                const RECT field = rectOf(d, kField);
                if (across) {
                    EXPECT_TRUE(ok.top == cancel.top && cancel.top == help.top);
                    EXPECT_TRUE(ok.right < cancel.left && cancel.right < help.left);
                    EXPECT_GT(ok.top, field.bottom) << "below the dialog's own items";
                } else {
                    EXPECT_TRUE(ok.left == cancel.left && cancel.left == help.left);
                    EXPECT_TRUE(ok.bottom < cancel.top && cancel.bottom < help.top);
                    EXPECT_GT(ok.left, field.right) << "right of the dialog's own items";
                }
                d.click(button);
                if (button == IDC_DIALOG_HELP) {
                    EXPECT_EQ(getGbHelpCalled(), 1) << "the dialog's topic";
                    d.ok();
                }
            });
            dialog.doModal(window(), name);
            EXPECT_EQ(user.pending(), 0u) << "the button ended the dialog";
        }
    }
}

} // namespace
} // namespace maintest
