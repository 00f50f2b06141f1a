#include "main/compare/errmsg.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "di/gen.h"
#include "objs/imt.h"
#include "objs/profile.h"

std::string KComp_VFormat(const char* format, va_list args)
{
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

void KComp_ErrMsg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = KComp_VFormat(format, args);
    va_end(args);
    imt_trace(text.c_str());
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, "kcomp_errmsgbox"))
        gen_messageWarning(text.c_str());
}
