// Serial links: the record of one fibre connection from a channel path or
// director down through patchports to a converter, director port or CU
// interface, and the operations that take patchports out of a connection,
// put a run of them in, turn a free run over and give patchports their
// lanes. Every change is logged for undo; every inconsistency is an internal
// failure.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Builds the link of the connection whose bottom end is a serial-to-parallel
// converter, a CU interface or a director port; the members run top first.
tagTAMBOLINK* tamboLink_build(tagCMINT* bottom);
// Destroys the link the owner points to, if any; its members lose their
// pointers to it.
void tamboLink_destroy(tagCMINT* owner);
// Removes the first member equal to the object and clears its link field;
// an object that is no member is an internal failure.
void tamboLink_removeMember(tagTAMBOLINK* link, void* object);
// Inserts the patchport before the first member equal to before (nothing
// when before is no member) and clears its lane. Returns the patchport.
tagCONNECTOR* tamboLink_insertPatchport(tagTAMBOLINK* link, tagCONNECTOR* patchport, const void* before);
// Puts the free run whose lowest patchport is lowest directly above the
// cable end, and into the link when there is one.
void tambolink_insertPatchportAboveX(tagTAMBOLINK* link, tagCMINT* cableEnd, tagCONNECTOR* lowest);

// Takes the patchport and every patchport joined to it by permanent
// connections out of the connection, joining the objects above and below;
// returns the object that was above the run.
tagHEADER* disconnect_patchportsFromContext(tagTAMBOLINK* link, tagCONNECTOR* patchport);
// Takes one patchport out, closing the gap when the chain is complete on
// both sides; returns the patchport.
tagCONNECTOR* disconnect_patchport(tagCONNECTOR* patchport);
// Turns a free run (hanging nowhere) upside down: each cable and permanent
// mark moves one patchport up, and each back side faces the other way.
void patchportSegmentReverse(tagCONNECTOR* patchport);
// For a channel path, the first patchport at which one of its chains ends
// open; null otherwise.
tagCONNECTOR* findDanglingPatchport(const void* object);
// Gives the patchports of the chain through the cable end their lanes
// (reset: all of them afresh).
void assignPatchportLogicalPositions(tagCMINT* cableEnd, int32_t linkage, int32_t reset);
