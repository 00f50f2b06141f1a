// Control-unit-to-processor attachments: the relations that the host-object
// core reads.
#pragma once

#include "objs/obuhcp.h"
#include "objs/records.h"

// The container of the attachment's processor and CSS id.
tagHCP* HCuProc_getHCP(tagHCUPROC* link);
