// Host copies of processors, channel subsystems, partitions and OS
// configurations with their EDTs and esoteric groups, and the control
// units and devices that a discovery definition made on the host, taken
// into the model from the records the request library holds.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// Asks the host to copy `source` into the object that the handle's LH
// record describes (the handle's type and, for a processor or channel
// subsystem, the source's type choose the request), with the copy
// specification `smi` (an "SMI " record) and, for the processor, channel
// subsystem and partition copies, `flag`; loads the copy and gives the new
// object, no longer accessed for update, in *made, and frees the handle. A
// handle that has an object already sends nothing and gives that object.
// From host state 1, the host change opened first. 0 or
// HI_RC_IMPLIED_CHANGES; on a failure the code, GstaHiUpdates gone, host
// state 1, the copy result released and the handle left for the backout.
int32_t hiCopy(HHObj* handle, tagHOBJ** made, void* source, const uint8_t* smi, int32_t flag);

// The control units (devices) of the last discovery definition request
// loaded; each appended to *loaded, no longer accessed for update, and
// the links their port lists (CU lists) name appended to *triples as
// HObjLinkTriple blocks. *last gets the last control unit. Nothing is sent
// and no host change is opened. Codes as hiCopy's.
int32_t hi_NuboDefineCUs(void* unused, tagHCU** last, OCL* loaded, OCL* triples);
int32_t hi_NuboDefineDevices(OCL* loaded, OCL* triples);
