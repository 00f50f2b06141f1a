// The working list of the generic device groups of one operating-system
// configuration, with their preference values and VIO eligibility, as the
// host lists them. One list per process, at most one open at a time; its
// entries are reached by their place in the current order.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// The sizes of the texts of an entry, terminator included.
constexpr int32_t GENERIC_NAME_SIZE = 9;
constexpr int32_t GENERIC_ID1_SIZE = 9;
constexpr int32_t GENERIC_ID2_SIZE = 6;

// Opens the list of all generics of the configuration, or of the one of the
// name, sorted by name; true with *count its size. False, with no list open,
// when the host query or a read failed (the query has shown the error).
// A list already open is an internal failure.
bool generic_startList(tagHOPSYS* opsys, const char* generic, int32_t* count);
// The entry's name and its effective preference: the user's value with
// *given 1, else the default with *given 0; *vio 1 when VIO-eligible.
void generic_get(int32_t i, char* name, uint32_t* preference, int32_t* given, int32_t* vio);
void generic_getId(int32_t i, char* first, char* second, char* name);
// Sets the user's preference (or the default with useDefault) and the VIO
// flag on the host; on a failure the entry keeps its values and the error
// is shown over the window.
bool generic_update(int32_t i, uint32_t preference, int32_t useDefault, int32_t vio, HWND window);
// The place of the name in a list sorted by name, or -1.
int32_t generic_find(const char* name);
// Appends the entry's device-OS records sorted by device number; their number.
int32_t generic_HDevOSSet(int32_t i, OCL* hdevOSs);
void generic_sortByName();
// By effective preference, ascending.
void generic_sortByPreference();
// Frees the list; nothing when none is open.
void generic_endList();
