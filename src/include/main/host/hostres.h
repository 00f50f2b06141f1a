// The templates of the host dialogs: the UPKO details and the NLT report
// dialogs.
#pragma once

#include <plat/core.h>

void host_registerTemplates(HINSTANCE module);
