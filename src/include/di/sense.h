// Sensing: what the hardware itself reports of the configured objects (node
// descriptors, port names, VOLSERs), read from the Skelda hosts into the
// sensed fields of the host records. Sensing writes those fields in place:
// no undo entry and no changed mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/records_host.h"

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
