// What a processor type, model and support level can do, answered from the
// host's processor support-level records, cached for the process. Each
// function returns 0 or the host-interface code of the failing load.
#pragma once

#include <cstdint>

// The engineering-change level (9 bytes with the terminating zero) of the
// support level; empty when no record matches.
int32_t hiSupportLevelToECLevel(const char* type, const char* model, const char* level, char* ecLevel);
// Whether the support level has shared channels (the multiple-image
// facility); false when no record matches.
int32_t hiProcSupportsOXIM(const char* type, const char* model, const char* level, bool* supports);
// Whether the first record of the type (and of the model, when one is
// given) has a fixed hardware system area, whatever its level.
int32_t hiProcSupportsFixedHSA(const char* type, const char* model, bool* fixed);
// Forgets the cached records, so that the next lookup asks the host again.
void hiProcSupport_discard();
