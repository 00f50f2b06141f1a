// One-object diagram pages of the printed reports: the diagram cropped to
// one controller, crossbar switch, director or string and what is connected
// to it, at a scale at which it is one page high, drawn as many report
// pages across as it needs onto the report's printer device context, each
// titled with the object's name. The report driver calls them in the middle
// of its print job, after it started the first page, with the printing
// flags set; it saves and restores the cropped view around them.
//
// For the time of a call the selection is the one object, view flag 1002
// is on, 1003 off, 1005 as the height needs (on hides the processors),
// controller class 0x100 is not drawn, the scale is 68 % or lower and the
// footer block has height 0; all of them are as before afterwards, also
// when a page could not be started. The machines' and partitions' shown
// flags are left as the last build needed them. User-interface thread only.
#pragma once

#include <plat/gdi.h>

#include "objs/records.h"

// True when every page was drawn, false when a new report page could not
// be started.
bool cd_drawPCu(HDC dc, tagCONTROLLER* controller);
bool cd_drawSwitch(HDC dc, tagSWITCH* crossbar);
bool cd_drawDirector(HDC dc, tagDIR* director);
// An integrated string is drawn as the controller of the device interface
// its first string interface is attached to.
bool cd_drawHos(HDC dc, tagHOS* hos);

// The builds of the pages go to `build` instead of the diagram build (null:
// the diagram build again), for tests that need given page counts.
void cd_setBuildForTest(void (*build)());
