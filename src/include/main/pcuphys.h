// The controller structure dialogs that Edit Controller opens: the
// arrangement of a controller's segments and adapters with the counts of
// its adapters and interfaces, the order of a segment's interfaces, the
// labels of adapters and interfaces, the arrangement of the control units
// between two segments and the grouping of controllers into one subsystem.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char PCUPHYS_ARRANGE_CONTROLLER_DIALOG[] = "ARRANGE_CONTROLLER";
constexpr char PCUPHYS_GROUP_CONTROLLERS_DIALOG[] = "GROUP_CONTROLLERS";
constexpr char PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG[] = "ARRANGE_CONTROL_UNITS";
constexpr char PCUPHYS_NUMBER_OF_ADAPTERS_DIALOG[] = "NUMBER_OF_ADAPTERS";
constexpr char PCUPHYS_NUMBER_OF_SEG_INTER_DIALOG[] = "NUMBER_OF_SEG_INTER";
constexpr char PCUPHYS_NUMBER_OF_INTERFACES_DIALOG[] = "NUMBER_OF_INTERFACES";
constexpr char PCUPHYS_ORDER_INTERFACES_DIALOG[] = "ORDER_INTERFACES";
constexpr char PCUPHYS_RELABEL_CA_DIALOG[] = "RELABELE_CONTROLLER";
constexpr char PCUPHYS_RELABEL_DA_DIALOG[] = "RELABELE_DEVADAPTER";
constexpr char PCUPHYS_RELABEL_DEVINT_DIALOG[] = "RELABELE_DEVINT";
constexpr char PCUPHYS_RELABEL_CUINT_DIALOG[] = "RELABELE_CA_IF";

constexpr int32_t PCUPHYS_ARRANGE_HELP = 5360;
constexpr int32_t PCUPHYS_ADAPTER_COUNT_HELP = 5354;
constexpr int32_t PCUPHYS_SEGMENT_INTERFACE_COUNT_HELP = 5550;
constexpr int32_t PCUPHYS_INTERFACE_COUNT_HELP = 5355;
constexpr int32_t PCUPHYS_ORDER_HELP = 5075;
constexpr int32_t PCUPHYS_ARRANGE_CUS_HELP = 5358;
constexpr int32_t PCUPHYS_GROUP_HELP = 5359;
constexpr int32_t PCUPHYS_RELABEL_CUINT_HELP = 5990;
constexpr int32_t PCUPHYS_RELABEL_CA_HELP = 5991;
constexpr int32_t PCUPHYS_RELABEL_DA_HELP = 5992;
constexpr int32_t PCUPHYS_RELABEL_DEVINT_HELP = 5993;

// ARRANGE_CONTROLLER.
constexpr int PCUPHYS_IDC_STRUCTURE = 622;
constexpr int PCUPHYS_IDC_ADAPTER_COUNT = 3100;
constexpr int PCUPHYS_IDC_INTERFACE_COUNT = 3101;
constexpr int PCUPHYS_IDC_ORDER = 3102;
constexpr int PCUPHYS_IDC_ARRANGE_CUS = 3103;
constexpr int PCUPHYS_IDC_EDIT_LABEL = 3104;
// NUMBER_OF_ADAPTERS and NUMBER_OF_SEG_INTER: the segment's name, the
// channel and the device side.
constexpr int PCUPHYS_IDC_AC_HEADING = 3007;
constexpr int PCUPHYS_IDC_AC_CHANNEL = 3004;
constexpr int PCUPHYS_IDC_AC_DEVICE = 3005;
constexpr int PCUPHYS_IDC_AC_CHANNEL_LABEL = 3032;
constexpr int PCUPHYS_IDC_AC_DEVICE_LABEL = 3033;
// NUMBER_OF_INTERFACES: the adapter's name and its count.
constexpr int PCUPHYS_IDC_IC_HEADING = 3008;
constexpr int PCUPHYS_IDC_IC_COUNT = 3006;
// ORDER_INTERFACES: the segment's name; per side the interfaces left, the
// new order and the buttons that move between them.
constexpr int PCUPHYS_IDC_OI_HEADING = 3007;
constexpr int PCUPHYS_IDC_OI_CU_LEFT = 3009;
constexpr int PCUPHYS_IDC_OI_DEV_LEFT = 3010;
constexpr int PCUPHYS_IDC_OI_CU_RIGHT = 3011;
constexpr int PCUPHYS_IDC_OI_DEV_RIGHT = 3012;
constexpr int PCUPHYS_IDC_OI_CU_ADD = 3013;
constexpr int PCUPHYS_IDC_OI_CU_REMOVE = 3014;
constexpr int PCUPHYS_IDC_OI_DEV_ADD = 3015;
constexpr int PCUPHYS_IDC_OI_DEV_REMOVE = 3016;
// The label dialogs: labelled or not, the current label (and SAID) and the
// new one; the adapters' current label is 3035, a CU interface's 3041.
constexpr int PCUPHYS_IDC_RL_LABELLED = 3044;
constexpr int PCUPHYS_IDC_RL_UNLABELLED = 3045;
constexpr int PCUPHYS_IDC_RL_CURRENT_CAPTION = 3034;
constexpr int PCUPHYS_IDC_RL_CURRENT = 3035;
constexpr int PCUPHYS_IDC_RL_NEW_CAPTION = 3036;
constexpr int PCUPHYS_IDC_RL_NEW = 3037;
constexpr int PCUPHYS_IDC_RL_NEW_SAID_CAPTION = 3038;
constexpr int PCUPHYS_IDC_RL_NEW_SAID = 3039;
constexpr int PCUPHYS_IDC_RL_CU_CURRENT = 3041;
constexpr int PCUPHYS_IDC_RL_CURRENT_SAID = 3042;
constexpr int PCUPHYS_IDC_RL_CURRENT_SAID_CAPTION = 3046;
// GROUP_CONTROLLERS: the controller, its subsystem type, the independent
// controllers and the subsystem's, and the arrows between them.
constexpr int PCUPHYS_IDC_GC_CONTROLLER = 621;
constexpr int PCUPHYS_IDC_GC_TYPE = 3029;
constexpr int PCUPHYS_IDC_GC_INDEPENDENT = 602;
constexpr int PCUPHYS_IDC_GC_ADD = 600;
constexpr int PCUPHYS_IDC_GC_REMOVE = 628;
constexpr int PCUPHYS_IDC_GC_MEMBERS = 604;
// ARRANGE_CONTROL_UNITS: the controller, its two segments, and per kind a
// list of each segment with the arrows between them.
constexpr int PCUPHYS_IDC_AU_CONTROLLER = 3007;
constexpr int PCUPHYS_IDC_AU_SEGMENT_0 = 3030;
constexpr int PCUPHYS_IDC_AU_SEGMENT_1 = 3031;
constexpr int PCUPHYS_IDC_AU_CUINTS_0 = 3017;
constexpr int PCUPHYS_IDC_AU_CUINTS_1 = 3018;
constexpr int PCUPHYS_IDC_AU_UNITS_0 = 3019;
constexpr int PCUPHYS_IDC_AU_UNITS_1 = 3020;
constexpr int PCUPHYS_IDC_AU_STRINGS_0 = 3021;
constexpr int PCUPHYS_IDC_AU_STRINGS_1 = 3022;
constexpr int PCUPHYS_IDC_AU_CUINTS_RIGHT = 3023;
constexpr int PCUPHYS_IDC_AU_CUINTS_LEFT = 3024;
constexpr int PCUPHYS_IDC_AU_UNITS_RIGHT = 3025;
constexpr int PCUPHYS_IDC_AU_UNITS_LEFT = 3026;
constexpr int PCUPHYS_IDC_AU_STRINGS_RIGHT = 3027;
constexpr int PCUPHYS_IDC_AU_STRINGS_LEFT = 3028;

// The dialog procedures of ARRANGE_CONTROLLER and GROUP_CONTROLLERS, the
// controller in the lParam: non-zero when a change was committed. After a
// grouping the controller may stand in another subsystem.
INT_PTR pcuphys_arrangeControllerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR pcuphys2_groupControllersProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// ARRANGE_CONTROL_UNITS on a controller of two segments.
INT_PTR pcuphys2_arrangeControlUnitsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// ORDER_INTERFACES, the segment in the lParam: non-zero when the new order
// was committed.
INT_PTR pcuphys_orderInterfacesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The label of a channel adapter, device adapter or device interface, and
// of a CU interface with its SAID; true when the change was committed.
bool pcuphys_editAdapterLabel(HWND parent, tagHEADER* adapterOrDevInt);
bool pcuphys_editCuInterfaceLabel(HWND parent, tagCUINT* cuInt);

// The segment's channel (device) adapters stand for one interface each:
// the type makes them implicit there, and none holds more than one.
bool pcuphys_segmentCAsImplicit(const tagSEGMENT* segment);
bool pcuphys_segmentDAsImplicit(const tagSEGMENT* segment);

// NUMBER_OF_ADAPTERS on the segment; true when the change was committed.
bool pcuphys_changeAdapterCount(HWND parent, tagSEGMENT* segment);
// NUMBER_OF_SEG_INTER on a segment (its implicit sides), NUMBER_OF_INTERFACES
// on a channel or device adapter; true when the change was committed.
bool pcuphys_changeInterfaceCount(HWND parent, tagHEADER* segmentOrAdapter);

void pcuphys_registerTemplates(HINSTANCE module);
