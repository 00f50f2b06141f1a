#include "support/objs_start.h"

#include "objs/objs.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "plat/res.h"

namespace kwbtest {

void registerProgramStrings()
{
    static const PlatString program[] = {
        {IDS_PROFILE_FILENAME, "QAVKWB.INI"},
        {IDS_PROFILE_SECTION, "KWB"},
        {IDS_PROFILE_HEADER_FIRST, ";This file is not deleted when you uninstall KWB. This allows "},
        {IDS_PROFILE_HEADER_FIRST + 1, ";you to keep your default settings when migrating from "},
        {IDS_PROFILE_HEADER_FIRST + 2, ";an earlier KWB release. This file is used by KWB to store "},
        {IDS_PROFILE_HEADER_FIRST + 3, ";information and defaults across KWB sessions."},
        {IDS_PROFILE_HEADER_FIRST + 4, "~"},
    };
    plat_registerStrings(plat_moduleHandle(nullptr), program);
}

int32_t startObjs(HWND mainWindow)
{
    registerProgramStrings();
    profile_forget();
    return objs_Init(plat_moduleHandle(nullptr), mainWindow);
}

int32_t startObjsWithErrLogDir(LPCSTR folder)
{
    startObjs();
    WritePrivateProfileString(getINISectionName(), "ERRLOGDIR", folder, getProfileName());
    return startObjs();
}

} // namespace kwbtest
