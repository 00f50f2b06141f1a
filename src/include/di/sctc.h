// Serial channel-to-channel connections of the physical model, and the
// host side of coupling connections.
// Partial: stand-ins until the connection records are built. The
// connections are the pairs a test scripts (CTC side first); the list
// functions and the assignment record their calls in the call log.
#pragma once

#include <utility>
#include <vector>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// One serial channel-to-channel connection: the CTC-side and the CNC-side
// CHPID.
struct tagSCTCCPINFO {
    tagHCHPID* lpCTCChpid;
    tagHCHPID* lpCNCChpid;
};

// Deletes every serial channel-to-channel connection one of whose sides
// belongs to the path, messages through the window; false when one
// deletion failed. Stand-in: records "SCTC_deleteConnectionsOf(<path
// number in hex>)" in the call log and answers as set (true at start).
bool SCTC_deleteConnectionsOf(HWND window, tagPATH* path);
void SCTC_setStandInDeleteAnswer(bool answer);

// The connections the stand-ins answer from (none at start).
void SCTC_setStandInConnections(const std::vector<std::pair<tagHCHPID*, tagHCHPID*>>& pairs);

// A new list of every connection in *list (which must be null), counted as
// handed out; returns its size. Records "SCTC_getAllConnections".
int32_t SCTC_getAllConnections(OCL* list);
// Frees the list and counts it back; records "SCTC_releaseAll".
void SCTC_releaseAll(OCL* list);
// Adds to *result the paths on the other side of the path's connections in
// the list (every connection when null), each once; the size of *result.
int32_t SCTC_getOtherSCTCPaths_inOcl(const tagPATH* path, OCL* result, OCL list);
// Whether the CHPID is a side of a connection of the list (every
// connection when null), respectively its CTC side.
bool bChpidParticipatesInCTCConnection_inOcl(const tagHCHPID* chpid, OCL list);
bool bChpidIsCTC_inOcl(const tagHCHPID* chpid, OCL list);

// Assigns the host control units and devices of a coupling CHPID after it
// was connected. Stand-in: records "assignHCusAndHDevs(<proc>.<CHPID in
// hex>)".
void assignHCusAndHDevs(tagHCHPID* chpid);
