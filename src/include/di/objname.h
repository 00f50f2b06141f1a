// Display names of model objects, in the short form or qualified by their
// container ("C1.SEG0.CA1.INT3"), the names of object type codes, the
// system image that runs on a host processor or partition, and the vertical
// text of a spanned CHPID.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Each writes a terminated text at the start of the buffer, cut to its size
// (a scratch string, RINGSTRING_SIZE, holds every name), and returns the
// length of what was written.
// The name in the form the qualified-name switch selects (on unless one of
// the text builders has it off for the length of a call).
int32_t nameObjectBarText(const void* object, LPSTR buffer, size_t size);
// The name without its container.
int32_t shortNameObjectBarText(const void* object, LPSTR buffer, size_t size);
// The name with its container, whatever the switch says.
int32_t qualifiedNameObjectBarText(const void* object, LPSTR buffer, size_t size);
// Sets the qualified-name switch; returns the value it had.
bool objname_setQualified(bool on);
// The name in the current form, in a new scratch string.
const char* nameObjectBarTextPtr(const void* object);
// The same for a processor or channel subsystem (the container of CHPIDs
// and partitions).
const char* HCP_getId(const void* hcp);
// "TYPE_CABLE" and its siblings for codes 2 to 78, "(not in use)" for 0,
// "<code> = unknown" for any other code (in a buffer the next call reuses).
const char* objectTypeName(int32_t type);
// The name of the system image that runs on a host processor or partition,
// as "<name>" when brackets is non-zero; empty when no image is registered.
// Any other object is an internal failure.
int32_t diGetSystemName(const void* object, LPSTR buffer, size_t size, int32_t brackets);
// "P1.[0/1/3]": the processor and the channel subsystems the CHPID spans.
int32_t spanCHPIDtext_vertical(const tagHCHPID* chpid, LPSTR buffer, size_t size);
// "0/1/3": the channel subsystems of the CHPID's spanning mask, from bit 7
// (channel subsystem 0) down, with "/" after each while fewer than the span
// count were written.
int32_t HChpid_spanMaskText(const tagHCHPID* chpid, LPSTR buffer, size_t size);
