/*
 * Creates test windows that share one class: its procedure passes messages on to the WNDPROC kept
 * in each window's own extra bytes, so tests with different procedures need no class of their own.
 */
#include "support/test_window.h"

namespace kwbtest {

namespace {

constexpr const char* kClass = "KWBTEST:WINDOW";

LRESULT CALLBACK forward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, 0));
    // Only this message carries the pointer given to CreateWindow; one that arrives earlier finds
    // 0 in the extra bytes and goes to DefWindowProc.
    if (message == WM_NCCREATE) {
        proc = reinterpret_cast<WNDPROC>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(proc));
    }
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

HWND makeTestWindow(const char* title, WNDPROC proc)
{
    [[maybe_unused]] static bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = forward;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.lpszClassName = kClass;
        return RegisterClass(&wc) != 0;
    }();
    return CreateWindow(kClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr, nullptr, reinterpret_cast<LPVOID>(proc));
}

} // namespace kwbtest
