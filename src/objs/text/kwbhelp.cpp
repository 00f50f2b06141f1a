#include "objs/utilwin.h"

#include <string>
#include <vector>

#include "objs/objs.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"

namespace {

// A value of section "Linux", cut to `max` characters.
std::string linuxSetting(LPCSTR key, DWORD max)
{
    std::vector<char> value(max + 1);
    GetPrivateProfileString("Linux", key, "", value.data(), max + 1, getProfileName());
    return value.data();
}

// The help program is started directly with its arguments, never through a
// command interpreter, so that no setting can add a command of its own.
void runLinuxHelp(DWORD_PTR data)
{
    std::vector<std::string> argv{linuxSetting("LinuxHelpProg", 327)};
    for (const std::string& argument : {linuxSetting("LinuxHelpPath", 299), linuxSetting("LinuxHelpProgParam", 19)})
        if (!argument.empty())
            argv.push_back(argument);
    argv.push_back(std::to_string(data));
    DWORD exitCode = 0;
    if (!argv[0].empty() && plat_runProcess(argv, nullptr, &exitCode) && exitCode == 0)
        return;
    util_appMessageBox("Help error: settings in qavkwb.ini file in section [Linux] are invalid.",
                       MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

HWND kwbHelp(HWND, LPCSTR helpFile, UINT command, DWORD_PTR data)
{
    if (!GetProfileBoolean("Linux", "Linux"))
        return HtmlHelp(GetDesktopWindow(), helpFile, command, data);
    if (command != HH_CLOSE_ALL)
        runLinuxHelp(data);
    return nullptr;
}
