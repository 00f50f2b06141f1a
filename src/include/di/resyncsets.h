// The host objects an open change marked added or deleted, as the
// resynchronisation passes walk them: in record order (type code, then pool
// position), so that a run does not depend on where the heap put a record.
#pragma once

#include <vector>

// Every live object marked add-pending (delete-pending) by the open change;
// empty without one.
std::vector<void*> resync_addedHObjs();
std::vector<void*> resync_deletedHObjs();

struct tagCONTROLLER;
struct tagHOS;

// False, traced, when the open change still marks anything added: a
// delete's implied changes add nothing, so such a reply is the host's bad
// data.
bool resync_assertNoAddedHObjs();
// Every host CU bound to the controller (through its control units) is
// new; also when it has none.
bool controller_hasOnlyNewHCus(const tagCONTROLLER* controller);
// Every host device bound to the string's devices is new; also when it has
// none.
bool hos_hasOnlyNewHDevs(const tagHOS* hos);
