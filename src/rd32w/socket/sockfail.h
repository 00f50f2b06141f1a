// How the socket classes throw: the failure text, the throw location, the
// logged block, then a copy thrown by value.
#pragma once

#include <cstdint>

#include "iexception.h"
#include "socketcopy.h"

inline namespace KWB_SOCKET_COPY {

// The location is the caller's, through the compiler builtins that both g++
// and clang evaluate at the call site (clang before 15 cannot build
// std::source_location over the GNU library).
template <typename E>
[[noreturn]] void throwSocketFailure(const char* function, int32_t errorId, const char* format,
                                     const char* argument = nullptr, int errorNumber = 0, bool log = true,
                                     const char* file = __builtin_FILE(), int32_t line = __builtin_LINE())
{
    char text[256];
    E e(IException::buildFailureText(text, format, argument, errorNumber), errorId);
    e.addLocation({file, function, line});
    if (log)
        e.logExceptionData();
    throw e;
}

} // namespace KWB_SOCKET_COPY
