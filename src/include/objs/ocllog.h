// The in-house log of object collection lists: one entry per list alive,
// with the source file and line that created it, so that lists never freed
// can be reported. Kept only in in-house mode.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

constexpr int32_t OCLLOG_ENTRIES = 2000;
constexpr int32_t OCLLOG_CREATOR_MAX = 115;

// A new list: takes the entry after the one written last. With every entry
// in use, the overflow is shown, the report written and the program ends.
void oclLog_add(OCL list, const char* creatorFile, int32_t creatorLine);
// A list that replaces another keeps the other's entry and creator text.
void oclLog_move(OCL from, OCL to);
// A freed list leaves the log; a list created outside in-house mode has no
// entry and is passed over.
void oclLog_remove(OCL list);
// Gives the log back (the end of the lists).
void oclLog_free();

int32_t oclLog_entriesInUse();
// The creator text of a logged list ("file\line"), or null.
const char* oclLog_creatorOf(OCL list);

// In in-house mode, writes "OCLRPT.TXT" in the current folder: a line per
// list alive, or "No ocls outstanding.".
void oclLog_reportOnOutstandingOCLs();
