/*
 * Exercises the platform's trackbar, coloured static, brushes, rich edit and colour dialog through
 * the Windows calls and messages that a program would use. Where a dialog is needed, the test
 * first queues an answer under the template's name and then makes the modal call; the answer runs
 * while the dialog is open and closes it, which lets the call return. Dialog procedures hand their
 * findings to the test through a record passed as the init parameter, or check them on the spot.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

constexpr int kSlider = 3003;
constexpr int kSample = 3025;
constexpr int kRich = 611;

// The templates are registered once, on the first call, and later calls return the same module
// handle. The names given here are those by which the tests open a dialog and queue its answer.
// CHOOSE_COLOR stands in for the colour dialog's own template and therefore carries the COLOR_MIX
// button that one of the tests looks at.
HINSTANCE commonCtlModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("commonctltest");
        const DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        plat_registerDialog(m, PlatDialog{"PREFERENCES",
                                          0,
                                          "Preferences",
                                          style,
                                          0,
                                          0,
                                          160,
                                          80,
                                          {DlgControl("", kSlider, TRACKBAR_CLASS, WS_TABSTOP, 5, 5, 150, 15),
                                           DlgDefPushButton("OK", IDOK, 55, 60, 50, 14)}});
        plat_registerDialog(
            m, PlatDialog{"SAMPLES",
                          0,
                          "Colours",
                          style,
                          0,
                          0,
                          160,
                          80,
                          {DlgLText("", kSample, 5, 5, 20, 10), DlgDefPushButton("OK", IDOK, 55, 60, 50, 14)}});
        plat_registerDialog(m,
                            PlatDialog{"ACT_LOGGING",
                                       0,
                                       "Activity Log",
                                       style,
                                       0,
                                       0,
                                       200,
                                       120,
                                       {DlgControl("", kRich, RICHEDIT_CLASS, ES_MULTILINE | WS_VSCROLL, 5, 5, 190, 80),
                                        DlgDefPushButton("OK", IDOK, 75, 100, 50, 14)}});
        plat_registerDialog(m, PlatDialog{"CHOOSE_COLOR",
                                          0,
                                          "Color",
                                          style,
                                          0,
                                          0,
                                          160,
                                          80,
                                          {DlgPushButton("&Define Custom Colors >>", COLOR_MIX, 5, 5, 100, 14),
                                           DlgDefPushButton("OK", IDOK, 5, 60, 50, 14),
                                           DlgPushButton("Cancel", IDCANCEL, 60, 60, 50, 14)}});
        return m;
    }();
    return module;
}

class CommonControls : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow();
};

// Filled by preferencesProc: for each scroll message of the slider the low and high word of wParam
// as "code position", and in endPos the position at the moment OK was pressed.
struct SliderRecord {
    std::vector<std::string> scrolls;
    int endPos = 0;
};

INT_PTR CALLBACK preferencesProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, so only the messages after that may use it.
    auto* rec = reinterpret_cast<SliderRecord*>(GetWindowLongPtr(dlg, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        // The range comes before the position, because a position is held within the range in
        // force. MAKELPARAM puts the minimum into the low word and the maximum into the high word.
        SendDlgItemMessage(dlg, kSlider, TBM_SETRANGE, TRUE, MAKELPARAM(615, 2000));
        SendDlgItemMessage(dlg, kSlider, TBM_SETPOS, TRUE, 1000);
        return TRUE;
    case WM_HSCROLL:
        // A trackbar names itself in lParam, which tells its messages from those of any other
        // source.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dlg, kSlider))
            rec->scrolls.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            rec->endPos = static_cast<int>(SendDlgItemMessage(dlg, kSlider, TBM_GETPOS, 0, 0));
            EndDialog(dlg, IDOK);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

TEST_F(CommonControls, TrackbarKeepsItsPositionWithinTheRange)
{
    SliderRecord rec;
    user.answerDialog("PREFERENCES", [](kwbtest::Dialog& d) {
        HWND slider = d.item(kSlider);
        EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMIN, 0, 0), 615);
        EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), 2000);
        EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 1000);
        SendMessage(slider, TBM_SETPOS, TRUE, 2000);
        EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 2000);
        // Values outside the range are moved to the nearer end: 100 becomes 615 and 5000 becomes
        // 2000. Each is set while the slider stands at the opposite end, so an ignored message
        // would not pass for a clamped one.
        SendMessage(slider, TBM_SETPOS, TRUE, 100);
        EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 615);
        SendMessage(slider, TBM_SETPOS, TRUE, 5000);
        EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 2000);
        plat_userTrackbar(slider, 700);
        d.ok();
    });
    // This call blocks until the answer above has pressed OK, so rec is complete when it returns.
    EXPECT_EQ(DialogBoxParam(commonCtlModule(), "PREFERENCES", owner, preferencesProc, reinterpret_cast<LPARAM>(&rec)),
              IDOK);
    EXPECT_EQ(rec.endPos, 700);
    // The user's one move gives three messages: tracking, the final position and the end of
    // tracking, the last without a position. The TBM_SETPOS messages sent by code have left no
    // entry.
    EXPECT_EQ(rec.scrolls, (std::vector<std::string>{"5 700", "4 700", "8 0"}));
}

// Owns the brush from WM_INITDIALOG to WM_DESTROY. It is static because each message is a separate
// call, and it has to outlive every painting of the static that it is returned for.
INT_PTR CALLBACK samplesProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HBRUSH brush = nullptr;
    switch (message) {
    case WM_INITDIALOG:
        brush = CreateSolidBrush(RGB(255, 0, 0));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // Only the sample gets the brush; FALSE leaves another static to its default colours.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dlg, kSample))
            return reinterpret_cast<INT_PTR>(brush);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            EndDialog(dlg, IDOK);
        return TRUE;
    case WM_DESTROY:
        // The deletion must succeed here, which shows that the platform did not delete the brush
        // after painting with it; afterwards the handle has no object type.
        EXPECT_TRUE(DeleteObject(brush));
        EXPECT_EQ(GetObjectType(brush), 0u);
        return FALSE;
    default:
        return FALSE;
    }
}

TEST_F(CommonControls, StaticIsFilledWithTheBrushItsParentCreated)
{
    user.answerDialog("SAMPLES", [](kwbtest::Dialog& d) {
        // Lets the pending paint messages through first, as the records are made by painting.
        plat_userPump();
        std::vector<PlatDrawRecord> painted = plat_paintRecords(d.item(kSample));
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted[0].op, PLAT_DRAW_FILL);
        EXPECT_EQ(painted[0].color, RGB(255, 0, 0));
        d.ok();
    });
    EXPECT_EQ(DialogBox(commonCtlModule(), "SAMPLES", owner, samplesProc), IDOK);
}

// Follows one brush through its life. GetObject with a null buffer gives the size needed, with too
// small a buffer it gives 0 and with the full size it fills in the style and colour. After the
// deletion the handle yields 0, and deleting it again fails.
TEST_F(CommonControls, CreatedBrushReadsBackItsColour)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(brush, 0, nullptr), static_cast<int>(sizeof lb));
    EXPECT_EQ(GetObject(brush, 1, &lb), 0);
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), 0);
    // Stock objects stay.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
}

// The smallest dialog procedure that can be closed: OK ends the dialog, and other messages than
// the two named in the return are left to the default handling.
INT_PTR CALLBACK endOnOk(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        EndDialog(dlg, IDOK);
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

TEST_F(CommonControls, RichEditExistsOnceItsLibraryIsLoaded)
{
    // A dialog with a control of an unknown class cannot be created, so the call gives -1. No
    // answer is queued for it, since no dialog opens.
    plat_setRichEditLoadable(false);
    EXPECT_EQ(LoadLibrary("RICHED32.DLL"), nullptr);
    EXPECT_EQ(DialogBox(commonCtlModule(), "ACT_LOGGING", owner, endOnOk), -1);

    plat_setRichEditLoadable(true);
    EXPECT_NE(LoadLibrary("RICHED32.DLL"), nullptr);
    EXPECT_NE(LoadLibrary("riched20.dll"), nullptr);
    user.answerDialog("ACT_LOGGING", [](kwbtest::Dialog& d) {
        HWND rich = d.item(kRich);
        EXPECT_EQ(SendMessage(rich, EM_EXLIMITTEXT, 0, 2147483647), 0);
        EXPECT_EQ(SendMessage(rich, EM_GETLIMITTEXT, 0, 0), 2147483647);
        // CR LF and a lone LF both end a line, which makes three lines.
        SetWindowText(rich, "first\r\nsecond line\nthird");
        EXPECT_EQ(SendMessage(rich, EM_GETLINECOUNT, 0, 0), 3);
        // EM_GETLINE reads the room available from the first word of the buffer itself and returns
        // the number of characters copied. It adds no terminating null, so the string is built
        // with that count.
        char line[80] = {};
        *reinterpret_cast<WORD*>(line) = sizeof line - 1;
        LRESULT n = SendMessage(rich, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line));
        EXPECT_EQ(std::string(line, static_cast<size_t>(n)), "second line");
        d.ok();
    });
    EXPECT_EQ(DialogBox(commonCtlModule(), "ACT_LOGGING", owner, endOnOk), IDOK);
}

TEST_F(CommonControls, RichEditKeepsBoldRunsAndItsBackground)
{
    // The window class exists only once the library is loaded, so this has to come before
    // CreateWindowEx.
    ASSERT_NE(LoadLibrary("RICHED32.DLL"), nullptr);
    HWND rich = CreateWindowEx(0, "RichEdit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, 200, 100,
                               owner, nullptr, nullptr, nullptr);
    ASSERT_NE(rich, nullptr);
    // The message returns the colour that was set before, so the second call reads back what the
    // first one stored.
    EXPECT_EQ(SendMessage(rich, EM_SETBKGNDCOLOR, 0, RGB(192, 192, 192)),
              static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(SendMessage(rich, EM_SETBKGNDCOLOR, 0, 0), static_cast<LRESULT>(RGB(192, 192, 192)));
    CHARFORMAT f{};
    f.cbSize = sizeof f;
    // Sets the format of the empty selection at the caret and then inserts there, so the new text
    // takes on that format and the text before it keeps its own.
    auto insert = [&](const char* text, bool bold) {
        f.dwMask = CFM_BOLD;
        f.dwEffects = bold ? CFE_BOLD : 0;
        SendMessage(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
        SendMessage(rich, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    };
    insert("Explanation:", true);
    insert("\nThe unit is offline.", false);
    EXPECT_EQ(SendMessage(rich, EM_GETLINECOUNT, 0, 0), 2);
    // The control sets CFM_BOLD in the returned mask only when the whole selection agrees on it,
    // so a clear bit means a mixed range. Both fields are zeroed first, so that nothing left from
    // an insertion is read as the answer.
    auto boldOf = [&](int start, int end) {
        SendMessage(rich, EM_SETSEL, static_cast<WPARAM>(start), end);
        f.dwMask = f.dwEffects = 0;
        SendMessage(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
        return (f.dwMask & CFM_BOLD) ? ((f.dwEffects & CFE_BOLD) ? "bold" : "plain") : "mixed";
    };
    // "Explanation:" has 12 characters, so 0 to 12 is just the bold run, 14 to 20 lies inside the
    // plain text, and 5 to 20 crosses from one into the other.
    EXPECT_STREQ(boldOf(0, 12), "bold");
    EXPECT_STREQ(boldOf(14, 20), "plain");
    EXPECT_STREQ(boldOf(5, 20), "mixed");
    DestroyWindow(rich);
}

TEST_F(CommonControls, ChooseColorAnswersWithTheUsersColour)
{
    COLORREF custom[16] = {};
    // A mark among the custom colours, to see that choosing another colour leaves them alone.
    custom[3] = RGB(9, 9, 9);
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.hInstance = commonCtlModule();
    cc.rgbResult = RGB(0, 0, 255);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN | CC_ENABLETEMPLATE;
    cc.lpTemplateName = "CHOOSE_COLOR";
    user.answerDialog("CHOOSE_COLOR", [](kwbtest::Dialog& d) {
        // CC_PREVENTFULLOPEN has to show as a disabled button for defining custom colours.
        EXPECT_FALSE(d.enabled(COLOR_MIX));
        plat_userChooseColor(d.hwnd(), RGB(255, 255, 0));
    });
    EXPECT_TRUE(ChooseColor(&cc));
    // A COLORREF keeps red in the lowest byte, so red 255 and green 255 without blue make
    // 0x00FFFF.
    EXPECT_EQ(cc.rgbResult, 0x00FFFFu);
    EXPECT_EQ(custom[3], RGB(9, 9, 9));

    user.answerDialog("CHOOSE_COLOR", [](kwbtest::Dialog& d) { d.cancel(); });
    // Cancel leaves rgbResult as the first run set it.
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, 0x00FFFFu);

    // Without the array for the custom colours the call has to fail; no answer is queued for a
    // dialog.
    cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColor(&cc));
}

} // namespace
