// The dispatcher's names for the object lists (the catalogue in
// main/objcatalogue.h does the work).
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// The object list of a kind ("Processor", "CHPID", ...), for editing the
// chosen objects when edit is 1, for locating them when 0.
void fltdlgs_runObjectList(HWND owner, LPCSTR kind, int32_t edit);

// The spanned CHPID's instance located: 1 the connected one, 2 the one in
// the next lower channel subsystem, 3 in the next higher one.
void fltdlgs_locateChpidInstance(HWND owner, tagHCHPID* chpid, int32_t which);

// When an object-list dialog is open, drops the rows of deleted objects,
// reloads its cache and shows the count; nothing otherwise.
void fltdlgs_updateActiveList();
