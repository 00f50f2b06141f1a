// Composing the screen: the main window (caption, menu bar, object bar,
// the display with scroll bars, status bar) with the display's client area
// holding the large installation's objects at fit zoom (every channel path,
// director, port, control unit and device a small box), and a dialog of
// twenty controls open over it. From scratch (the dialog moved, so every
// window is copied again) and after one control repainted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat/controls.h"
#include "plat/menu.h"
#include "plat/root.h"
#include "plat/screen.h"
#include "plat/windows.h"

namespace {

// The sum is 84,416 boxes, which displayProc draws one by one on each WM_PAINT.
constexpr int kObjects = 8192 + 32 + 32 * 256 + 4000 + 64000;

LRESULT CALLBACK displayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    // BeginPaint validates the update region. Without this pair of calls the window would stay
    // invalid and be sent WM_PAINT again and again.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int columns = 320;
    for (int i = 0; i < kObjects; ++i) {
        int x = (i % columns) * r.right / columns;
        // The + 1 counts the partly filled last row: 84,416 / 320 gives 263 full rows and 256
        // boxes over, so 264 rows. The last box is in row 263 and its y stays below r.bottom.
        int y = (i / columns) * r.bottom / (kObjects / columns + 1);
        Rectangle(dc, x, y, x + 3, y + 3);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// Handles the benchmarks share. They are not destroyed here, so the windows last until the process
// ends.
struct Scene {
    HWND main = nullptr;
    HWND dialog = nullptr;
    HWND button = nullptr;
};

// The static initializer runs on the first call only, so both benchmarks work on the same windows
// and the second finds the dialog where the first left it.
Scene& scene()
{
    static Scene s = [] {
        // The process id gives runs at the same time a folder each.
        std::string root = std::filesystem::temp_directory_path() / ("kwb-screen-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(root);
        setenv("KWB_PLATFORM_ROOT", root.c_str(), 1);
        WNDCLASS wc{};
        wc.lpfnWndProc = displayProc;
        wc.lpszClassName = "BENCH:DISPLAY";
        RegisterClass(&wc);
        WNDCLASS frame{};
        frame.lpfnWndProc = DefWindowProc;
        // A class brush may be a system colour index plus one, which keeps index 0 apart from a
        // null brush.
        frame.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
        frame.lpszClassName = "BENCH:FRAME";
        RegisterClass(&frame);
        Scene sc;
        HMENU bar = CreateMenu();
        for (const char* title : {"&File", "&Edit", "&View", "&Locate", "&Create", "&Operations", "&Help"}) {
            HMENU popup = CreatePopupMenu();
            AppendMenu(popup, MF_STRING, 100, "&Item");
            // With MF_POPUP the id argument carries the submenu's handle.
            AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
        }
        sc.main = CreateWindow("BENCH:FRAME", "Lattimer - large.kwb", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 740,
                               nullptr, bar, nullptr, nullptr);
        CreateWindow("BENCH:FRAME", "", WS_CHILD | WS_VISIBLE, 0, 0, 1016, 24, sc.main, nullptr, nullptr, nullptr);
        HWND display = CreateWindow("BENCH:DISPLAY", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL, 0,
                                    24, 1016, 640, sc.main, nullptr, nullptr, nullptr);
        SetScrollRange(display, SB_HORZ, 0, 100, TRUE);
        SetScrollRange(display, SB_VERT, 0, 100, TRUE);
        CreateWindow(STATUSCLASSNAME, "Standalone", WS_CHILD | WS_VISIBLE, 0, 664, 1016, 22, sc.main, nullptr, nullptr,
                     nullptr);
        sc.dialog =
            CreateWindowEx(WS_EX_DLGMODALFRAME, "BENCH:FRAME", "Print", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                           200, 150, 580, 450, sc.main, nullptr, nullptr, nullptr);
        // Four buttons to a row, five rows: i = 19 lands at x = 430, y = 250. The handle of this
        // last one is what stays in sc.button.
        for (int i = 0; i < 20; ++i)
            sc.button = CreateWindow("BUTTON", "&Option", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10 + (i % 4) * 140,
                                     10 + (i / 4) * 60, 120, 24, sc.dialog, nullptr, nullptr, nullptr);
        // The first composition happens here, before either timed loop starts.
        plat_composeScreen();
        return sc;
    }();
    return s;
}

void BM_ComposeFromScratch(benchmark::State& state)
{
    Scene& s = scene();
    int shift = 0;
    for (auto _ : state) {
        // Alternates 1 and 0, so the dialog goes between x = 201 and x = 200 and every iteration
        // is a real move.
        shift ^= 1;
        SetWindowPos(s.dialog, nullptr, 200 + shift, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        benchmark::DoNotOptimize(plat_composeScreen());
    }
}
BENCHMARK(BM_ComposeFromScratch)->Unit(benchmark::kMillisecond);

void BM_ComposeAfterOneControl(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        // A null rectangle invalidates the button's whole client area, and TRUE has its background
        // erased too.
        InvalidateRect(s.button, nullptr, TRUE);
        benchmark::DoNotOptimize(plat_composeScreen());
    }
}
BENCHMARK(BM_ComposeAfterOneControl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
