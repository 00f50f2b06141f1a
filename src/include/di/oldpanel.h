// Legacy patch panels: the one-record panels of shelves, groups per shelf
// and channels per group that files of earlier releases still carry, their
// variant of the patchport naming format, and the table of built-in panel
// models that the import of cabinet tables still takes defaults from.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Legacy panel flags: shelves numbered top to bottom; shelf numbers start
// at 0; patchports sequenced row first.
constexpr uint16_t OLDPANEL_TOP_TO_BOTTOM = 0x1;
constexpr uint16_t OLDPANEL_ZERO_BASED = 0x2;
constexpr uint16_t OLDPANEL_ROW_FIRST = 0x4;

// The model table: the index of the model of that name exactly, -1 when
// none; its columns by index (0 to 3; another is an internal failure).
int32_t oldPanel_findModel(LPCSTR name);
LPCSTR oldPanel_getModelName(int32_t model);
int32_t oldPanel_getModelShelves(int32_t model);
int32_t oldPanel_getModelGroups(int32_t model);
int32_t oldPanel_getModelChannels(int32_t model);
int32_t oldPanel_getModelSequence(int32_t model); // 1: row first
LPCSTR oldPanel_getModelPPNFormat(int32_t model);

// Every legacy panel in pool order into the list, which must be empty; the
// count.
int32_t oldPanel_allSet(OCL* list);
// Whether the format labels every patchport of the panel. *errorPosition
// (when given) gets the offset of the fault, 0 otherwise; with a window the
// fault is told in a box.
bool oldPanel_isPatchportNamingFormatValid(const tagOLDPANEL* panel, LPCSTR format, int32_t* errorPosition,
                                           HWND window);
// The format must be valid. Stores it, takes the shelf numbering from its
// PANEL proxy ("/B", "/1") and computes every label not typed.
void oldPanel_setPatchportNamingFormat(tagOLDPANEL* panel, LPCSTR format);
// The format's PANEL proxy for the shelf of the panel, or the shelf in
// decimal without one; a scratch string.
LPCSTR oldPanel_getShelfLabelFromFormat(const tagOLDPANEL* panel, LPCSTR format, int32_t shelf);
// The same for panel index of count panels of a cabinet.
LPCSTR cabinet_getPanelLabelFromFormat(const tagCABINET* cabinet, int32_t count, int32_t index, LPCSTR format);
