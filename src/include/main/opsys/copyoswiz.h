// The copy wizards of an operating-system configuration, an EDT and an
// esoteric group.
#pragma once

#include <string>

#include <plat/core.h>

#include "objs/records.h"

// Non-zero when the user ended the wizard with Finish.
INT_PTR runCopyOSWizard(HWND parent, tagHOPSYS* source);
INT_PTR runCopyEDTWizard(HWND parent, tagHEDT* source);
INT_PTR runCopyEDGWizard(HWND parent, tagHESOTERIC* source);

// The summaries' reports of what a copy made, whole, lines ended CR LF.
std::string copyos_opsysReport(const tagHOPSYS* opsys);
std::string copyos_edtReport(const tagHEDT* edt);
std::string copyos_esotericReport(const tagHESOTERIC* esoteric);

// The pages' templates and controls.
constexpr int COPYOS_EDG_OVERVIEW_PAGE = 1015;
constexpr int COPYOS_EDG_TARGET_PAGE = 1016;
constexpr int COPYOS_OS_OVERVIEW_PAGE = 1017;
constexpr int COPYOS_OS_TARGET_PAGE = 1018;
constexpr int COPYOS_EDT_OVERVIEW_PAGE = 1019;
constexpr int COPYOS_EDT_TARGET_PAGE = 1020;
constexpr int COPYOS_IDC_EDG_OPSYS = 8158;
constexpr int COPYOS_IDC_EDG_EDT = 8159;
constexpr int COPYOS_IDC_EDG_NAME = 8160;
constexpr int COPYOS_IDC_EDG_TOKEN = 8161;
constexpr int COPYOS_IDC_EDG_VIO = 8162;
constexpr int COPYOS_IDC_OS_NAME = 8163;
constexpr int COPYOS_IDC_OS_TYPE = 8164;
constexpr int COPYOS_IDC_OS_DESCRIPTION = 8165;
constexpr int COPYOS_IDC_EDT_OPSYS = 8166;
constexpr int COPYOS_IDC_EDT_ID = 8167;
constexpr int COPYOS_IDC_EDT_DESCRIPTION = 8168;
