// The templates of the performance dialogs: 3020, 1217, 1218 and 418.
#pragma once

#include <plat/core.h>

void perf_registerTemplates(HINSTANCE module);
