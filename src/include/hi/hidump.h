// In-house diagnostics over the host-object model: the dumps into text files
// (the whole model, a list of objects, the key tables, the new links of a
// refresh, the ghost attachments), the one-line identification of any host
// object and the record-size report. The dumps never talk to the host.
#pragma once

#include <cstdint>

#include "hi/sta.h"
#include "objs/ocl.h"

// The fixed files of the refresh's dumps; "C:\TEMP" is the platform's drive
// C, a folder under the platform root.
constexpr char HIDUMP_FOLDER[] = "C:\\TEMP";

// With `all`: opens the path afresh, writes the title and every host type's
// section in the dump's fixed order, then closes it; without: one section of
// `type` into the file already open. 0; a file that cannot be opened is
// traced and gives -1.
int32_t HObjs_dump(const char* title, uint32_t type, const char* path, bool all);
// The object's identification line; valid until the next identification of
// an object of the same type.
const char* HObj_identText(const void* object);
// The new link sets of the refresh (hi/hirefresh.h). 0, or -1 when the file
// cannot be opened.
int32_t HObjs_dumpNewLinks(const char* path);
// The key tables, which must exist. 0, or -1 when the file cannot be opened.
int32_t HObjs_dumpKeyTables(const char* path);
// The identification of every object of the list or array. A path opens that
// file afresh and is remembered; a null path appends to the file remembered.
// 0, or -1 when the file cannot be opened.
int32_t HObjs_dumpOcl(const char* title, OCL list, const char* path);
int32_t HObjs_dumpSta(const char* title, const STA* array, const char* path);
// Warns of ghost processor attachments and writes them to the path as the
// list "Ghosts". 0, or -1 when the file cannot be opened.
int32_t hiCheckForGhosts(const char* path);
// The call layer's record-size report. 0.
int32_t hiDumpHOMObjSizes();
