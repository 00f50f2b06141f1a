// Host devices updated as one group on the host.
#pragma once

#include <plat/core.h>

#include "objs/ocl.h"

// Gives every device of the list (not empty) the description (at most 32
// characters) on the host; a host error is shown in the window and answers
// 0, success 1. Stand-in until the device update is built: records
// "HDev_updateGroup(<count>,"<description>")" in the call log and answers 1.
int32_t HDev_updateGroup(OCL hostDevices, const char* description, HWND window);
