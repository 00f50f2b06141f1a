// Generic record functions of the data interface.
#pragma once

#include "objs/objhdr.h"

// Takes the record out of the selection (clearing the current selection and
// the go-to object when they are this record) and returns it to its pool.
// Logs nothing: the caller has logged the record.
void gen_deleteObject(tagHEADER* record);
