// In-house checks of the model's consistency that tell their findings in
// message boxes (when asked to) and answer false, leaving the model as it
// was.
#pragma once

#include "objs/ocl.h"

struct tagHOS;

// Every string holding coupling-facility or serial CTC devices holds only
// those.
bool validat_stringsConsistent(bool showMessages);
// Every host device of the string carries the coupling-facility flag.
bool validate_hosContainsCFOnly(const tagHOS* hos, bool showMessages);
// Every host device of the string is a serial CTC device.
bool validate_hosContainsXCTCOnly(const tagHOS* hos, bool showMessages);
// Every cable held once by the cable ends, and every cable not kept as
// disconnected held by one. Unused anonymous trunk cables are only counted
// (and appended to the list when one is given).
bool validat_cables(OCL* anonymousTrunks);
// Every fibre link runs from its bottom cable end up the chain above it.
bool validat_fiberLinks();
// Switch-internal host devices and control units are linked one to one
// (not standalone).
bool validateSWQ_internalDevsLinkedCorrectly(bool showMessages);
// Switch-internal control units and devices sit in their director's
// internal controller and string.
bool validateSWQ_dirInternalDevsPlacedCorrectly(bool showMessages);
