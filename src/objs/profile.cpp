/*
 * Supplies the fixed names of the INI file and its section.
 */
#include "objs/profile.h"

LPCSTR getProfileName()
{
    return "QAVKWB.INI";
}

LPCSTR getINISectionName()
{
    return "KWB";
}
