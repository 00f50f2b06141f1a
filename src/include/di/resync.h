// Resynchronisation of the physical model with the host configuration.
// Partial: the communicator-cable adjustment, which records its calls, the
// plain binding of host devices to a string's device positions, the
// physical side of the host's deletions, and the deletion of host objects,
// a stand-in of the host part.
#pragma once

#include <vector>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// The host devices of the list placed in the string: each unbound one in a
// unit of the string that holds a twin of it (the first at the unit of
// position 0 of an empty string); then the string's devices in ranges, each
// range that starts in the string extended by the string type's positions,
// and the devices left over all in one unit (the first empty one, else a
// new one, else the last).
void resync_assignHDevsToString(OCL hostDevices, tagHOS* hos);

// Places a host control unit without a physical one in a controller and
// segment (di/hcuplace.h), binding it to a new control unit there; left
// unbound, traced and counted when none can be had.
void resync_placeHCu(tagHCU* hostCu);
// The first controller type for the unit type and model joined by "-", else
// for the unit type, else for "Default" (coupling facilities and CTC units
// only the last), passing over types without segments; null when there is
// none even for "Default".
tagSUBSYSTYPE* resync_subsystemTypeForHCu(const tagHCU* hostCu);
// A new subsystem for the host control unit of its controller type; its
// first controller, named uniquely after the unit type. Null, traced, when
// the unit has no controller type, not even "Default".
tagCONTROLLER* resync_createControllerForHCu(tagHCU* hostCu);
// A new string for the unbound host device, of the first one-headed string
// type of its type and model, its type, or "Default"; the device bound in
// the unit of position 0. Null, traced, with the device left unbound, when
// no string type takes it.
tagHOS* resync_createStringForHDev(tagHDEV* hostDevice);

// Removes the physical counterparts of every host object that the open
// implied change marked deleted and acknowledges each: host devices, then
// control units, ports, switches (with their directors), CHPIDs, partitions,
// channel subsystems and processors (with their views); links and OS-side
// objects need no more than the acknowledgement, each in record order, each
// pass that acknowledged objects noted in the call log. With a window it shows the
// wait cursor and the deleting status text, which lets emptied numbered
// paths go too, and owns what the processor unbinding shows. An object of
// any other type is an internal failure. Returns 0.
int32_t resync_processDeletions(HWND window);

// Acknowledges every host port the open implied change added (its
// add-pending mark cleared). False, traced, when the change added other
// objects as well, which an update has no physical side made for.
bool resync_clearAddedHPorts();

// Deletes the host objects, on the host too with deleteOnHost 1, under the
// wait cursor; the host code. The objects and what goes with them (a processor's
// or channel subsystem's CHPIDs and partitions, a switch's ports, a control
// unit's links and processor definitions, a device's processor
// definitions) lose their physical counterparts in the deletion pass's
// order: before the deletion when a host session stands, since the host
// interface then destroys what it deletes (the caller's backout binds them
// again after a refusal), else after a successful one. On success the
// implied deletions the host interface reports are processed and cleaned
// up, and those of the objects still live are isolated and destroyed.
int32_t resync_deleteHObjs(HWND window, OCL hobjs, int32_t deleteOnHost);

// Deletes the host object and what its deletion implies in the model only
// (hiDeleteHObjLocallyWithImpliedDels): the physical counterparts of all of
// them removed, then all destroyed; nothing sent. Under the wait cursor; a
// failure is shown without an owner window and gives false.
BOOL di_hiDeleteHObjLocallyWithImpliedDels(void* hobj);
