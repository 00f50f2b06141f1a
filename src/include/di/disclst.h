// The discrepancy lists as other libraries see them: an opaque list that
// the import and the reconciliation build, shown row by row, chosen on and
// resolved, possibly in portions, and deleted by its owner whether or not
// it was resolved. A pointer that is no live list, a row index out of
// range or a column other than 0 or 1 is an internal failure.
#pragma once

#include <cstdint>

#include <plat/core.h>

class DiscrepancyList;

int32_t disclst_addObject(DiscrepancyList* list, void* object);
void disclst_setObjectText(DiscrepancyList* list, int32_t row, LPCSTR text);
int32_t disclst_setColumnText(DiscrepancyList* list, int32_t row, int32_t column, LPCSTR text);
// Sets the column on those of the rows that have no choice yet; the
// number of indices given.
int32_t disclst_setAcceptedColumn(DiscrepancyList* list, const int32_t* rows, int32_t count, int32_t column);
// Clears the choice of the rows; the number of indices given.
int32_t disclst_resetAccepted(DiscrepancyList* list, const int32_t* rows, int32_t count);
int32_t disclst_countObjects(DiscrepancyList* list);
void* disclst_getObject(DiscrepancyList* list, int32_t row);
// A text never set reads as null.
LPCSTR disclst_getObjectText(DiscrepancyList* list, int32_t row);
LPCSTR disclst_getColumnText(DiscrepancyList* list, int32_t row, int32_t column);
int32_t disclst_getAcceptedColumn(DiscrepancyList* list, int32_t row);
// The rows shown so far applied: the list's own resolve.
BOOL disclst_resolveDiscrepancies(DiscrepancyList* list, HWND window);
void disclst_delete(DiscrepancyList* list);
