// The control-unit port (CUP) of a director: the socket through which its
// switch is addressed as a control unit. Its position follows from the
// switch type; the socket's director link leads to an internal controller
// and string that stand for the switch's own control units and devices.
#pragma once

#include "objs/records.h"

// Moves the CUP flag to the socket of the switch type's internal port and
// rebuilds the internal controller and string around it; the host control
// units and devices of that port move to the new physical objects, and the
// old controller and string go when nothing is bound to them any more.
// Every change is logged for undo. Not for standalone mode.
void dir_reevaluateCUP(tagDIR* dir);
// Every director in pool order; nothing in standalone mode.
void dir_reevaluateAllCUPs();
