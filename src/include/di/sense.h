// Sensing: what the hardware itself reports of the configured objects (node
// descriptors, port names, VOLSERs), read from the Skelda hosts into the
// sensed fields of the host records. Sensing writes those fields in place:
// no undo entry and no changed mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records_host.h"

// The three scopes of a run, each under the wait cursor: all live host
// objects, those of the diagram's visible records, those of the selection.
// 1 when the run completed and its closing message was shown; 0 when there
// was nothing to sense (after its warning) or the run failed (after its
// warning or host error).
int sense_allObjects(HWND owner);
int sense_visibleObjects(HWND owner);
int sense_selectedObjects(HWND owner);

// The objects of a run, as a scope collects them: duplicates allowed, null
// processors and switches counted but never sensed.
struct SenseObjects {
    std::vector<tagHPROC*> processors;
    std::vector<tagHCHPID*> chpids;
    std::vector<tagHSWITCH*> switches;
    std::vector<tagHCU*> cus;
    std::vector<tagHDEV*> devices;
};
// The kinds in order, each only with objects; `total` receives the objects
// counted (control units and devices once each). 0 for none or a failure
// (shown over `owner`), otherwise 1 after the closing message.
int sense_objects(HWND owner, const SenseObjects& objects, int* total);

// What the visible and the selected scope hand to the run, in the order
// they collect it.
SenseObjects sense_collectVisible();
SenseObjects sense_collectSelected(OCL selected);

// Zeroes every sensed field of every live host processor, CHPID, switch,
// port, control unit and device.
void sense_clear();

// The kinds of a sensing run. Each asks the hosts once and returns how many
// of the requested objects received data; a failure leaves the kind with a
// warning text or a host-interface code, the data copied before it kept.
// Null processors count but never receive.
int sense_processors(const std::vector<tagHPROC*>& processors);
int sense_chpids(const std::vector<tagHCHPID*>& chpids);
// The switches, then the ports of the requested switches (which add
// nothing to the count). Null switches count but never receive.
int sense_switches(const std::vector<tagHSWITCH*>& switches);
// The control units distinct, in set order.
int sense_controlUnits(const std::vector<tagHCU*>& cus);
// The devices distinct, asked of each Skelda system in turn until none
// remain.
int sense_devices(const std::vector<tagHDEV*>& devices);

// The host switch of the string of the first device with the key's device
// number that the image of `applName` reaches; null for none.
tagHSWITCH* sense_findSwitch(uint32_t deviceKey, const std::string& applName);
// The device keys of the switches' control devices for the image `hpp` (a
// host processor or partition), in the switches' order; a switch without
// one contributes none.
std::vector<uint32_t> sense_switchDevices(const std::vector<tagHSWITCH*>& switches, const tagHEADER* hpp);
