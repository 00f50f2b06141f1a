// OS configurations, their EDTs and esoterics, and consoles created and
// changed on the host for the OS dialogs. These are host objects only:
// nothing physical follows. Texts are cut to their host fields (32
// characters of description, 8 of a name); a host failure is shown over
// the owner and gives null or false.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

tagHOPSYS* HOpsys_create(const char* id, uint32_t type, const char* description, const char* drSite, HWND owner);
bool HOpsys_update(tagHOPSYS* opsys, const char* description, const char* drSite, HWND owner);
// A D/R site name that cannot be read (no record at hand) counts as changed,
// so that the update decides.
bool HOpsys_hasChanged(const tagHOPSYS* opsys, const char* description, const char* drSite);
// The copy of the source under the new id; its D/R site name stays empty.
tagHOPSYS* HOpsys_copy(const char* id, uint32_t type, const char* description, tagHOPSYS* source, HWND owner);

tagHEDT* HEDT_addToHOpsys(tagHOPSYS* opsys, const char* edtId, const char* description, HWND owner);
bool HEDT_update(tagHEDT* edt, const char* description, HWND owner);
bool HEDT_hasChanged(const tagHEDT* edt, const char* description);
// The copy of the source as EDT edtId of OS configuration opsysId.
tagHEDT* HEDT_copy(const char* opsysId, const char* edtId, const char* description, tagHEDT* source, HWND owner);

tagHESOTERIC* HEsoteric_addToHEDT(tagHEDT* edt, const char* name, bool tokenPresent, uint32_t token, bool vio,
                                  HWND owner);
// The name is the esoteric's key: whatever is passed, it keeps its own.
bool HEsoteric_update(tagHESOTERIC* esoteric, const char* name, bool tokenPresent, uint32_t token, bool vio,
                      HWND owner);
// False only when the name, the token flag (and the token when present)
// and the VIO flag all equal what the esoteric has; a record that cannot be
// read counts as changed.
bool HEsoteric_hasChanged(const tagHESOTERIC* esoteric, const char* name, bool tokenPresent, uint32_t token, bool vio);
tagHESOTERIC* HEsoteric_copy(const char* opsysId, const char* edtId, const char* name, bool tokenPresent,
                             uint32_t token, bool vio, tagHESOTERIC* source, HWND owner);

// Sets the device as a console of its OS configuration at the order, or
// clears it (order 0 sent).
bool HDevOS_setConsole(tagHDEVOS* devOS, bool console, uint32_t order, HWND owner);
