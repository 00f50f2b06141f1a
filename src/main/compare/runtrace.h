// What the compare run's steps share: their trace lines and their error
// boxes, each naming one file or folder.
#pragma once

#include <string>

#include <plat/text.h>

#include "di/gen.h"
#include "main/compare/kwbcomp.h"
#include "objs/imt.h"

inline void kwbcomp_trace(const char* format, const std::string& name)
{
    obuTrace(KWBCOMP_TRACE, __FILE__, __LINE__, format, name.c_str());
}

inline void kwbcomp_errorBox(const char* format, const std::string& name)
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, name.c_str());
    gen_messageError(text);
}
