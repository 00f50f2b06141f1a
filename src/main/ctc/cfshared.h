// What the coupling dialogs' files share: the registration of their
// templates, whether a CHPID has control units and the connect of a request
// in a unit of its own.
#pragma once

#include <plat/core.h>

class CFConnectionInfo;
struct tagHCHPID;

void cfcreate_registerTemplate(HINSTANCE module);
void cfunits_registerTemplates(HINSTANCE module);

// The CHPID has connected control units.
bool cfcreate_hasCus(const tagHCHPID* chpid);
// Connects in a unit of work that ends as "create CF connection"; a failure
// is backed out. True when the unit ended.
bool cfunits_connectInUnit(HWND window, CFConnectionInfo& request);
