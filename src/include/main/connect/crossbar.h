// The crossbar switch dialogs: Create Crossbar Switch ("NEWCROSSBAR"), the
// switch with its channel and control-unit interfaces ("CROSSBAR", nested at
// most two deep), its label and counts ("EDITCROSSBAR"), one control-unit
// interface with its daisy chain ("EDITCROSSBARLINK"), the new order of
// either kind of interface ("REORDER"), and its named configurations
// ("CROSSBARCONFIGS", one unit of work from opening to OK or Cancel, with
// "NEWCBARCONFIG" naming one). Each returns non-zero when the model changed.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char CROSSBAR_NEW_DIALOG[] = "NEWCROSSBAR";
constexpr char CROSSBAR_DIALOG[] = "CROSSBAR";
constexpr char CROSSBAR_EDIT_DIALOG[] = "EDITCROSSBAR";
constexpr char CROSSBAR_LINK_DIALOG[] = "EDITCROSSBARLINK";
constexpr char CROSSBAR_CONFIGS_DIALOG[] = "CROSSBARCONFIGS";
constexpr char CROSSBAR_CONFIG_NAME_DIALOG[] = "NEWCBARCONFIG";
// The window class of the configuration matrix.
constexpr char CROSSBAR_MATRIX_CLASS[] = "statCon";

constexpr int32_t CROSSBAR_NEW_HELP = 5430;
constexpr int32_t CROSSBAR_EDIT_HELP = 5431;
constexpr int32_t CROSSBAR_LINK_HELP = 5432;
constexpr int32_t CROSSBAR_CONFIGS_HELP = 5433;
constexpr int32_t CROSSBAR_HELP = 5434;

// The controls of the crossbar switch dialogs.
constexpr int CROSSBAR_IDC_LINKS = 500; // CROSSBAR, EDITCROSSBARLINK
constexpr int CROSSBAR_IDC_EDIT = 611;  // CROSSBAR's Edit..., the link's Edit Object...
constexpr int CROSSBAR_IDC_LABEL = 621; // also the configuration's name
constexpr int CROSSBAR_IDC_PORTS = 622; // CROSSBAR's list; the configurations' matrix
constexpr int CROSSBAR_IDC_SERIAL = 629;
constexpr int CROSSBAR_IDC_TITLE = 631;
constexpr int CROSSBAR_IDC_SHORT_NAME = 807;
constexpr int CROSSBAR_IDC_LINK_ORDER = 933;
constexpr int CROSSBAR_IDC_PORT_ORDER = 934;
constexpr int CROSSBAR_IDC_INFO = 977;
constexpr int CROSSBAR_IDC_CONNECT = 3000;
constexpr int CROSSBAR_IDC_DISCONNECT = 3001;
constexpr int CROSSBAR_IDC_LINK_EDIT = 3002;
constexpr int CROSSBAR_IDC_CONFIGS = 3003;
constexpr int CROSSBAR_IDC_PORT_COUNT = 3005; // combo; 3006 the static of CROSSBAR
constexpr int CROSSBAR_IDC_PORT_COUNT_TEXT = 3006;
constexpr int CROSSBAR_IDC_LINK_COUNT = 3007; // combo; 3008 the static of CROSSBAR
constexpr int CROSSBAR_IDC_LINK_COUNT_TEXT = 3008;
constexpr int CROSSBAR_IDC_CHAIN_ORDER = 3015;
constexpr int CROSSBAR_IDC_VCONFIG = 3016;
// CROSSBARCONFIGS.
constexpr int CROSSBAR_IDC_CONFIG_ADD = 3009;
constexpr int CROSSBAR_IDC_CONFIG_DELETE = 3010;
constexpr int CROSSBAR_IDC_CONFIG_RENAME = 3011;
constexpr int CROSSBAR_IDC_CONFIG_LIST = 3012;
constexpr int CROSSBAR_IDC_DEFAULT_NAME = 3013;
constexpr int CROSSBAR_IDC_DEFAULT_SET = 3014;
constexpr int CROSSBAR_IDC_HEADER_LINE = 1051;   // 1051-1057, the lines to the columns
constexpr int CROSSBAR_IDC_HEADER_CHPIDS = 1060; // 1060-1067
constexpr int CROSSBAR_IDC_HEADER_LABEL = 1070;  // 1070-1077
constexpr int CROSSBAR_HEADER_SLOTS = 8;

// NEWCROSSBAR: non-zero after the new switch was made in a unit of work
// ("creation of Crossbar %s").
int32_t crossbar_create(HWND parent);
// CROSSBAR on the crossbar switch, or on the switch of a channel interface
// (TYPE_PORT), which is then selected. A third nested one refuses to open.
int32_t crossbar_show(HWND parent, tagHEADER* switchOrInterface);
// EDITCROSSBAR: label, short name, serial number and the two counts, never
// below a connected interface ("Changes to Crossbar %s").
int32_t crossbar_edit(HWND parent, tagSWITCH* crossbar);
// EDITCROSSBARLINK on the crossbar control-unit interface.
int32_t crossbar_editLink(HWND parent, tagLINK* link);
// REORDER of the switch's channel interfaces (ports) or control-unit
// interfaces (links): the array in the new order, each renamed after its
// new position.
int32_t crossbar_reorderPorts(HWND parent, tagSWITCH* crossbar);
int32_t crossbar_reorderLinks(HWND parent, tagSWITCH* crossbar);
// CROSSBARCONFIGS: OK when any change was kept.
int32_t crossbr_runConfigs(tagSWITCH* crossbar, HWND parent);

// The commands: Create > Crossbar switch... (5103); Configs... and
// Configuration %s... (662, 663); Edit... (664). Crossbar Switch... (661)
// and the control-unit interface's Edit... (670) are the object edit's.
int32_t crossbar_createCommand(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t crossbar_configsCommand(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t crossbar_editCommand(UINT id, int32_t* validate, int32_t* mayValidate);

void crossbar_registerTemplates(HINSTANCE module);
