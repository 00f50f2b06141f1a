// The guarded emptying of a parent: the child's deleter on the first child
// until none is left; false at the first refusal, the children deleted so
// far staying deleted. The plain forms, which destroy, are with the joins.
#pragma once

#include <plat/core.h>

#include "objs/records.h"

bool CA_deleteCuInts(HWND window, tagCA* ca);
bool controller_deleteSegments(HWND window, tagCONTROLLER* controller);
bool DA_deleteDevInts(HWND window, tagDA* da);
bool hos_deleteHosInts(HWND window, tagHOS* hos);
bool hos_deleteUnits(HWND window, tagHOS* hos);
bool segment_deleteCAs(HWND window, tagSEGMENT* segment);
bool segment_deleteDAs(HWND window, tagSEGMENT* segment);
bool segment_deleteCtrlUnits(HWND window, tagSEGMENT* segment);
// The devices in one set deletion; true at once without devices.
bool unit_deleteDevices(HWND window, tagUNIT* unit);
bool view_deleteLpars(HWND window, tagVIEW* view);
// Each child is unjoined first; one whose deleter refuses stays unjoined.
bool domain_deleteViews(HWND window, tagDOMAIN* domain);
bool machine_deleteDomains(HWND window, tagMACHINE* machine);
bool subsystem_deleteControllers(HWND window, tagSUBSYSTEM* subsystem);
