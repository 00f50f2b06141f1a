// The main command dispatcher. Stand-in until the dispatcher is built:
// records its call in the call log (graf/calllog.h).
#pragma once

#include <cstdint>

#include <plat/core.h>

void main_command(UINT id);
