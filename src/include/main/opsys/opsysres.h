// The OS configuration dialogs' templates, registered at the library's start.
#pragma once

#include <plat/core.h>

void opsys_registerTemplates(HINSTANCE module);
