// The call log moved to the base library, so that stand-ins of every
// library record into it; this name stays for the code that includes it.
#pragma once

#include "objs/calllog.h"
