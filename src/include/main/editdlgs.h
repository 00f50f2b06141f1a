// The director dialog that the object lists open.
// A stand-in until that dialog is built: it records its call in the call
// log and answers "no change" unless a test set another answer.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// The director dialog positioned at the socket (or none); true when
// something changed.
bool runDirectorDialog(HWND parent, tagDIR* director, tagDIRSOC* socket);
