// The "Move Port Connections" wizard: the connections of chosen switch
// ports, from any switches, moved to free ports of one target switch in the
// physical model and on the host. The last page performs the move in a unit
// of work to show what it changes; Finish keeps it, Back or Cancel backs it
// out.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "main/explb.h"
#include "objs/ocl.h"
#include "objs/records.h"

constexpr int PORTMOVE_INTRO_PAGE = 117;
constexpr int PORTMOVE_SWITCH_PAGE = 118;
constexpr int PORTMOVE_PORTS_PAGE = 119;
constexpr int PORTMOVE_TARGETS_PAGE = 120;
constexpr int PORTMOVE_SUMMARY_PAGE = 121;
constexpr int32_t PORTMOVE_INTRO_HELP = 5800;
constexpr int32_t PORTMOVE_SWITCH_HELP = 5801;
constexpr int32_t PORTMOVE_PORTS_HELP = 5802;
constexpr int32_t PORTMOVE_TARGETS_HELP = 5803;
constexpr int32_t PORTMOVE_SUMMARY_HELP = 5804;
constexpr char PORTMOVE_CAPTION[] = "Move Port Connections";

// Page 2: the target switch.
constexpr int PORTMOVE_IDC_SWITCHES = 1014;
// Page 3: the ports to move.
constexpr int PORTMOVE_IDC_ELIGIBLE = 1015;
constexpr int PORTMOVE_IDC_CHOSEN = 1016;
constexpr int PORTMOVE_IDC_PROMPT = 1018;
constexpr int PORTMOVE_IDC_ADD = 1025;
constexpr int PORTMOVE_IDC_REMOVE = 1026;
constexpr int PORTMOVE_IDC_IMPLIED = 1054;
constexpr int PORTMOVE_IDC_FROM_TARGET = 1044;
constexpr int PORTMOVE_IDC_FROM_OTHERS = 1045;
// Page 5: the summary and the changes.
constexpr int PORTMOVE_IDC_REPORT = 1009;
constexpr int PORTMOVE_IDC_SAVE = 1028;
constexpr int PORTMOVE_IDC_STATUS = 2210;
// Posted by page 5 to itself to perform the move once it is shown.
constexpr UINT PORTMOVE_WM_MOVE = 1527;

// Utilities > Move Port Connections... over the main window; the model
// changes only when the user clicks Finish.
void portmove_runWizard();
int32_t portmove_command(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t portmove_countSwitches();
// Page 2's line of a switch: "%02lX", then tab, the host switch's
// description, tab and the free and used port counts as "%3d".
std::string portmove_formatSwitchLine(const tagDIR* dir);

// Page 3's expandable list callbacks: the switches sorted by number at the
// top, each with its usable, used, not yet chosen ports below.
int32_t portmove_enumPorts(ExplbObject object, int32_t level, OCL* children);
void portmove_itemText(ExplbObject object, int32_t level, LPSTR buffer, int32_t size);
// The switch's free ports, its free ports without and with the LASER flag.
int32_t portmove_freePorts(const tagDIR* dir);
int32_t portmove_freeLedPorts(const tagDIR* dir);
int32_t portmove_freeLaserPorts(const tagDIR* dir);
// Whether choosing a port also chooses the ports it implies: for the run of
// the program, initially on, not saved.
bool portmove_selectsImpliedPorts();
void portmove_setSelectsImpliedPorts(bool on);

void portmove_registerTemplates(HINSTANCE module);
