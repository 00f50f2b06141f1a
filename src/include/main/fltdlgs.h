// The object-list dialogs. Stand-in until the list dialogs are built: it
// records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The object list of a kind ("Processor", "CHPID", ...), to locate one of
// them when locate is 1.
void fltdlgs_runObjectList(HWND owner, LPCSTR kind, int32_t locate);

// When an object-list dialog is open, drops the rows of deleted objects,
// reloads its cache and shows the count; nothing otherwise.
void fltdlgs_updateActiveList();
