// Small helpers shared by the host error display, the message lists and the
// details windows.
#pragma once

#include <plat/gdi.h>

// A control's rectangle in its dialog's client coordinates.
RECT msgutil_childRect(HWND dialog, int id);
// A pool block holding a copy of the text.
char* msgutil_poolCopy(LPCSTR text);
// The text font of messages: "MS Sans Serif", medium weight, the system
// font's character height. The caller deletes it.
HFONT msgutil_createTextFont();
// OK ends the dialog with 1, Cancel with 0; false for any other command.
bool msgutil_endOnOkCancel(HWND dialog, WPARAM wParam);
