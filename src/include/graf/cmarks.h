// Connectivity marks of the cable ends (physically connected, on a defined
// route), kept between builds until the model changes, and the route cache
// of one build.
#pragma once

#include <cstdint>

#include "di/route.h"
#include "objs/records.h"

// drawFlags2 of a CU interface, director port or crossbar port.
constexpr uint16_t CM_CONNECTED = 0x20;
constexpr uint16_t CM_ROUTED = 0x10;
// drawFlags of a channel path cabled to a linkage controller, and of a
// segment with a CU-interface link without any route.
constexpr uint16_t CM_PATH_LINKAGE = 0x40;
constexpr uint16_t CM_PATH_UNUSED = 0x20;
constexpr uint16_t CM_SEGMENT_UNROUTED_LINK = 0x1;

// Computes the marks unless they are valid.
void snk_computeConnectivityMarks();
bool snk_connectivityMarksValid();
// The attachment's routes, searched once per build; the cache owns the list.
IRouteList* snk_cachedRoutes(const tagHCUCHPID* attachment);
void snk_clearRouteCache();
// The route searches the layout ran since the program started: the
// attachments, pairs and links it asked routes for.
int64_t snk_routeSearchCount();
// Searches the routes of a CU-CHPID list (one link or one managed pair)
// and counts the search.
std::unique_ptr<IRouteList> snk_searchRoutes(OCL hostLinks);

// The physical-only test of the passes.
bool cm_connected(const tagHEADER* cableEnd);
bool cm_routed(const tagHEADER* cableEnd);
