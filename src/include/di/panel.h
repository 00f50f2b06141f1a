// Patch panels of cabinets and their patchports: a panel is a grid of rows
// and columns of patchports (connectors of kind 1), kept row after row, and
// each patchport's label is computed from the panel's naming format unless
// the user typed it. Every change is logged for undo; arguments out of
// range are internal failures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Panel flags: patchports are sequenced row first; the format numbers
// across the whole cabinet ("/C").
constexpr uint16_t PANEL_ROW_FIRST = 0x1;
constexpr uint16_t PANEL_CABINET_WIDE = 0x2;
// Connector flag: the label was typed and is not computed.
constexpr uint16_t PATCHPORT_LABEL_TYPED = 0x10;

// The ID has 1 or 2 characters and belongs to no other panel of the
// cabinet; the description has at most 32.
bool panel_isUpdateNeeded(const tagPANEL* panel, LPCSTR id, LPCSTR description, int32_t rows, int32_t columns,
                          bool rowFirst);
// 0 when nothing differs. A new ID relabels; a new size keeps the
// patchports inside it and destroys the rest, which must be unconnected
// (count them first with panel_countPatchportsToDisconnect).
int32_t panel_update(tagPANEL* panel, LPCSTR id, LPCSTR description, int32_t rows, int32_t columns, bool rowFirst);
// Every panel in pool order into the list, which must be empty; the count.
int32_t panel_allSet(OCL* list);

int32_t panel_getColumnCount(const tagPANEL* panel);
int32_t panel_getRowCount(const tagPANEL* panel);
int32_t panel_getPatchportCount(const tagPANEL* panel);
tagCONNECTOR* panel_getPatchport(const tagPANEL* panel, int32_t row, int32_t column);
// The n-th patchport in the panel's sequence, row first or column first.
tagCONNECTOR* panel_getPatchportByIndex(const tagPANEL* panel, int32_t n);
bool panel_isSequencedRowFirst(const tagPANEL* panel);
// At least one patchport installed.
bool panel_isInstalled(const tagPANEL* panel);
// The connected patchports a resize to rows × columns would remove.
int32_t panel_countPatchportsToDisconnect(const tagPANEL* panel, int32_t rows, int32_t columns);
// Swap with the panel above (below); the first cannot move up, the last not
// down. The cabinet-wide labels follow.
void panel_moveUp(tagPANEL* panel);
void panel_moveDown(tagPANEL* panel);
// Takes every connected patchport of the panel out of its connection.
void panel_disconnectPatchports(tagPANEL* panel);
// Disconnects every patchport, takes the panel out of its cabinet and
// destroys it; the cabinet-wide labels follow.
void panel_removeFromCabinet(tagPANEL* panel);
// The format must be valid for the panel's cabinet; every label not typed
// is computed afresh.
void panel_setPatchportNamingFormat(tagPANEL* panel, LPCSTR format);
// A label of at most 16 characters is stored as typed; an empty one is
// computed from the panel's format.
void panel_setPatchportLabel(tagPANEL* panel, int32_t row, int32_t column, LPCSTR label);
// The label the format gives the patchport at (row, column) into label (17
// bytes).
void panel_formatPatchportName(const tagPANEL* panel, LPCSTR format, int32_t row, int32_t column, LPSTR label);
// The name the panel's format gives the patchport at (row, column), of any
// length: a format read unchecked from a file can give more than a label
// holds. None when the format is refused.
std::optional<std::string> panel_positionName(const tagPANEL* panel, int32_t row, int32_t column);
// Re-applies the format of every panel of the cabinet that numbers across
// the cabinet.
void cabinet_refreshCabinetWideLabels(tagCABINET* cabinet);
// Re-applies the panel's own format, when it has one.
void panel_reapplyNamingFormat(tagPANEL* panel);

LPCSTR patchport_szLabel(const tagCONNECTOR* patchport);
int32_t patchport_getRowInPanel(const tagCONNECTOR* patchport);
int32_t patchport_getColumnInPanel(const tagCONNECTOR* patchport);
// The next patchport in the panel's sequence; null after the last.
tagCONNECTOR* patchport_getNextPatchport(const tagCONNECTOR* patchport);
// The serial link that runs through the patchport, as the connection
// interface of its front reports it; null when that side is not connected.
tagTAMBOLINK* patchport_getTamboLink(const tagCONNECTOR* patchport);
