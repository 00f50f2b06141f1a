// Cabling the host links a refresh found new: director ports to channel
// paths (optionally moving existing cables so that the plant matches the
// host, with what was done written to "resync.log"), director ports to
// other director sockets, controller CU interfaces to director sockets and
// coupling-facility paths to each other. Link data that contradicts the
// plant (a port bound to no socket, a socket without a director port, a CF
// pair the plant refuses) skips that link with a trace line.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// The log's file name, in the per-user application-data folder (the
// temporary folder when there is none).
inline constexpr char RESYNC_LOG_NAME[] = "resync.log";

// Outcome counts of the port-CHPID reconnects of one run.
struct ResyncReconnectCounts {
    uint32_t considered = 0;
    uint32_t reconnected = 0;
    uint32_t alreadyCorrect = 0;
    uint32_t failedChpid = 0;
    uint32_t failedPort = 0;
    uint32_t failedPermanent = 0;
    uint32_t rejectedSpanned = 0;
    uint32_t rejectedCTC = 0;
};

struct HObjLinkTriple;

// The link of a new-link set joins objects of the two types, in that order.
bool resync_linkJoins(const HObjLinkTriple* link, OBJTYPEID first, OBJTYPEID second);

// A free CU interface of the type in the segment, in adapter order; else
// the first interface of an adapter retyped with all of that adapter's
// interfaces when every host CU of the controller is new; else a new
// adapter of the type's default interfaces while the segment has fewer
// than 32. Null when none can be had.
tagCUINT* segment_findOrAddCuInt(tagSEGMENT* segment, int32_t interfaceType);
// The first CU interface of the type in the segment, in adapter order, that
// has no connection; null when there is none.
tagCUINT* segment_freeCuInt(const tagSEGMENT* segment, int32_t interfaceType);
// A new CU interface of the type at the end of the adapter, with the label
// and SAID its position has in the controller type.
tagCUINT* CA_addCuIntOfType(tagCA* ca, int32_t interfaceType);
// While the segment has fewer than 32 adapters, a new one of the type's
// default interfaces, all of the interface type; its first. Else null.
tagCUINT* segment_addCuIntAdapter(tagSEGMENT* segment, int32_t interfaceType);

// The refresh's new (port, CHPID) links cabled. With "ResyncPortChpidPhysReconnect"
// on in section "KWB", a port or CHPID cabled elsewhere is recabled where
// nothing permanent or in other use stands in the way, and every decision
// is logged. The counts of the run.
ResyncReconnectCounts resync_connectNewHPortHChpidLinks();
// The new (port, port) links: a free director port cabled to a free socket.
void resync_connectNewHPortHPortLinks();
// The new (CU, port) links and those of the list: a CU interface of the
// CU's segment cabled to the port's socket. For the list, 0, or
// HI_RC_NO_LINK when the plant refused a connection that the rule called
// for (every other link is cabled still).
void resync_connectNewHCuHPortLinks();
int32_t resync_connectListedHCuHPortLinks(OCL triples);
// The new coupling-facility CHPID pairs with a side in the current view
// cabled to each other, the receiver second.
void resync_connectCFChpids();
