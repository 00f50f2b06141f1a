// Sending adds and updates to the host: every update handle becomes one
// request inside the host change of the unit in progress; the host's
// records come back into the local caches and the host objects, and new
// objects are linked to their parents by key.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// The handles of the list in order, each freed once sent; *objects, which
// must be empty, gets every object updated or made, once each, in order.
// 0, with HI_RC_IMPLIED_CHANGES when the host implied changes (left in
// GstaHiUpdates for the caller), or the first failing code: the handles
// not reached stay live and accessed for the caller's backout.
int32_t hiUpdateOnHost(OCL handles, OCL* objects);

// The storage kind of an object-name list record type: "CII" 1, "CXI" 2,
// "CX2" 3, any other text 0.
int32_t storageDescriptor(const char* recordType);

// The object-number list of a ranged device request: the devices of the
// set after its first (op_allocMem, the caller frees it), in a block of
// (n - 1) / 4 * 64 + 80 bytes for n devices.
LHCII* hiUpd_newDeviceList(OCL devices);

// One handle each, the halves of hiUpdateOnHost. An update loads the
// handle's object; an add makes it and stores it in *made. Objects that
// come along (a range's further members, a switch's control unit and
// device) are added to *objects. 0, HI_RC_IMPLIED_CHANGES, or the failing
// code.
int32_t hiUpd_sendUpdate(HHObj* handle, OCL* objects);
int32_t hiUpd_sendAdd(HHObj* handle, tagHOBJ** made, OCL* objects);

// Shared by both halves: the host's implied-change records of the request
// applied (none: 0).
int32_t hiUpd_applyImplied(uint32_t count);
// A reply that lacks a record the request implies, or one of the wrong
// shape: the host's bad data, traced.
int32_t hiUpd_absent(const char* what);
int32_t hiUpd_wrongShape(const char* what);
