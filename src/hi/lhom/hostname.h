// The syntax that processor ids and partition names share: not empty, "*"
// for the reserved placeholder, else upper-cased in place, no digit first,
// only letters and digits (and, where allowed, '@', '#' and '$').
#pragma once

#include <cstring>

#include "objs/kwbctype.h"

inline bool hiNameIsValid(char* text, bool nationalCharacters)
{
    if (text[0] == '\0')
        return false;
    if (std::strcmp(text, "*") == 0)
        return true;
    for (char* c = text; *c != '\0'; ++c)
        if (kwb_islower(*c))
            *c = static_cast<char>(*c - 'a' + 'A');
    if (kwb_isdigit(text[0]))
        return false;
    for (const char* c = text; *c != '\0'; ++c) {
        const bool national = *c == '@' || *c == '#' || *c == '$';
        if (!kwb_isupper(*c) && !kwb_isdigit(*c) && !(nationalCharacters && national))
            return false;
    }
    return true;
}
