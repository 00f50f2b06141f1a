// The steps of the connection family that the resolution's driver runs
// around the apply, each for one CONNECT mismatch; 0, or -1 with the
// mismatch (or, for a connection's target, its object mismatch) failed.
#pragma once

#include <cstdint>

#include "di/mismatch.h"

// Before the apply: a "Cable ID" change takes the master's cable off its
// end.
int32_t mcf_preprocess_cable(s_mismatch* m);
// Then: a changed or deleted "Target" breaks the master's connection; a
// delete settles its connection there.
int32_t mcf_preprocess_disconnect(s_mismatch* m);
// After the run: the inventory cable of a new "Cable ID" goes, for the
// connection holds the one the apply made.
int32_t mcf_postprocess_cable(s_mismatch* m);
