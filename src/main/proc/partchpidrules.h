// The rules the partition's CHPID lists share: the mode of a CHPID and the
// counts its lists would have, the last partition of a channel subsystem on
// a spanned CHPID, and what its leaving that channel subsystem takes.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/ctc/cfdlgs.h"

struct tagHCHPID;
struct tagHPART;

// A dedicated CHPID takes one access partition and no candidate, a
// reconfigurable one at most one access partition; otherwise the box and
// false.
bool macpart_checkChpidMode(const tagHCHPID* chpid, int32_t accessCount, int32_t candidateCount);
// The partition, of the CHPID's processor, is the only one in both lists of
// the CHPID's instance in the partition's channel subsystem, into which the
// CHPID is spanned.
bool macpart_isLastPartitionOfCss(tagHCHPID* chpid, tagHPART* part);
// The other instances lose the channel subsystem from their spanning and
// the instance there its channel path binding (the host already changed).
bool macpart_removeChpidFromCss(HWND window, tagHCHPID* chpid, uint32_t cssId);
// Breaks the coupling connection of the instance, keeping both ends'
// values to make it again; the end of an instance in the leaving channel
// subsystem moves to its instance in the lowest other one.
bool macpart_disconnectCF(HWND window, tagHCHPID* coupled, uint32_t cssId, CFEndValues* end, CFEndValues* partnerEnd,
                          bool* timingOnly);
