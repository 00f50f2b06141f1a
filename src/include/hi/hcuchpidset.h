// Connecting a control unit to a set of CHPIDs on the host, the model
// following the host's answer.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

// One CHPID to connect, with its link-address values.
struct HCuChpidConnEntry {
    tagHCHPID* chpid;
    uint32_t eDLAFlg;      // link address given, 'Y' or 'N'
    uint32_t ulDLA;        // link address
    uint32_t eDLA2ByteFlg; // two-byte link address, 'Y' or 'N'
};

// Sends one connection per entry (an OCL of HCuChpidConnEntry*), in the
// set's order, in one request; after the host accepted, the devices lose
// their partition links (host level 8), the reply is loaded, and the first
// channel-path container the control unit had no attachment to gets it and
// its implied device attachments. 0 for an empty set; the request's code,
// or the first failing code; HI_RC_UNEXPECTED_NUMOF_OBJECTS when the host
// answered fewer connections than were sent.
int32_t HCu_connectHChpidSet(tagHCU* cu, OCL entries);
// The disconnection of a set of CHPIDs, HCu_disconnectHChpidSet, is a host
// call (hi/rhcalls.h) that the online backend answers here: the first
// failing code comes back, else the ghost deletion's.
// An empty set needs no host change (*rc 0); otherwise the change is opened
// and *rc holds its code. True when the set's work may go on.
bool HCu_openChangeFor(const tagHCU* cu, OCL set, int32_t* rc);
// The connection record of one entry: the CHPID in its own channel
// subsystem, the control unit, the link-address values.
LHCOI HCu_connectionRecord(const tagHCU* cu, const HCuChpidConnEntry& entry);
// On a host of level 8 and above, where devices reach partitions through
// their attachments, every device of the control unit loses its partition
// links; below, nothing changes.
void HCu_disconnectHDevsFromHParts(tagHCU* cu);
