// The resources of the user-interface library.
#pragma once

#include <plat/core.h>

// Registers the library's dialog templates with its module.
void mainres_register(HINSTANCE module);
