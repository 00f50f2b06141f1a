// The reconciliation dialogs of a table import's discrepancy lists: what the
// import files proposed against what the UPKO holds, chosen row by row and
// sent to the host. Stand-ins until the dialogs are built: each records its
// call and the list's row count in the call log ("reconcileDescriptions 3")
// and ends as Cancel would, leaving the host as it was.
#pragma once

#include <plat/core.h>

class DiscrepancyList;

// "RECONCILE_DESCRIPTIONS", "Proposed Description Updates".
INT_PTR reconcileDescriptions(HWND owner, DiscrepancyList* list);
// "RECONCILE_SERIAL_NUMBERS", "Proposed Serial Number Updates".
INT_PTR reconcileSerialNumbers(HWND owner, DiscrepancyList* list);
// "RECONCILE_IMPORTED_VOLSERS", "Proposed VOLSER Updates".
INT_PTR reconcileImportedVOLSERs(HWND owner, DiscrepancyList* list);
// "RECONCILE_PORT_LABELS", "Proposed Port Name Updates".
INT_PTR reconcilePortLabels(HWND owner, DiscrepancyList* list);
// "RECONCILE_PORT_LINKS", "Proposed Port Connection Updates".
INT_PTR reconcilePortLinks(HWND owner, DiscrepancyList* list);
