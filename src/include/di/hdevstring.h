// Strings for host devices in resynchronisation: the unbound host devices
// grouped into ranges of consecutive numbers and placed in the units of the
// strings they belong to (or of new strings), and the strings cabled to the
// segments of their devices' new control units.
//
// A device that cannot be placed (no string type fits it, a range whose
// first device did not land in its string) is left unbound with a trace
// line and counted, so that the caller can report it.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Every live unbound host device of the configuration placed, under the
// status message "UPKO resynchronization: Collecting device ranges..." and
// the progress "UPKO resynchronization: Device range" (one step a range).
// Returns how many were left unplaced.
int32_t resync_assignAllHDevsToStrings();
// The same for the live unbound devices of the list.
int32_t resync_assignListedHDevsToStrings(OCL hostDevices);

// The refresh's new device-to-CU links (hiNewHDevHCuLinkSet) cabled, under
// the progress "UPKO resynchronization: Device to CU connection".
void resync_connectNewHDevHCuLinks();
// The same for a list of link triples (host device first, host CU second),
// without progress.
void resync_connectListedHDevHCuLinks(OCL triples);

// Connects the string to the segment: a string interface of it (added when
// all are in use) to the device interface the string's host CUs already
// share with another string, else to the least-used one, growing the
// segment when even that one is in use. Nothing when hostCu is given and
// already reaches the string.
void hos_connectToSegment(tagHOS* hos, tagSEGMENT* segment, tagHCU* hostCu);
