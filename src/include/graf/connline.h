// Lines through patchports and converters. A line that crosses a lane and
// passes through connectors has its crossing drawn by exactly one piece: the
// upper record's line or the lower line of one connector, chosen from the
// connectors' zones. Also the arrow line of the painter.
#pragma once

#include <cstdint>

#include "objs/records.h"
#include <plat/gdi.h>

// -1: the connector and the one below lie above the lanes; 0: its lower
// line crosses them; 1: it lies below them.
int32_t placeConnectorOnLine(tagCONNECTOR* connector, int32_t laneKind);
// Routes the upper line (four points, or six when jogged) through its first
// connector; returns the upper line's new point count.
int32_t routeThroughConnector(tagCONNECTOR* connector, POINT* upper, int32_t x1, int32_t x2, int32_t lane,
                              int32_t laneKind);
int32_t routeJoggedThroughConnector(tagCONNECTOR* connector, POINT* upper, int32_t x1, int32_t x2, int32_t lane,
                                    int32_t sharedLane, int32_t joinX, int32_t laneKind, int32_t jogLaneKind);
// Writes the lower lines of the connectors below, down the chain.
void continueLineBelowConnector(tagCONNECTOR* connector, int32_t x1, int32_t x2, int32_t lane, int32_t laneKind,
                                int32_t jogLaneKind, int32_t joinX, int32_t sharedLane);
// A vertical line from (x, top) to (x, bottom) with an arrow head at its foot.
void drawArrowLine(HDC dc, int32_t top, int32_t bottom, int32_t x, HPEN pen);
