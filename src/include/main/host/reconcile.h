// The reconciliation dialogs: a discrepancy list's rows (an object, the
// value KWB or the import proposes, the UPKO's) chosen row by row and
// applied batch by batch, each batch in a unit of work of its own. Five
// follow a table import; the VOLSER reconciliation runs while a
// configuration file is opened.
#pragma once

#include <cstdint>

#include <plat/core.h>

class DiscrepancyList;

constexpr char RECONCILE_DESCRIPTIONS_DIALOG[] = "RECONCILE_DESCRIPTIONS";
constexpr char RECONCILE_SERIAL_NUMBERS_DIALOG[] = "RECONCILE_SERIAL_NUMBERS";
constexpr char RECONCILE_IMPORTED_VOLSERS_DIALOG[] = "RECONCILE_IMPORTED_VOLSERS";
constexpr char RECONCILE_PORT_LABELS_DIALOG[] = "RECONCILE_PORT_LABELS";
constexpr char RECONCILE_PORT_LINKS_DIALOG[] = "RECONCILE_PORT_LINKS";
constexpr char RECONCILE_VOLSERS_DIALOG[] = "VOLSER_RECONCILIATION";

constexpr int RECONCILE_IDC_LIST = 622;
constexpr int RECONCILE_IDC_OBJECT_HEADER = 3000; // 3000, 3001, ...
constexpr int RECONCILE_IDC_LEFT_HEADER = 3009;
constexpr int RECONCILE_IDC_UPKO_HEADER = 3010;
constexpr int RECONCILE_IDC_SELECT_ALL = 3011;
constexpr int RECONCILE_IDC_RESET = 3012;
constexpr int RECONCILE_IDC_LEFT = 3013;  // ">>": the proposed value
constexpr int RECONCILE_IDC_RIGHT = 3014; // "<<": the UPKO's value
constexpr int RECONCILE_MAX_OBJECT_COLUMNS = 8;
// Posted to the dialog: shows the text lParam points to in an information
// box.
constexpr UINT RECONCILE_WM_INFORMATION = 1525;

void reconcile_registerTemplates(HINSTANCE module);

// The dialogs after an import; the result 1 when every batch was applied.
INT_PTR reconcile_descriptions(HWND parent, DiscrepancyList* list);
INT_PTR reconcile_serialNumbers(HWND parent, DiscrepancyList* list);
INT_PTR reconcile_importedVOLSERs(HWND parent, DiscrepancyList* list);
INT_PTR reconcile_portLabels(HWND parent, DiscrepancyList* list);
INT_PTR reconcile_portLinks(HWND parent, DiscrepancyList* list);

// The configuration file's device VOLSERs against the UPKO's, on open:
// true when the configuration may be used (nothing to reconcile, or every
// row reconciled). *processed counts the rows applied, also when the user
// ends the open after some batches.
bool reconcile_VOLSERs(HWND parent, int32_t* processed);

// The template run modally over the list: 1 when every batch was applied,
// 0 when cancelled. A list of more rows than `processed` can count is
// refused before the dialog opens (0).
INT_PTR reconcile_runDialog(HWND parent, DiscrepancyList* list, LPCSTR templateName, int32_t helpId,
                            int32_t* processed);
