// The frame that the sending operations of the host update engine share:
// they start in host state 1 with an empty GstaHiUpdates and end with what
// it holds, or, on a failure, without it and in state 1.
#pragma once

#include <cstdint>

// Host state 1 (internal failure otherwise); GstaHiUpdates created when
// absent, and empty (internal failure otherwise).
void hiSend_begin();
// A failing code: GstaHiUpdates deleted, host state 1, the code. Success:
// HI_RC_IMPLIED_CHANGES when GstaHiUpdates holds objects, else 0 with it
// deleted and host state 1.
int32_t hiSend_end(int32_t rc);
