/*
 * Holds the flag for horizontal compression, set by a caller or by a width over the limit, and a
 * notice owed to the user. snk_checkWidth raises both; snk_tellUSerIfCompressActivated shows the
 * message once, and compression stays on.
 */
#include "graf/compress.h"

#include <climits>
#include <string>

#include <plat/msgbox.h>

#include "graf/graf.h"
#include "objs/calllog.h"
#include "objs/utilwin.h"

namespace {

BOOL g_compressed = FALSE;
bool g_noticePending = false;
int32_t g_limitForTest = 0;

} // namespace

BOOL snk_compressed()
{
    return g_compressed;
}

BOOL snk_setCompressed(BOOL on)
{
    // Callers' tests follow the order of the steps after a command here.
    calllog_record(std::string("snk_setCompressed(") + (on ? "1" : "0") + ")");
    g_compressed = on;
    return g_compressed;
}

int32_t snk_widthLimit()
{
    if (g_limitForTest > 0)
        return g_limitForTest;
    return bWindowsNT() ? INT32_MAX : 30000;
}

// Hands the width back unchanged; a width equal to the limit still passes.
int32_t snk_checkWidth(int32_t width)
{
    if (width > snk_widthLimit()) {
        g_compressed = TRUE;
        g_noticePending = true;
    }
    return width;
}

int32_t snk_tellUSerIfCompressActivated()
{
    calllog_record("snk_tellUSerIfCompressActivated");
    if (!g_noticePending)
        return 0;
    MessageBeep(MB_OK);
    // Cleared before the box opens, because MessageBox dispatches messages and a call made
    // meanwhile would otherwise show a second one.
    g_noticePending = false;
    return MessageBox(graf_getHWndMain(),
                      "This diagram was too large for normal viewing.\r\n\r\nThe View Preference: 'Compress diagram "
                      "horizontally' has been turned on.",
                      graf_getAppName(), MB_ICONINFORMATION | MB_OK);
}

void snk_setWidthLimitForTest(int32_t limit)
{
    g_limitForTest = limit;
}

void snk_resetCompressionForTest()
{
    g_compressed = FALSE;
    g_noticePending = false;
}
