/*
 * Turns a command id into the function that carries the command out. A constant table, sorted by
 * id, pairs each id with its handler, and a binary search finds the row. One override slot, held
 * in two file-level variables, is looked at before the table, so a test can put its own handler in
 * front of a row without changing the table. The lookup only hands the handler back; calling it is
 * left to the caller, who gets null for an id that neither the slot nor the table knows. A new
 * command needs a row at the place its numeric id demands, or the build stops.
 */
#include <algorithm>
#include <iterator>

#include "main/assignparts.h"
#include "main/cabinet/cabcmds.h"
#include "main/chpiddlg.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/cablecmd.h"
#include "main/connect/cablelist.h"
#include "main/connect/chgdla.h"
#include "main/connect/conncmds.h"
#include "main/connect/connectcmds.h"
#include "main/connect/convcmd.h"
#include "main/connect/crossbar.h"
#include "main/connect/objedit.h"
#include "main/connect/portmove.h"
#include "main/connect/tambocmd.h"
#include "main/copywiz/copycmds.h"
#include "main/ctc/ctccmds.h"
#include "main/ctrl/ctrlcmds.h"
#include "main/ctxcmds.h"
#include "main/delete.h"
#include "main/dev/devcmds.h"
#include "main/dgmopts.h"
#include "main/dir/dircmds.h"
#include "main/dir/matsets.h"
#include "main/editchpid.h"
#include "main/editcmds.h"
#include "main/filecmds.h"
#include "main/host/hostcmds.h"
#include "main/iosub/subsystemcmds.h"
#include "main/listcmds.h"
#include "main/nubo/nubowizard.h"
#include "main/opsys/moscfg.h"
#include "main/optcmds.h"
#include "main/partcmds.h"
#include "main/perf/perfcmds.h"
#include "main/proccmds.h"
#include "main/status/opscmds.h"
#include "main/status/statuscmds.h"
#include "main/twil/twilwiz.h"
#include "main/usercmds.h"
#include "main/utilities/chpaggr.h"
#include "main/utilities/fcmigr.h"
#include "main/viewcmds.h"

namespace {

// One row of the table. It stays a plain aggregate because the rows are written as brace pairs in
// a constexpr array: the id has to come first and the handler second, and a constructor that is
// not constexpr would stop the table from compiling. The sort check and the search read only the
// id; the handler is just carried along until its row is found.
struct HandlerEntry {
    // The search key, meant to occur once. The sort check lets equal neighbours through, since it
    // only objects to a smaller id after a larger one: 10, 20, 20, 30 compiles, and a search for
    // 20 stops at the first of the two, leaving the second out of reach. Ids written as a base
    // plus 1, 2 or 3 take up the values right after the base, so with a base of 500 the rows run
    // from 500 to 503 and the next row has to lie above 503.
    UINT id;
    // Several rows may name the same function; the zoom ids, for instance, all lead to
    // viewcmd_zoom. The lookup gives back this pointer alone, without the id that matched, so a
    // shared handler has to learn from its caller which command was chosen. A null here would look
    // to the caller just like a missing row, so a row has to name a real function.
    CommandHandler handler;
};

// The one table of command handlers, by id, ascending.
constexpr HandlerEntry kHandlers[] = {
    {IDM_CREATE_PROCESSOR, &proccmd_createProcessor},
    {IDM_VIEW_ACTUAL_SIZE, &viewcmd_zoom},
    {IDM_LOCATE_CTC_IMAGE, &listcmd_locate},
    {IDM_UTIL_CHANGE_LINK_ADDRESS_ALT, &chgdla_command},
    {IDM_OPS_REFRESH_ALL, &opscmd_operations},
    {IDM_POPUP_PROC, &objedit_editContextObject},
    {IDM_POPUP_PROC_PARTS, &partcmd_editPartitions},
    {IDM_POPUP_PROC_CHPIDS, &partcmd_editChpids},
    {IDM_POPUP_PROC_EDIT, &proccmd_editProcessor},
    {IDM_POPUP_PROC_INFO, &usercmd_editUserData},
    {IDM_POPUP_PROC_DELETE, &delcmd_deleteObject},
    {IDM_POPUP_PROC_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_PART, &partcmd_editPartition},
    {IDM_POPUP_PART_INFO, &usercmd_editUserData},
    {IDM_POPUP_PART_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_CHPID, &chpidcmd_showChpid},
    {IDM_POPUP_CHPID_PARTS, &chpidcmd_assignPartitions},
    {IDM_POPUP_CHPID_EDIT, &chpidcmd_editChpid},
    {IDM_POPUP_CHPID_CABLE, &cablecmd_editCable},
    {IDM_POPUP_CHPID_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_DIR, &objedit_editContextObject},
    {IDM_POPUP_DIR_CUS, &conncmd_listControlUnits},
    {IDM_POPUP_DIR_DEVS, &devcmd_listDevices},
    {IDM_POPUP_DIR_CONFIGS, &dircmd_listSwitchConfigs},
    {IDM_POPUP_DIR_MATRIX, &dircmd_editPortMatrix},
    {IDM_POPUP_DIR_EDIT, &dircmd_editSwitch},
    {IDM_POPUP_DIR_INFO, &usercmd_editUserData},
    {IDM_POPUP_DIR_DELETE, &delcmd_deleteObject},
    {IDM_POPUP_DIR_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_DIRPORT_EDIT, &dircmd_editPortAttributes},
    {IDM_POPUP_DIRPORT_CONNECT, &connectcmd_connect},
    {IDM_POPUP_DIRPORT_DISCONNECT, &dircmd_disconnectPort},
    {IDM_POPUP_DIRPORT_TAMBOLINK, &dircmd_editPortFiberLink},
    {IDM_POPUP_DIRPORT_CABLE, &cablecmd_editCable},
    {IDM_POPUP_DIRSOC_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_PCU, &ctrlcmd_showController},
    {IDM_POPUP_PCU_CUS, &conncmd_listControlUnits},
    {IDM_POPUP_PCU_EDIT, &ctrlcmd_editController},
    {IDM_POPUP_PCU_INFO, &usercmd_editUserData},
    {IDM_POPUP_PCU_DELETE, &delcmd_deleteObject},
    {IDM_POPUP_SEG, &objedit_editContextObject},
    {IDM_POPUP_SEG_CUS, &conncmd_listControlUnits},
    {IDM_POPUP_SEG_EDIT, &ctrlcmd_editController},
    {IDM_POPUP_SEG_INFO, &usercmd_editUserData},
    {IDM_POPUP_CUINT_EDIT, &ctrlcmd_editInterfaceType},
    {IDM_POPUP_CUINT_CONNECT, &connectcmd_connect},
    {IDM_POPUP_CUINT_DISCONNECT, &delcmd_deleteObject},
    {IDM_POPUP_CUINT_TAMBOLINK, &tambocmd_editFiberLink},
    {IDM_POPUP_CUINT_CABLE, &cablecmd_editCable},
    {IDM_POPUP_CUINT_CUS, &conncmd_listControlUnits},
    {IDM_POPUP_DEVINT_CUS, &conncmd_listControlUnits},
    {IDM_POPUP_DEVINT_EDIT, &ctrlcmd_editController},
    {IDM_POPUP_DEVINT_INFO, &usercmd_editUserData},
    {IDM_POPUP_DEVINT_CABLE, &cablecmd_editCable},
    {IDM_POPUP_HOS, &ctrlcmd_showString},
    {IDM_POPUP_HOS_DEVS, &devcmd_listDevices},
    {IDM_POPUP_HOS_EDIT, &ctrlcmd_editString},
    {IDM_POPUP_HOS_INFO, &usercmd_editUserData},
    {IDM_POPUP_HOS_DELETE, &delcmd_deleteObject},
    {IDM_POPUP_HOSINT_DEVS, &devcmd_listDevices},
    {IDM_POPUP_HOSINT_CONNECT, &ctrlcmd_connectStringInterface},
    {IDM_POPUP_HOSINT_DISCONNECT, &delcmd_deleteObject},
    {IDM_POPUP_HOSINT_CABLE, &cablecmd_editCable},
    {IDM_POPUP_UNIT_DEVS, &devcmd_listDevices},
    {IDM_POPUP_UNIT_EDIT, &ctrlcmd_editUnit},
    {IDM_POPUP_UNIT_INFO, &usercmd_editUserData},
    {IDM_POPUP_SWITCH, &objedit_editContextObject},
    {IDM_POPUP_SWITCH_CONFIGS, &crossbar_configsCommand},
    {IDM_POPUP_SWITCH_MATRIX, &crossbar_configsCommand},
    {IDM_POPUP_SWITCH_EDIT, &crossbar_editCommand},
    {IDM_POPUP_SWITCH_INFO, &usercmd_editUserData},
    {IDM_POPUP_SWITCH_DELETE, &delcmd_deleteObject},
    {IDM_POPUP_PORT_CONNECT, &connectcmd_connect},
    {IDM_POPUP_PORT_DISCONNECT, &delcmd_deleteObject},
    {IDM_POPUP_PORT_CABLE, &cablecmd_editCable},
    {IDM_POPUP_LINK_EDIT, &objedit_editContextObject},
    {IDM_POPUP_LINK_CABLE, &cablecmd_editCable},
    {IDM_POPUP_CVTR, &objedit_editContextObject},
    {IDM_POPUP_CVTR_EDIT, &convcmd_editConverter},
    {IDM_POPUP_CVTR_INFO, &usercmd_editUserData},
    {IDM_POPUP_CVTR_REPLACE, &convcmd_replaceConverter},
    {IDM_POPUP_CVTR_CABLE, &cablecmd_editCable},
    {IDM_POPUP_CVTR_TAMBOLINK, &tambocmd_editFiberLink},
    {IDM_POPUP_CAB, &objedit_editContextObject},
    {IDM_POPUP_CAB_EDIT, &cabcmd_editCabinet},
    {IDM_POPUP_CAB_INFO, &usercmd_editUserData},
    {IDM_POPUP_CAB_DELETE, &delcmd_deleteObject},
    {IDM_POPUP_PATCHPORT, &objedit_editContextObject},
    {IDM_POPUP_PATCHPORT_EDIT, &panel_editPatchportAttributes},
    {IDM_POPUP_PATCHPORT_TAMBOLINK, &tambocmd_editFiberLink},
    {IDM_POPUP_PATCHPORT_CABLE, &cablecmd_editCable},
    {IDM_POPUP_PCU_COPY_SUB, &subsyscmd_copySubsystem},
    {IDM_POPUP_PCU_EDIT_SUB, &subsyscmd_editSubsystem},
    {IDM_POPUP_CHPID_LOCATE_CABLE, &listcmd_locateChpidInstance},
    {IDM_POPUP_CHPID_LOCATE_LEFT, &listcmd_locateChpidInstance},
    {IDM_POPUP_CHPID_LOCATE_RIGHT, &listcmd_locateChpidInstance},
    {IDM_POPUP_PROC_COPY, &copycmd_copyProcessor},
    {IDM_POPUP_PART_COPY, &copycmd_copyPartition},
    {IDM_POPUP_PCU_DEVS, &devcmd_listDevices},
    {IDM_POPUP_PCU_DEVICE_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_UNIT_DEVICE_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_SCTC_DEVICES, &devcmd_listDevices},
    {IDM_POPUP_CHPID_DEVICE_STATUS, &statuscmd_showStatus},
    {IDM_POPUP_PROC_PERFORMANCE, &perfcmd_showPerformance},
    {IDM_POPUP_PART_PERFORMANCE, &perfcmd_showPerformance},
    {IDM_POPUP_CHPID_PERFORMANCE, &perfcmd_showPerformance},
    {IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST, &perfcmd_showPerformance},
    {IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST + 1, &perfcmd_showPerformance},
    {IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST + 2, &perfcmd_showPerformance},
    {IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST + 3, &perfcmd_showPerformance},
    {IDM_POPUP_DIRLINK_CUS, &conncmd_listControlUnits},
    {IDM_POPUP_DIRLINK_DEVS, &devcmd_listDevices},
    {IDM_POPUP_DIRLINK_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_PROC_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_PART_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_PCU_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_CS_EDIT, &proccmd_editChannelSubsystem},
    {IDM_POPUP_CS_PARTS, &partcmd_editPartitions},
    {IDM_POPUP_CS_CHPIDS, &partcmd_editChpids},
    {IDM_POPUP_CS_COPY, &copycmd_copyChannelSubsystem},
    {IDM_POPUP_CS0_PARTS, &partcmd_editPartitions},
    {IDM_POPUP_CS1_PARTS, &partcmd_editPartitions},
    {IDM_POPUP_CS2_PARTS, &partcmd_editPartitions},
    {IDM_POPUP_CS3_PARTS, &partcmd_editPartitions},
    {IDM_POPUP_CS0_CHPIDS, &partcmd_editChpids},
    {IDM_POPUP_CS1_CHPIDS, &partcmd_editChpids},
    {IDM_POPUP_CS2_CHPIDS, &partcmd_editChpids},
    {IDM_POPUP_CS3_CHPIDS, &partcmd_editChpids},
    {IDM_POPUP_CHPID_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_CHPID_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_POPUP_DIRPORT_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_DIRPORT_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_POPUP_CUINT_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_CUINT_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_POPUP_CVTR_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_CVTR_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_POPUP_CHPID_STATUS_CSS_FIRST, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_STATUS_CSS_FIRST + 1, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_STATUS_CSS_FIRST + 2, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_STATUS_CSS_FIRST + 3, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_SCTC_DEVICES_CSS_FIRST, &devcmd_listDevices},
    {IDM_POPUP_CHPID_SCTC_DEVICES_CSS_FIRST + 1, &devcmd_listDevices},
    {IDM_POPUP_CHPID_SCTC_DEVICES_CSS_FIRST + 2, &devcmd_listDevices},
    {IDM_POPUP_CHPID_SCTC_DEVICES_CSS_FIRST + 3, &devcmd_listDevices},
    {IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST + 1, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST + 2, &statuscmd_showStatus},
    {IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST + 3, &statuscmd_showStatus},
    {IDM_FILE_OPEN, &filecmd_open},
    {IDM_FILE_OPEN_SPECIAL, &filecmd_open},
    {IDM_FILE_SAVE, &filecmd_save},
    {IDM_FILE_CLOSE, &filecmd_close},
    {IDM_FILE_UPKO_DETAILS, &hostcmd_upkoDetails},
    {IDM_FILE_COPY_FILES, &filecmd_copyFiles},
    {IDM_FILE_BUILD_PRODUCTION, &filecmd_buildProduction},
    {IDM_FILE_MAKE_WORK, &filecmd_makeWork},
    {IDM_FILE_ACCESS_MODE, &filecmd_setAccessMode},
    {IDM_MCF_EXPORT, &filecmd_exportMCF},
    {IDM_MCF_IMPORT, &filecmd_importMCF},
    {IDM_FILE_UPKOS, &filecmd_upkos},
    {IDM_FILE_UPKO_REPORTS, &hostcmd_upkoReports},
    {IDM_FILE_UPKO_COMPARE_REPORTS, &hostcmd_upkoCompareReports},
    {IDM_FILE_UPKO_COMPARE_CSS_OS, &hostcmd_upkoCompareCssOs},
    {IDM_FILE_COMPARE_KWB_FILES, &filecmd_compareKwbFiles},
    {IDM_FILE_PAGE_SETUP, &filecmd_pageSetup},
    {IDM_FILE_PRINT_DIAGRAM, &filecmd_printDiagram},
    {IDM_FILE_REPORTS, &filecmd_generateReports},
    {IDM_FILE_CABLE_LABELS, &filecmd_printCableLabels},
    {IDM_FILE_IMPORT_DATA, &filecmd_importData},
    {IDM_FILE_EXPORT_DATA, &filecmd_exportData},
    {IDM_FILE_EXIT, &filecmd_exit},
    {IDM_EDIT_UNDO, &editcmd_undo},
    {IDM_EDIT_DELETE, &delcmd_deleteSelection},
    {IDM_EDIT_SELECTED, &objedit_editSelected},
    {IDM_EDIT_SELECTED_CABLE, &cablecmd_editSelectedCable},
    {IDM_EDIT_SELECTED_CSS0, &objedit_editSelectedInCss},
    {IDM_EDIT_SELECTED_CSS1, &objedit_editSelectedInCss},
    {IDM_EDIT_SELECTED_CSS2, &objedit_editSelectedInCss},
    {IDM_EDIT_SELECTED_CSS3, &objedit_editSelectedInCss},
    {IDM_EDIT_PROCESSOR, &listcmd_edit},
    {IDM_EDIT_PARTITION, &listcmd_edit},
    {IDM_EDIT_CHPID, &listcmd_edit},
    {IDM_EDIT_SWITCH, &listcmd_edit},
    {IDM_EDIT_PORT, &listcmd_edit},
    {IDM_EDIT_CROSSBAR_SWITCH, &listcmd_edit},
    {IDM_EDIT_CONTROLLER, &listcmd_edit},
    {IDM_EDIT_CONTROL_UNIT, &listcmd_edit},
    {IDM_EDIT_STRING, &listcmd_edit},
    {IDM_EDIT_DEVICE, &listcmd_edit},
    {IDM_EDIT_CONVERTER, &listcmd_edit},
    {IDM_EDIT_PATCHPORT, &listcmd_edit},
    {IDM_EDIT_CABINET, &listcmd_edit},
    {IDM_EDIT_GENERAL_BOX_PORT, &listcmd_edit},
    {IDM_EDIT_GENERAL_BOX, &listcmd_edit},
    {IDM_EDIT_CABLE_ASSIGNMENTS, &cabledlg_cableListCommand},
    {IDM_EDIT_OS_CONFIGURATIONS, &moscfg_command},
    {IDM_EDIT_CONFIG_PACKAGES, &listcmd_edit},
    {IDM_EDIT_CTC_CONNECTIONS, &ctccmd_sctcConnections},
    {IDM_EDIT_CF_CONNECTIONS, &listcmd_edit},
    {IDM_EDIT_TWIL_CONNECTIONS, &listcmd_edit},
    {IDM_EDIT_ORDER_PROCESSORS, &dgmopts_order},
    {IDM_EDIT_TITLES, &dgmopts_titles},
    {IDM_EDIT_SHADOW_PROCESSORS, &hostcmd_shadowProcessors},
    {IDM_VIEW_FIT, &viewcmd_zoom},
    {IDM_VIEW_ZOOM_OUT, &viewcmd_zoom},
    {IDM_VIEW_ZOOM_IN, &viewcmd_zoom},
    {IDM_VIEW_MAXIMUM, &viewcmd_zoom},
    {IDM_VIEW_FILTER, &devcmd_changeViewAttributes},
    {IDM_VIEW_CONNECTED_OBJECTS, &viewcmd_connectedObjects},
    {IDM_VIEW_SHOW_CONNECTIONS, &viewcmd_showConnections},
    {IDM_VIEW_HIDE_CONNECTIONS, &viewcmd_hideConnections},
    {IDM_VIEW_HIGHLIGHTED_OBJECTS, &viewcmd_highlightedObjects},
    {IDM_VIEW_VISUALIZED_MATRICES, &matsetcmd_visualizedMatrices},
    {IDM_VIEW_SAVE_NAMED_VIEW, &viewcmd_saveNamedView},
    {IDM_VIEW_DELETE_NAMED_VIEW, &viewcmd_deleteNamedViews},
    {IDM_VIEW_SAVE_MATRIX_SET, &matsetcmd_saveMatrixSet},
    {IDM_VIEW_DELETE_MATRIX_SET, &matsetcmd_deleteMatrixSets},
    {IDM_VIEW_TEXT_DETAIL, &dgmopts_options},
    {IDM_VIEW_PREFERENCES, &dgmopts_options},
    {IDM_VIEW_COLORS, &dgmopts_options},
    {IDM_VIEW_PAGE_BREAKS, &viewcmd_pageBreaks},
    {IDM_LOCATE_SELECTED, &viewcmd_locateSelected},
    {IDM_LOCATE_SYSTEM, &listcmd_locate},
    {IDM_LOCATE_PROCESSOR, &viewcmd_locateProcessor},
    {IDM_LOCATE_PARTITION, &listcmd_locate},
    {IDM_LOCATE_CHPID, &listcmd_locate},
    {IDM_LOCATE_SWITCH, &listcmd_locate},
    {IDM_LOCATE_PORT, &listcmd_locate},
    {IDM_LOCATE_CROSSBAR_SWITCH, &listcmd_locate},
    {IDM_LOCATE_CONTROLLER, &listcmd_locate},
    {IDM_LOCATE_CONTROL_UNIT, &listcmd_locate},
    {IDM_LOCATE_STRING, &listcmd_locate},
    {IDM_LOCATE_DEVICE, &listcmd_locate},
    {IDM_LOCATE_CONVERTER, &listcmd_locate},
    {IDM_LOCATE_PATCHPORT, &listcmd_locate},
    {IDM_LOCATE_CABINET, &listcmd_locate},
    {IDM_LOCATE_GENERAL_BOX_PORT, &listcmd_locate},
    {IDM_LOCATE_GENERAL_BOX, &listcmd_locate},
    {IDM_LOCATE_USER_FIELDS, &listcmd_locate},
    {IDM_LOCATE_CTC_CONNECTION, &ctccmd_sctcConnections},
    {IDM_LOCATE_CF_CONNECTION, &listcmd_locate},
    {IDM_LOCATE_TWIL_CONNECTION, &listcmd_locate},
    {IDM_LOCATE_CABLE, &listcmd_locate},
    {IDM_CREATE_SWITCH, &dircmd_createSwitch},
    {IDM_CREATE_CROSSBAR_SWITCH, &crossbar_createCommand},
    {IDM_CREATE_CONTROLLER, &ctrlcmd_createController},
    {IDM_CREATE_STRING, &ctrlcmd_createString},
    {IDM_CREATE_CABINET, &cabcmd_createCabinet},
    {IDM_CREATE_GENERAL_BOX, &cabcmd_createCabinet},
    {IDM_CREATE_CTC_CONNECTION, &ctccmd_createSctcConnection},
    {IDM_CREATE_CF_CONNECTION, &ctccmd_createCFConnection},
    {IDM_CREATE_TWIL_CONNECTION, &twil_createCommand},
    {IDM_OPS_FOCUS_ON_HOST, &opscmd_operations},
    {IDM_OPS_NEXT_FOCUS_HOST, &opscmd_operations},
    {IDM_OPS_COMMAND, &opscmd_operations},
    {IDM_OPS_PREFERENCES, &opscmd_operations},
    {IDM_UTIL_MOVE_PORT_CONNECTIONS, &portmove_command},
    {IDM_UTIL_AGGREGATE_CHPIDS, &runAggregateCHPIDsWizard},
    {IDM_UTIL_TAMBO_TO_FC, &runFCMigrationWizard},
    {IDM_UTIL_PRIME_WITH_SENSED_DATA, &hostcmd_primeUpko},
    {IDM_UTIL_CHANGE_LINK_ADDRESS, &chgdla_command},
    {IDM_CREATE_IO_SUBSYSTEM, &subsyscmd_createSubsystem},
    {IDM_UTIL_TOLVAR, &proccmd_tolvarSupport},
    {IDM_UTIL_CHECK_CONFIG_FILE, &proccmd_checkConfig},
    {IDM_UTIL_SCSI_HOM_TEST, &proccmd_scsiTest},
    {IDM_UTIL_EXPORT_STATEMENTS, &hostcmd_exportStatements},
    {IDM_UTIL_PORVANE, &proccmd_porvaneSupport},
    {IDM_UTIL_AUTOCONFIGURATION, &nubocmd_autoconfigure},
    {IDM_UTIL_PERFORMANCE_DATA, &perfcmd_showPerformance},
    {IDM_OPTIONS_CONFIRMATION, &delcmd_confirmation},
    {IDM_OPTIONS_FILE_COMPRESSION, &dgmopts_options},
    {IDM_OPTIONS_FIELD_NAMES, &usercmd_fieldNames},
    {IDM_OPTIONS_INTERFACE_SELECTION, &dgmopts_options},
    {IDM_OPTIONS_NLT_TRACE, &optcmd_activateNLTTrace},
    {IDM_HELP_INDEX, &viewcmd_help},
    {IDM_HELP_KEYS, &viewcmd_help},
    {IDM_VIEW_MORE_NAMED_VIEWS, &viewcmd_moreNamedViews},
    {IDM_VIEW_MORE_MATRIX_SETS, &matsetcmd_moreMatrixSets},
    {IDM_POPUP_SHOW_PROCESSORS, &viewcmd_switchViewFlag},
    {IDM_POPUP_SHOW_ALL_CHPIDS, &viewcmd_switchViewFlag},
    {IDM_POPUP_SHOW_CABINETS, &viewcmd_switchViewFlag},
    {IDM_POPUP_SHOW_PATCHPORTS, &viewcmd_switchViewFlag},
    {IDM_POPUP_CLEAR_EXCEPTIONS, &viewcmd_clearExceptions},
    {IDM_OPS_REFRESH_STATUS, &opscmd_operations},
    {IDM_OPS_REFRESH_CLOWDER, &opscmd_operations},
    {IDM_OPS_REFRESH_SWITCH_CONFIGS, &opscmd_operations},
    {IDM_OPS_SENSE_ALL, &opscmd_operations},
    {IDM_OPS_SENSE_VISIBLE, &opscmd_operations},
    {IDM_OPS_SENSE_SELECTED, &opscmd_operations},
    {IDM_OPS_SENSE_CLEAR, &opscmd_operations},
};
// The lookup halves the table: a row out of order would hide others.
static_assert(std::is_sorted(std::begin(kHandlers), std::end(kHandlers),
                             [](const HandlerEntry& a, const HandlerEntry& b) { return a.id < b.id; }));

// The id the override answers to, which counts only while g_testHandler is set. The starting 0
// does not mean "no override": that is told by the null handler alone, so id 0 can be overridden
// like any other number.
UINT g_testId = 0;
// Doubles as the on/off switch of the override. It starts out null, so lookups go straight to the
// table until a handler is installed. Once set, it stays in force for the rest of the run or until
// the next call of the setter, so a test that installs one has to clear it again, or later lookups
// of that id still get the test's function.
CommandHandler g_testHandler = nullptr;

} // namespace

// Fills the single override slot, replacing what was there. After a call with 100 and A and a
// second with 200 and B, id 200 gives B while 100 is back to its table row. A null handler clears
// the slot, and the id passed with it then makes no difference. The id is not checked against the
// table, so an id without a row can be given a handler as well.
void command_setTestHandler(UINT id, CommandHandler handler)
{
    // The two halves of the slot are stored one after the other without a lock, so for a moment
    // the new id stands beside the old handler. That goes unnoticed as long as no lookup runs
    // during this call, which holds when both are used from the same thread.
    g_testId = id;
    // Only the pointer is kept; the handler is not run here. Null is stored like any other value,
    // and that is what puts the table back in charge, even though the id from the same call stays
    // behind in g_testId.
    g_testHandler = handler;
}

// Tries the override first, then halves its way through the table, which takes about nine
// comparisons for its nearly three hundred rows. Null is the ordinary answer for an id with no
// handler, not a sign of a broken table, so the caller has to test the result before calling it.
// The lookup changes nothing, so asking twice gives the same answer unless the override was
// altered in between.
CommandHandler command_findHandler(UINT id)
{
    // Both tests are needed. Without the null test, a cleared slot would still catch its last id:
    // after the setter was called with 100 and null, a lookup of 100 would return null instead of
    // the handler in the table, and id 0 would match the slot's starting value. Because this comes
    // before the search, the override wins even where the table has a row for the id.
    if (g_testHandler != nullptr && id == g_testId)
        return g_testHandler;
    // Finds the first row whose id is not below the wanted one. With rows 10, 20 and 30, a search
    // for 20 lands on 20, one for 25 lands on 30, and one for 35 runs off the end. The comparison
    // takes a row on the left and a bare id on the right, the order in which lower_bound passes
    // them, so no dummy row has to be built for the search. It has to rank ids the same way as the
    // sort check above, ascending, or the halving would go to the wrong side.
    const HandlerEntry* found = std::lower_bound(std::begin(kHandlers), std::end(kHandlers), id,
                                                 [](const HandlerEntry& e, UINT wanted) { return e.id < wanted; });
    // The search yields a position, not a match, so two checks follow. The end has to be ruled out
    // first, since there is no row there to read an id from; this is the case of an id above the
    // last row. Then the ids have to be equal: 25 in a table of 10, 20 and 30 stops at row 30, and
    // without this check the caller would get the handler of a different command. Both conditions
    // together choose between the handler and null, as the conditional operator binds more loosely
    // than the tests before it.
    return found != std::end(kHandlers) && found->id == id ? found->handler : nullptr;
}
