/*
 * Centres windows, measures text and answers a few simple questions about the system. The text
 * measures all go through extentOf, which starts from a zero size.
 */
#include "objs/utilwin.h"

#include "plat/text.h"

namespace {

SIZE extentOf(HDC dc, LPCSTR text, int32_t n)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text, n, &size);
    return size;
}

} // namespace

void util_centerWindow(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    // A window 400 wide on a screen of 1920 goes to x = 760.
    int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    // SWP_NOSIZE makes the two zeros for the size be ignored.
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

int32_t util_getTextWidth(HDC dc, LPCSTR text)
{
    return util_getTextWidthN(dc, text, lstrlen(text));
}

int32_t util_getTextHeight(HDC dc, LPCSTR text)
{
    return util_getTextHeightN(dc, text, lstrlen(text));
}

int32_t util_getTextWidthN(HDC dc, LPCSTR text, int32_t n)
{
    return extentOf(dc, text, n).cx;
}

int32_t util_getTextHeightN(HDC dc, LPCSTR text, int32_t n)
{
    return extentOf(dc, text, n).cy;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int32_t n)
{
    SIZE size = extentOf(dc, text, n);
    // Width in the low word and height in the high word, each cut to 16 bits.
    return static_cast<DWORD>(MAKELONG(size.cx, size.cy));
}

LPPOINT SetPoint(LPPOINT point, int32_t x, int32_t y)
{
    point->x = x;
    point->y = y;
    return point;
}

BOOL bWindowsNT()
{
    return TRUE;
}

BOOL util_isScreenReaderActive()
{
    BOOL active = FALSE;
    // The flag counts only if the query itself succeeded.
    return SystemParametersInfo(SPI_GETSCREENREADER, 0, &active, 0) && active;
}
