// Changing one value of several control units on the host in one request.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// The control units among `objects` (other objects and nulls are left
// alone, so a mixed list can pass through several families) get the text of
// the same place in `texts` as serial number (cut to 10 characters) or
// description (cut to 32), in one request, with the status text shown
// meanwhile; each one sent becomes null in `objects`. Lists of unequal
// length are an internal failure. 0 without a control unit; else the
// request's code, with HI_RC_IMPLIED_CHANGES when the host deleted by
// implication, or HI_RC_UNEXPECTED_NUMOF_OBJECTS when it answered fewer
// control units than were sent.
int32_t hiHCus_updateSerialNums(OCL objects, OCL texts, const char* statusText);
int32_t hiHCus_updateDescriptions(OCL objects, OCL texts, const char* statusText);
