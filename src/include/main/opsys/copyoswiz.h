// The copy wizards of an operating-system configuration, an EDT and an
// esoteric group.
#pragma once

#include <plat/core.h>

#include "objs/records.h"

// Non-zero when the user ended the wizard with Finish.
INT_PTR runCopyOSWizard(HWND parent, tagHOPSYS* source);
INT_PTR runCopyEDTWizard(HWND parent, tagHEDT* source);
INT_PTR runCopyEDGWizard(HWND parent, tagHESOTERIC* source);
