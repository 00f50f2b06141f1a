// The joins and host bindings whose undoing deletes physical records.
#pragma once

#include "objs/records.h"

// Takes the controller out of its subsystem (deleted when it is left
// empty) into the target, or into a new subsystem of the old one's type
// when the target is null; returns the target.
tagSUBSYSTEM* controller_moveToSubsystem(tagCONTROLLER* controller, tagSUBSYSTEM* target);
// Disconnects and destroys the port's socket. The director's CUP socket
// takes the internal controller and string along when no host CU or
// device is left on them.
void HPort_unbindFromDir(tagHPORT* port);
// Destroys the physical channel subsystem. While the host one still
// belongs to a processor, its paths go too, but for those that still have
// CHPIDs.
void HCS_unbindFromPCS(tagHCS* hcs);
