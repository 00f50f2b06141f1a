// How the socket classes throw: the failure text, the throw location, the
// logged block, then a copy thrown by value.
#pragma once

#include <source_location>

#include "iexception.h"

template <typename E>
[[noreturn]] void throwSocketFailure(const char* function, int32_t errorId, const char* format,
                                     const char* argument = nullptr, int errorNumber = 0, bool log = true,
                                     std::source_location where = std::source_location::current())
{
    char text[256];
    E e(IException::buildFailureText(text, format, argument, errorNumber), errorId);
    e.addLocation({where.file_name(), function, static_cast<int32_t>(where.line())});
    if (log)
        e.logExceptionData();
    throw e;
}
