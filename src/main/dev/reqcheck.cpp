// "MARLOCK:REQCHECK": the check mark of a required parameter in the
// DEVICE_OSCONFIG grid, a window that paints the mark at its origin.
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devosgrid.h"
#include "graf/draw.h"
#include "main/mainlib.h"
#include "main/wincontrol.h"

namespace {

// Registers a window class whose windows hold nothing but a check mark: the class factory makes
// one object per window, which answers WM_PAINT itself and leaves other messages to WinControl.
class RequiredMark : public WinControl {
public:
    explicit RequiredMark(HWND window) : WinControl(window) {}
    static WinControl* create(HWND window) { return new RequiredMark(window); }

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return WinControl::handleMessage(message, wParam, lParam);
        PAINTSTRUCT paint{};
        // BeginPaint also validates the update region; without the pair, WM_PAINT would keep
        // coming back.
        HDC dc = BeginPaint(hwnd, &paint);
        draw_checkMark(dc, 0, 0);
        EndPaint(hwnd, &paint);
        return 0;
    }
};

} // namespace

bool reqcheck_register()
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WinControl::windowProc;
    wc.hInstance = main_getModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = DEVOS_REQCHECK_CLASS;
    WinControl::registerClassFactory(wc, &RequiredMark::create);
    WNDCLASS registered{};
    // GetClassInfo looks the class up again, so the result tells whether the registration took
    // effect.
    return GetClassInfo(main_getModule(), DEVOS_REQCHECK_CLASS, &registered) != FALSE;
}
