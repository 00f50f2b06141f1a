// Host devices for the string, device and attachment dialogs: ranges
// created on the host and given to a string, groups changed in one request,
// and the control units, processors and partitions the devices are
// attached to set on the host. A host failure is shown over the owner and
// gives false.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Creates `count` host devices from the first number on and gives them to
// the string; *created (an empty list) gets them, the host's implied
// additions among them, sorted by device key.
bool hos_populate(tagHOS* hos, uint32_t firstDevNum, uint32_t count, const char* deviceType, const char* model,
                  const char* description, const char* serial, const char* twilUsage, OCL* created, HWND owner);

// Gives every device of the list (not empty) the values that are not null,
// in one request; one device whose values all equal sends nothing. Texts
// are cut to their host fields. The devices' units then get their default
// serial numbers.
int32_t HDev_updateGroup(OCL hostDevices, const char* description, const char* deviceType, const char* model,
                         const char* serial, const char* volser, const char* twilUsage, HWND owner);

// Makes the control unit's devices those of the list: the others
// disconnected in one request, then the missing ones connected in one.
bool HDev_setHCuConnections(OCL devices, tagHCU* hcu, HWND owner);

// The control unit's present devices without, or with, the given ones made
// its device set (HDev_setHCuConnections): devices it already has are not
// connected again, devices it lacks are not disconnected.
bool HCu_removeHDevs(tagHCU* hcu, OCL devices, HWND owner);
bool HCu_addHDevs(tagHCU* hcu, OCL devices, HWND owner);

// The partition access of the devices for the processors or channel
// subsystems; processors stand for their channel subsystem of the first
// partition's CSS id. `addOnly` as HDevSet_setHPartConnections takes it.
bool HDev_setHPartConnections(OCL devices, OCL hcps, OCL partitions, uint32_t addOnly, HWND owner);

// The processors the devices are attached to (procEntries: HDevProcAttrs*
// of processors the devices reach), then, unless skipPartitions, their
// partition access. mode and skipPartitions go to HDev_updateHProcSet.
bool HDev_updateHCPConnections(OCL devices, OCL procEntries, OCL partitions, HWND owner, int32_t mode,
                               int32_t skipPartitions);

// The devices of the last discovery definition taken into the model and
// given their physical side; 0, or the host code after showing it without
// an owner.
int32_t HDev_Nubo_update();
