// The Edit and Locate menu items that open an object list of one kind, and
// the CHPID context items that locate a spanned CHPID's other instances.
#pragma once

#include <cstdint>

#include <plat/core.h>

// 2401-2415, 2418, 2502, 2503: the kind's list for editing, owned by the
// main window; 2401 with one machine edits it without a list.
int32_t listcmd_edit(UINT id, int32_t* validate, int32_t* mayValidate);
// 4201, 4203-4217, 4302, 4303, 4401 and 272: the kind's list for locating.
int32_t listcmd_locate(UINT id, int32_t* validate, int32_t* mayValidate);
// 690-692 on a channel path: its host CHPID's connected, lower or higher
// instance, from the display window.
int32_t listcmd_locateChpidInstance(UINT id, int32_t* validate, int32_t* mayValidate);
