// The physical description files of controllers and strings, loaded into
// the configuration's type pools each time a configuration becomes current.
#pragma once

#include <plat/core.h>

// Each loads all files of its kind, its messages owned by `owner`; false
// when the user chose to stop, and the caller then abandons the
// configuration.
bool pdfparse_loadControllerPDFs(HWND owner);
bool pdfparse_loadStringPDFs(HWND owner);
