// The printed crossbar switch report ("Crossbar Switches"): for every
// crossbar switch its diagram page and its text pages, a main page with its
// configurations, channel interfaces and control-unit interfaces and what
// each is cabled to, and for a switch of more than one interface on a side
// one page per configuration with the drawn connection matrix and the
// interfaces in use. The collector, its order and the texts of linked cable
// ends serve the structured crossbar switch report too. User-interface
// thread only, inside a print job for the printing functions.
#pragma once

#include <cstdint>
#include <string>

#include <plat/gdi.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Adds to the caller's list the crossbar switches of the collector scope
// (0 all, 1 visible in the diagram, 2 the selected switches and those of
// selected ports and links), each once, sorted by label; its size.
int32_t rpt_sw_collectCrossbarSwitches(int32_t scope, OCL* list);
// Every live crossbar switch, or only those the diagram shows.
void rpt_sw_addAllCrossbarSwitches(OCL* list, bool visibleOnly);
// The switches the collector scope takes, for the dialog.
int32_t rpt_sw_countCrossbarSwitches(int32_t collectorScope);

// The report; false when a page could not be started or the user
// cancelled.
bool rpt_sw_printCrossbarReport(HDC dc, int32_t scope);
// The entry of the printed-report table: the report in the driver's scope.
bool rpt_sw_printCrossbarsOfScope(HDC dc);
// The main page and the configuration pages of one switch.
bool rpt_sw_printCrossbarSwitch(HDC dc, tagSWITCH* crossbar);
// One configuration's matrix and interfaces in use, from y on.
bool rpt_sw_printConfiguration(HDC dc, tagSWITCH* crossbar, int32_t config, int32_t y);

// The switch's ports, links and configurations as far as the record can
// hold them, and its default configuration (-1 for none or one it lacks).
int32_t rpt_sw_portCount(const tagSWITCH* crossbar);
int32_t rpt_sw_linkCount(const tagSWITCH* crossbar);
int32_t rpt_sw_configCount(const tagSWITCH* crossbar);
int32_t rpt_sw_defaultConfig(const tagSWITCH* crossbar);
// The cable ends hung below a link, and one of them.
int32_t rpt_sw_linkedEndCount(const tagLINK* link);
tagHEADER* rpt_sw_linkedEnd(const tagLINK* link, int32_t index);
// A port's or link's label, to the end of its field.
std::string rpt_sw_label(const char (&label)[17]);
// What a port hangs below: the cable source above the cable end it is
// connected to; null when it is connected to nothing.
tagHEADER* rpt_sw_upperObject(const tagPORT* port);
// What a link reaches through one of its cable ends: the object below it
// (a CU interface or another switch's port), its controller or switch, and
// the text of both joined by " in ". All null and no text when nothing is
// below the cable end; another kind below it has no owner and its own name.
struct RptSwLinkedEnd {
    const tagHEADER* below = nullptr;
    const tagHEADER* owner = nullptr;
    std::string text;
};
RptSwLinkedEnd rpt_sw_linkedEndText(const tagHEADER* cableEnd);
