// The templates of the object lists' dialogs, registered once at the
// library's start-up.
#pragma once

#include <plat/core.h>

void lists_registerTemplates(HINSTANCE module);
