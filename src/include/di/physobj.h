// The object-based entry points of the disconnection that the user
// interface and the deletion of records call: each takes the interface the
// object stands for (a director link or port stands for its socket; a kind
// that is no interface is an internal failure).
#pragma once

#include "objs/records.h"
#include "plat/core.h"

// The object of the interface connected to the object's interface, or null.
tagPHYSOBJ* physObj_getConnectedObj(tagHEADER* object);
// Every connection of the object's interface, host definitions included;
// false on a host failure (the caller backs out its unit of work).
bool physObj_disconnectCompletely(tagHEADER* object, HWND hwnd);
// Every connection of the object's interface, in the model only; a failure
// is an internal failure.
void physObj_disconnectPhysically(tagHEADER* object);
// The one connection of the object's interface, in the model only.
void physObj_disconnectOnlyPhysically(tagHEADER* object);
// The same; the second argument is not used.
void physObj_reconnectPhysically(tagHEADER* object, tagHEADER* ignored);
// Cuts the path's connection in the model; 1.
int32_t main_disconnectPathForDI(void* ignored, tagPATH* path);
