// A control unit's definitions to its processors and channel subsystems:
// the list of them with its CHPID, unit-address and attribute views and its
// editor, which sends each change to the host inside one connection
// context; the unit-address ranges; and the editor of the attributes a
// pending CU-CHPID list will give, which sends nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

class HCuChpidList;
struct tagHCP;

constexpr char PCUHCU_PROC_CNTLUNIT_DIALOG[] = "PROC_CNTLUNIT";
constexpr char PCUHCU_EDIT_DEFINITION_DIALOG[] = "EDIT_CNTLUNIT_DEFINITION";
constexpr char PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG[] = "EDIT_MULTIPLE_CNTLUNIT_DEFINITION";
constexpr char PCUHCU_UNITADD_RANGES_DIALOG[] = "UNITADD_RANGES";

constexpr int32_t PCUHCU_PROC_CNTLUNIT_HELP = 5346;
constexpr int32_t PCUHCU_EDIT_DEFINITION_HELP = 5347;
constexpr int32_t PCUHCU_UNITADD_RANGES_HELP = 5348;
constexpr int32_t PCUHCU_EDIT_MULTIPLE_DEFINITION_HELP = 5367;

// PROC_CNTLUNIT.
constexpr int PCUPROC_IDC_CU_TEXT = 3060;
constexpr int PCUPROC_IDC_PROCESSOR_HEADING = 3061;
constexpr int PCUPROC_IDC_CUADD_HEADING = 3124;
constexpr int PCUPROC_IDC_VIEW_HEADING = 3062;
constexpr int PCUPROC_IDC_LIST = 622;
constexpr int PCUPROC_IDC_GROUP_EDIT = 3063;
constexpr int PCUPROC_IDC_EDIT = 3064;
constexpr int PCUPROC_IDC_VIEW_GROUP = 111;
constexpr int PCUPROC_IDC_VIEW_CHPIDS = 3066;
constexpr int PCUPROC_IDC_VIEW_UNITADDS = 3067;
constexpr int PCUPROC_IDC_VIEW_ATTRIBUTES = 3068;
constexpr int PCUPROC_IDC_NO_ROUTE = 3123;

// EDIT_CNTLUNIT_DEFINITION and EDIT_MULTIPLE_CNTLUNIT_DEFINITION.
constexpr int PCUPROC_IDC_OFFSET = 3049;
// The CU number (single) or the proposed logical addresses (multiple).
constexpr int PCUPROC_IDC_CU_NUMBER = 3050;
constexpr int PCUPROC_IDC_PROPOSALS = 3050;
constexpr int PCUPROC_IDC_TYPE_MODEL = 3051;
constexpr int PCUPROC_IDC_PROCESSOR = 3052;
constexpr int PCUPROC_IDC_UNIT_ADDRESS = 3053;
constexpr int PCUPROC_IDC_UNITS = 3054;
constexpr int PCUPROC_IDC_CUADD = 3055;
constexpr int PCUPROC_IDC_PROTOCOL = 3056;
constexpr int PCUPROC_IDC_CONCURRENCY = 3057;
constexpr int PCUPROC_IDC_UNITADDS = 3058;
constexpr int PCUPROC_IDC_MORE_RANGES = 631;

// UNITADD_RANGES: the first address of row 0 (a combo) and rows 1 to 7,
// the numbers of units of rows 0 to 7.
constexpr int PCUPROC_IDC_RANGE_ADDRESS = 3070;
constexpr int PCUPROC_IDC_RANGE_UNITS = 3078;
constexpr int PCUPROC_RANGE_ROWS = 8;

// The views of PROC_CNTLUNIT.
constexpr int32_t PCUPROC_VIEW_CHPIDS = 1;
constexpr int32_t PCUPROC_VIEW_UNITADDS = 2;
constexpr int32_t PCUPROC_VIEW_ATTRIBUTES = 4;

// A view's caption (a message id) and the list's tab stops in dialog
// units; any other view counts as the CHPIDs view.
int32_t pcuhcu_viewHeading(int32_t view);
std::vector<int> pcuhcu_viewTabStops(int32_t view);

// PROC_CNTLUNIT in a connection context of its own: each edit that the
// host took is one unit of work named after the control unit, a dialog
// that changed nothing leaves no unit. 1 when the dialog ended with a
// non-zero result (`initialResult`, or 1 after an edit); *cancelled (when
// given) 1 for Cancel, 0 for OK. OK is shown only with `showOK`.
int32_t pcuhcu_showCuProcessorDefinitions(HWND owner, tagHCU* hcu, int32_t initialResult, bool showOK,
                                          int32_t* cancelled);

// The rows of PROC_CNTLUNIT in the view, one per definition of the control
// unit: the processor, a tab, the CUADD, then per view its CHPIDs (each "*"
// before one without a route, with the switch and link address of a
// dynamic connection, then a "*" per managed path), its ranges
// ("first.units") or its protocol and concurrency.
struct CuProcRow {
    tagHCUPROC* definition;
    std::string text;
};
std::vector<CuProcRow> pcuhcu_processorDefinitionRows(tagHCU* cu, int32_t view);

// The attributes of a pending CU-CHPID list's entries of `processors` for
// `controlUnits` (both non-empty; the first of each is the one shown), on
// "EDIT_CNTLUNIT_DEFINITION" or "EDIT_MULTIPLE_CNTLUNIT_DEFINITION" with
// the help topic given. OK records them in the list's entries and sends
// nothing. 1 on OK; 0 on Cancel or when the first entry's defaults could
// not be had from the host (its error shown then). `flag` is the 0 that
// every caller passes; nothing reads it.
int32_t pcuhcu_editPendingCuProcAttrs(HWND owner, HCuChpidList& pending, const std::vector<tagHCU*>& controlUnits,
                                      const std::vector<tagHCP*>& processors, int32_t flag, const char* templateName,
                                      int32_t helpId);
