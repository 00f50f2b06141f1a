// The base of every custom window control: one window procedure for all of
// them, a factory per window class name that makes the control at WM_CREATE,
// the map from window handle to control, and the mouse-leave watch that
// posts WM_MOUSELEFT to a watched window when the mouse leaves its client
// area.
#pragma once

#include <plat/windows.h>

#include "objs/storealloc.h"

// Posted to a watched window (wParam 0, lParam 0) when the mouse left it.
constexpr UINT WM_MOUSELEFT = 1526;
// How many windows the mouse-leave watch holds at once.
constexpr int MOUSE_LEAVE_SLOTS = 20;

class WinControl : public StoreAllocated {
public:
    using Factory = WinControl* (*)(HWND hwnd);

    // Binds the handle to this control; a handle bound already is an
    // internal failure.
    explicit WinControl(HWND hwnd);
    virtual ~WinControl();
    WinControl(const WinControl&) = delete;
    WinControl& operator=(const WinControl&) = delete;

    // Runs the destructor and, with bit 1 of flags, frees the object.
    virtual void deleteThis(int flags);
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT onDestroy() { return 0; }
    virtual LRESULT onCommand(int id, HWND controlWindow, int notificationCode);

    // Registers the class with the shared window procedure and its factory;
    // a name registered already keeps its first factory.
    static void registerWindowClass(LPCSTR className, Factory factory);
    static void registerClassFactory(const WNDCLASS& windowClass, Factory factory);
    // What the class's factory makes for the window; a class without one
    // is an internal failure.
    static WinControl* createForClass(LPCSTR className, HWND hwnd);
    static WinControl* fromHwnd(HWND hwnd);
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // A handle added when every slot is taken is not watched.
    static void addMouseLeaveWatch(HWND hwnd);
    // Empties every slot of the handle; the last one gone takes the hook.
    static void removeMouseLeaveWatch(HWND hwnd);
    static LRESULT mouseHookProc(int code, WPARAM wParam, LPARAM lParam);

    HWND getHwnd() const { return hwnd; }
    RECT getWindowRect() const;
    RECT getRectInParent() const;
    RECT getDlgItemRect(int id) const;
    RECT getChildRect(const WinControl& control) const;
    void moveWindow(int x, int y, int width, int height);
    void moveTo(int x, int y);
    void setSize(int width, int height);

protected:
    HWND hwnd;
};
