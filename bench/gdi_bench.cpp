// Recording one paint of the large installation's objects: every channel
// path, director, port, control unit and device a box of four lines, one
// connection polyline and one text, in the metric mapping.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "plat/gdi.h"

namespace {

constexpr int kObjects = 8192 + 32 + 32 * 256 + 4000 + 64000;
constexpr int kRecordsPerObject = 6;
constexpr int kColumns = 512;

size_t heapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void paint(HDC dc)
{
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HFONT font = CreateFont(4, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    char label[16];
    for (int i = 0; i < kObjects; ++i) {
        int x = (i % kColumns) * 40;
        int y = (i / kColumns) * 30;
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + 30, y);
        LineTo(dc, x + 30, y + 20);
        LineTo(dc, x, y + 20);
        LineTo(dc, x, y);
        const POINT connection[] = {{x + 15, y + 20}, {x + 15, y + 25}, {x + 55, y + 25}, {x + 55, y + 30}};
        Polyline(dc, connection, 4);
        std::snprintf(label, sizeof label, "%04X", static_cast<unsigned>(i & 0xFFFF));
        TextOut(dc, x + 2, y + 2, label, 4);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(font);
}

void BM_RecordLargeInstallation(benchmark::State& state)
{
    size_t peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        size_t before = heapInUse();
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 1024, 768);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SetMapMode(dc, MM_ISOTROPIC);
        SetWindowExtEx(dc, 1000, 1000, nullptr);
        SetViewportExtEx(dc, 2000 * 960 / 254, 2000 * 960 / 254, nullptr);
        paint(dc);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        size_t after = heapInUse();
        peak = after > before ? after - before : 0;
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    const double records = static_cast<double>(kObjects) * kRecordsPerObject;
    state.counters["records"] = records;
    state.counters["ns_per_record"] = benchmark::Counter(records * static_cast<double>(state.iterations()) / 1e9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_record"] = static_cast<double>(peak) / records;
    state.counters["paint_peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RecordLargeInstallation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
