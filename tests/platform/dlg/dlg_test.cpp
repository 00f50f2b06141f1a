#include "plat/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plat/driver.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

constexpr int kName = 101;
constexpr int kCount = 102;
constexpr int kConfirm = 103;

// What the dialog procedure saw and read back when OK was pressed.
struct EditRecord {
    bool initSeen = false;
    HWND dialog = nullptr;
    std::string name;
    UINT count = 0;
    BOOL countValid = FALSE;
    bool confirm = false;
    // Asked from the OK handler; true ends the dialog.
    std::function<bool(HWND)> mayClose;
    // Run at the end of WM_INITDIALOG.
    std::function<void(HWND)> onInit;
};

HINSTANCE testModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("dlgtest");
        plat_registerDialog(m, PlatDialog{"EDIT_NAME",
                                          0,
                                          "Edit Name",
                                          DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          10,
                                          10,
                                          160,
                                          90,
                                          {
                                              DlgLText("&Name:", -1, 5, 7, 40, 8),
                                              DlgEditText(kName, 50, 5, 100, 12, ES_UPPERCASE),
                                              DlgLText("C&ount:", -1, 5, 22, 40, 8),
                                              DlgEditText(kCount, 50, 20, 40, 12, ES_NUMBER),
                                              DlgAutoCheckBox("&Confirm", kConfirm, 5, 40, 80, 10),
                                              DlgDefPushButton("OK", IDOK, 30, 70, 50, 14),
                                              DlgPushButton("Cancel", IDCANCEL, 90, 70, 50, 14),
                                          },
                                          "MS Sans Serif",
                                          8});
        return m;
    }();
    return module;
}

INT_PTR CALLBACK editNameProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* rec = reinterpret_cast<EditRecord*>(GetWindowLongPtr(dlg, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        rec = reinterpret_cast<EditRecord*>(lParam);
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        rec->initSeen = true;
        rec->dialog = dlg;
        SetDlgItemText(dlg, kName, "old");
        if (rec->onInit)
            rec->onInit(dlg);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            char buf[64];
            GetDlgItemText(dlg, kName, buf, sizeof buf);
            rec->name = buf;
            rec->count = GetDlgItemInt(dlg, kCount, &rec->countValid, FALSE);
            rec->confirm = IsDlgButtonChecked(dlg, kConfirm) == BST_CHECKED;
            if (!rec->mayClose || rec->mayClose(dlg))
                EndDialog(dlg, 42);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

class ModalDialog : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow("Lattimer");
    EditRecord rec;

    INT_PTR run()
    {
        return DialogBoxParam(testModule(), "EDIT_NAME", owner, editNameProc, reinterpret_cast<LPARAM>(&rec));
    }
};

TEST_F(ModalDialog, ScriptSetsTextsAndOkReturnsTheEndDialogValue)
{
    user.answerDialog("EDIT_NAME", [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(rec.initSeen);
        EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner is disabled while the dialog runs";
        EXPECT_EQ(d.caption(), "Edit Name");
        EXPECT_EQ(d.text(kName), "OLD") << "ES_UPPERCASE converts the text set in WM_INITDIALOG";
        EXPECT_EQ(GetFocus(), d.item(kName)) << "WM_INITDIALOG returned TRUE: the first tab stop has the focus";
        d.setText(kName, "proc1");
        d.setText(kCount, "12");
        d.check(kConfirm);
        d.ok();
    });
    EXPECT_EQ(run(), 42);
    EXPECT_EQ(rec.name, "PROC1");
    EXPECT_TRUE(rec.countValid);
    EXPECT_EQ(rec.count, 12u);
    EXPECT_TRUE(rec.confirm);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(rec.dialog)) << "the dialog window is destroyed when DialogBoxParam returns";
    EXPECT_EQ(GetLastActivePopup(owner), owner);
}

TEST_F(ModalDialog, TheFocusSkipsATabStopThatWmInitDialogHidOrDisabled)
{
    const std::function<void(HWND)> inits[] = {
        [](HWND dlg) { ShowWindow(GetDlgItem(dlg, kName), SW_HIDE); },
        [](HWND dlg) { EnableWindow(GetDlgItem(dlg, kName), FALSE); },
    };
    for (const auto& init : inits) {
        rec.onInit = init;
        user.answerDialog("EDIT_NAME", [&](kwbtest::Dialog& d) {
            EXPECT_EQ(GetFocus(), d.item(kCount)) << "the first visible, enabled tab stop";
            d.cancel();
        });
        EXPECT_EQ(run(), IDCANCEL);
    }
}

TEST_F(ModalDialog, EachWayOfEndingGivesItsResult)
{
    struct Case {
        const char* how;
        std::function<void(kwbtest::Dialog&)> act;
        INT_PTR result;
    } cases[] = {
        {"Enter presses the default button", [](kwbtest::Dialog& d) { d.key(VK_RETURN); }, 42},
        {"Escape is Cancel", [](kwbtest::Dialog& d) { d.key(VK_ESCAPE); }, IDCANCEL},
        {"the close box is Cancel", [](kwbtest::Dialog& d) { d.close(); }, IDCANCEL},
        {"Cancel clicked", [](kwbtest::Dialog& d) { d.cancel(); }, IDCANCEL},
        {"typing into a number field refuses letters",
         [](kwbtest::Dialog& d) {
             d.setText(kCount, "1x2");
             EXPECT_EQ(d.text(kCount), "12");
             d.ok();
         },
         42},
    };
    for (const Case& c : cases) {
        user.answerDialog("EDIT_NAME", c.act);
        EXPECT_EQ(run(), c.result) << c.how;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.how;
    }
}

TEST_F(ModalDialog, BoxFromTheOkHandlerIsAnsweredInOrder)
{
    rec.mayClose = [](HWND dlg) {
        return MessageBox(dlg, "Save changes?", "Lattimer", MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    user.answerDialog("EDIT_NAME",
                      [](kwbtest::Dialog& d) {
                          d.setText(kName, "first");
                          d.ok();
                      })
        .answerBox(IDNO, {"Save changes?", "Lattimer", MB_YESNO | MB_ICONQUESTION})
        .answerDialog("EDIT_NAME",
                      [](kwbtest::Dialog& d) {
                          EXPECT_EQ(d.text(kName), "FIRST") << "No kept the dialog open as it was";
                          d.setText(kName, "second");
                          d.ok();
                      })
        .answerBox(IDYES, {"Save changes?", {}, {}});
    EXPECT_EQ(run(), 42);
    EXPECT_EQ(rec.name, "SECOND");
    EXPECT_EQ(user.pending(), 0u);
    std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("-> 7"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("-> 6"), std::string::npos) << boxes[1];
}

TEST_F(ModalDialog, ADialogMovedOrGrownBeyondTheWorkAreaIsShownInsideIt)
{
    RECT area{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    const struct {
        const char* what;
        RECT set;    // by WM_INITDIALOG
        POINT shown; // the top-left corner shown
    } cases[] = {
        {"inside stays", {40, 30, 340, 230}, {40, 30}},
        {"past the bottom right", {900, 700, 1200, 900}, {area.right - 300, area.bottom - 200}},
        {"above the top left", {-50, -20, 250, 180}, {0, 0}},
        {"larger than the work area", {60, 60, 1260, 960}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rec.onInit = [&](HWND dlg) {
            MoveWindow(dlg, c.set.left, c.set.top, c.set.right - c.set.left, c.set.bottom - c.set.top, FALSE);
        };
        user.answerDialog("EDIT_NAME", [&](kwbtest::Dialog& d) {
            RECT r{};
            GetWindowRect(d.hwnd(), &r);
            EXPECT_EQ(r.left, c.shown.x);
            EXPECT_EQ(r.top, c.shown.y);
            EXPECT_EQ(r.right - r.left, c.set.right - c.set.left) << "the size is kept";
            d.cancel();
        });
        EXPECT_EQ(run(), IDCANCEL);
    }
}

TEST_F(ModalDialog, TheCheckFindsWhatTheUserCannotReadWhole)
{
    const struct {
        const char* what;
        std::function<void(HWND)> init;
        int id; // the one cut; 0 for none
        const char* why;
    } cases[] = {
        {"the template as laid out", [](HWND) {}, 0, ""},
        {"a check box's label past its right end",
         [](HWND dlg) { SetDlgItemText(dlg, kConfirm, "&Confirm every change before it is saved"); }, kConfirm,
         "needs "},
        {"a push button's label past its edge",
         [](HWND dlg) { SetDlgItemText(dlg, IDCANCEL, "Cancel all the changes"); }, IDCANCEL, "needs "},
        {"a label wrapped to more lines than it is tall",
         [](HWND dlg) { SetWindowText(GetWindow(dlg, GW_CHILD), "The name of the processor"); }, -1, "needs "},
        {"a button outside the dialog", [](HWND dlg) { MoveWindow(GetDlgItem(dlg, IDOK), 200, 100, 75, 23, FALSE); },
         IDOK, "outside its parent"},
        {"a hidden label is no matter",
         [](HWND dlg) {
             HWND label = GetWindow(dlg, GW_CHILD);
             SetWindowText(label, "The name of the processor");
             ShowWindow(label, SW_HIDE);
         },
         0, ""},
        {"the dialog beyond the screen",
         [](HWND dlg) { MoveWindow(dlg, 0, 0, GetSystemMetrics(SM_CXSCREEN) + 10, 200, FALSE); }, 0, "beyond the "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rec.onInit = c.init;
        user.answerDialog("EDIT_NAME", [&](kwbtest::Dialog& d) {
            const std::vector<PlatCutText> cuts = plat_cutTexts(d.hwnd());
            if (*c.why == '\0') {
                EXPECT_TRUE(cuts.empty()) << cuts.front().id << " " << cuts.front().why;
            } else {
                ASSERT_EQ(cuts.size(), 1u);
                EXPECT_EQ(cuts[0].control, c.id == 0    ? d.hwnd()
                                           : c.id == -1 ? GetWindow(d.hwnd(), GW_CHILD)
                                                        : d.item(c.id));
                EXPECT_NE(cuts[0].why.find(c.why), std::string::npos) << cuts[0].why;
            }
            d.cancel();
        });
        EXPECT_EQ(run(), IDCANCEL);
    }
}

} // namespace

namespace {

// A dialog that hides itself at initialisation; with `postOk` it also posts
// itself IDOK. Records whether it was ever visible.
struct HiddenRecord {
    bool postOk = false;
    bool everVisible = false;
};

INT_PTR CALLBACK hidingProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* rec = reinterpret_cast<HiddenRecord*>(GetWindowLongPtr(dlg, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        rec = reinterpret_cast<HiddenRecord*>(lParam);
        ShowWindow(dlg, SW_HIDE);
        if (rec->postOk)
            PostMessage(dlg, WM_COMMAND, IDOK, 0);
        return TRUE;
    case WM_SHOWWINDOW:
        if (wParam)
            rec->everVisible = true;
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            return FALSE;
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

TEST(ModalDialogVisibility, ShownWhenItsLoopFirstRunsOutOfWork)
{
    kwbtest::PlatformRoot root;
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow("Lattimer");
    HiddenRecord ended{true};
    EXPECT_EQ(DialogBoxParam(testModule(), "EDIT_NAME", owner, hidingProc, reinterpret_cast<LPARAM>(&ended)), IDOK);
    EXPECT_FALSE(ended.everVisible) << "ended by the message it posted itself, it is never seen";

    HiddenRecord waits;
    user.answerDialog("EDIT_NAME", [](kwbtest::Dialog& d) {
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        d.cancel();
    });
    EXPECT_EQ(DialogBoxParam(testModule(), "EDIT_NAME", owner, hidingProc, reinterpret_cast<LPARAM>(&waits)), IDCANCEL);
    EXPECT_TRUE(waits.everVisible);
}

} // namespace
