// Connectors: patchports and converters, their creation and destruction,
// and the memory of the last disconnected connector of each kind, which
// lets a labelled converter be taken up again by its name.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Connector flags: the patchport is not installed.
constexpr uint16_t CONNECTOR_NOT_INSTALLED = 0x1;
// Orientation of a patchport: its back side faces up, or down; neither set
// means not yet oriented.
constexpr uint16_t SUPER_IS_BACK = 0x1;
constexpr uint16_t SUB_IS_BACK = 0x2;
constexpr uint16_t CONNECTOR_ORIENTATION = SUPER_IS_BACK | SUB_IS_BACK;

// Interface type 2 for patchports and serial-to-parallel converters, 1 for
// parallel-to-serial ones; another kind is an internal failure.
tagCONNECTOR* connector_saveNew(uint16_t kind);
// The connector must have no cable; a remembered one is forgotten.
void connector_destroy(tagCONNECTOR* connector);

// In use while it has an upper object.
bool ConnectorUsedIs(const tagCONNECTOR* connector);

// One slot per kind (1, 6537, 6538); another kind is an internal failure.
tagCONNECTOR* connector_getLastDisconnected(uint16_t kind);
// A converter not in use is remembered in its kind's slot (logged); a
// patchport is not remembered.
void connector_setLastDisconnected(tagCONNECTOR* connector);
// Clears the slot without logging.
void connector_clearLastDisconnected(uint16_t kind);
void connector_clearAllConnectorLists();
// Logs the three slots.
void connector_saveLastData();
// Logs the slots; the kind's slot is cleared when its connector is in use
// again.
void ConnectorLastDisconnectedUpdate(uint16_t kind);

// Classification and lanes.
// 0 for a patchport that is not installed; else 1, or with requireConnection
// 1 only when it reaches a cable source or end above.
int32_t patchportInUse(const tagCONNECTOR* patchport, int32_t requireConnection);
// The cable end a connector stands for: below a serial-to-parallel
// converter, else the object above unless that is a crossbar link or a
// parallel path, whose end is below.
tagHEADER* connector_getLogInterface(const tagCONNECTOR* connector);
// The diagram zone (0 to 5) and lane type of the connector's lane.
int32_t connector_zone(const tagCONNECTOR* connector);
int32_t connector_GetLaneType(const tagCONNECTOR* connector);
// 1 when the converter's lane puts it below its connection line.
int32_t ConverterIsBelow(const tagCONNECTOR* converter);
// The same, -1 for a lane that no converter takes (a lane read from a file
// is not checked).
int32_t converter_laneBelow(const tagCONNECTOR* converter);

// Converters.
// "Serial -> Parallel" or "Parallel -> Serial" into text (at least 19
// bytes); the text's length.
int32_t ConverterTypeText(uint16_t kind, char* text);
// True when the converter has neither a label nor a serial number.
bool converter_isUnlabelled(const tagCONNECTOR* converter);
// Takes the converter out of its chain: a labelled one is remembered in its
// kind's slot, an anonymous one deleted.
void markConverterDisconnected(tagCONNECTOR* converter);
// The converter's lane from the source above (fromAbove, serial-to-parallel
// only) or from the end below.
void ConverterPositionSet(tagCONNECTOR* converter, int32_t fromAbove);
// Puts a converter not in use directly above the cable end and builds the
// serial link.
void converter_insertAbove(tagCONNECTOR* converter, void* cableEnd);
// Puts a converter not in use in the place of one in use, with its cable,
// lane and serial link losses.
void converter_replace(tagCONNECTOR* replacement, tagCONNECTOR* old);
// Takes a converter in use out of its connection.
void converter_remove(tagCONNECTOR* converter);

// Writes the chains of the object's cable source to "d:/daisychain.txt";
// false when the file cannot be written.
bool writeDaisyChain(const void* object);
