// Cabinets and general boxes: the containers of patch panels. A cabinet
// holds its panels in order, first on top; a general box is the same record
// used as a free-form container. Every change is logged for undo; arguments
// out of range are internal failures (the dialogs limit them first).
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// The built-in patchport naming formats, offered first in every choice.
constexpr const char* CABINET_BUILTIN_FORMATS[2] = {
    "{ ports numbered within panel }%NAME%%PANEL%%2dPORT/1/P%",
    "{ ports by column letter, row number }%NAME%%PANEL%%cCOLUMN%%ROW/1%",
};

// cabinet_update and generalBox_update: a new ID under which a panel's
// format would make labels too long is refused, and nothing changes.
constexpr int32_t CABINET_RENAME_REFUSED = -1;

// Why a rename was refused: the formatter's text, the offset in the format
// at which it stopped, and the panel whose format it is.
struct CabinetRenameRefusal {
    std::string text;
    int32_t position = 0;
    tagPANEL* panel = nullptr;
};

// A new cabinet with the values of cabinet_update.
tagCABINET* cabinet_create(LPCSTR id, LPCSTR description, LPCSTR model, LPCSTR serial, int32_t position);
// A new general box with the values of generalBox_update.
tagCABINET* generalBox_create(LPCSTR id, LPCSTR description, LPCSTR comments, int32_t position, int32_t flag);
// True when any of the five differs. The ID must have 1 to 16 characters
// and belong to no other cabinet; description 32, model 64, serial 16
// characters at most; position 0 to 2.
bool cabinet_isUpdateNeeded(const tagCABINET* cabinet, LPCSTR id, LPCSTR description, LPCSTR model, LPCSTR serial,
                            int32_t position);
// 0 when nothing differs, 1 when updated. A new ID re-applies every panel's
// format (labels may hold the ID) and is first checked against each: a
// format it would push past the label length refuses the whole update
// (CABINET_RENAME_REFUSED, with the reason in *refusal when given). Makes
// the record a cabinet.
int32_t cabinet_update(tagCABINET* cabinet, LPCSTR id, LPCSTR description, LPCSTR model, LPCSTR serial,
                       int32_t position, CabinetRenameRefusal* refusal = nullptr);
// The same for a general box: model and serial number emptied, the flag
// stored.
int32_t generalBox_update(tagCABINET* cabinet, LPCSTR id, LPCSTR description, LPCSTR comments, int32_t position,
                          int32_t flag, CabinetRenameRefusal* refusal = nullptr);

// Every cabinet in pool order into the list, which must be empty; the count.
int32_t cabinet_allSet(OCL* list);
// The cabinet whose ID is the text exactly; null when none.
tagCABINET* cabinet_find(LPCSTR id);

int32_t cabinet_getPanelCount(const tagCABINET* cabinet);
tagPANEL* cabinet_getPanel(const tagCABINET* cabinet, int32_t index);
LPCSTR cabinet_getPanelId(const tagCABINET* cabinet, int32_t index);
// The panel whose ID is the text exactly; null when none.
tagPANEL* cabinet_findPanel(const tagCABINET* cabinet, LPCSTR id);
// Rows and columns 1 to 99. Appends a new panel and gives it its patchports,
// labelled by the format.
tagPANEL* cabinet_addPanel(tagCABINET* cabinet, LPCSTR id, int32_t rows, int32_t columns, LPCSTR format,
                           LPCSTR description, bool rowFirst);

// The sum of the panels' patchports; the n-th patchport in each panel's
// sequence, panel after panel (beyond the last: an internal failure).
int32_t cabinet_getPatchportCount(const tagCABINET* cabinet);
tagCONNECTOR* cabinet_getPatchport(const tagCABINET* cabinet, int32_t n);

// The suggested graphical positions: "Near processors", "Central", "Near
// devices"; a text's index regardless of case, -1 when none.
int32_t cabinet_countSuggPos();
LPCSTR cabinet_getSuggPosText(int32_t index);
int32_t cabinet_findSuggPos(LPCSTR text);

// The two built-in formats, then every panel's format the combo box does not
// hold yet, in pool order.
void cabinet_fillNamingFormatCombo(HWND combo);
// Whether the format can label every patchport of any panel in a cabinet of
// that ID (with the largest numbers a panel can have). *errorPosition (when
// given) gets the offset of the fault, 0 otherwise; with show, the fault is
// told in an information box.
bool cabinet_isPatchportNamingFormatValid(LPCSTR cabinetId, LPCSTR format, int32_t* errorPosition, bool show);
