// Operations of the user interface on operating-system configurations and
// esoterics, which are host objects only: each asks the host interface and
// shows its error over the window given; true on success. And the
// generation of the disaster-recovery site's configurations.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/hdevostemp.h"
#include "objs/ocl.h"
#include "objs/records.h"

bool HOpsysSet_makeHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, HWND window);
bool HOpsysSet_makeHDevDisconnections(OCL opsyss, OCL hdevs, HWND window);
bool HOpsysSet_updateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, int32_t fifth,
                                     HWND window);
bool HOpsys_startHDevConnection(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs, HWND window);
// Any code but 0 is a failure here.
bool HOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs, HWND window);
bool HEsoteric_makeHDevConnections(tagHESOTERIC* esoteric, OCL hdevs, HWND window);
bool HEsoteric_makeHDevDisconnections(tagHESOTERIC* esoteric, OCL hdevs, HWND window);
bool HEsotericSet_makeHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs, HWND window);

// Deletes the OS configurations that the host lists in the rest of the last
// OS configuration request's result, then reads the configurations from the
// host again. A listed configuration the model lacks shows code 10013 and
// ends the generation; errors are shown over the main window's last active
// pop-up.
bool HOpsys_generateDRSite();

// The code of a host answer that names an object the model does not have.
constexpr uint32_t HI_RC_UNKNOWN_OBJECT = 10013;
