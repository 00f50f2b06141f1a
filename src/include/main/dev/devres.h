// The device dialogs' templates, registered at the library's start.
#pragma once

#include <plat/core.h>

void dev_registerTemplates(HINSTANCE module);
