// Physical disconnection of the records that carry connections.
// Partial: only what destruction needs until the connect engine is here.
#pragma once

#include "objs/objhdr.h"

// Takes every connection of the object's interface apart, physically only;
// a failure is an internal failure. Here an unconnected channel path needs
// nothing, and anything else is an internal failure.
void physObj_disconnectPhysically(tagHEADER* object);
