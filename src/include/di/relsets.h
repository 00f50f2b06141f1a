// Containment iterators: each adds the related records to a set, each once,
// in the order stated, and returns the set's size. Adding may move the set:
// its handle comes back in *set.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Every CU interface, in segment, adapter and interface order.
int32_t controller_cuIntSet(const tagCONTROLLER* controller, OCL* set);
// Every device interface, in adapter and interface order.
int32_t segment_devIntSet(const tagSEGMENT* segment, OCL* set);
// The string of every attached string interface, in attachment order.
int32_t devInt_hosSet(const tagDEVINT* devInt, OCL* set);
// The strings attached to the controller's device interfaces, first met first.
int32_t controller_hosSet(const tagCONTROLLER* controller, OCL* set);
// The strings on the segment's device adapters; for a subsystem type with a
// common group, the strings of every controller of the subsystem.
int32_t segment_hosSet(const tagSEGMENT* segment, OCL* set);
// The controllers the string's interfaces are attached to.
int32_t hos_controllerSet(const tagHOS* hos, OCL* set);
// The string's devices, units in order, devices in order.
int32_t hos_deviceSet(const tagHOS* hos, OCL* set);
// Every channel path of the machine, then each path of its floating list
// that carries a CHPID in the current view.
int32_t machine_pathSet(const tagMACHINE* machine, OCL* set);
// The paths of the bound host CSS's machine that have its CSS id.
int32_t PCS_pathSet(const tagPCS* pcs, OCL* set);
// The channel paths that reach the crossbar port: the path its cable leads
// up to, or, below a link of another crossbar switch, the paths of that
// switch's ports the link may be switched to. The set must be empty.
int32_t port_pathSet(const tagPORT* port, OCL* set);

// Counts over a controller's segments: its control units (each must be
// bound to a host CU), its cabled CU interfaces, its device interfaces with
// string interfaces.
int32_t controller_countBoundCtrlUnits(const tagCONTROLLER* controller);
int32_t controller_countCabledCuInts(const tagCONTROLLER* controller);
int32_t controller_countLinkedDevInts(const tagCONTROLLER* controller);
