// The controller dialog that other dialogs open. A stand-in until that
// dialog is built: it records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// "EDIT_CONTROLLER" on the controller, at the control-unit interface (or
// none): non-zero when it ended with OK (as set for tests, 0 at start).
int32_t pcuhcu_editController(HWND owner, tagCONTROLLER* controller, tagCUINT* cuInt);
