#include "objsbox.h"

#include "objs/objs.h"
#include "objs/oglobals.h"

namespace {
ObjsBoxHook g_hook = nullptr;
} // namespace

void objsbox_warn(HWND owner, LPCSTR text)
{
    objsbox_show(owner, text, nullptr, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

int objsbox_show(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    if (caption == nullptr)
        caption = oglobals_getAppName();
    if (g_hook != nullptr)
        return g_hook(owner, text, caption, style);
    if (owner == nullptr && objs_getMainHwnd() != nullptr)
        owner = GetLastActivePopup(objs_getMainHwnd());
    return MessageBox(owner, text, caption, style);
}

ObjsBoxHook objsbox_setHook(ObjsBoxHook hook)
{
    ObjsBoxHook previous = g_hook;
    g_hook = hook;
    return previous;
}
