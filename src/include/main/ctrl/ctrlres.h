// The controller dialogs' templates, registered at the library's start.
#pragma once

#include <plat/core.h>

void ctrl_registerTemplates(HINSTANCE module);
