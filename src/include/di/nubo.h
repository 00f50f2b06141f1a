// The physical side of what an automatic discovery (Nubo) defined on the
// host. Partial: the new control units' default addresses and controllers,
// the devices' strings, moving a control unit into another controller with
// its move records; the cabling to proposed ports and the serial placing
// are stand-ins.
#pragma once

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// A control unit moved into another controller, named by both controllers.
struct NuboMove {
    tagHCU* lpHCu;
    char szFrom[17];
    char szTo[17];
};

// Each CU gets its default CU address from its attachments; one without a
// physical control unit has its addition acknowledged and a controller of
// its own made (resync_createControllerForHCu), whose first segment holds
// it. Returns 0.
int32_t Nubo_bindNewHCus(OCL hcus);
// Cables each CU's segment to its proposed port. Stand-in until the cabling
// is built: records "Nubo_connectProposedPorts(<pairs>)" in the call log.
int32_t Nubo_connectProposedPorts(OCL triples);
// Places the CUs in controllers by serial number. Stand-in until the
// placing is built: records "Nubo_updateSerials(<CUs>)" in the call log.
int32_t Nubo_updateSerials(OCL hcus, OCL* moves);
// The devices a discovery defined: each addition acknowledged, and a device
// without a physical one given a string (resync_createStringForHDev).
// Returns 0.
int32_t resync_NuboDevices(OCL hdevs, OCL records);

// Moves the CU's physical control unit into the first segment of the
// controller and appends a move record to *moves (made when null). The
// remote-copy exception and the deletion of a controller left empty are
// still to come. Returns 0.
int32_t Nubo_moveHCuToController(tagHCU* hcu, tagCONTROLLER* controller, OCL* moves);
// Frees the move records of the list (the list itself stays the caller's)
// and returns their number.
int32_t Nubo_RecordDeleteEntries(OCL moves);
