// Serial numbers of host control units against their controllers' during
// resynchronisation: the probable serials a running table import leaves,
// and the review that keeps each controller's host CUs on one serial.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// The list of host CUs whose controller the running import gave another
// serial; it must not exist yet. Returns its size.
int32_t resync_prepareProbableHCuSerialList();
// Deletes the list when present.
void resync_deallocProbableHCuSerialList();
// The controller's serial for a bound host CU of the list whose own serial
// differs from it, else the host CU's own.
const char* HCu_probableSerial(const tagHCU* hcu);

// Places every host CU of the list, all unbound: those with a probable
// serial first, each group in list order. With progress, the indicator
// goes to progressBase plus the number handled after each.
void resync_placeHCus(OCL hostCus, bool progress, uint32_t progressBase);

// The controller takes the probable serial all its host CUs share, logged
// for undo; nothing when it has none or they differ.
void controller_adoptProbableSerial(tagCONTROLLER* controller);
// The first host CU whose probable serial is off the controller's majority
// serial (its own when a host CU carries it, else the most shared); null
// when there is none.
tagHCU* controller_firstStrayHCu(const tagCONTROLLER* controller);

// Every controller takes the probable serial all its host CUs share; a host
// CU off its controller's majority serial is unbound and placed again (by
// serial, else in a new controller). Returns 0.
int32_t resync_reviewHCuSerialNumbers();
