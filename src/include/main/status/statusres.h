// The templates of the Skelda operations dialogs and their controls.
#pragma once

#include <plat/core.h>

constexpr char FOCUSHOST_DIALOG[] = "FOCUS_ON_HOST";
constexpr int FOCUSHOST_IDC_LIST = 622;
constexpr int32_t FOCUSHOST_HELP = 5844;

constexpr int SKELDACMD_DIALOG = 1405;
constexpr int SKELDACMD_IDC_LOG = 1018;
constexpr int SKELDACMD_IDC_COMMAND = 1010;
constexpr int SKELDACMD_IDC_SEND = 1011;
constexpr int SKELDACMD_IDC_CLEAR = 1012;
constexpr int SKELDACMD_IDC_SAVE_AS = 1013;
constexpr int32_t SKELDACMD_HELP = 5847;

constexpr char OPSPREFS_DIALOG[] = "OPSPREFERENCES";
constexpr int OPSPREFS_IDC_BY_SARNET_NAME = 3100;
constexpr int OPSPREFS_IDC_BY_CLOWDER_AND_SYSTEM = 3101;
constexpr int OPSPREFS_IDC_BY_SYSTEM_NAME = 3102;
constexpr int OPSPREFS_IDC_SKELDA_NAME_IN_DIAGRAM = 3103;
constexpr int OPSPREFS_IDC_AUTO_REFRESH = 1019;
constexpr int32_t OPSPREFS_HELP = 5840;

void status_registerTemplates(HINSTANCE module);
