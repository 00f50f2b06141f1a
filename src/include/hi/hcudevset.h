// Connecting a control unit to a set of devices on the host, and
// disconnecting it, the model following the host's answer.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Connects the devices (an OCL of tagHDEV*) to the control unit in one
// request, the first device in the request block and the others in a CII
// list. After the host accepted: on a host of level 8 the devices lose
// their partition links, the reply is loaded, each device is linked to the
// control unit and the attachments the control unit's attachments imply
// are created. 0 for an empty list; the open's or the request's failing
// code; the first failing link; else the implied attachments' code.
int32_t HCu_connectHDevSet(tagHCU* cu, OCL devices);
// Disconnects the devices from the control unit in one request; after the
// host accepted, each device is unlinked and the attachments no device
// reaches any longer are deleted. 0 for an empty list; a failing code as
// the host gave it; the first failing unlink; else the ghost deletion's.
int32_t HCu_disconnectHDevSet(tagHCU* cu, OCL devices);
