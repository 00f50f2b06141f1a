// Applying the chosen local variant of a physical mismatch to the
// configuration loaded from the master file: the classification of the
// mismatch, the families that take it in their order, and the outcome each
// leaves in the record (`resolution` and `message`). Nothing here asks the
// user or throws.
#pragma once

#include <cstdint>

#include "di/mismatch.h"

class KComp_List;

// Applies one mismatch; 0 also when it was skipped or left alone.
int32_t mcf_applyMismatch(s_mismatch* m);
// Applies the list's mismatches whose local variant was chosen (the others
// get status 6), with the connections' steps around them, the key index
// filled and mismatch resolution running. What the connection cloud's
// making answered: 0, or the errors it found.
int32_t mcf_applyList(KComp_List* list);

// The families built so far, in the order they are offered a mismatch.
// The user fields of objects: -2 for a table whose objects carry none.
int32_t applyUfiMismatch(s_mismatch* m);
int32_t applyUfiNameMismatch(s_mismatch* m);
int32_t applyProcessorMismatch(s_mismatch* m);
int32_t applyChpidMismatch(s_mismatch* m);
int32_t applyPortMismatch(s_mismatch* m);
int32_t applyControllerMismatch(s_mismatch* m);
int32_t applyCCIMismatch(s_mismatch* m);
int32_t applyCDIMismatch(s_mismatch* m);
int32_t applyCUMismatch(s_mismatch* m);
int32_t applyStringMismatch(s_mismatch* m);
int32_t applySIMismatch(s_mismatch* m);
int32_t applyUnitMismatch(s_mismatch* m);
int32_t applyXBARMismatch(s_mismatch* m);
int32_t applyXCIMismatch(s_mismatch* m);
int32_t applyXCUIMismatch(s_mismatch* m);
int32_t applyXBARCFGMismatch(s_mismatch* m);
int32_t applyCabinetGboxMismatch(s_mismatch* m);
int32_t applyPanelMismatch(s_mismatch* m);
int32_t applyPatchportMismatch(s_mismatch* m);
int32_t applyConverterMismatch(s_mismatch* m);
int32_t applyCableMismatch(s_mismatch* m);
int32_t applyConnectMismatch(s_mismatch* m);
int32_t applyTWILMismatch(s_mismatch* m);
int32_t applyTitleMismatch(s_mismatch* m);
// Sets the cable's attribute to the local value; -1 without any change
// when the record is not a cable.
int32_t applyCableAttribute(void* cable, s_mismatch* m);

// The mismatch's message, formatted and cut to 1023 characters; it
// replaces the one there was.
void mcf_setMismatchMessage(s_mismatch* m, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The trace of a mismatch no rule of `routine` takes; the resolution stays.
void mcf_traceSkipped(const char* routine, const s_mismatch* m);
// The attribute's name: the master side's column, else the local one's.
const char* mcf_attributeName(const s_mismatch* m);
