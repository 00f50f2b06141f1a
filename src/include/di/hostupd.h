// The update wrappers through which the data interface creates, changes and
// copies host objects one at a time: a working copy (update handle) of one
// object, its sending, a switch's sending with the units that come back
// with it, a copy with its mapping record, and the control units and
// devices a discovery definition made. Each finishes the local work the
// host's implied changes need: the physical side of what it deleted gone,
// its added ports acknowledged, the change cleaned up (a failing clean-up
// ends the program). All answer the host-interface code and show nothing;
// the caller shows a failure over its own window and backs its unit of
// work out.
#pragma once

#include <cstdint>

#include "di/copymap.h"
#include "hi/hhobj.h"
#include "objs/ocl.h"
#include "objs/records.h"

// A working copy of the host object in *handle.
int32_t hu_accessForUpdate(tagHOBJ* object, HHObj** handle);

// Sends the handle (freed once sent) and gives in *object the object it
// updated or made. A ranged device update hands back its first device. A
// reply of another count or of an object that is no host object gives
// RH_RC_BAD_HOST_DATA and nothing.
int32_t hu_updateHObj(HHObj* handle, tagHOBJ** object);

// Sends a switch's handle; the switch, and the control unit and device that
// come back with a new one, each in its own argument (a kind that does not
// come back leaves its argument alone). Another kind of object in the reply
// gives RH_RC_BAD_HOST_DATA and nothing handed back.
int32_t hu_updateHSwitch(HHObj* handle, tagHSWITCH** hswitch, tagHCU** hcu, tagHDEV** hdev);

// Copies `source` into the object the handle describes: the mapping record
// built from the partition entries and the CHPID entries (the first `scan`
// of them, of which exactly `chpidCount` have a target), sent with
// `repeat`; the copy in *copy.
int32_t hu_copyHObj(HHObj* handle, tagHOBJ** copy, void* source, int32_t scan, int32_t chpidCount,
                    const ChpidMapEntry* chpids, int32_t partCount, const PartitionMapEntry* parts, int32_t repeat);

// The control units (devices) of the last discovery definition taken into
// the model (hi_NuboDefineCUs, hi_NuboDefineDevices, which the first
// argument is passed on to), then the implied changes completed.
int32_t hu_NuboDefineCUs(void* unused, OCL* loaded, OCL* triples);
int32_t hu_NuboDefineDevices(OCL* loaded, OCL* triples);

// The code of a sending the caller made itself: implied changes it carries
// (host output the caller did not expect) traced under `what` and
// completed as above, then the completion's code; other codes as they are.
int32_t hu_completeImplied(int32_t rc, const char* what);

// The implied-update clean-up the wrappers call (null: the host
// interface's own); returns the previous one. For tests of a failing one.
using HuCleanup = int32_t (*)();
HuCleanup hu_setCleanupForTest(HuCleanup cleanup);
