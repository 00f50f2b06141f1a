// What deleting a record removes first: its references in the records that
// keep it in lists without owning it (named views, matrix sets, directors).
#pragma once

#include "objs/objhdr.h"

// Every named view, matrix set and director that keeps the record drops it
// (logged for undo); a record of any other kind is kept by none of them.
void opcascade_dropReferences(tagHEADER* record);
