// The controller dialog: CONTROLLER, on one controller with its
// control-unit interfaces and its strings, opened by the diagram's
// Controller... (630) and by the director dialogs for an internal
// controller.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char PCUHCU_CONTROLLER_DIALOG[] = "CONTROLLER";
constexpr char PCUHCU_INTERFACE_ATTRIBS_DIALOG[] = "INTERFACE_ATTRIBS";
constexpr char PCUHCU_CHOOSE_DEVINT_DIALOG[] = "CHOOSE_DEVINT";
constexpr int32_t PCUHCU_CONTROLLER_HELP = 5343;
constexpr int32_t PCUHCU_INTERFACE_ATTRIBS_HELP = 5362;
constexpr int32_t PCUHCU_REORDER_HELP = 5075;

// CONTROLLER.
constexpr int PCUHCU_IDC_CD_LABEL = 3010;
constexpr int PCUHCU_IDC_CD_SERIAL = 3012;
constexpr int PCUHCU_IDC_CD_DEVICE_TYPE = 630;
constexpr int PCUHCU_IDC_CD_TYPE = 3011;
constexpr int PCUHCU_IDC_CD_INTERFACE_GROUP = 108;
constexpr int PCUHCU_IDC_CD_INTERFACES = 3013;
constexpr int PCUHCU_IDC_CD_CONNECT = 3014;
constexpr int PCUHCU_IDC_CD_DISCONNECT = 3015;
constexpr int PCUHCU_IDC_CD_FIBRE_LINK = 3016;
constexpr int PCUHCU_IDC_CD_TYPE_BUTTON = 3017;
constexpr int PCUHCU_IDC_CD_STRING_GROUP = 105;
constexpr int PCUHCU_IDC_CD_STRINGS = 3018;
constexpr int PCUHCU_IDC_CD_STRING_EDIT = 3019;
constexpr int PCUHCU_IDC_CD_STRING_CREATE = 3020;
constexpr int PCUHCU_IDC_CD_STRING_DELETE = 3021;
constexpr int PCUHCU_IDC_CD_STRING_ORDER = 3024;
constexpr int PCUHCU_IDC_CD_EDIT = 3022;
constexpr int PCUHCU_IDC_CD_CONTROL_UNITS = 3023;
// INTERFACE_ATTRIBS.
constexpr int PCUHCU_IDC_IA_SERIAL = 3111;
constexpr int PCUHCU_IDC_IA_PARALLEL = 3112;
constexpr int PCUHCU_IDC_IA_IOC = 3113;
constexpr int PCUHCU_IDC_IA_YNK = 3114;
// CHOOSE_DEVINT.
constexpr int PCUHCU_IDC_CHOOSE_DEVINTS = 622;

// CONTROLLER on the controller, the control-unit interface (or none)
// selected: 1 when something was committed.
int32_t pcuhcu_editController(HWND owner, tagCONTROLLER* controller, tagCUINT* cuInt);
