// Shared by the serial CTC connection records, their list and its queries.
#pragma once

#include <cstdint>

#include "di/route.h"
#include "di/sctcinfo.h"
#include "objs/obuhcp.h"

// Trace class of the connection list's build.
constexpr int32_t kSctcTrace = 0x1FBD0;
// The CUADD of a control unit that has none.
constexpr uint32_t kNoCuAddr = 255;

// The host CHPID in the current view of the route's last element, a channel
// path; null when none.
tagHCHPID* SCTC_routePartner(IRoute* route);
// The CHPID's entry port; for a spanned one the first instance's, in CSS
// order, that has one. Null when none.
tagHPORT* SCTC_chpidEntryPort(tagHCHPID* chpid);
// Both are instances of one spanned CHPID.
bool SCTC_sameSpannedChpid(const tagHCHPID* a, const tagHCHPID* b);
// Appends the definition to the CHPID's side unless it holds it already;
// false (with a trace line) when the side is full.
bool SCTCCPInfo_addImageCuProc(tagSCTCCPINFO* connection, const tagHCHPID* chpid, tagHCUPROC* definition);
// Orders partitions by image number.
int32_t SCTC_compareImageNumbers(intptr_t a, intptr_t b);
// The connection joins x and y in either order.
inline bool SCTC_joins(const tagSCTCCPINFO* connection, const tagHCHPID* x, const tagHCHPID* y)
{
    return (connection->lpCTCChpid == x && connection->lpCNCChpid == y) ||
           (connection->lpCTCChpid == y && connection->lpCNCChpid == x);
}
