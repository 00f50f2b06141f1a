// Serial channel-to-channel connections of the physical model.
// Partial: the deletion of a path's connections, a stand-in until the
// connections themselves are built.
#pragma once

#include <plat/core.h>

#include "objs/records.h"

// Deletes every serial channel-to-channel connection one of whose sides
// belongs to the path, messages through the window; false when one
// deletion failed. Stand-in: records "SCTC_deleteConnectionsOf(<path
// number in hex>)" in the call log and answers as set (true at start).
bool SCTC_deleteConnectionsOf(HWND window, tagPATH* path);
void SCTC_setStandInDeleteAnswer(bool answer);
