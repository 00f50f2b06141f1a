/*
 * Builds one trace line from a number, a shortened source name, a line number and a printf-style
 * message, and records it. The hook is asked first and the exclusion list second, so an excluded
 * number costs no formatting.
 */
#include "objs/imt.h"

#include <cstdio>
#include <string>

#include "imtstate.h"
#include "plat/clock.h"
#include "plat/text.h"

namespace {

// The part after the last "src\" or "src/", lower case, with backslashes.
std::string shortSourceName(LPCSTR sourceFile)
{
    std::string name = sourceFile ? sourceFile : "";
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (c == '/')
            c = '\\';
    }
    // The search runs from the end: "D:/src/old/SRC/Op.C" becomes "op.c". A name without the
    // folder is kept whole.
    size_t at = name.rfind("src\\");
    return at == std::string::npos ? name : name.substr(at + 4);
}

} // namespace

void obuTrace(int32_t number, LPCSTR sourceFile, int line, LPCSTR format, ...)
{
    if (imt_hooked())
        return;
    imt_begin();
    DWORD tick = timeGetTime();
    if (imt_isExcluded(number))
        return;
    char message[OBUTRACE_MAX];
    va_list args;
    va_start(args, format);
    wvsprintf(message, format, args);
    va_end(args);
    std::string source = shortSourceName(sourceFile);
    char text[OBUTRACE_MAX + MAX_PATH + 32];
    std::snprintf(text, sizeof text, "(%06d) %s\\%04lu: %s", number, source.c_str(),
                  static_cast<unsigned long>(static_cast<uint32_t>(line)), message);
    imt_record(text, tick);
}
