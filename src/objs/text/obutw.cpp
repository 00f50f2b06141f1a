#include "objs/obugb.h"

#include <cstdarg>

#include "objs/op.h"
#include "plat/dlg.h"

struct OBUTW {
    HWND window;
    int controlId;
    OBUGB* text;
};

OBUTW* obuTwNew(HWND window, int controlId)
{
    auto* tw = static_cast<OBUTW*>(op_allocMem(sizeof(OBUTW)));
    tw->window = window;
    tw->controlId = controlId;
    tw->text = obuGbNew(1024);
    return tw;
}

void obuTwStrcpy(OBUTW* tw, LPCSTR text)
{
    obuGbStrcpy(tw->text, text);
    SetDlgItemText(tw->window, tw->controlId, obuGbFirst(tw->text));
}

void obuTwPrintf(OBUTW* tw, LPCSTR format, ...)
{
    static char text[OBUTW_PRINTF_MAX];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    obuTwStrcpy(tw, text);
}

int obuTwFWrite(OBUTW* tw, FILE* file)
{
    return obuGbFWrite(tw->text, file);
}

HWND obuTwGethWnd(OBUTW* tw)
{
    return tw->window;
}

void obuTwDelete(OBUTW* tw)
{
    obuGbDelete(tw->text);
    op_freeMem(tw);
}
