// Key tables: while a refresh creates and looks up thousands of host objects,
// one array per keyed host type holds its objects in ascending order of their
// 52-byte keys and is searched by bisection instead of walking the pool.
// Devices and their attachments (types 23 to 26 and 30) have no table.
#pragma once

#include <cstdint>

#include "hi/rhkey.h"
#include "hi/sta.h"

bool hitable_isOn();
// The tables must be off; creates the fourteen tables and switches them on.
void hitable_create();
// When on: switches off and frees the tables.
void hitable_destroy();
// Under the status text (none: null), enters every object of every keyed
// host pool.
void hitable_fill(const char* statusText);
// Tables for a run of lookups among host objects that change in place (a
// run of link-address format changes, whose answers name existing CHPIDs
// and links): made and filled, they switch off at the first host object
// made or destroyed, after which the lookups walk the pools again.
void hitable_createUntilChange();
// A host object is being made or destroyed (the host objects' own
// creation and destruction tell it).
void hitable_noteObjectChange();
// The type is one of the keyed types that have a table.
bool hitable_hasTableFor(uint32_t type);
// Enters a new object under its key (built here when key is null); the
// tables must be on, the type keyed and the key not yet in the table.
void hitable_add(void* object, const RHKey* key);
// The object of the key, or null; the tables must be on and the key's type
// keyed.
tagHOBJ* hitable_find(const RHKey& key);
// -1, 0 or 1 as the key sorts before, equal to or after the object's key; a
// partition key with number 0 is equal to the partition of its processor,
// CSS and name whatever its number.
int32_t hitable_compare(const RHKey& key, const void* object);
// The table of a keyed type (null while off), for tests and diagnostics.
const STA* hitable_tableOf(uint32_t type);
