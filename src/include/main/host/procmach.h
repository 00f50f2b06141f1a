// Which host processor belongs to which machine: "Machines" inside the
// resynchronisation (its changes part of the run's), "Processors" from
// Edit > Manage Shadow Processors (each change a unit of work of its own),
// and "Assign Machine" for a new processor of "Machines".
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>
#include <plat/wm.h>

#include "objs/records_host.h"

constexpr char ASSIGN_HPROCS_LOAD[] = "ASSIGN_HPROCS_LOAD";
constexpr char ASSIGN_HPROCS_MENU[] = "ASSIGN_HPROCS_MENU";
constexpr char ASSIGN_HPROC_TO_MACHINE[] = "ASSIGN_HPROC_TO_MACHINE";

constexpr int PROCMACH_IDC_LIST = 622;
constexpr int PROCMACH_IDC_CREATE = 627;
constexpr int PROCMACH_IDC_ASSIGN = 3000;
constexpr int PROCMACH_IDC_STYLE = 3001;
constexpr int PROCMACH_IDC_PRIMARY = 3002;
constexpr int PROCMACH_IDC_DELETE = 605;

constexpr DWORD PROCMACH_LOAD_HELP = 5001;
constexpr DWORD PROCMACH_MENU_HELP = 5002;
constexpr DWORD PROCMACH_ASSIGN_HELP = 5000;

// 1 for OK, 0 when the user abandoned the resynchronisation.
INT_PTR CALLBACK procmach_loadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK procmach_menuDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The creation parameter is the host processor to place.
INT_PTR CALLBACK procmach_assignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Every host processor by its machine's display name, then its id by
// bytes; equal keys in the pool's order.
std::vector<tagHPROC*> procmach_sortProcessors();
void procmach_fillProcessorList(HWND dialog);
// Each asks or refuses first; true when the change was made (in
// "Processors" as a unit of work of its own).
bool procmach_changeStyle(HWND dialog);
bool procmach_makePrimary(HWND dialog);
bool procmach_createMachine(HWND dialog);
bool procmach_deleteProcessor(HWND dialog);
// "Machines" OK: every machine with undeleted processors has an undeleted
// primary one, else the first without says so.
bool procmach_checkPrimaries(HWND dialog);
// "Processors" OK: the views of alternate processors leave the selection.
void procmach_deselectAlternates();

// Edit > Manage Shadow Processors...
void procmach_runShadowProcessors(HWND owner);
void procmach_registerTemplates(HINSTANCE module);
