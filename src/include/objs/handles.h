// Handles by which the Java side names native objects during one layout
// call: small numbers in place of addresses, which do not fit a Java int and
// must not be trusted when they come back. A handle is known from its
// registration until the scope it was registered in closes; the numbers only
// grow, so a handle once forgotten never names another object.
// User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>

// Brackets one call that hands objects to the Java side; scopes nest.
// Closing forgets every handle registered since the matching open; closing
// with no scope open is an internal failure.
void objs_handleScopeOpen();
void objs_handleScopeClose();

// The object's handle, from 1; 0 for null. Within its scope an object keeps
// its handle. Registering outside any scope is an internal failure.
int32_t objs_handleOf(const void* object);
// The object of a known handle, or null (0, never given, or forgotten).
const void* objs_pointerOf(int32_t handle);
// The number of known handles.
size_t objs_handleCount();
