// The small dialogs the control-unit dialog opens: which physical
// description a new controller gets, which segment a new control unit goes
// to, and a control unit for a further segment of a new controller.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// CHOOSE_PHYSICAL_DESCRIPTION over at least two candidates: true with
// *chosen set on OK, false on Cancel.
bool cuchoose_description(HWND owner, const char* unitType, const std::vector<tagSUBSYSTYPE*>& candidates,
                          tagSUBSYSTYPE** chosen);
// CHOOSE_PHYSICAL_DESCRIPTION over at least two string types of a new
// string: true with *chosen set on OK, false on Cancel.
bool cuchoose_stringType(HWND owner, const char* unitType, const std::vector<tagSTRINGTYPE*>& candidates,
                         tagSTRINGTYPE** chosen);
// CHOOSE_SEGMENT among the controller's segments.
bool cuchoose_segment(HWND owner, tagCONTROLLER* controller, tagSEGMENT** chosen);

// What ADD_CONTROL_UNIT adds into its segment, the rest as the first
// control unit of the new controller has it.
struct CuAddParams {
    tagSUBSYSTEM* subsystem = nullptr;
    tagCONTROLLER* controller = nullptr;
    tagSEGMENT* segment = nullptr;
    tagSUBSYSTYPE* description = nullptr;
    const char* unitType = "";
    const char* model = "";
    const char* serial = "";
    const tagHCU* first = nullptr;
};
// 1 when the control unit was made and its unit of work ended; 0 on Cancel.
int32_t cuadd_addControlUnit(HWND owner, const CuAddParams& params);

void cuchoose_registerTemplates(HINSTANCE module);
void cuadd_registerTemplate(HINSTANCE module);
void cudialog_registerTemplates(HINSTANCE module);
void cuinternal_registerTemplate(HINSTANCE module);
