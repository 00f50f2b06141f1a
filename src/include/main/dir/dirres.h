// The switch dialogs' templates, registered at the library's start.
#pragma once

#include <plat/core.h>

void dir_registerTemplates(HINSTANCE module);
