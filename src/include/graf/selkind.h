// The marking routine of each kind of selectable record. A routine always
// marks the record itself (an adapter also its member interfaces); the
// cables, paths and routes the record takes part in only with select cables
// on, through the connection walks of graf/selwalk.h.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

struct tagHEADER;
struct tagDEVINT;
struct tagHOSINT;
struct tagSEGMENT;

typedef void (*SelectMarker)(tagHEADER* record, bool on);

// The routine of the record type; a type that has none is an internal
// failure.
SelectMarker select_markerFor(uint32_t type);

// The routines the kinds share.
// The host CUs logically attached to the strings on the device interface
// that belong to the interface's own segment, added to the set; its size.
int32_t select_hostCusOfDevInt(const tagDEVINT* devInt, OCL* set);
// The connection mark on every string interface attached to the device
// interface.
void select_markStringInterfaces(const tagDEVINT* devInt, bool on);
// The chains above the segment's CU interfaces and the routes of its
// CU-CHPID connections.
void select_markSegmentInterfaces(tagSEGMENT* segment, bool on);
// The segment mark and the string interfaces below the segment, across the
// subsystem when its controllers are joined by communicator cables.
void select_markSegmentStrings(tagSEGMENT* segment, bool on);
// The string interfaces on the device interface the string interface is
// attached to (nothing when it is attached to none).
void select_markStringInterface(const tagHOSINT* hosInt, bool on);
