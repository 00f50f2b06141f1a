// What the coupling dialogs' files share: the registration of their
// templates and the connect of a request in a unit of its own.
#pragma once

#include <plat/core.h>

class CFConnectionInfo;

void cfcreate_registerTemplate(HINSTANCE module);
void cfunits_registerTemplates(HINSTANCE module);

// Connects in a unit of work that ends as "create CF connection"; a failure
// is backed out. True when the unit ended.
bool cfunits_connectInUnit(HWND window, CFConnectionInfo& request);
