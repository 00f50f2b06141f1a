#include "delprompt.h"

#include "di/gen.h"
#include "objs/oglobals.h"

namespace {

int show(HWND owner, LPCSTR text, UINT style)
{
    int pressed = 0;
    gen_messageBox(&pressed, owner, text, oglobals_getAppName(), style);
    return pressed;
}

} // namespace

int delprompt_ask(HWND owner, LPCSTR text, UINT buttons)
{
    return show(owner, text, buttons | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
}

void delprompt_inform(HWND owner, LPCSTR text)
{
    show(owner, text, MB_OK | MB_ICONINFORMATION);
}

void delprompt_error(HWND owner, LPCSTR text)
{
    show(owner, text, MB_OK | MB_ICONSTOP);
}
