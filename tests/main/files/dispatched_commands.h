// The test window's WM_COMMAND messages run through the dispatcher while
// the scope lives, as the program's main window runs them: code that opens
// and closes configurations by sending the main window its commands.
#pragma once

#include <plat/wm.h>

#include "main/command.h"

namespace maintest {

class DispatchedCommands {
public:
    explicit DispatchedCommands(HWND window) : window_(window)
    {
        previous() =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dispatch)));
    }
    ~DispatchedCommands() { SetWindowLongPtr(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous())); }
    DispatchedCommands(const DispatchedCommands&) = delete;
    DispatchedCommands& operator=(const DispatchedCommands&) = delete;

private:
    static WNDPROC& previous()
    {
        static WNDPROC proc = nullptr;
        return proc;
    }
    static LRESULT CALLBACK dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND && lParam == 0) {
            main_command(LOWORD(wParam));
            return 0;
        }
        return CallWindowProc(previous(), hwnd, message, wParam, lParam);
    }

    HWND window_;
};

} // namespace maintest
