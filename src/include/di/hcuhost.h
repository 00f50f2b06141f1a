// The default CU address of a host control unit, from its processor
// attachments.
#pragma once

#include "objs/records.h"

// The control unit's default CU address from its processor attachments,
// logged for undo: the first attachment's CU address (given when that
// attachment's set flag is 0xE8) while every attachment has the same one,
// else 255 and not given. Local only: nothing is sent.
void HCu_initializeDefCUADD(tagHCU* hostCu);
