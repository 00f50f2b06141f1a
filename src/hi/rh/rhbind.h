// The binding to the session library: its thirteen exports found by their
// decorated names when the first session function is called, and the one
// dispatcher through which the request library calls them.
#pragma once

#include <cstdint>

#include "hi/rhsession.h"

// The bound export of that decorated name, loading the session library on
// the first call; null without a session library. A name outside the
// binding table, or an argument count other than the name's, is an internal
// failure.
void* rhBoundExport(const char* decoratedName, int32_t argumentCount);
// The out-of-memory stop for the results that say the session library or
// the transport ran out of memory.
int32_t rhCheckSessionResult(int32_t result);
// Frees the session library and forgets it.
void rhUnbindSessionLibrary();

// Calls the export through a pointer of the declared function's type;
// RH_NO_SESSION_LIBRARY without a session library.
template <typename F, typename... A> int32_t callSessionExport(const char* decoratedName, A... arguments)
{
    void* bound = rhBoundExport(decoratedName, static_cast<int32_t>(sizeof...(A)));
    if (!bound)
        return RH_NO_SESSION_LIBRARY;
    return rhCheckSessionResult(reinterpret_cast<F>(bound)(arguments...));
}
