// The templates of the Skelda operations dialogs and the status views, and
// their controls.
#pragma once

#include <array>
#include <cstdint>

#include <plat/core.h>

// Some templates are known by a string and others by a number; Windows takes both as resource
// names, but a number has to be wrapped with MAKEINTRESOURCE where a name pointer is expected.
constexpr char FOCUSHOST_DIALOG[] = "FOCUS_ON_HOST";
constexpr int FOCUSHOST_IDC_LIST = 622;
// The help numbers in this header fill 5840 to 5849 with no repeat, so a further view needs one
// outside that range.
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

// Template numbers share one space within a module, so this must differ from the page numbers
// below; control ids need to be unique only within their own template, which is why 1001 or 1020
// can recur.
constexpr int SYSSTATUS_DIALOG = 1029;
constexpr int SYSSTATUS_IDC_SKELDA_STATUS = 1001;
constexpr int SYSSTATUS_IDC_VALIDITY = 1007;
// Behind it the node, class, type and model, manufacturer and plant and the
// sequence number.
constexpr int SYSSTATUS_IDC_SYSTEM = 1013;
constexpr int SYSSTATUS_IDC_CLOWDER = 1014;
constexpr int SYSSTATUS_IDC_SARNET_NAME = 1015;
constexpr int SYSSTATUS_IDC_RELEASE = 1016;
constexpr int SYSSTATUS_IDC_IMAGE = 1017;
constexpr int SYSSTATUS_IDC_OS_CONFIG = 1019;
constexpr int SYSSTATUS_IDC_EDT = 1020;
constexpr int SYSSTATUS_IDC_ACTIVE_UPKO = 1021;
constexpr int SYSSTATUS_IDC_ACTIVATION = 1022;
constexpr int32_t SYSSTATUS_HELP = 5841;

// The status sheets' tabs: the summary of every kind, then each kind's
// detail tab.
constexpr int STATUS_SUMMARY_PAGE = 502;
constexpr int STATUS_SUMMARY_IDC_LIST = 1020;
// A fixed title, unlike the detail tabs, which carry their host's display name.
constexpr char STATUS_SUMMARY_TITLE[] = "Summary";
constexpr int32_t STATUS_SUMMARY_HELP = 5843;

constexpr int CHPIDSTATUS_PAGE = 1030;
constexpr int CHPIDSTATUS_IDC_CHPID = 1000;
constexpr int CHPIDSTATUS_IDC_TYPE = 1001;
constexpr int CHPIDSTATUS_IDC_TXRX = 1002;
constexpr int CHPIDSTATUS_IDC_ERROR = 1003;
constexpr int CHPIDSTATUS_IDC_CONFIG = 1004;
constexpr int CHPIDSTATUS_IDC_DESCRIPTION = 1018;
// The first id of a group, so further ids up from it should be kept free in this template.
constexpr int CHPIDSTATUS_IDC_NODE_FIRST = 1021;
constexpr int CHPIDSTATUS_IDC_PATH_TO_FIRST = 1300;
constexpr int32_t CHPIDSTATUS_HELP = 5845;

constexpr int PORTSTATUS_PAGE = 602;
constexpr int PORTSTATUS_IDC_PORT = 3580;
constexpr int PORTSTATUS_IDC_TYPE = 3582;
constexpr int PORTSTATUS_IDC_SWITCH_DEVICE = 3583;
constexpr int PORTSTATUS_IDC_TXRX = 3584;
// Six ids, 3585 to 3590, lie between this one and the first path field, 3591.
constexpr int PORTSTATUS_IDC_NODE_FIRST = 3585;
constexpr int PORTSTATUS_IDC_NAME = 3598;
constexpr int PORTSTATUS_IDC_ADDRESS = 3603;
constexpr int PORTSTATUS_IDC_STATUS = 1001;
// Listed one by one because the ids skip 3594: index 3 is 3595, where counting up from 3591 would
// give 3594.
constexpr std::array<int, 6> PORTSTATUS_IDC_PATH_TO = {3591, 3592, 3593, 3595, 3596, 3597};
constexpr int32_t PORTSTATUS_HELP = 5849;

// The path list and its button, alike in the device and switch tabs.
constexpr int STATUS_IDC_PATHS = 1003;
// The CHPID tab uses 1003 and 1004 for its error and configuration fields, so these two ids hold
// only in the device and switch tabs.
constexpr int STATUS_IDC_TEST_PATHS = 1004;

constexpr int DEVSTATUS_PAGE = 504;
constexpr int DEVSTATUS_IDC_SCP = 1000;
constexpr int DEVSTATUS_IDC_DEVICE = 1005;
constexpr int DEVSTATUS_IDC_VOLSER = 1006;
constexpr int DEVSTATUS_IDC_GROUP = 1007;
constexpr int DEVSTATUS_IDC_TYPE_MODEL = 1008;
constexpr int DEVSTATUS_IDC_DESCRIPTION = 1009;
constexpr int DEVSTATUS_IDC_NODE_FIRST = 1010;
constexpr int32_t DEVSTATUS_HELP = 5842;

constexpr int DIRSTATUS_PAGE = 601;
constexpr int DIRSTATUS_IDC_DEVICE = 1320;
constexpr int DIRSTATUS_IDC_SWITCH_ID = 1321;
constexpr int DIRSTATUS_IDC_PORTS = 1322;
constexpr int DIRSTATUS_IDC_EC_LEVEL = 1323;
constexpr int DIRSTATUS_IDC_DESCRIPTION = 1346;
// The order matters: index 5 is 1324, below the first id, so a field cannot be found by adding its
// index to 1325.
constexpr std::array<int, 6> DIRSTATUS_IDC_NODE = {1325, 1326, 1327, 1328, 1329, 1324};
constexpr int DIRSTATUS_IDC_TOTAL_LPES = 3432;
constexpr int DIRSTATUS_IDC_LPE_CHPIDS = 2423;
constexpr int DIRSTATUS_IDC_SCP = 3521;
constexpr int DIRSTATUS_IDC_SKELDA_STATUS = 1349;
constexpr int32_t DIRSTATUS_HELP = 5846;

constexpr int CUSTATUS_PAGE = 401;
constexpr int CUSTATUS_IDC_CU = 3550;
constexpr int CUSTATUS_IDC_LOGICAL_ADDRESS = 3501;
constexpr int CUSTATUS_IDC_GROUP = 3502;
constexpr int CUSTATUS_IDC_TYPE_MODEL = 3503;
constexpr int CUSTATUS_IDC_DESCRIPTION = 3504;
constexpr int CUSTATUS_IDC_NODE_FIRST = 3510;
// The switch tab has other ids for its two LPE fields (3432 and 2423), so code shared by both tabs
// must be given the ids.
constexpr int CUSTATUS_IDC_TOTAL_LPES = 2323;
constexpr int CUSTATUS_IDC_LPE_CHPIDS = 1256;
constexpr int32_t CUSTATUS_HELP = 5848;

void status_registerTemplates(HINSTANCE module);
