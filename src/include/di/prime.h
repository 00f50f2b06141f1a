// Priming: the sensed serial numbers and VOLSERs that the priming dialogs
// pick, kept in three process-wide sets of host objects, and their writing
// to the host. A set holds each object once, in the order of its type code
// and then its position in its pool, so that what is written does not
// depend on where the records lie in memory. The sets do not own their
// members; a member deleted meanwhile stays until the set is cleared, and a
// set of an earlier store is empty.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// Host objects whose sensed serial number the user chose.
void primingSN_clear();
bool primingSN_find(const void* hostObject);
void primingSN_insert(void* hostObject);
void primingSN_erase(const void* hostObject);
// Appends the members in the set's order; the vector's new size. A member
// that is no host object (any more) is an internal failure.
int32_t primingSN_fill(std::vector<tagHOBJ*>& vector);

// Host CUs primed along with another CU of their controller.
void primingImplied_clear();
bool primingImplied_find(const void* hostObject);
void primingImplied_insert(void* hostObject);
void primingImplied_erase(const void* hostObject);
int32_t primingImplied_fill(std::vector<tagHOBJ*>& vector);

// Host devices whose sensed VOLSER the user chose.
void primingVOLSER_clear();
bool primingVOLSER_find(const void* hostObject);
void primingVOLSER_insert(void* hostObject);
void primingVOLSER_erase(const void* hostObject);
int32_t primingVOLSER_fill(std::vector<tagHOBJ*>& vector);

// Writes the sensed serial numbers of the host objects, then the sensed
// VOLSERs of the host devices, to the host inside the caller's unit of work
// (which it backs out on false). A CU gives its controller's sensed serial
// to the controller and all its CUs at once, stopping at the first that
// fails; the other objects go in one request after the CUs, and the
// VOLSERs only when the serials were written. Host errors are shown; true
// when everything was written, also when both vectors are empty (nothing
// is sent then). An object of the wrong kind is an internal failure.
bool prime_updateAll(const std::vector<tagHOBJ*>& snObjects, const std::vector<tagHOBJ*>& volserDevices, HWND window);
