// The boxes of this library's own checks, owned by the given window (null:
// the main window's last active pop-up).
#pragma once

#include <plat/windows.h>

// A warning: exclamation-mark icon, task-modal, the application's name as
// caption.
void objsbox_warn(HWND owner, LPCSTR text);

// A box of any style (MB_OK or MB_OKCANCEL buttons); a null caption is the
// application's name. Returns the button pressed.
int objsbox_show(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// For tests: every box passes through the hook, which returns the button
// pressed. Null restores the message box. Returns the previous hook.
typedef int (*ObjsBoxHook)(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
ObjsBoxHook objsbox_setHook(ObjsBoxHook hook);
