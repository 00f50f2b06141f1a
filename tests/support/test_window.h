// A plain top-level window for tests to own dialogs and boxes, with an
// optional procedure of the test's own.
#pragma once

#include "plat/wm.h"

namespace kwbtest {

// A visible overlapped window whose messages go to `proc` (the default
// window procedure when null).
HWND makeTestWindow(const char* title = "Test", WNDPROC proc = nullptr);

} // namespace kwbtest
