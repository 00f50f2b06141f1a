// Devices on the host: their candidate partitions, their reload and the
// updates of several devices in one request, the model following the
// host's answer.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Sets the candidate partitions of the devices (OCLs of tagHDEV*, tagHCP*
// and tagHPART*) in one request; after the host accepted, each partition
// of each container is linked to every device when it is in the set, and
// else unlinked unless add-only. 0 when there is no device or no
// container (null lists count as empty); RH_RC_NOT_SUPPORTED
// with nothing sent for several devices in several containers below host
// level 15; a failing open or request code; the first failing link or
// unlink, else the last result.
int32_t HDevSet_setHPartConnections(OCL devices, OCL containers, OCL partitions, uint32_t addOnly);
// Reads the devices (an OCL of tagHDEV*, or null for every device) again
// from the host under the status text. With the links flag the reply
// brings the devices' control-unit and partition links: after the host
// answered, and before the reply is loaded, the devices lose theirs. The
// attachments flag must be 0. 0 for a given but empty list; the request's
// failing code; HI_RC_UNEXPECTED_NUMOF_OBJECTS when fewer devices came
// than were listed; else the request's code with HI_RC_IMPLIED_CHANGES
// when the host deleted by implication.
int32_t hiHDev_reloadMultiple(OCL devices, const char* statusText, uint32_t withAttachments, uint32_t withLinks);
// Before a reload with links: each device (internal failure for another
// object) logged for undo and separated from its control units and the
// partitions of its candidate list.
void hiHDevs_unlinkForReload(OCL devices);
// The devices among `objects` (other objects and nulls are left alone, so
// a mixed list can pass through several families) get the text of the same
// place in `texts` as serial number (cut to 10 characters), description
// (cut to 32) or VOLSER (cut to 6; every entry must be a device), an empty
// text sent as " ", in one request under the status text; each one sent
// becomes null in `objects`. Lists of unequal length are an internal
// failure. 0 without a device; else the request's code, with
// HI_RC_IMPLIED_CHANGES when the host deleted by implication, or
// HI_RC_UNEXPECTED_NUMOF_OBJECTS when it answered fewer devices than were
// sent.
int32_t hiHDevs_updateSerialNums(OCL objects, OCL texts, const char* statusText);
int32_t hiHDevs_updateDescriptions(OCL objects, OCL texts, const char* statusText);
int32_t hiHDevs_updateVOLSERs(OCL objects, OCL texts, const char* statusText);
// Opens the host change (a failing code is returned), then the VOLSER update.
int32_t hiHDevs_HOMUOW_updateVOLSERs(OCL objects, OCL texts, const char* statusText);
// Reads the device-OS definition of the devices whose type changed again
// from the host: their device-OS links grouped by OS configuration and
// template, one read per group (of its first link's device), and every link
// of the group given the template the host's attributes match. The pending
// changes are emptied whatever the outcome. The code of the last read; a
// failing one stops the reads.
int32_t hiProcessHDevTypeChanges();
