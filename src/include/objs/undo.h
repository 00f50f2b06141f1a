// The undo log. Model records are created only through undo_saveNew and
// logged with undo_save before they change.
//
// Until units of work exist every call runs as in a null unit: the store
// changes and nothing is logged, so nothing can be backed out.
#pragma once

#include <cstdint>

#include "objs/objhdr.h"

// Creates a record of the type: takes the lowest free slot of its pool,
// clears the body and writes the type code. TYPE_DIRASSOC records are not
// made this way (internal failure).
tagHEADER* undo_saveNew(OBJTYPEID type);

// Logs the record's current bytes before a change or a delete.
void undo_save(tagHEADER* record);

// Logs a copy of any memory range before it changes.
void undo_saveData(void* address, uint32_t length);
