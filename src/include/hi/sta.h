// The string array: a growable array of pointer-sized entries (texts, or
// host objects when it serves as a set). Its block comes from the object
// store's heap; capacities count entries.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// "ATSx" read as a little-endian 32-bit value.
constexpr uint32_t STA_CHECK_WORD = 0x78535441;
constexpr uint32_t STA_MIN_CAPACITY = 8;
constexpr float STA_MIN_GROWTH = 1.5f;

struct tagSTA {
    uint32_t count;    // entries in use
    uint32_t capacity; // entries the item block holds
    float growth;      // factor by which a full block grows
    int32_t ownsItems; // deleting the array frees every entry
    uint32_t check;    // STA_CHECK_WORD while alive
    uint32_t reserved;
    void** items;
};
typedef tagSTA STA;

// Capacity at least 8, growth at least 1.5.
STA* sta_new(uint32_t capacity, float growth, int32_t ownsItems);
// Each returns the array (the same header; the item block may move).
STA* sta_add(STA* array, void* entry);
// Before position index (0 to the count); into an empty array it appends.
STA* sta_insert(STA* array, void* entry, uint32_t index);
// index below the count, else an internal failure.
void* sta_at(const STA* array, uint32_t index);
void* sta_put(STA* array, uint32_t index, void* entry); // returns the entry
uint32_t sta_size(const STA* array);
// Frees the entries when the array owns them (a null entry is then an
// internal failure), the block and the header; returns null.
STA* sta_del(STA* array);

// An entry that equals the text exactly; a null or empty array holds none,
// a null text is an internal failure.
bool staContainsString(const STA* array, const char* text);
// The same pointer, searched from the last entry down.
bool sta_setIn(const STA* array, const void* entry);
STA* sta_setAdd(STA* array, void* entry);

// Appends every member of the list in order to the existing array; returns
// the array's count.
uint32_t ocl_convertToSta(OCL list, STA** array);

// The host interface's process-wide text lists (prompt results and the
// like): an owner hands its list's address over once it made the list, and
// the host interface's end frees every such list and sets it null.
void hi_keepStringArray(STA** list);
void hi_freeStringArrays();
