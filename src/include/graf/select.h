// The diagram's selection: the selected set and the current selection of
// the base library, changed only through these operations, and the marks
// that show the selection and everything connected to it on the records.
// Marks go on with select_markSelections and must come off with
// select_unMarkSelections before the selected set or the relations the
// walks follow change; the sel_* operations take them off themselves.
#pragma once

#include <cstdint>

#include "graf/graf.h"

struct tagHEADER;

// Makes the record the current selection and shows its text in the status
// bar; null clears the current selection and its text. The set stays.
void sel_setCurSel(tagHEADER* record, int32_t ignored);
// Adds the record to the selected set and makes it current; 1 when it was
// selected already, else 0. Null only clears the current selection.
int32_t sel_selectObj(tagHEADER* record, int32_t ignored = 0);
// Takes the record out of the selected set; 1 when it was in it. The
// current selection then falls to the member added last, or to none.
int32_t sel_unSelectObj(tagHEADER* record, int32_t ignored = 0);
// Empties the selected set; 0.
int32_t sel_clearSelections(int32_t ignored = 0);

// Result bits of select_markSelections: the kinds the selection holds.
inline constexpr int32_t SELKIND_CONTROLLER_SIDE = 0x1;
inline constexpr int32_t SELKIND_CROSSBAR = 0x2;
inline constexpr int32_t SELKIND_CABINET = 0x4;
inline constexpr int32_t SELKIND_CONNECTOR = 0x8;

// Puts the marks of the selected set on the records (the paint does this
// with mode 0 before every paint); the kind bits, or 0 when the marks were
// on already.
int32_t select_markSelections(int32_t mode);
// Takes every mark off again; nothing when none are on.
void select_unMarkSelections();
// Whether the marks of the selected set are on.
bool select_marksAreValid();

// Widening before a crop. Each adds to the selected set, leaving the marks
// and the current selection alone: the patchports in use of each selected
// cabinet (1 when a cabinet was selected), the cabinet of each selected
// patchport (1 when a connector was selected).
int32_t select_handleCabinetAndGBSelection();
int32_t select_handlePatchportAndGBPortSelection();
