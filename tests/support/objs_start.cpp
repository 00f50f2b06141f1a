/*
 * Clears cached settings before each start of the base library, so a test can change the settings
 * file and start again.
 */
#include "support/objs_start.h"

#include "marlock/startobjs.h"
#include "objs/kwbfile.h"
#include "objs/profile.h"
#include "plat/ini.h"

namespace kwbtest {

int32_t startObjs(HWND mainWindow)
{
    profile_forget();
    file_forgetCompression();
    return marlock_startObjs(mainWindow);
}

int32_t startObjsWithErrLogDir(LPCSTR folder)
{
    // The first start comes before the profile name is asked for; the second reads the entry just
    // written.
    startObjs();
    WritePrivateProfileString(getINISectionName(), "ERRLOGDIR", folder, getProfileName());
    return startObjs();
}

} // namespace kwbtest
