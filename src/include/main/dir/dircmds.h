// The switch commands: Create > Switch... (5102), "&Edit..." (620),
// "Configs" (618) and "Port &Matrix..." (619) of a switch's pop-up menu and "Port &Attributes..."
// (624), "Disconnec&t" (626) and "Fiber &Link..." (627) of a switch port's.
#pragma once

#include <cstdint>

#include <plat/core.h>

// 5102: "CREATE_DIRECTOR", owned by the main window.
int32_t dircmd_createSwitch(UINT id, int32_t* validate, int32_t* mayValidate);
// 620: "EDIT_DIRECTOR" on the switch the pop-up menu was opened on.
int32_t dircmd_editSwitch(UINT id, int32_t* validate, int32_t* mayValidate);
// 624: "DIRECTORPORTATTRIBUTES" on the port the pop-up menu was opened on.
int32_t dircmd_editPortAttributes(UINT id, int32_t* validate, int32_t* mayValidate);
// 618: "LIST_DIRECTOR_CONFIGS" of the switch the pop-up menu was opened on.
int32_t dircmd_listSwitchConfigs(UINT id, int32_t* validate, int32_t* mayValidate);
// 619: "EDIT_PORT_MATRIX" on the configuration the switch visualises.
int32_t dircmd_editPortMatrix(UINT id, int32_t* validate, int32_t* mayValidate);
// 626: with fewer than two CHPIDs on the port the general disconnect (with
// its CTC warning); else asked, CHPIDS_DISCONNECT in one unit of work.
int32_t dircmd_disconnectPort(UINT id, int32_t* validate, int32_t* mayValidate);
// 627: the fibre link dialog of the port's link, when it has one.
int32_t dircmd_editPortFiberLink(UINT id, int32_t* validate, int32_t* mayValidate);
