// Display names of model objects.
// Partial: the names are deterministic stand-ins (the record's type and
// key, as the trace names give them) and no system image is known, until
// the name builder comes; the vertical text of a spanned CHPID is real.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Each writes a terminated text at the start of the buffer (a scratch string
// is always large enough) and returns its length.
int32_t nameObjectBarText(const void* object, LPSTR buffer);
int32_t shortNameObjectBarText(const void* object, LPSTR buffer);
// The system image that runs on a host processor or partition, "<name>" with
// the bracket flag; empty when none does.
int32_t diGetSystemName(const void* object, LPSTR buffer, int32_t brackets);
// "PROC1.[0/1/3]": the processor and the channel subsystems the CHPID spans.
int32_t spanCHPIDtext_vertical(const tagHCHPID* chpid, LPSTR buffer);
