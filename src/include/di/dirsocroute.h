// The checks the port-move dialogs run on a director socket before they
// let a port move: CHPID-to-control-unit definitions through the port that
// have no physical route, and host connections of the port that disagree
// with its physical connections. Each answers true when it finds a problem
// and then, given a text buffer, writes the report there, cut at the
// buffer's size; with a null buffer it writes nothing. A socket without a
// host port is an internal failure.
#pragma once

#include <cstddef>

#include <plat/core.h>

#include "objs/records.h"

// The socket's own CHPID, control-unit and link-address checks, in that
// order; then those of the socket it is dedicated to and of the port it is
// chained to, three levels deep at most.
bool dirSoc_hasRoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size);
// A CHPID connected through the socket has a control-unit definition
// without a route; another instance of a spanned CHPID may carry it.
bool dirSoc_hasChpidRoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size);
// A control unit connected through the socket has a CHPID definition
// without a route.
bool dirSoc_hasCuRoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size);
// The port is the link address of a route-less definition of a CHPID whose
// dynamic switch is the port's switch.
bool dirSoc_hasDLARoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size);
// The host objects connected to the port differ from those its physical
// connections imply, or a CHPID that enters through a chained port's link
// address misses its link to this entry switch.
bool dirSoc_hasPhysLogInconsistencies(const tagDIRSOC* socket, LPSTR text, size_t size);
