// Dialog list boxes of two levels built from an array of entries, each an
// object with sub-objects shown below it when expanded; item references that
// name an entry or a sub-object in one 32-bit item datum; the connection
// check marks of channel paths, director sockets, links and patchports; and
// a list of the logical objects that channel-side interfaces lead to.
#pragma once

#include <plat/windows.h>

#include <cstddef>
#include <cstdint>

#include "objs/ocl.h"

struct ListBoxEntry {
    void* object;     // may be none
    OCL subObjects;   // owned by the entry
    int32_t subCount; // shown when expanded; more than 0: expandable
    int32_t expanded;
    int32_t texts; // sub-objects are pooled texts, freed with the array
};

// The high half of an entry's own reference.
constexpr uint32_t LISTBOX_ENTRY_REF = 0x7FFF;
constexpr int32_t LISTBOX_MAX_ENTRIES = 65536;
// Sub-objects from this index on share their references with entries.
constexpr int32_t LISTBOX_MAX_SUBOBJECTS = 0x7FFF;

constexpr uint32_t listbox_entryReference(int32_t entry)
{
    return (LISTBOX_ENTRY_REF << 16) | (static_cast<uint32_t>(entry) & 0xFFFF);
}
constexpr uint32_t listbox_subReference(int32_t entry, int32_t sub)
{
    return (static_cast<uint32_t>(sub) << 16) | (static_cast<uint32_t>(entry) & 0xFFFF);
}

// n entries from the object pools, zeroed; more than 65,536 is an internal
// failure.
ListBoxEntry* listbox_allocListBoxArray(int32_t n);
void listbox_freeListBoxArray(ListBoxEntry* array, int32_t n);
// One collapsed row per entry, with its own reference.
void listbox_fillListBox(HWND dialog, int32_t id, ListBoxEntry* array, int32_t n);
// Expands or collapses the entry of an entry reference at the row; the row is
// written again from the object given.
void listbox_toggleExpand(HWND dialog, int32_t id, ListBoxEntry* array, void* object, int32_t row, uint32_t reference);
// For the fibre link dialog: every collapsed entry opened and then the row
// of the reference selected; every expanded entry closed and then the row
// of the reference's entry selected. Under one redraw each.
void listbox_expandAll(HWND dialog, int32_t id, ListBoxEntry* array, uint32_t reference);
void listbox_collapseAll(HWND dialog, int32_t id, ListBoxEntry* array, uint32_t reference);
// The entry's object, or the sub-object; none outside the entry's list.
void* listbox_findObjectFromReference(const ListBoxEntry* array, uint32_t reference);
// The list text of the referenced object, cut to size bytes.
int32_t listbox_buildStringFromItemData(const ListBoxEntry* array, uint32_t reference, LPSTR buffer, size_t size);
// One blank per level, "-", "+" or " ", a blank, then the object-bar text
// (or "Disconnected" for none); cut to size bytes. Returns the length.
int32_t listbox_buildListBoxString(LPSTR buffer, size_t size, const void* object, int32_t indentation, bool expandable,
                                   bool expanded);
// The first row whose item data equals the value, -1 when none.
int32_t listbox_getListBoxIndex(HWND dialog, int32_t id, LPARAM value);

// Objects that carry no marks (and none) read as checked and valid.
bool listbox_getConValidChecked(const void* object);
bool listbox_getConValid(const void* object);
void listbox_assignConValid(void* object, bool valid);
// The checked mark off every socket, link, channel path and patchport.
void listbox_clearConValidChecked();

// One row per interface that leads to a logical object: its object-bar
// text, the object as item data; for a channel-path owner and a linkage
// controller's CU interface the text is the partner path's.
void listbox_fillConnectionTargets(HWND dialog, int32_t id, const void* owner, void* const* interfaces, int32_t n);
