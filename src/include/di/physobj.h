// Physical disconnection of the records that carry connections.
// Partial: only what destruction needs until the connect engine is here.
#pragma once

#include <plat/core.h>

#include "objs/objhdr.h"

// Takes every connection of the object's interface apart, physically only;
// a failure is an internal failure. Here an unconnected interface needs
// nothing, a CU interface straight below a director link (an internal
// controller) is let go, and anything else is an internal failure.
void physObj_disconnectPhysically(tagHEADER* object);
// Takes every connection of the object's interface apart with the host
// definitions that ran over them; false when the host or the user refused
// (told through the window).
bool physObj_disconnectCompletely(tagHEADER* object, HWND window);
