/*
 * Answers the setup calls by logging them and returning a fixed success value or the argument
 * itself. The one state kept is the printing flag, which is set and read without a log entry.
 */
#include "graf/graf.h"

#include <plat/text.h>

#include "objs/calllog.h"

namespace {

int32_t g_printing = 0;

std::string hex(uint32_t value)
{
    // 32 bits need at most "0x", eight digits and the terminator, 11 characters; 255 gives 0xFF.
    char text[16];
    wsprintf(text, "0x%lX", value);
    return text;
}

} // namespace

int32_t graf_Init(HINSTANCE, HWND)
{
    calllog_record("graf_Init");
    return 1;
}

void graf_InitPrinter()
{
    calllog_record("graf_InitPrinter");
}

HWND graf_setHWndDisplay(HWND display)
{
    calllog_record("graf_setHWndDisplay");
    // The caller gets back the handle it passed, not an earlier one.
    return display;
}

HWND graf_setHwndStatus(HWND status)
{
    calllog_record("graf_setHwndStatus");
    return status;
}

uint32_t graf_setGdwTraceClassesEnabled(uint32_t mask)
{
    calllog_record("graf_setGdwTraceClassesEnabled(" + hex(mask) + ")");
    return mask;
}

int32_t getGbPrinting()
{
    return g_printing;
}

int32_t setGbPrinting(int32_t printing)
{
    g_printing = printing;
    return printing;
}
