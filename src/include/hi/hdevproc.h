// Device-to-processor attachments: the relations that the host-object core
// reads.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/obuhcp.h"
#include "objs/records.h"

// A new attachment, flags HOBJS_INIT, no links.
tagHDEVPROC* HDevProc_create();
// Loads an attachment from its lite-data record: *attachment, or the
// device's attachment of the record's processor and CSS, or a new one.
// Copies the CSS id and unit address and marks the lite data read. Returns 0.
int32_t HDevProc_updateFromLHDAI(tagHDEVPROC** attachment, const LHDAI* record);

// The container of the attachment's processor and CSS id.
tagHCP* HDevProc_getHCP(tagHDEVPROC* link);
