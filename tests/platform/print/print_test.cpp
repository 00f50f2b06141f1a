/*
 * Runs print jobs through the GDI calls and reads back what they leave in the spool folder: a
 * manifest, a record of drawing calls, a PNG for each page and a PDF of the job. The fixture keeps
 * the printer DC in dc_, and its helpers find the folder through that DC, so they describe the job
 * started last. A job goes StartDoc, StartPage, drawing, EndPage, EndDoc; some tests break that
 * order, abort the job or inject a failure. The test printer has one device pixel to the
 * millimetre, so coordinates read as millimetres.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "plat/fault.h"
#include "support/pdf_read.h"
#include "support/platform_root_fixture.h"
#include "support/png_read.h"
#include "support/scripted_user.h"
#include "support/test_printer.h"

namespace {

using kwbtest::kTestPrinter;

// A page of the test printer's PDF rendered at 5 pixels per millimetre, read
// in the printer's device pixels (millimetres from the printable area).
struct RenderedPage {
    // Odd, so that each device pixel has a middle rendered pixel, at kScale / 2 = 2.
    static constexpr int kScale = 5;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> pixels;

    RenderedPage(const std::string& pdf, int page)
    {
        // 25.4 * 5 = 127 dots per inch, which is 5 to the millimetre.
        pixels = kwbtest::renderPdfPage(pdf, page, static_cast<int>(25.4 * kScale), width, height);
    }
    // Channel c (0 red, 1 green, 2 blue) of the middle of device pixel
    // (x, y).
    int channel(int x, int y, int c) const
    {
        // The printable area starts 2 mm inside the paper, hence the + 2: device pixel 10 lands on
        // (10 + 2) * 5 + 2 = 62.
        size_t px = static_cast<size_t>((x + 2) * kScale + kScale / 2);
        size_t py = static_cast<size_t>((y + 2) * kScale + kScale / 2);
        // Four bytes to a pixel. A place off the page gives -1; a coordinate left of or above the
        // paper turns into a huge size_t and fails the same check.
        return px < width && py < height ? pixels[(py * width + px) * 4 + c] : -1;
    }
    bool dark(int x, int y) const
    {
        // All three channels must be low, so pure blue is not dark. The first condition keeps the
        // -1 of a place off the page from passing as black.
        return channel(x, y, 0) >= 0 && std::max({channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)}) < 128;
    }
    // Whether any device pixel of the box is dark.
    bool darkIn(const RECT& box) const
    {
        // Right and bottom are left out, as usual for a RECT.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (dark(x, y))
                    return true;
        return false;
    }
};

class Printing : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override { writeFile(root() + "/printers.txt", kTestPrinter); }
    void TearDown() override
    {
        // Injected failures belong to no DC and would outlast the test, so they are cleared here.
        for (PlatPrintCall call : {PlatPrintCall::StartDoc, PlatPrintCall::StartPage, PlatPrintCall::EndPage,
                                   PlatPrintCall::EndDoc, PlatPrintCall::CreateDC})
            plat_failPrintCall(call, 0, 0);
        if (dc_)
            DeleteDC(dc_);
    }
    HDC printer(const DEVMODE* devmode = nullptr)
    {
        // Call it once in a test, since TearDown deletes the one DC held in dc_.
        dc_ = CreateDC("kwbspool", "Test Printer", nullptr, devmode);
        return dc_;
    }
    int startDoc(const char* title = "Plan", const char* output = nullptr)
    {
        // A null output leaves the job on the port given in the printer list.
        DOCINFO info{sizeof(DOCINFO), title, output, nullptr, 0};
        return StartDoc(dc_, &info);
    }
    std::string manifest() { return readFile(plat_spoolFolder(dc_) + "/manifest"); }
    std::string pdf() { return plat_spoolFolder(dc_) + "/job.pdf"; }
    bool spooled(const char* file) { return std::filesystem::exists(plat_spoolFolder(dc_) + "/" + file); }

    HDC dc_ = nullptr;
};

TEST_F(Printing, PrinterCapsComeFromTheListAndLandscapeSwapsThem)
{
    const int indexes[] = {PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY, HORZRES,
                           VERTRES,       HORZSIZE,       VERTSIZE,        LOGPIXELSX,      TECHNOLOGY};
    // At 25.4 pixels per inch the resolution equals the size in millimetres, 211 by 275, and
    // LOGPIXELSX is cut to 25. Landscape swaps each width with its height; both offsets are 2 and
    // look unchanged.
    const int portrait[] = {216, 280, 2, 2, 211, 275, 211, 275, 25, DT_RASPRINTER};
    const int landscape[] = {280, 216, 2, 2, 275, 211, 275, 211, 25, DT_RASPRINTER};
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    // Names the fields that count; the orientation would be ignored without it.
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
    // A missing list gives the built-in printer, unlike the empty list further down, which gives
    // none.
    std::filesystem::remove(root() + "/printers.txt");
    auto fresh = plat_printers();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].name, "KWB Virtual Printer");
    HDC dc = CreateDC(nullptr, "KWB Virtual Printer", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    // 2550 pixels at 300 per inch are 8.5 inches, and 50 off either side leave 2450.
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
    // Bad has a resolution of 0, Over needs 10 + 211 = 221 pixels of a paper 216 wide, and Short
    // lacks fields. A is kept in spite of its carriage return.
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
    // Kept so that it can be selected again before the bitmap is deleted; a bitmap must not be
    // deleted while a DC holds it.
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 8, 8};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int page = 1; page <= 3; ++page) {
        ASSERT_GT(StartPage(dc_), 0);
        MoveToEx(dc_, 10, 20, nullptr);
        LineTo(dc_, 100, 20);
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ before = SelectObject(dc_, brush);
        Ellipse(dc_, 20, 40, 60, 80);
        SelectObject(dc_, before);
        DeleteObject(brush);
        // 2700 tenths of a degree turn the text to run down the page, with the body of the letters
        // to the left of x = 150, where the ink is looked for below.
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
    // The file has one line for each drawing call, in the order made, so the line stands first, at
    // 0. Ellipse, text and blit bring the count to four; MoveToEx and the selecting of objects add
    // none.
    EXPECT_EQ(ops.find("line box=10,20,100,20 clip=0,0,211,275 points=10,20;100,20"), 0u) << ops;
    EXPECT_NE(ops.find("\nellipse "), std::string::npos);
    EXPECT_NE(ops.find("escapement=2700 gray=0 rop=0 face=\"Arial\" text=\"page\""), std::string::npos);
    EXPECT_NE(ops.find("\nblit "), std::string::npos);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), '\n'), 4);

    png_uint_32 width = 0, height = 0;
    auto pixels = kwbtest::readRgba(plat_spoolFolder(dc_) + "/page-001.png", width, height);
    // The PNG covers the printable area, 211 by 275, while the PDF below has the full paper of 216
    // by 280.
    ASSERT_EQ(width, 211u);
    ASSERT_EQ(height, 275u);
    auto red = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * width + x) * 4]; };
    EXPECT_EQ(red(50, 20), 0);   // the line
    EXPECT_EQ(red(50, 25), 255); // beside it

    // One PDF page of the paper (216 x 280 mm in points) for every page.
    kwbtest::PdfInfo info = kwbtest::pdfInfo(pdf());
    EXPECT_EQ(info.pages, 3);
    // 216 mm come to about 612.3 points and 280 mm to about 793.7.
    EXPECT_NEAR(info.width, 216 * 72 / 25.4, 0.5);
    EXPECT_NEAR(info.height, 280 * 72 / 25.4, 0.5);
    RenderedPage page(pdf(), 1);
    ASSERT_FALSE(page.pixels.empty());
    EXPECT_NEAR(page.width, 216 * RenderedPage::kScale, 1);
    for (int x : {11, 50, 99})
        EXPECT_TRUE(page.dark(x, 20)) << x; // the line
    // The strip between the line at y = 20 and the ellipse starting at 40 has to stay empty.
    EXPECT_FALSE(page.darkIn(RECT{10, 22, 100, 38}));
    EXPECT_LT(page.channel(40, 60, 0), 64); // the blue ellipse
    EXPECT_GT(page.channel(40, 60, 2), 200);
    EXPECT_EQ(page.channel(20, 41, 2), 255);            // outside it
    EXPECT_TRUE(page.darkIn(RECT{140, 100, 150, 120})); // the text
    EXPECT_FALSE(page.darkIn(RECT{120, 100, 138, 120}));
    // The bitmap fills 120 to 127 across, so 123 is inside it and 130 beyond.
    EXPECT_TRUE(page.dark(123, 203)); // the blit
    EXPECT_FALSE(page.dark(130, 203));
}

// LineTo leaves out its end point, so a line with equal ends would draw nothing; its end is moved
// one pixel right to give a dot.
void line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x0 == x1 && y0 == y1 ? x1 + 1 : x1, y1);
}

TEST_F(Printing, ThePdfShowsWhatThePageShows)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc(), 0);
    ASSERT_GT(StartPage(dc_), 0);
    // Drawn twice in XOR a line is gone; drawn once it shows, as a copy in
    // the colour it gives on the paper.
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc_, white);
    // White paper XOR the white pen gives black, and a second pass gives white again: the line at
    // y = 10 vanishes and the one at 30 stays.
    SetROP2(dc_, R2_XORPEN);
    line(dc_, 10, 10, 100, 10);
    line(dc_, 10, 30, 100, 30);
    line(dc_, 10, 10, 100, 10);
    SelectObject(dc_, old);
    DeleteObject(white);
    // With the default black pen back, NOT (black XOR white) is black, so one pass is enough to
    // show the line at 50.
    SetROP2(dc_, R2_NOTXORPEN);
    line(dc_, 10, 50, 100, 50);
    SetROP2(dc_, R2_COPYPEN);
    // A clip of two parts leaves the gap between them alone.
    HRGN left = CreateRectRgn(10, 100, 40, 140);
    HRGN right = CreateRectRgn(60, 100, 90, 140);
    // The union goes into the first region, and SelectClipRgn copies what it is given, so both
    // handles can be deleted before the page ends.
    CombineRgn(left, left, right, RGN_OR);
    SelectClipRgn(dc_, left);
    // Wider than both parts, so the band would fill the gap from 40 to 59 and the paper beside
    // them if the clip were not kept.
    RECT band{0, 110, 200, 130};
    FillRect(dc_, &band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectClipRgn(dc_, nullptr);
    DeleteObject(left);
    DeleteObject(right);
    ASSERT_GT(EndPage(dc_), 0);
    ASSERT_GT(EndDoc(dc_), 0);

    png_uint_32 width = 0, height = 0;
    auto raster = kwbtest::readRgba(plat_spoolFolder(dc_) + "/page-001.png", width, height);
    ASSERT_EQ(width, 211u);
    auto rasterDark = [&](int x, int y) { return raster[(static_cast<size_t>(y) * width + x) * 4] < 128; };
    RenderedPage page(pdf(), 1);
    ASSERT_FALSE(page.pixels.empty());
    struct Spot {
        int x, y;
        bool dark;
    };
    // At y = 120 the clip lets through x = 20 and 70; 5, 50 and 150 lie to its left, in the gap
    // and to its right. The raster and the PDF must agree on each spot.
    const Spot spots[] = {{50, 10, false}, {50, 30, true},   {50, 50, true},  {5, 120, false},
                          {20, 120, true}, {50, 120, false}, {70, 120, true}, {150, 120, false}};
    for (const Spot& spot : spots) {
        EXPECT_EQ(page.dark(spot.x, spot.y), spot.dark) << spot.x << "," << spot.y;
        EXPECT_EQ(rasterDark(spot.x, spot.y), spot.dark) << spot.x << "," << spot.y;
    }
}

TEST_F(Printing, ALandscapePdfTurnsThePaper)
{
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    ASSERT_NE(printer(&mode), nullptr);
    ASSERT_GT(startDoc(), 0);
    ASSERT_GT(StartPage(dc_), 0);
    line(dc_, 200, 150, 270, 150); // beyond the width of the upright paper
    ASSERT_GT(EndPage(dc_), 0);
    ASSERT_GT(EndDoc(dc_), 0);
    kwbtest::PdfInfo info = kwbtest::pdfInfo(pdf());
    EXPECT_EQ(info.pages, 1);
    // The PDF page is itself 280 mm wide and 216 high, so x = 260 lies on it.
    EXPECT_NEAR(info.width, 280 * 72 / 25.4, 0.5);
    EXPECT_NEAR(info.height, 216 * 72 / 25.4, 0.5);
    RenderedPage page(pdf(), 1);
    EXPECT_TRUE(page.dark(260, 150));
}

TEST_F(Printing, EveryJobSpoolsOnlyItsOwnPages)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc(), 0);
    ASSERT_GT(StartPage(dc_), 0);
    line(dc_, 10, 10, 100, 10);
    ASSERT_GT(EndPage(dc_), 0);
    ASSERT_GT(EndDoc(dc_), 0);
    // The second job on the same DC, with PDFs off.
    plat_setSpoolPdf(false);
    ASSERT_GT(startDoc(), 0);
    ASSERT_GT(StartPage(dc_), 0);
    ASSERT_GT(EndPage(dc_), 0);
    ASSERT_GT(EndDoc(dc_), 0);
    // The switch takes no DC, so it would stay off for later tests.
    plat_setSpoolPdf(true);
    // The second job draws nothing, and its empty record shows that the line of the first job was
    // not carried over.
    EXPECT_EQ(readFile(plat_spoolFolder(dc_) + "/page-001.ops"), "");
    EXPECT_TRUE(spooled("page-001.png"));
    EXPECT_FALSE(spooled("job.pdf"));
}

TEST_F(Printing, EveryJobHasAFolderOfItsOwn)
{
    ASSERT_NE(printer(), nullptr);
    // StartDoc gives the job number, which also names the folder: job 1 goes to job-0001.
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
    // Clears the code, so that what is read below comes from this StartPage.
    SetLastError(0);
    EXPECT_EQ(StartPage(dc_), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A page never ended is no page of the job.
    ASSERT_GT(EndDoc(dc_), 0);
    EXPECT_NE(manifest().find("pages=0\nstatus=done"), std::string::npos);
    EXPECT_FALSE(spooled("page-001.ops"));

    HDC memory = CreateCompatibleDC(nullptr);
    DOCINFO info{sizeof(DOCINFO), "x", nullptr, nullptr, 0};
    // A memory DC has no printer behind it, so the handle is what is refused.
    EXPECT_EQ(StartDoc(memory, &info), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DeleteDC(memory);
}

int g_abortCalls = 0;
int g_abortAt = 0;
// Returning FALSE cancels the job, and that happens on call number g_abortAt and on no other. Both
// counters are set before the calls that are to be counted.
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
    // Call 3 answers FALSE. Page 1 has already ended, so it stays in the manifest and the PDF,
    // while page 2 leaves no file.
    EXPECT_EQ(StartPage(dc_), SP_APPABORT);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINT_CANCELLED));
    EXPECT_NE(manifest().find("pages=1\nstatus=aborted"), std::string::npos);
    EXPECT_TRUE(spooled("page-001.ops"));
    EXPECT_FALSE(spooled("page-002.ops"));
    EXPECT_EQ(kwbtest::pdfInfo(pdf()).pages, 1);
    // The aborted job takes no more pages, yet AbortDoc still succeeds, and the DC can then start
    // the next job.
    EXPECT_EQ(StartPage(dc_), SP_ERROR);
    EXPECT_GT(AbortDoc(dc_), 0);

    // At EndDoc too; without a page there is no PDF.
    ASSERT_GT(startDoc(), 0);
    // The abort procedure is still set from the first job; with the count back at 0, the call made
    // by EndDoc is number 1.
    g_abortCalls = 0;
    g_abortAt = 1;
    EXPECT_EQ(EndDoc(dc_), SP_APPABORT);
    EXPECT_NE(manifest().find("status=aborted"), std::string::npos);
    EXPECT_FALSE(spooled("job.pdf"));
}

TEST_F(Printing, InjectedFailuresLeaveTheJobAsItWas)
{
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc(), 0);
    // The second EndPage from here on fails with the given error.
    plat_failPrintCall(PlatPrintCall::EndPage, 2, ERROR_DISK_FULL);
    ASSERT_GT(StartPage(dc_), 0);
    LineTo(dc_, 10, 10);
    EXPECT_EQ(EndPage(dc_), 1);
    ASSERT_GT(StartPage(dc_), 0);
    LineTo(dc_, 10, 10);
    EXPECT_EQ(EndPage(dc_), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    // The failed call is counted too.
    EXPECT_EQ(plat_printCallCount(PlatPrintCall::EndPage), 2u);
    // The failed EndPage leaves the job open, so it can still be aborted; page 1 is kept and page
    // 2 is not spooled.
    EXPECT_GT(AbortDoc(dc_), 0);
    EXPECT_NE(manifest().find("pages=1\nstatus=aborted"), std::string::npos);
    EXPECT_FALSE(spooled("page-002.ops"));
    EXPECT_EQ(kwbtest::pdfInfo(pdf()).pages, 1);

    const PlatPrintCall calls[] = {PlatPrintCall::StartDoc, PlatPrintCall::CreateDC};
    for (PlatPrintCall call : calls) {
        // The count starts when the failure is set: by the second round CreateDC has been called
        // twice, and 1 still means its next call.
        plat_failPrintCall(call, 1, ERROR_NOT_ENOUGH_MEMORY);
        HDC dc = CreateDC(nullptr, "Test Printer", nullptr, nullptr);
        if (call == PlatPrintCall::CreateDC) {
            EXPECT_EQ(dc, nullptr);
            continue;
        }
        DOCINFO info{sizeof(DOCINFO), "x", nullptr, nullptr, 0};
        EXPECT_EQ(StartDoc(dc, &info), SP_ERROR);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        // No folder is made for a job that did not start.
        EXPECT_TRUE(plat_spoolFolder(dc).empty());
        DeleteDC(dc);
    }
}

TEST_F(Printing, OutputNamesStayInTheJobFolder)
{
    ASSERT_NE(printer(), nullptr);
    // Separators of both kinds, the parent folder and an empty name are refused before a job
    // starts, so not even the spool folder appears.
    for (const char* output : {"../escape", "a/b", "a\\b", "..", ""}) {
        SetLastError(0);
        EXPECT_EQ(startDoc("x", output), SP_ERROR) << output;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME)) << output;
    }
    EXPECT_FALSE(std::filesystem::exists(root() + "/spool"));
    EXPECT_FALSE(std::filesystem::exists(root() + "/escape"));
    // A plain file name is taken and replaces the printer's port in the manifest.
    ASSERT_GT(startDoc("x", "plan.prn"), 0);
    EXPECT_NE(manifest().find("port=plan.prn\n"), std::string::npos);
}

TEST_F(Printing, DeletingTheDcAbortsItsJob)
{
    ASSERT_NE(printer(), nullptr);
    // The line break in the title becomes a space; kept, it would split the title over two lines
    // of the manifest.
    ASSERT_GT(startDoc("a\nb"), 0);
    // Read while the DC exists, because the folder is looked up through it.
    std::string folder = plat_spoolFolder(dc_);
    DeleteDC(dc_);
    // Keeps TearDown from deleting the DC a second time.
    dc_ = nullptr;
    EXPECT_EQ(readFile(folder + "/manifest"),
              "title=a b\nprinter=Test Printer\nport=out.prn\npages=0\nstatus=aborted\n");
}

} // namespace

namespace {

// Links the dialog to the job: the dialog procedure sets it and the abort procedure reads it. The
// test clears it first.
bool g_cancelled = false;

INT_PTR CALLBACK abortDialogProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        g_cancelled = true;
    // A nonzero result tells the dialog manager that the message was handled.
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

BOOL untilCancelled(HDC, int)
{
    // TRUE lets the job go on, so it stops the next time the procedure is asked after the user's
    // click.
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
    // Modeless, so that the page loop can run while it is open.
    HWND abortDialog = CreateDialogParam(module, "PRINTABORT", nullptr, abortDialogProc, 0);
    ASSERT_NE(abortDialog, nullptr);
    // Set up before the job: as page 3 starts, the user presses Cancel in the open dialog.
    user.onPageStart(3, [&] { user.click(GetDlgItem(abortDialog, IDCANCEL)); });
    ASSERT_NE(printer(), nullptr);
    ASSERT_GT(startDoc(), 0);
    ASSERT_GT(SetAbortProc(dc_, untilCancelled), 0);
    int ended = 0;
    for (int page = 1; page <= 5; ++page) {
        // Either call can report the abort, and the page then does not count as ended.
        if (StartPage(dc_) <= 0 || EndPage(dc_) <= 0)
            break;
        ++ended;
    }
    // Pages 1 and 2 end normally. Page 3 was under way when the cancel came: its call fails, yet
    // the manifest counts it, hence 2 here and 3 there.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINT_CANCELLED));
    EXPECT_NE(manifest().find("pages=3\nstatus=aborted"), std::string::npos) << manifest();
    EXPECT_EQ(user.pending(), 0u);
    DestroyWindow(abortDialog);
}

} // namespace
