/*
 * Builds the strings used in connect messages, wrapping buffer-filling name and format calls so
 * that callers get a std::string.
 */
#include "main/connect/conntexts.h"

#include <cstdio>

#include "di/objname.h"
#include "objs/msgcat.h"

std::string conntexts_name(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

std::string conntexts_shortName(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(object, text, sizeof text);
    return text;
}

std::string conntexts_hex(const char* format, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string conntexts_withTexts(std::string format, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& text : texts) {
        at = format.find("%s", at);
        if (at == std::string::npos)
            break;
        format.replace(at, 2, text);
        // Skips the inserted text, so a "%s" inside a name is not filled. "%s to %s" with "A%s"
        // and "B" resumes at 3 and gives "A%s to B".
        at += text.size();
    }
    return format;
}
