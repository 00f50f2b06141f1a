// The resources of this library: the message catalogue and the dialog
// templates of its own dialogs.
#pragma once

#include "plat/core.h"

// Controls of the library's dialog templates.
constexpr int OBJSRES_TEXT = 631;
constexpr int OBJSRES_CONTINUE = 3000;
constexpr int OBJSRES_CONTINUE_READONLY = 3001;

// Registers the resources against this library's module handle on the first
// call and returns the handle. Library start-up calls it; RingString and
// the dialogs call it too, so that nothing depends on the order of start-up.
HINSTANCE objs_registerResources();
