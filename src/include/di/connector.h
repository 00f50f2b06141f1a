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
