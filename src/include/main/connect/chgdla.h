// The "Change Link Address Format" wizard: Lurke CHPIDs converted from
// one-byte to two-byte link addresses or back, on the host, in one unit of
// work that Finish keeps and Back or Cancel throws away, with a report of
// every link address changed.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int CHGDLA_DIRECTION_PAGE = 135;
constexpr int CHGDLA_CHPIDS_PAGE = 136;
constexpr int CHGDLA_REPORT_PAGE = 137;
// Page 1: the direction.
constexpr int CHGDLA_IDC_TO_TWO_BYTE = 1054;
constexpr int CHGDLA_IDC_TO_ONE_BYTE = 1055;
// Page 2: the CHPIDs.
constexpr int CHGDLA_IDC_HEADING = 631;
constexpr int CHGDLA_IDC_LIST = 622;
constexpr int CHGDLA_IDC_COLUMNS = 1056;
constexpr char CHGDLA_LIST_NAME[] = "Change link address CHPIDs";
// Page 3: the report.
constexpr int CHGDLA_IDC_REPORT = 1057;
constexpr int CHGDLA_IDC_SAVE = 1028;
constexpr int CHGDLA_IDC_DONE = 1058;
// Posted by page 3 to itself to start its run once it is shown.
constexpr UINT CHGDLA_WM_START = 1527;
constexpr char CHGDLA_UNDO[] = "change link address format";

// Runs the wizard over the parent; its result.
int32_t chgdla_changeLinkAddressFormat(HWND parent);

// 7105 and 405: the wizard after the conversion mode is set (0: the host's
// format change, 1: the control-unit connections rewritten).
int32_t chgdla_command(UINT id, int32_t* validate, int32_t* mayValidate);

void chgdla_registerTemplates(HINSTANCE module);
