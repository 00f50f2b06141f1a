// The start of the base library as the program does it: the entries of the
// program's string table that the start-up reads, registered with the
// program's module, then objs_Init. The file tools and the tests start the
// library through this too, so that they run with the program's settings
// file and section.
#pragma once

#include <cstdint>

#include <plat/res.h>

#include "objs/objs.h"
#include "objs/profile.h"

// Registers the settings file's name, its section and its header lines (the
// fifth is "~", no line) and calls objs_Init with the program's instance and
// the main window; its result.
inline int32_t marlock_startObjs(HWND mainWindow)
{
    static const PlatString strings[] = {
        {IDS_PROFILE_FILENAME, "QAVKWB.INI"},
        {IDS_PROFILE_SECTION, "KWB"},
        {IDS_PROFILE_HEADER_FIRST, ";This file is not deleted when you uninstall KWB. This allows "},
        {IDS_PROFILE_HEADER_FIRST + 1, ";you to keep your default settings when migrating from "},
        {IDS_PROFILE_HEADER_FIRST + 2, ";an earlier KWB release. This file is used by KWB to store "},
        {IDS_PROFILE_HEADER_FIRST + 3, ";information and defaults across KWB sessions."},
        {IDS_PROFILE_HEADER_FIRST + 4, "~"},
    };
    HINSTANCE program = plat_moduleHandle(nullptr);
    plat_registerStrings(program, strings);
    return objs_Init(program, mainWindow);
}
