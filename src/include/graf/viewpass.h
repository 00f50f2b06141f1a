// The visibility passes the view options ask for, run after the routed
// objects are marked, and the route-element marking they share with the
// routed passes.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Source name of the passes' internal failures.
inline constexpr const char* VIS_SOURCE = "snake8";

// Marks one route element shown: a socket, switch, cable end with the
// connectors above it, or a channel path's line.
void vis_markRouteElement(tagHEADER* element);
void vis_showSwitch(tagSWITCH* box);
// Shows the end with its logical upper object, once.
void vis_showCableEndPair(tagHEADER* end);

void snk_showUnconnectedSwitches();
void snk_showPhysicalOnlyEnds(int32_t crop);
void snk_showPhysicalEnd(tagHEADER* cableEnd);
void snk_showControllerEnds();
void snk_showSpannedChpids();
void snk_showSpannedChpidsOfMachine(tagMACHINE* machine);
