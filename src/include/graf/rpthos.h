// The string reports, printed and structured: the string collector they
// share (the reportable strings of a scope, by their first device number),
// and the printed report, whose device listing the controller and switch
// reports print too.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Adds the strings of the scope (REPORT_SCOPE_*) to the caller's list in
// the order of their first device number, strings without devices last.
// Devices inside a director and coupling-facility and serial-CTC containers
// are never reported; integrated strings only when selected. The list's
// size.
int32_t rpt_hos_collectStrings(int32_t scope, OCL* list);
// Adds every reportable string of the pool, or only the visible ones.
void rpt_hos_addAllStrings(OCL* list, bool visibleOnly);
// The strings the collector finds for the scope, for the dialog.
int32_t rpt_hos_countStrings(int32_t collectorScope);

// Orders of the string reports, for ocl_sort: host devices by number word
// and control units by number (both unsigned), processors or channel
// subsystems by their id (lstrcmp).
int32_t rpt_hos_compareDeviceNumbers(intptr_t a, intptr_t b);
int32_t rpt_hos_compareControlUnitNumbers(intptr_t a, intptr_t b);
int32_t rpt_hos_compareProcessorIds(intptr_t a, intptr_t b);

// The printed string report ("Strings"): for each string of the collector
// scope that the string limiter accepts, its diagram page and its text
// page, as the report selection asks. False when a page could not be
// started or the user cancelled.
bool rpt_hos_printStringReport(HDC dc);
// The text page of one string.
bool rpt_hos_printString(HDC dc, tagHOS* string);
// The host devices of the list grouped by the processors and control units
// they are defined through, from y (advanced) with the left edge x; false
// when a page could not be started. Sorts the list and clears its entries;
// the caller frees it.
bool rpt_hos_printDeviceGroups(HDC dc, OCL devices, int32_t x, int32_t& y);
