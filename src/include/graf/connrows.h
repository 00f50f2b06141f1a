// Connector rows and string links. The patchports and converters on a cable
// between two diagram objects stand in rows inside six zones of the gaps
// between the bands: placement counts each connector into a row of its zone
// for the cable end or source that owns it, the vertical geometry turns the
// rows into y. A string interface's line runs to its device interface (or to
// the previous string on the cable) on one of the string lanes.
#pragma once

#include <cstdint>

#include "objs/records.h"

constexpr int32_t CONNECTOR_ZONES = 6;
constexpr int32_t STRING_LANES = 64;

// String-interface drawing flags of its link.
constexpr uint16_t HOSINT_LINKED_TO_PREVIOUS = 0x2;
constexpr uint16_t HOSINT_NO_PARTNER = 0x4;
constexpr uint16_t HOSINT_OTHER_NOT_PLACED = 0x8;
constexpr uint16_t HOSINT_NEXT_NOT_PLACED = 0x10;

// Empties every zone: no rows, no row table.
void resetConnectorRows();
// Counts the connectors stacked above a CU interface, crossbar port or
// director port into their zones' rows, at the stagger level given.
void assignRowsAboveEnd(void* cableEnd, int32_t level);
// Counts the connectors below a channel path or director link (a crossbar
// link counts none) into their zone's rows.
void assignRowsBelowSource(void* cableSource, int32_t level);
// Builds the zone's row table from y downwards and returns the y below it.
float computeZoneRows(int32_t zone, float y);
// Gives the connector its top and bottom from its zone's row table.
void placeConnectorY(tagCONNECTOR* connector);

// The zone's row count and the y of a row (0 without a table).
int32_t connrows_count(int32_t zone);
int32_t connrows_rowY(int32_t zone, int32_t row);

// Clears both string lane tables and their counts.
void resetStringLaneTables();
// Routes the string interface's line to its device interface or the
// previous string on its cable.
void routeStringInterface(tagHOSINT* hosInt);
// The first free lane of the table for a line to other (a device interface
// or a string interface); lane 0 when all are taken.
int32_t allocateStringLane(tagHOSINT* hosInt, const tagHEADER* other);
// Lanes in use of the device-interface table and of the string table.
int32_t connrows_deviceLaneCount();
int32_t connrows_stringLinkLaneCount();

// A connector's row state under the layout's names: the cable end or source
// it was counted for, its stagger level and its row.
inline tagHEADER* connectorOwner(const tagCONNECTOR* c)
{
    return reinterpret_cast<tagHEADER*>(c->lpZoneOwner);
}
inline void setConnectorOwner(tagCONNECTOR* c, void* owner)
{
    c->lpZoneOwner = static_cast<tagCMINT*>(owner);
}
inline int16_t& staggerLevel(tagCONNECTOR* c)
{
    return c->sZonePos;
}
inline int16_t& connectorRow(tagCONNECTOR* c)
{
    return c->sZone;
}
