#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "plat/fault.h"
#include "support/platform_root.h"
#include "support/png_read.h"
#include "support/scripted_user.h"
#include "support/test_printer.h"

namespace {

using kwbtest::kTestPrinter;

class Printing : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override { writeFile(root() + "/printers.txt", kTestPrinter); }
    void TearDown() override
    {
        for (PlatPrintCall call : {PlatPrintCall::StartDoc, PlatPrintCall::StartPage, PlatPrintCall::EndPage,
                                   PlatPrintCall::EndDoc, PlatPrintCall::CreateDC})
            plat_failPrintCall(call, 0, 0);
        if (dc_)
            DeleteDC(dc_);
    }
    HDC printer(const DEVMODE* devmode = nullptr)
    {
        dc_ = CreateDC("kwbspool", "Test Printer", nullptr, devmode);
        return dc_;
    }
    int startDoc(const char* title = "Plan", const char* output = nullptr)
    {
        DOCINFO info{sizeof(DOCINFO), title, output, nullptr, 0};
        return StartDoc(dc_, &info);
    }
    std::string manifest() { return readFile(plat_spoolFolder(dc_) + "/manifest"); }
    bool spooled(const char* file) { return std::filesystem::exists(plat_spoolFolder(dc_) + "/" + file); }

    HDC dc_ = nullptr;
};

TEST_F(Printing, PrinterCapsComeFromTheListAndLandscapeSwapsThem)
{
    const int indexes[] = {PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY, HORZRES,
                           VERTRES,       HORZSIZE,       VERTSIZE,        LOGPIXELSX,      TECHNOLOGY};
    const int portrait[] = {216, 280, 2, 2, 211, 275, 211, 275, 25, DT_RASPRINTER};
    const int landscape[] = {280, 216, 2, 2, 275, 211, 275, 211, 25, DT_RASPRINTER};
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    HDC upright = printer();
    ASSERT_NE(upright, nullptr);
    HDC turned = CreateDC(nullptr, "Test Printer", nullptr, &mode);
    ASSERT_NE(turned, nullptr);
    for (size_t i = 0; i < std::size(indexes); ++i) {
        EXPECT_EQ(GetDeviceCaps(upright, indexes[i]), portrait[i]) << indexes[i];
        EXPECT_EQ(GetDeviceCaps(turned, indexes[i]), landscape[i]) << indexes[i];
    }
    EXPECT_EQ(GetDeviceCaps(upright, NUMCOLORS), 2);
    DeleteDC(turned);
}

TEST_F(Printing, TheListDecidesWhichPrintersThereAre)
{
    std::filesystem::remove(root() + "/printers.txt");
    auto fresh = plat_printers();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].name, "KWB Virtual Printer");
    HDC dc = CreateDC(nullptr, "KWB Virtual Printer", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 50);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2450);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3200);
    DeleteDC(dc);

    writeFile(root() + "/printers.txt", "");
    EXPECT_TRUE(plat_printers().empty());
    EXPECT_EQ(CreateDC(nullptr, "KWB Virtual Printer", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));

    // Unsound lines are left out; the marked one is the default.
    writeFile(root() + "/printers.txt", std::string("# printers\n") + "Bad|d|p|0|300|216|280|2|2|211|275|2|2|0\n" +
                                            "Over|d|p|300|300|216|280|10|2|211|275|2|2|0\n" + "Short|d|p|300\n" +
                                            "A|d|p|300|300|216|280|2|2|211|275|2|2|0\r\n" + kTestPrinter);
    auto listed = plat_printers();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "A");
    EXPECT_FALSE(listed[0].isDefault);
    EXPECT_TRUE(listed[1].isDefault);
}

TEST_F(Printing, AJobSpoolsEveryEndedPage)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc("Plan - (untitled)"), 0);
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_GT(StartPage(dc_), 0);
        MoveToEx(dc_, 10, 20, nullptr);
        LineTo(dc_, 100, 20);
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ before = SelectObject(dc_, brush);
        Ellipse(dc_, 20, 40, 60, 80);
        SelectObject(dc_, before);
        DeleteObject(brush);
        HFONT font = CreateFont(10, 0, 2700, 2700, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        before = SelectObject(dc_, font);
        TextOut(dc_, 150, 100, "page", 4);
        SelectObject(dc_, before);
        DeleteObject(font);
        BitBlt(dc_, 120, 200, 8, 8, memory, 0, 0, SRCCOPY);
        ASSERT_GT(EndPage(dc_), 0);
    }
    ASSERT_GT(EndDoc(dc_), 0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);

    EXPECT_EQ(manifest(), "title=Plan - (untitled)\nprinter=Test Printer\nport=out.prn\npages=3\nstatus=done\n");
    for (const char* file : {"page-001.ops", "page-002.ops", "page-003.ops", "page-001.png", "page-003.png"})
        EXPECT_TRUE(spooled(file)) << file;
    EXPECT_FALSE(spooled("page-004.ops"));
    std::string ops = readFile(plat_spoolFolder(dc_) + "/page-002.ops");
    EXPECT_EQ(ops.find("line box=10,20,100,20 clip=0,0,211,275 points=10,20;100,20"), 0u) << ops;
    EXPECT_NE(ops.find("\nellipse "), std::string::npos);
    EXPECT_NE(ops.find("escapement=2700 gray=0 rop=0 face=\"Arial\" text=\"page\""), std::string::npos);
    EXPECT_NE(ops.find("\nblit "), std::string::npos);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), '\n'), 4);

    png_uint_32 width = 0, height = 0;
    auto pixels = kwbtest::readRgba(plat_spoolFolder(dc_) + "/page-001.png", width, height);
    ASSERT_EQ(width, 211u);
    ASSERT_EQ(height, 275u);
    auto red = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * width + x) * 4]; };
    EXPECT_EQ(red(50, 20), 0);   // the line
    EXPECT_EQ(red(50, 25), 255); // beside it
}

TEST_F(Printing, EveryJobHasAFolderOfItsOwn)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_EQ(startDoc(), 1);
    std::string first = plat_spoolFolder(dc_);
    ASSERT_GT(EndDoc(dc_), 0);
    ASSERT_EQ(startDoc(), 2);
    EXPECT_NE(plat_spoolFolder(dc_), first);
    EXPECT_EQ(first, root() + "/spool/job-0001");
}

TEST_F(Printing, PageCallsOutOfOrderFail)
{
    ASSERT_NE(printer(), nullptr);
    EXPECT_EQ(StartPage(dc_), SP_ERROR);
    EXPECT_EQ(EndDoc(dc_), SP_ERROR);
    ASSERT_GT(startDoc(), 0);
    EXPECT_EQ(startDoc(), SP_ERROR);
    EXPECT_EQ(EndPage(dc_), SP_ERROR);
    ASSERT_GT(StartPage(dc_), 0);
    SetLastError(0);
    EXPECT_EQ(StartPage(dc_), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A page never ended is no page of the job.
    ASSERT_GT(EndDoc(dc_), 0);
    EXPECT_NE(manifest().find("pages=0\nstatus=done"), std::string::npos);
    EXPECT_FALSE(spooled("page-001.ops"));

    HDC memory = CreateCompatibleDC(nullptr);
    DOCINFO info{sizeof(DOCINFO), "x", nullptr, nullptr, 0};
    EXPECT_EQ(StartDoc(memory, &info), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DeleteDC(memory);
}

int g_abortCalls = 0;
int g_abortAt = 0;
BOOL abortAt(HDC, int)
{
    return ++g_abortCalls != g_abortAt;
}

TEST_F(Printing, TheAbortProcedureStopsTheJob)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc(), 0);
    g_abortCalls = 0;
    g_abortAt = 3; // StartPage 1, EndPage 1, StartPage 2
    ASSERT_GT(SetAbortProc(dc_, abortAt), 0);
    ASSERT_GT(StartPage(dc_), 0);
    ASSERT_GT(EndPage(dc_), 0);
    EXPECT_EQ(StartPage(dc_), SP_APPABORT);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINT_CANCELLED));
    EXPECT_NE(manifest().find("pages=1\nstatus=aborted"), std::string::npos);
    EXPECT_EQ(StartPage(dc_), SP_ERROR);
    EXPECT_GT(AbortDoc(dc_), 0);

    // At EndDoc too.
    ASSERT_GT(startDoc(), 0);
    g_abortCalls = 0;
    g_abortAt = 1;
    EXPECT_EQ(EndDoc(dc_), SP_APPABORT);
    EXPECT_NE(manifest().find("status=aborted"), std::string::npos);
}

TEST_F(Printing, InjectedFailuresLeaveTheJobAsItWas)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc(), 0);
    plat_failPrintCall(PlatPrintCall::EndPage, 2, ERROR_DISK_FULL);
    ASSERT_GT(StartPage(dc_), 0);
    LineTo(dc_, 10, 10);
    EXPECT_EQ(EndPage(dc_), 1);
    ASSERT_GT(StartPage(dc_), 0);
    LineTo(dc_, 10, 10);
    EXPECT_EQ(EndPage(dc_), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(plat_printCallCount(PlatPrintCall::EndPage), 2u);
    EXPECT_GT(AbortDoc(dc_), 0);
    EXPECT_NE(manifest().find("pages=1\nstatus=aborted"), std::string::npos);
    EXPECT_FALSE(spooled("page-002.ops"));

    const PlatPrintCall calls[] = {PlatPrintCall::StartDoc, PlatPrintCall::CreateDC};
    for (PlatPrintCall call : calls) {
        plat_failPrintCall(call, 1, ERROR_NOT_ENOUGH_MEMORY);
        HDC dc = CreateDC(nullptr, "Test Printer", nullptr, nullptr);
        if (call == PlatPrintCall::CreateDC) {
            EXPECT_EQ(dc, nullptr);
            continue;
        }
        DOCINFO info{sizeof(DOCINFO), "x", nullptr, nullptr, 0};
        EXPECT_EQ(StartDoc(dc, &info), SP_ERROR);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        EXPECT_TRUE(plat_spoolFolder(dc).empty());
        DeleteDC(dc);
    }
}

TEST_F(Printing, OutputNamesStayInTheJobFolder)
{
    ASSERT_NE(printer(), nullptr);
    for (const char* output : {"../escape", "a/b", "a\\b", "..", ""}) {
        SetLastError(0);
        EXPECT_EQ(startDoc("x", output), SP_ERROR) << output;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME)) << output;
    }
    EXPECT_FALSE(std::filesystem::exists(root() + "/spool"));
    EXPECT_FALSE(std::filesystem::exists(root() + "/escape"));
    ASSERT_GT(startDoc("x", "plan.prn"), 0);
    EXPECT_NE(manifest().find("port=plan.prn\n"), std::string::npos);
}

TEST_F(Printing, DeletingTheDcAbortsItsJob)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc("a\nb"), 0);
    std::string folder = plat_spoolFolder(dc_);
    DeleteDC(dc_);
    dc_ = nullptr;
    EXPECT_EQ(readFile(folder + "/manifest"),
              "title=a b\nprinter=Test Printer\nport=out.prn\npages=0\nstatus=aborted\n");
}

} // namespace

namespace {

bool g_cancelled = false;

INT_PTR CALLBACK abortDialogProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        g_cancelled = true;
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

BOOL untilCancelled(HDC, int)
{
    return !g_cancelled;
}

TEST_F(Printing, TheUserCancelsInTheAbortDialogWhileAPageIsPrinted)
{
    HINSTANCE module = plat_moduleHandle("printtest");
    plat_registerDialog(module, PlatDialog{"PRINTABORT",
                                           0,
                                           "Printing",
                                           WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                           0,
                                           0,
                                           120,
                                           50,
                                           {DlgPushButton("Cancel", IDCANCEL, 35, 30, 50, 14)}});
    kwbtest::ScriptedUser user;
    g_cancelled = false;
    HWND abortDialog = CreateDialogParam(module, "PRINTABORT", nullptr, abortDialogProc, 0);
    ASSERT_NE(abortDialog, nullptr);
    user.onPageStart(3, [&] { user.click(GetDlgItem(abortDialog, IDCANCEL)); });
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc(), 0);
    ASSERT_GT(SetAbortProc(dc_, untilCancelled), 0);
    int ended = 0;
    for (int page = 1; page <= 5; ++page) {
        if (StartPage(dc_) <= 0 || EndPage(dc_) <= 0)
            break;
        ++ended;
    }
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINT_CANCELLED));
    EXPECT_NE(manifest().find("pages=3\nstatus=aborted"), std::string::npos) << manifest();
    EXPECT_EQ(user.pending(), 0u);
    DestroyWindow(abortDialog);
}

} // namespace
