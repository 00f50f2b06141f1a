// Typing into a multi-line edit control, a character at a time with the
// paint after each as the message loop does: lines of 72 characters ended
// by Enter, into a field that lays its lines out unwrapped and into one
// whose formatting rectangle wraps them. The work per character should not
// grow with the text already typed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat/controls.h"
#include "plat/windows.h"

namespace {

HWND frame()
{
    static HWND main = [] {
        std::string root = std::filesystem::temp_directory_path() / ("kwb-edittype-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(root);
        setenv("KWB_PLATFORM_ROOT", root.c_str(), 1);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = "BENCH:FRAME";
        RegisterClass(&wc);
        return CreateWindow("BENCH:FRAME", "Job statements", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                            nullptr, nullptr, nullptr);
    }();
    return main;
}

void BM_TypeIntoMultiLineEdit(benchmark::State& state)
{
    const auto characters = static_cast<int>(state.range(0));
    const bool wrapping = state.range(1) != 0;
    for (auto _ : state) {
        HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 4, 4,
                                 600, 420, frame(), nullptr, nullptr, nullptr);
        SendMessage(edit, EM_LIMITTEXT, 0, 0);
        if (wrapping) {
            // Narrower than a line: each wraps onto a second row.
            RECT format{2, 2, 300, 416};
            SendMessage(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
        }
        SetFocus(edit);
        for (int i = 0; i < characters; ++i) {
            char c = i % 73 == 72 ? '\r' : i % 9 == 8 ? ' ' : static_cast<char>('A' + i % 26);
            SendMessage(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
            UpdateWindow(edit);
        }
        benchmark::DoNotOptimize(GetWindowTextLength(edit));
        DestroyWindow(edit);
    }
    state.counters["chars"] = characters;
}

} // namespace

// 43,800 characters, the size that was slow, and a quarter of it; the smoke
// run types 500.
BENCHMARK(BM_TypeIntoMultiLineEdit)
    ->Args({500, 1})
    ->Args({10950, 0})
    ->Args({43800, 0})
    ->Args({10950, 1})
    ->Args({43800, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
