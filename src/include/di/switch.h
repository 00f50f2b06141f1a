// Crossbar switches: the parallel-channel switches of the physical model,
// with up to 32 ports (cable ends towards channel paths), up to 32 links
// (cable sources towards control units) and up to 15 named configurations,
// each saying which port each link is switched to. The diagram shows one
// configuration. Every change of the model is logged for undo; indexes out
// of range are internal failures.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

constexpr int32_t SWITCH_MAX_PORTS = 32;
constexpr int32_t SWITCH_MAX_LINKS = 32;
constexpr int32_t SWITCH_MAX_CONFIGS = 15;

// Adds every crossbar switch, in pool order, to the set; the set's size
// afterwards. Adding may move the set: its handle comes back in *set.
int32_t switch_allSet(OCL* set);

// Sizing, 1 to 32. Ports and links beyond the new count are destroyed (a
// port must not be cabled), new ones appended; then every port is labelled
// with its number and every link renamed ("A1", "B2", ... "Z26", "1027").
void switch_changeNumberOfPorts(tagSWITCH* crossbar, int32_t count);
void switch_changeNumberOfLinks(tagSWITCH* crossbar, int32_t count);
// Every port labelled with its number and every link renamed after its
// position, as after a change of their order.
void switch_nameInterfaces(tagSWITCH* crossbar);
// The name of the link at that position: "A1", "B2", ... "Z26", "1027", ...
void switch_linkNameAt(int32_t index, LPSTR buffer, size_t size);
// The ports or links beyond count, last first, leave the switch and are
// destroyed (0 leaves none).
void switch_dropPorts(tagSWITCH* crossbar, int32_t count);
void switch_dropLinks(tagSWITCH* crossbar, int32_t count);

// False (traced) when some crossbar holds more configurations than it can,
// or shows one it does not hold, as only a damaged file does.
bool switch_configIndexesAgree();

// Configurations, index 0 to the count minus 1.
int32_t switch_getConfigCount(const tagSWITCH* crossbar);
// Fewer than 15 must exist. The new configuration's index; no link is
// switched in it.
int32_t switch_addConfig(tagSWITCH* crossbar, LPCSTR name);
// The configurations above move down; the default and shown ones follow
// (-1 when they were the one deleted), and so do the saved matrix sets.
void switch_deleteConfig(tagSWITCH* crossbar, int32_t config);
LPCSTR swConfig_getName(const tagSWITCH* crossbar, int32_t config);
void swConfig_setName(tagSWITCH* crossbar, int32_t config, LPCSTR name);
// config -1: no default.
void switch_setDefaultConfig(tagSWITCH* crossbar, int32_t config);
int32_t switch_getDefaultConfig(const tagSWITCH* crossbar);
// The configuration the diagram shows, -1 for none.
int32_t switch_getVisualizedConfig(const tagSWITCH* crossbar);
// Empties the combo box, adds the names sorted with their indexes as item
// data, then "<none>" with -1; selects the shown one.
void switch_fillVConfigCombo(const tagSWITCH* crossbar, HWND combo);
// The selected item's data (-1 without a selection) becomes the shown
// configuration, unlogged as a view setting; false when it did not change.
bool switch_setVConfigFromCombo(tagSWITCH* crossbar, HWND combo);
// In configuration config the link is switched to the port alone / not to it.
void swConfig_setConnection(tagSWITCH* crossbar, int32_t config, int32_t port, int32_t link);
void swConfig_clrConnection(tagSWITCH* crossbar, int32_t config, int32_t port, int32_t link);
bool swConfig_isConnectionDefined(const tagSWITCH* crossbar, int32_t config, int32_t port, int32_t link);

// On the shown configuration: with none shown nothing is defined and
// everything permitted.
bool switch_isConnectionDefined(const tagSWITCH* crossbar, int32_t port, int32_t link);
bool switch_isConnectionPermitted(const tagSWITCH* crossbar, int32_t port, int32_t link);
// The links switched to the port in the shown configuration, in link order,
// into the list, which must be empty; the count.
int32_t port_definedLinkSet(const tagPORT* port, OCL* list);

// Selected connections: diagram state, not logged.
void switch_setConnectionSelected(tagSWITCH* crossbar, int32_t port, int32_t link);
bool switch_isConnectionSelected(const tagSWITCH* crossbar, int32_t port, int32_t link);
void switch_clearConnectivity(tagSWITCH* crossbar);

// The position in the switch's array; not there: an internal failure.
int32_t port_getIndex(const tagPORT* port);
int32_t link_getIndex(const tagLINK* link);
// Whether any port reaches a channel path.
bool switch_hasPaths(const tagSWITCH* crossbar);

// Relationship iterators (as in di/relsets.h). Going down from the channel
// side they follow the links into the switches cascaded below, going up the
// ports into those above; each switch is walked once. Started at one link
// or port, only that one is examined on its own switch.
// The CU interfaces below the links of the down-walk, and their segments.
int32_t switch_cuIntSet(const tagSWITCH* crossbar, OCL* list);
int32_t switch_segmentSet(const tagSWITCH* crossbar, OCL* list);
// The director links above the ports of the up-walk, and their directors.
int32_t switch_dirSet(const tagSWITCH* crossbar, OCL* list);
int32_t switch_dirLinkSet(const tagSWITCH* crossbar, OCL* list);
// The paths above the ports of the up-walk, directly or through a director.
int32_t switch_pathSet(const tagSWITCH* crossbar, OCL* list);
int32_t link_dirSet(const tagLINK* link, OCL* list);
int32_t link_dirLinkSet(const tagLINK* link, OCL* list);
int32_t link_pathSet(const tagLINK* link, OCL* list);
int32_t link_segmentSet(const tagLINK* link, OCL* list);
int32_t port_cuIntSet(const tagPORT* port, OCL* list);
int32_t port_segmentSet(const tagPORT* port, OCL* list);
int32_t port_dirLinkSet(const tagPORT* port, OCL* list);
int32_t port_pathSet(const tagPORT* port, OCL* list);
