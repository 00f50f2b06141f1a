// One paint of the large installation's objects: every channel path,
// director, port, control unit and device a box of four lines, one
// connection polyline and one text. Recorded alone in the metric mapping,
// then rasterised at fit size onto the display's 1024 x 768 and onto
// 4000 x 3000, and the large picture written as a PNG file. Then the same
// objects printed as a job of 24 pages on the default virtual printer: the
// op files alone, with the 300-dpi page PNGs, and with the job's PDF.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "plat/gdi.h"
#include "plat/print.h"
#include "plat/root.h"

namespace {

// 84,416 objects in all. The counters multiply this by the per-object figures below, so those must
// change together with what paint draws.
constexpr int kObjects = 8192 + 32 + 32 * 256 + 4000 + 64000;
// Four LineTo calls, one Polyline and one TextOut; the MoveToEx is not counted.
constexpr int kRecordsPerObject = 6;
// The four sides of the box and the three segments of the four-point connection.
constexpr int kLinesPerObject = 4 + 3;
constexpr int kGlyphsPerObject = 4;
constexpr int kColumns = 512;
// Boxes stand 40 units apart across and 30 down. That makes 20,520 units by 4,960: 84,416 / 512
// gives 164 full rows, and the 1 added is the partly filled last one. The margins take in the
// connections, which run past their own box, in the last column up to x = 20,495.
constexpr int kDiagramWidth = kColumns * 40 + 40;
constexpr int kDiagramHeight = (kObjects / kColumns + 1) * 30 + 10;

size_t heapInUse()
{
    struct mallinfo2 m = mallinfo2();
    // The C library counts large blocks that it maps directly in hblkhd and not in uordblks, so
    // the sum of both is needed to see big buffers.
    return m.uordblks + m.hblkhd;
}

// Paints the objects first .. last - 1.
void paint(HDC dc, int first = 0, int last = kObjects)
{
    // A pen of width 0 draws lines one pixel wide in every mapping, so the scale does not change
    // the line width.
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HFONT font = CreateFont(4, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    char label[16];
    for (int i = first; i < last; ++i) {
        // The place follows from the object's number alone and not from first, so a part of the
        // objects lands where it lies in the whole diagram. BM_PrintJob relies on this and moves
        // the window origin for each page.
        int x = (i % kColumns) * 40;
        int y = (i / kColumns) * 30;
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + 30, y);
        LineTo(dc, x + 30, y + 20);
        LineTo(dc, x, y + 20);
        LineTo(dc, x, y);
        // From the middle of the lower edge to the top of the box one column right and one row
        // down: object 0 ends at (55, 30), on the upper edge of object 513, whose corner is (40,
        // 30).
        const POINT connection[] = {{x + 15, y + 20}, {x + 15, y + 25}, {x + 55, y + 25}, {x + 55, y + 30}};
        Polyline(dc, connection, 4);
        // The mask keeps the label at the four digits that TextOut is told to draw. There are more
        // than 65,536 objects, so labels repeat: object 65,536 is "0000" again.
        std::snprintf(label, sizeof label, "%04X", static_cast<unsigned>(i & 0xFFFF));
        TextOut(dc, x + 2, y + 2, label, 4);
    }
    // Pen and font must be out of the DC before they are deleted, as GDI objects may not be
    // deleted while selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(font);
}

// A memory DC on a bitmap of the given size.
struct Picture {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    Picture(int width, int height)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        old = SelectObject(dc, bitmap);
        SetMapMode(dc, MM_ISOTROPIC);
    }
    ~Picture()
    {
        // The bitmap has to leave the DC before it is deleted, hence the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void metric()
    {
        // In the isotropic mode the window extent is set before the viewport extent, because the
        // latter is adjusted to keep both axes at one scale. The division gives 7,559 pixels for
        // 1,000 units, so most of the diagram lies outside a 1024 x 768 bitmap.
        SetWindowExtEx(dc, 1000, 1000, nullptr);
        SetViewportExtEx(dc, 2000 * 960 / 254, 2000 * 960 / 254, nullptr);
    }
    // The whole diagram in the picture.
    void fit(int width, int height)
    {
        // With one scale for both axes the width decides: at 1024 x 768 it is 1024 / 20,520, about
        // 0.05, and the diagram takes roughly 248 of the 768 pixel rows.
        SetWindowExtEx(dc, kDiagramWidth, kDiagramHeight, nullptr);
        SetViewportExtEx(dc, width, height, nullptr);
    }
};

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_RecordLargeInstallation(benchmark::State& state)
{
    // The raster switch is global, so it is turned on again after the loop for the benchmarks that
    // follow.
    plat_setRaster(false);
    size_t peak = 0;
    double spent = 0;
    for (auto _ : state) {
        size_t before = heapInUse();
        {
            Picture p(1024, 768);
            p.metric();
            auto start = std::chrono::steady_clock::now();
            paint(p.dc);
            spent += seconds(start);
            // Read while the picture still exists, since its destructor runs at the end of the
            // block. The difference also holds the picture's DC and bitmap, and the test keeps the
            // unsigned subtraction from wrapping.
            size_t after = heapInUse();
            peak = after > before ? after - before : 0;
        }
    }
    plat_setRaster(true);
    const double records = static_cast<double>(kObjects) * kRecordsPerObject;
    state.counters["records"] = records;
    // The time adds up over all passes and is divided by them; the heap figure is that of the last
    // pass, so it is divided by one paint's 506,496 records.
    state.counters["ns_per_record"] = spent * 1e9 / (records * static_cast<double>(state.iterations()));
    state.counters["bytes_per_record"] = static_cast<double>(peak) / records;
    state.counters["paint_peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RecordLargeInstallation)->Unit(benchmark::kMillisecond);

// Arguments: width, height, raster on (1) or off (0).
void BM_PaintAtFitSize(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    plat_setRaster(state.range(2) != 0);
    double spent = 0;
    for (auto _ : state) {
        Picture p(width, height);
        p.fit(width, height);
        // Only the painting counts here; making and deleting the picture falls into the
        // benchmark's own time but not into the counters.
        auto start = std::chrono::steady_clock::now();
        paint(p.dc);
        spent += seconds(start);
    }
    plat_setRaster(true);
    const double paints = static_cast<double>(state.iterations());
    state.counters["ms_per_paint"] = spent * 1e3 / paints;
    state.counters["lines_per_s"] = static_cast<double>(kObjects) * kLinesPerObject * paints / spent;
    state.counters["glyphs_per_s"] = static_cast<double>(kObjects) * kGlyphsPerObject * paints / spent;
}
BENCHMARK(BM_PaintAtFitSize)
    ->Args({1024, 768, 1})
    ->Args({1024, 768, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_WriteLargePng(benchmark::State& state)
{
    Picture p(4000, 3000);
    p.fit(4000, 3000);
    // Painted once before the loop, so each pass only writes the finished picture.
    paint(p.dc);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kwb-gdi-bench-" + std::to_string(getpid()) + ".png")).string();
    double bytes = 0;
    for (auto _ : state) {
        if (!plat_writePng(p.dc, path.c_str())) {
            state.SkipWithError("the PNG file could not be written");
            // Leaves the loop but not the function, so the file is still removed.
            break;
        }
        bytes = static_cast<double>(std::filesystem::file_size(path));
    }
    std::filesystem::remove(path);
    state.counters["file_MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteLargePng)->Unit(benchmark::kMillisecond);

constexpr int kPages = 24;
// 165 rows, the last one only partly filled.
constexpr int kRows = kObjects / kColumns + 1;

enum SpoolKind { kOpsOnly, kWithPng, kWithPdf };

// Argument: a SpoolKind; the op files cost what the first spools, the PNGs
// and the PDF what the other two spool beyond it.
void BM_PrintJob(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kwb-print-bench-" + std::to_string(getpid()));
    fs::create_directories(root);
    // The root is global too: it is kept here and put back before the temporary folder is removed.
    const std::string previous = plat_getRoot();
    plat_setRoot(root.string());
    plat_setSpoolPng(state.range(0) == kWithPng);
    plat_setSpoolPdf(state.range(0) == kWithPdf);
    HDC dc = CreateDC(nullptr, PLAT_DEFAULT_PRINTER_NAME, nullptr, nullptr);
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    double painting = 0;
    double spooling = 0;
    double opsBytes = 0;
    double pngBytes = 0;
    double pdfBytes = 0;
    for (auto _ : state) {
        DOCINFO info{sizeof(DOCINFO), "Large installation", nullptr, nullptr, 0};
        if (StartDoc(dc, &info) <= 0) {
            state.SkipWithError("the job could not be started");
            break;
        }
        for (int page = 0; page < kPages; ++page) {
            // Each page holds a band of rows of the drawing.
            int firstRow = page * kRows / kPages;
            // Rounded down, a page's end is the next page's start, so no row is lost or printed
            // twice. The 165 rows fall into bands of 6 or 7: page 0 has rows 0 to 5, page 1 rows 6
            // to 12.
            int lastRow = (page + 1) * kRows / kPages;
            StartPage(dc);
            SetMapMode(dc, MM_ISOTROPIC);
            SetWindowOrgEx(dc, 0, firstRow * 30, nullptr);
            // Set for each page because the band's height varies. The 10 units more leave room
            // below the last row's connections.
            SetWindowExtEx(dc, kDiagramWidth, (lastRow - firstRow) * 30 + 10, nullptr);
            SetViewportExtEx(dc, width, height, nullptr);
            auto start = std::chrono::steady_clock::now();
            // 165 full rows would be 84,480 objects, so the last page is cut off at kObjects.
            paint(dc, firstRow * kColumns, std::min(lastRow * kColumns, kObjects));
            painting += seconds(start);
            start = std::chrono::steady_clock::now();
            EndPage(dc);
            spooling += seconds(start);
        }
        // The PDF is finished at the end of the job.
        auto start = std::chrono::steady_clock::now();
        EndDoc(dc);
        spooling += seconds(start);
        // The sizes start afresh with each job, while the times add up over all of them.
        opsBytes = pngBytes = pdfBytes = 0;
        for (const auto& e : fs::directory_iterator(plat_spoolFolder(dc))) {
            const std::string extension = e.path().extension().string();
            const auto size = static_cast<double>(e.file_size());
            if (extension == ".ops")
                opsBytes += size;
            else if (extension == ".png")
                pngBytes += size;
            else if (extension == ".pdf")
                pdfBytes += size;
        }
        // The folder is asked for through the DC, so this has to come before DeleteDC.
        fs::remove_all(plat_spoolFolder(dc));
    }
    DeleteDC(dc);
    plat_setSpoolPng(true);
    plat_setSpoolPdf(true);
    plat_setRoot(previous);
    fs::remove_all(root);
    const double pages = static_cast<double>(state.iterations()) * kPages;
    state.counters["paint_ms_per_page"] = painting * 1e3 / pages;
    state.counters["spool_ms_per_page"] = spooling * 1e3 / pages;
    state.counters["ops_MB"] = opsBytes / (1024.0 * 1024.0);
    if (state.range(0) == kWithPng)
        state.counters["png_MB"] = pngBytes / (1024.0 * 1024.0);
    if (state.range(0) == kWithPdf)
        state.counters["pdf_MB"] = pdfBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_PrintJob)->Arg(kOpsOnly)->Arg(kWithPng)->Arg(kWithPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
