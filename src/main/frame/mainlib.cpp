/*
 * Holds the window handles, names and flags that the user-interface library shares, in one
 * process-wide record behind small setters and getters. main_Init must come first: it stores the
 * main window, whose menu bar main_setHwndStatus later splits into the drop-down handles that
 * main_getDropDown hands out. Help goes through main_showHelp, which raises a flag, and
 * main_Terminate closes the help windows only if that flag is set. The trace mask is kept here and
 * passed on to the other libraries.
 */
#include "main/mainlib.h"

#include <cstdio>
#include <string>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/sctc.h"
#include "graf/graf.h"
#include "graf/vert.h"
#include "hi/hiframe.h"
#include "main/uow.h"
#include "mainres.h"
#include "objs/fatal.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/safestr.h"
#include "objs/utilwin.h"

namespace {

// The HTML Help command that closes every help window.
constexpr UINT HELP_CLOSE_ALL = 18;

struct Library {
    HINSTANCE program = nullptr;
    HWND mainWindow = nullptr;
    HWND display = nullptr;
    HWND objectBar = nullptr;
    HWND status = nullptr;
    char caption[OBJS_APP_NAME_SIZE] = {};
    char progName[OBJS_PROG_NAME_SIZE] = {};
    HMENU dropDowns[MAINMENU_COUNT] = {};
    uint32_t traceMask = 0;
    bool toldNoHelp = false;
};

// The record is built on the first call, so a getter that runs before main_Init finds nulls, zeros
// and empty strings rather than an unconstructed object.
Library& lib()
{
    static Library l;
    return l;
}

} // namespace

int32_t main_Init(HINSTANCE program, HWND mainWindow)
{
    Library& l = lib();
    l.program = program;
    l.mainWindow = mainWindow;
    l.toldNoHelp = false;
    objs_checkVersion(OBJS_VERSION, OBJS_MINOR_VERSION);
    safe_lstrcpy(l.caption, oglobals_getAppName(), sizeof l.caption);
    safe_lstrcpy(l.progName, oglobals_getProgName(), sizeof l.progName);
    // Dialogs and menus are registered under the library's own module, not under program, so
    // whoever opens them must pass main_getModule().
    mainres_register(main_getModule());
    return 1;
}

HWND main_setHWndDisplay(HWND display)
{
    lib().display = display;
    return display;
}

HWND main_setHwndObjBar(HWND objectBar)
{
    lib().objectBar = objectBar;
    return objectBar;
}

HMENU main_setHwndStatus(HWND status)
{
    Library& l = lib();
    l.status = status;
    // Without a menu bar every drop-down becomes null. The handles are a snapshot: a menu bar set
    // later is not seen until this runs again.
    HMENU bar = GetMenu(l.mainWindow);
    for (int i = 0; i < MAINMENU_COUNT; ++i)
        l.dropDowns[i] = bar ? GetSubMenu(bar, i) : nullptr;
    return l.dropDowns[MAINMENU_HELP];
}

int32_t main_Terminate()
{
    vert_freeLanes();
    // The serial CTC list lives beside the model in lists of the base
    // library, which ends next and frees every list.
    SCTC_init();
    uow_commitMenuUOW();
    if (getGbHelpCalled()) {
        kwbHelp(lib().mainWindow, getGszHelpFileName(), HELP_CLOSE_ALL, 0);
        setGbHelpCalled(0);
    }
    return 1;
}

HMENU main_getDropDown(int32_t position)
{
    LOCALASSERT(position >= 0 && position < MAINMENU_COUNT);
    return lib().dropDowns[position];
}

HINSTANCE main_getProgInst()
{
    return lib().program;
}

void main_tellOnceIfNoHelp()
{
    // A help program of the settings needs no help file of ours.
    if (lib().toldNoHelp || GetProfileBoolean("Linux", "Linux") ||
        GetFileAttributes(getGszHelpFileName()) != INVALID_FILE_ATTRIBUTES)
        return;
    // Set before the box opens, since a message box runs its own message loop and a second request
    // could arrive meanwhile.
    lib().toldNoHelp = true;
    // The file's name only: where the program is installed says nothing here.
    const std::string file = getGszHelpFileName();
    // With no separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept; "a/b.hlp" gives position 1 and so "b.hlp".
    const std::string name = file.substr(file.find_last_of("/\\") + 1);
    char text[MAX_PATH + 200];
    std::snprintf(text, sizeof text,
                  "No help file (%s) is installed with this program.\n\nREADME.md, which comes with the program, "
                  "describes how to use it.",
                  name.c_str());
    util_appMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void main_showHelp(UINT command, DWORD topic)
{
    kwbHelp(lib().mainWindow, getGszHelpFileName(), command, topic);
    setGbHelpCalled(1);
}

HWND main_getMainHwnd()
{
    return lib().mainWindow;
}

HWND main_getHWndDisplay()
{
    return lib().display;
}

HWND main_getHwndObjBar()
{
    return lib().objectBar;
}

HWND main_getHwndStatus()
{
    return lib().status;
}

LPCSTR main_getCaption()
{
    return lib().caption;
}

LPCSTR main_getProgName()
{
    return lib().progName;
}

HINSTANCE main_getModule()
{
    return plat_moduleHandle("qavmain");
}

uint32_t setGdwTraceClassesEnabled(uint32_t mask)
{
    // A copy stays here because getGdwTraceClassesEnabled answers from it without asking the four
    // libraries.
    lib().traceMask = mask;
    graf_setGdwTraceClassesEnabled(mask);
    di_setGdwTraceClassesEnabled(mask);
    hirh_setGdwTraceClassesEnabled(mask);
    objs_setGdwTraceClassesEnabled(mask);
    return mask;
}

int32_t getPimbrelConversionFromMain()
{
    return 0;
}

uint32_t getGdwTraceClassesEnabled()
{
    return lib().traceMask;
}
