// The fixed-pitch font of the program's reports and number fields.
#pragma once

#include <plat/gdi.h>

// The default GUI font's description made 8-point "Courier New" of medium
// weight, for the caller to delete; null when it cannot be made.
HFONT fixedfont_create();
