// The display window's pending repaint and the high-contrast query.
#include "objs/oglobals.h"

#include <plat/wm.h>

namespace {

// Has a meaning only while g_pendingSet is true.
RECT g_pending = {0, 0, 0, 0};
bool g_pendingSet = false;

} // namespace

void addToIVPendingRect(const RECT* rect)
{
    // The first rectangle is copied, later ones widen it: {0,0,10,10} and {20,20,30,30} give
    // {0,0,30,30}.
    if (g_pendingSet)
        UnionRect(&g_pending, &g_pending, rect);
    else
        g_pending = *rect;
    g_pendingSet = true;
}

void invalidateAnyPendingRect(HWND window)
{
    if (!g_pendingSet)
        return;
    InvalidateRect(window, &g_pending, FALSE);
    g_pending = RECT{0, 0, 0, 0};
    g_pendingSet = false;
}

BOOL inHighContrastMode()
{
    // The structure must carry its own size before the query.
    HIGHCONTRAST hc{sizeof(HIGHCONTRAST), 0, nullptr};
    return SystemParametersInfo(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}
