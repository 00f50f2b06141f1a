// Host processors and channel subsystems as one kind of handle, and the
// spanning of CHPIDs over the channel subsystems of their processor. Each
// function ends the program when a record is not of the type it expects.
#pragma once

#include <cstdint>

#include "objs/records.h"

// A host processor (tagHPROC, type 36) with one channel subsystem, or one
// channel subsystem (tagHCS, type 79) of a processor that has several: such
// a processor is always addressed through its channel subsystems.
struct tagHCP;

void ISHCP(const tagHCP* hcp);
bool HCP_isHProc(const tagHCP* hcp);
// The handle, which must be a channel subsystem.
tagHCS* HCP_getHCS(tagHCP* hcp);
// The processor itself, or the processor of a channel subsystem.
tagHPROC* HCP_getHProc(tagHCP* hcp);
// The channel-subsystem id; 0 for a processor.
uint32_t HCP_getCSId(const tagHCP* hcp);

// Access modes of a CHPID.
constexpr uint32_t CHPID_ACCESS_SHR = 3;
constexpr uint32_t CHPID_ACCESS_SPAN = 4;

// Channel subsystems a processor can hold: ids 0 to 7.
constexpr uint32_t CSS_COUNT = 8;

// False unless the CHPID is spanned (SPAN) into channel subsystem css (0 to 7).
bool obuChpidIsSpannedInCSS(const tagHCHPID* chpid, uint32_t css);
// 1 unless the CHPID is spanned; else the number of its channel subsystems.
uint32_t obuNumCssSpanned(const tagHCHPID* chpid);
// For a shared or spanned CHPID: spans it into css or out of it (logged);
// two or more channel subsystems make it SPAN with that spanned count, fewer
// SHR with count 0. A CHPID of another access mode is left as it is.
void obuSetChpidSpannedIn(tagHCHPID* chpid, uint32_t css, bool on);
// The CHPID of the same processor and number in channel subsystem css;
// null unless the CHPID is spanned into css.
tagHCHPID* obuGetChpidInstance(const tagHCHPID* chpid, uint32_t css);
