// Generic record functions of the data interface.
#pragma once

#include <plat/core.h>

#include "objs/objhdr.h"

// Takes the record out of the selection (clearing the current selection and
// the go-to object when they are this record) and returns it to its pool.
// Logs nothing: the caller has logged the record.
void gen_deleteObject(tagHEADER* record);

// A beep and a warning box owned by the main window's last active pop-up,
// with the application's name as caption.
void gen_messageWarning(LPCSTR text);
// An information box over the active window, with the application's name as
// caption.
void gen_messageInfo(LPCSTR text);
