// The dialog templates of the configuration compare, registered at the
// library's start-up.
#pragma once

#include <plat/core.h>

void compare_registerTemplates(HINSTANCE module);
