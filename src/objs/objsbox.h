// The warning boxes of this library's own checks, owned by the given window
// (null: the main window's last active pop-up) with the application's name
// as caption. Until the window layer is linked here, a box is echoed to
// standard error, as the platform does for a box that nobody answers.
#pragma once

#include <plat/core.h>

void objsbox_warn(HWND owner, LPCSTR text);
