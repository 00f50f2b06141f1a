// The controller and control-unit dialogs' lists kept between dialogs, and
// the controller dialog that other dialogs open. Stand-ins until those
// dialogs are built: each records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Frees the two cached lists of the controller dialogs.
void pcuhcu_freeCachedLists();
// "EDIT_CONTROLLER" on the controller, at the control-unit interface (or
// none): non-zero when it ended with OK (as set for tests, 0 at start).
int32_t pcuhcu_editController(HWND owner, tagCONTROLLER* controller, tagCUINT* cuInt);
