// The program's resources other than its menu: the string table, the
// accelerators "CMAPP", the icon and the about box "ABOUT".
#include "marlockres.h"
#include "marlock.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

namespace {

const PlatString kStrings[] = {
    {IDS_APPNAME, "Lattimer"},
    {IDS_CONVERSION_UTILITY, "Pimbrel/KWB Conversion Utility"},
    {IDS_SPLASH_MS, "15000"},
    {IDS_PROGNAME, "KWB"},
    {IDS_CONVERSION_APPNAME, "PIMBKWB"},
};

ACCEL key(BYTE modifiers, WORD vk, WORD command)
{
    return ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), vk, command};
}

// The first entry of a key wins, so the four later F9 entries never fire.
PlatAccelTable accelerators()
{
    const BYTE none = 0, ctrl = FCONTROL, shift = FSHIFT, ctrlShift = FCONTROL | FSHIFT;
    return PlatAccelTable{"CMAPP",
                          0,
                          {
                              key(FALT, VK_BACK, 2101),   key(none, VK_DELETE, 2201), key(none, VK_END, 3203),
                              key(ctrl, VK_END, 3204),    key(none, VK_HOME, 3202),   key(ctrl, VK_HOME, 3201),
                              key(ctrl, 'F', 6103),       key(ctrl, 'X', 6104),       key(ctrl, 'R', 61011),
                              key(ctrlShift, 'D', 10000), key(ctrl, 'A', 10011),      key(ctrlShift, 'U', 10013),
                              key(ctrlShift, 'N', 10015), key(ctrlShift, 'P', 10017), key(ctrlShift, 'T', 10019),
                              key(none, VK_F1, 9101),     key(none, VK_F2, 3201),     key(none, VK_F3, 34012),
                              key(none, VK_F4, 3305),     key(shift, VK_F4, 3302),    key(none, VK_F5, 2302),
                              key(none, VK_F8, 4101),     key(none, VK_F9, 2301),     key(none, VK_F12, 3101),
                              key(ctrlShift, 'A', 10010), key(ctrlShift, '7', 10012), key(ctrlShift, 'R', 10014),
                              key(ctrlShift, 'K', 10016), key(ctrlShift, 'M', 10018), key(none, VK_F9, 2303),
                              key(none, VK_F9, 2304),     key(none, VK_F9, 2305),     key(none, VK_F9, 2306),
                          }};
}

PlatDialog aboutTemplate()
{
    return PlatDialog{
        "ABOUT",
        0,
        "About",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
        0,
        0,
        230,
        130,
        {
            DlgControl("CMICON", -1, "Static", SS_ICON, 8, 8, 20, 20),
            DlgControl("ABOUTLOGO", -1, "Static", SS_BITMAP, 36, 8, 60, 20),
            DlgControl("ABOUTBAND", -1, "Static", SS_BITMAP, 8, 100, 150, 20),
            DlgLText("", IDC_ABOUT_APPNAME, 36, 32, 186, 8),
            DlgLText("", IDC_ABOUT_RELEASE, 36, 44, 186, 8),
            DlgLText("", IDC_ABOUT_HYPERVISOR, 36, 54, 186, 8),
            DlgLText("", IDC_ABOUT_PRODUCT, 36, 64, 186, 8),
            DlgLText("", IDC_ABOUT_LEGAL, 36, 74, 186, 16),
            DlgLText("", IDC_ABOUT_DESCRIPTION, 36, 90, 186, 8),
            DlgDefPushButton("OK", IDC_ABOUT_OK, 172, 106, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

void marlockres_register(HINSTANCE program)
{
    plat_registerStrings(program, kStrings);
    marlockres_registerMenu(program);
    plat_registerAccelerators(program, accelerators());
    plat_registerIcon(program, "CMICON");
    plat_registerBitmap(program, "ABOUTLOGO");
    plat_registerBitmap(program, "ABOUTBAND");
    plat_registerDialog(program, aboutTemplate());
}
