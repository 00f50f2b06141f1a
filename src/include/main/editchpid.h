// The Edit CHPID dialog's pieces that the connection dialogs share.
#pragma once

#include <cstdint>

struct tagHCHPID;

// After a CHPID's update: for a CHPID of an XMP processor the top text of
// the status line's message stack goes. Always 0.
int32_t editCHPID_HandleSpannedCHPIDs(tagHCHPID* chpid);
