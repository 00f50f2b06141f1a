// What the three socket classes over one owned SocketImpl do alike.
#pragma once

#include "socketcopy.h"
#include "socketimpl.h"

inline namespace KWB_SOCKET_COPY {

// Throws IllegalArgumentException (id 8, location `function`) for a
// negative time-out; otherwise sets it.
void setOwnedTimeout(SocketImpl* impl, const char* function, int ms);
// Closes an open socket and traces it under the owner's description.
void closeOwned(SocketImpl* impl, const char* description);
// Closes and deletes the implementation, tracing the owner's end.
void destroyOwned(SocketImpl* impl, const char* description);

} // namespace KWB_SOCKET_COPY
