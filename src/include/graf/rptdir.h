// The printed switch report ("Switches"): for every director of the
// collector scope that the switch limiter accepts, its diagram page and its
// text page, which names the director and its host switch, lists the
// control units and devices inside it and walks every port: those towards
// processors, those towards control units, those chained to other
// directors. The collector serves the structured switch report and the
// driver's count too. User-interface thread only, inside a print job for
// the printing functions.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Adds to the caller's list the directors of the collector scope (0 all and
// 1 visible in the diagram, in pool order; 2 the selected directors and
// those of selected ports and links, in selection order), each once; its
// size. Any other scope adds none.
int32_t rpt_dir_collectSwitches(int32_t scope, OCL* list);
// Every live director, or only those the diagram shows, each once.
void rpt_dir_addAllSwitches(OCL* list, bool visibleOnly);
// The directors the collector scope takes, for the dialog.
int32_t rpt_dir_countSwitches(int32_t collectorScope);

// The entry of the printed-report table: the report in the driver's scope;
// false when a page could not be started or the user cancelled.
bool rpt_dir_printSwitchReport(HDC dc);
// The text page of one director, from the top of the started page.
bool rpt_dir_printSwitch(HDC dc, tagDIR* director);
