#include "plat/windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_printer.h"

namespace {

using kwbtest::kTestPrinter;
constexpr int kScale = 1006;

HINSTANCE printDlgModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("printdlgtest");
        plat_registerDialog(
            m, PlatDialog{"KWBPRINT",
                          0,
                          "Print",
                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                          0,
                          0,
                          200,
                          120,
                          {DlgLText("", PLAT_PD_PRINTER, 5, 5, 150, 10),
                           DlgAutoRadioButton("&All", PLAT_PD_ALL, 5, 20, 60, 10, WS_GROUP),
                           DlgAutoRadioButton("Pa&ges", PLAT_PD_PAGES, 5, 32, 60, 10),
                           DlgEditText(PLAT_PD_FROM, 70, 32, 20, 12), DlgEditText(PLAT_PD_TO, 95, 32, 20, 12),
                           DlgEditText(kScale, 5, 50, 30, 12), DlgDefPushButton("OK", IDOK, 40, 100, 50, 14),
                           DlgPushButton("Cancel", IDCANCEL, 100, 100, 50, 14)}});
        return m;
    }();
    return module;
}

// The same template with a list of printers to choose from.
HINSTANCE printerChoiceModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("printchoicetest");
        plat_registerDialog(m, PlatDialog{"KWBPRINT",
                                          0,
                                          "Print",
                                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          0,
                                          0,
                                          200,
                                          120,
                                          {DlgComboBox(PLAT_PD_PRINTER, 5, 5, 150, 60, CBS_DROPDOWNLIST),
                                           DlgAutoRadioButton("&All", PLAT_PD_ALL, 5, 20, 60, 10, WS_GROUP),
                                           DlgAutoRadioButton("Pa&ges", PLAT_PD_PAGES, 5, 32, 60, 10),
                                           DlgDefPushButton("OK", IDOK, 40, 100, 50, 14),
                                           DlgPushButton("Cancel", IDCANCEL, 100, 100, 50, 14)}});
        return m;
    }();
    return module;
}

class PrintDialog : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        writeFile(root() + "/printers.txt", kTestPrinter);
        pd.lStructSize = sizeof pd;
        pd.nMinPage = 1;
        pd.nMaxPage = 6;
        pd.nFromPage = 1;
        pd.nToPage = 6;
    }
    void TearDown() override
    {
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
        if (pd.hDC)
            DeleteDC(pd.hDC);
    }
    // The device names' three strings.
    std::string names() const
    {
        auto* dn = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
        const char* base = reinterpret_cast<const char*>(dn);
        std::string out =
            std::string(base + dn->wDriverOffset) + "," + (base + dn->wDeviceOffset) + "," + (base + dn->wOutputOffset);
        GlobalUnlock(pd.hDevNames);
        return out;
    }

    PRINTDLG pd{};
};

TEST_F(PrintDialog, ReturnDefaultAnswersTheListedPrinter)
{
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(names(), "kwbspool,Test Printer,out.prn");
    auto* mode = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(std::string(mode->dmDeviceName), "Test Printer");
    EXPECT_EQ(mode->dmSize, sizeof(DEVMODE));
    EXPECT_EQ(mode->dmPaperWidth, 2160);
    EXPECT_EQ(mode->dmPaperLength, 2800);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
    GlobalUnlock(pd.hDevMode);
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 211);

    std::filesystem::remove(root() + "/printers.txt");
    PRINTDLG fresh{};
    fresh.lStructSize = sizeof fresh;
    fresh.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlg(&fresh));
    auto* dn = static_cast<const DEVNAMES*>(GlobalLock(fresh.hDevNames));
    EXPECT_STREQ(reinterpret_cast<const char*>(dn) + dn->wDeviceOffset, "KWB Virtual Printer");
    GlobalUnlock(fresh.hDevNames);
    GlobalFree(fresh.hDevMode);
    GlobalFree(fresh.hDevNames);

    writeFile(root() + "/printers.txt", "");
    PRINTDLG none{};
    none.lStructSize = sizeof none;
    none.Flags = PD_RETURNDEFAULT;
    EXPECT_FALSE(PrintDlg(&none));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
    EXPECT_EQ(none.hDevNames, nullptr);
}

UINT_PTR CALLBACK scaleHook(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemInt(dlg, kScale, 50, FALSE);
        auto* given = reinterpret_cast<PRINTDLG*>(lParam);
        given->lCustData = 1;
        return TRUE;
    }
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK)
        return 0;
    UINT scale = GetDlgItemInt(dlg, kScale, nullptr, FALSE);
    if (scale >= 20 && scale <= 100)
        return 0;
    MessageBox(dlg, "Printing scale must be in the range 20-100%", "Plan", MB_OK | MB_ICONWARNING);
    return 1;
}

TEST_F(PrintDialog, TheHookMayKeepTheDialogOpen)
{
    kwbtest::ScriptedUser user;
    pd.Flags = PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTHOOK | PD_RETURNDC;
    pd.hInstance = printDlgModule();
    pd.lpPrintTemplateName = "KWBPRINT";
    pd.lpfnPrintHook = scaleHook;
    user.answerDialog("KWBPRINT",
                      [](kwbtest::Dialog& d) {
                          EXPECT_EQ(d.text(PLAT_PD_PRINTER), "Test Printer");
                          EXPECT_TRUE(d.checked(PLAT_PD_ALL));
                          EXPECT_EQ(d.text(kScale), "50");
                          d.setText(kScale, "150");
                          d.ok();
                      })
        .answerBox(IDOK, {"Printing scale must be in the range 20-100%", {}, {}})
        .answerDialog("KWBPRINT", [](kwbtest::Dialog& d) {
            d.setText(kScale, "80");
            d.check(PLAT_PD_PAGES);
            d.setText(PLAT_PD_FROM, "2");
            d.setText(PLAT_PD_TO, "9");
            d.ok();
        });
    EXPECT_EQ(PrintDlg(&pd), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(pd.lCustData, 1);
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 6); // within the maximum
    EXPECT_NE(pd.hDC, nullptr);
    EXPECT_EQ(names(), "kwbspool,Test Printer,out.prn");
}

TEST_F(PrintDialog, TheUserPicksOneOfTheListedPrinters)
{
    writeFile(root() + "/printers.txt",
              std::string("Wide Printer|kwbwide|wide.prn|25.4|25.4|420|297|5|5|410|287|2|2|0\n") + kTestPrinter);
    kwbtest::ScriptedUser user;
    pd.Flags = PD_ENABLEPRINTTEMPLATE | PD_RETURNDC;
    pd.hInstance = printerChoiceModule();
    pd.lpPrintTemplateName = "KWBPRINT";
    user.answerDialog("KWBPRINT", [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PLAT_PD_PRINTER), (std::vector<std::string>{"Wide Printer", "Test Printer"}));
        EXPECT_EQ(d.selection(PLAT_PD_PRINTER), 1); // the default
        d.select(PLAT_PD_PRINTER, "Wide Printer");
        d.ok();
    });
    ASSERT_EQ(PrintDlg(&pd), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(names(), "kwbwide,Wide Printer,wide.prn");
    auto* mode = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(std::string(mode->dmDeviceName), "Wide Printer");
    EXPECT_EQ(mode->dmPaperWidth, 4200);
    GlobalUnlock(pd.hDevMode);
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 410);

    // The names given preselect their printer; left as it is, it stays.
    DeleteDC(pd.hDC);
    pd.hDC = nullptr;
    pd.Flags = PD_ENABLEPRINTTEMPLATE;
    user.answerDialog("KWBPRINT", [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.selection(PLAT_PD_PRINTER), 0);
        d.ok();
    });
    ASSERT_EQ(PrintDlg(&pd), 1);
    EXPECT_EQ(names(), "kwbwide,Wide Printer,wide.prn");
}

TEST_F(PrintDialog, TheCallersOrientationStays)
{
    pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* given = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    given->dmSize = sizeof(DEVMODE);
    given->dmFields = DM_ORIENTATION;
    given->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlg(&pd));
    auto* mode = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(pd.hDevMode);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 275);
}

TEST_F(PrintDialog, CancelAnswersNothing)
{
    kwbtest::ScriptedUser user;
    pd.Flags = PD_ENABLEPRINTTEMPLATE | PD_RETURNDC;
    pd.hInstance = printDlgModule();
    pd.lpPrintTemplateName = "KWBPRINT";
    user.answerDialog("KWBPRINT", [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(PrintDlg(&pd), 0);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.hDC, nullptr);
    EXPECT_EQ(pd.hDevNames, nullptr);
}

TEST_F(PrintDialog, DeviceNamesFromTheCallerAreChecked)
{
    // A device offset beyond the block names no printer.
    pd.hDevNames = GlobalAlloc(GHND, sizeof(DEVNAMES) + 4);
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
    dn->wDeviceOffset = 60000;
    GlobalUnlock(pd.hDevNames);
    pd.Flags = PD_ENABLEPRINTTEMPLATE;
    pd.hInstance = printDlgModule();
    pd.lpPrintTemplateName = "KWBPRINT";
    EXPECT_EQ(PrintDlg(&pd), 0);
    EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
}

TEST(GlobalMemory, BlocksAreZeroedAndFreedOnce)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    EXPECT_EQ(std::count(bytes, bytes + 16, 0), 16);
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, size_t{1} << 40), nullptr);
}

} // namespace
