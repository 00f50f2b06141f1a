// Connectivity marks of the cable ends (physically connected, on a defined
// route), the route cache and the result of the last visibility pass, all
// kept between builds until the model changes (snake_clearCmInts): the
// routes of an unchanged model are the same in every build, and searching
// and walking them is what a build costs most. After a unit of work only
// the searches that its changes can reach go (snake_clearCmIntsAfterUnit,
// graf/cmreach.h); the marks and the visibility are then computed whole
// again from the routes kept, which costs a small part of the searches.
#pragma once

#include <cstdint>
#include <initializer_list>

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
// The routes of an attachment, of a managed CHPID to a managed control unit
// and of a CU-interface link, each searched once until the model changes;
// the cache owns the lists. Null when the search gave no list. The lists
// hold the routes that the marks need: every element of every route found,
// in the order found, but not every route (a route of elements all on
// earlier routes is left out), and every linkage route.
IRouteList* snk_cachedRoutes(const tagHCUCHPID* attachment);
IRouteList* snk_cachedManagedRoutes(const tagHCHPID* chpid, const tagHCU* hostCu);
IRouteList* snk_cachedLinkRoutes(const tagCUINTCU* link);
void snk_clearRouteCache();
// Counts the model changes that the route cache heard of (snake_clearCmInts
// and snake_clearCmIntsOf): what was searched at one count stands while it
// does not change.
int64_t snk_modelChanges();
// For tests: the cache keeps every route of a full search (the marks must
// not change); clears the marks.
void snk_setFullRouteListsForTest(bool full);
// The route searches the layout ran since the program started: the
// attachments, pairs and links it asked routes for.
int64_t snk_routeSearchCount();
// The searches the cache holds now.
int64_t snk_cachedSearchCount();

// The physical-only test of the passes.
bool cm_connected(const tagHEADER* cableEnd);
bool cm_routed(const tagHEADER* cableEnd);

// The result of the last whole visibility pass, kept while nothing that the
// pass reads has changed: a rebuild of an unchanged model under the same
// view settings puts the kept marks back instead of walking every route of
// every attachment again.

// Whether the kept result was made under the inputs of this build (the
// model unchanged since, the same view settings and crop argument).
bool vis_keptMatches(int32_t crop);
// After the reset and before the route passes of a whole pass: the image of
// what the passes may change.
void vis_keepBegin();
// After the passes: what they changed, kept with the inputs of the build.
void vis_keepEnd(int32_t crop);
// After the reset of the records of these kinds in a rebuild whose inputs
// match: the kept changes to them put back. Each kind once a rebuild, right
// after its records' reset, while they are still in the cache.
void vis_restoreKeptOf(std::initializer_list<OBJTYPEID> types);
// The next pass runs whole (a model change, a pass that keeps nothing).
void vis_forgetKept();
// The whole passes run since the program started.
int64_t vis_wholePassCount();
