#include "objs/kwbctype.h"

bool kwb_isdigit(int c)
{
    return c >= '0' && c <= '9';
}

bool kwb_isupper(int c)
{
    return c >= 'A' && c <= 'Z';
}

bool kwb_islower(int c)
{
    return c >= 'a' && c <= 'z';
}

bool kwb_isalnum(int c)
{
    return kwb_isupper(c) || kwb_islower(c) || kwb_isdigit(c);
}

bool kwb_isxdigit(int c)
{
    return kwb_isdigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool kwb_isspace(int c)
{
    return (c >= 9 && c <= 13) || c == ' ';
}

bool kwb_iscntrl(int c)
{
    return (c >= 0 && c <= 31) || c == 127;
}

bool kwb_isprint(int c)
{
    return c >= 32 && c <= 126;
}

bool kwb_ispunct(int c)
{
    return kwb_isprint(c) && !kwb_isalnum(c) && c != ' ';
}
