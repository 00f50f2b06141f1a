// The connection walks of the selection marking: from a selected object up
// and down its cable chains, through channel paths and their spanned
// instances and linkage partners, along the routes of CU-CHPID connections,
// and into the director associations. Each walk sets its bits when on and
// clears exactly those bits when off.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// The chain above a cable end, up to its cable source.
void select_markUpward(tagHEADER* end, bool on, uint16_t bits);
// The chain below a cable end, through connectors, down to the first CU
// interface, director port or crossbar port.
void select_markDownward(tagHEADER* end, bool on, uint16_t bits);
// A channel path, the chains below it and the paths of its spanned instances.
void select_markPathCables(tagPATH* path, bool on, uint16_t bits);
// The same for the path and for its linkage partner.
void select_markPathAndPartner(tagPATH* path, bool on, uint16_t bits);
// The whole channel-path walk, routes included.
void select_markPath(tagPATH* path, bool on);
// Every route of the CU-CHPID connections (only those through the object
// when one is given); whether there was a route. The caller keeps the list.
// Without the object, routes through crossbar cascades are marked from
// what lies on them (HCuChpids_getRouteMarks), not listed one by one.
bool select_markRoutes(OCL connections, const void* through, bool on);
// For tests: the routes of every selection listed one by one, as the marks
// from what lies on them must equal.
void select_setFullRouteListsForTest(bool full);
// Whether both ends of a route, its start and its target, are shown in the
// diagram.
bool select_routeEndsShown(tagHEADER* first, tagHEADER* last);
// The association between the sockets of the two plugs, found or created
// when on; off clears the plugs' mark and gives null.
tagDIRASSOC* select_dirAssoc(tagHEADER* plug1, tagHEADER* plug2, bool on);
// Associations for every dedicated pair of director ports.
void select_markDedicatedConnections(bool on);
// Destroys every director association and clears its plugs' mark.
void select_destroyDirAssocs();
