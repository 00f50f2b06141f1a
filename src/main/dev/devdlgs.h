// The templates of the device filter's dialogs, registered by
// dev_registerTemplates.
#pragma once

#include <plat/core.h>

void fltrdlg_registerTemplate(HINSTANCE module);
void colsdlg_registerTemplate(HINSTANCE module);
