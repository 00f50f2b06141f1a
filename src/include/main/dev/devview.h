// What the device view reads of a device filter: the OS parameters it shows
// as columns, per OS configuration kind.
#pragma once

#include <cstdint>

#include "main/dev/devfltr.h"

// Clears the whole record (not in use), stores the two modes and gives kind
// 1 the columns "DYNAMIC" and "OFFLINE", kind 2 "OFFLINE" and "UIRATE".
void devview_initAttributes(DeviceFilter* filter, int32_t parameterMode, int32_t osDefinitionMode);
// The columns of the kind of opsys; the filter must have parameterMode, and
// n must be below the count.
int32_t devview_getColumnCount(const DeviceFilter* filter, const tagHOPSYS* opsys);
const char* devview_getColumnName(const DeviceFilter* filter, const tagHOPSYS* opsys, int32_t n);
