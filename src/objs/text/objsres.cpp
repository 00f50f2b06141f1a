#include "objs/objsres.h"

#include "objs/msgcat.h"
#include "plat/dlg.h"
#include "plat/res.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char* kCaption = "KWB Message";

PlatDialog messageDialog(const char* name, short width, std::vector<PlatDialogItem> buttons)
{
    std::vector<PlatDialogItem> items{DlgLText("", OBJSRES_TEXT, 7, 7, static_cast<short>(width - 14), 56)};
    items.insert(items.end(), buttons.begin(), buttons.end());
    return PlatDialog{name, 0, kCaption, kDialogStyle, 20, 20, width, 90, std::move(items), "MS Sans Serif", 8};
}

void registerDialogs(HINSTANCE module)
{
    plat_registerDialog(module, messageDialog("BLURB", 220, {DlgDefPushButton("OK", IDOK, 85, 68, 50, 14)}));
    plat_registerDialog(module,
                        messageDialog("CONFIRM_CONTINUE", 260,
                                      {DlgDefPushButton("&Continue", OBJSRES_CONTINUE, 7, 68, 70, 14),
                                       DlgPushButton("Continue &Read Only", OBJSRES_CONTINUE_READONLY, 85, 68, 90, 14),
                                       DlgPushButton("Close", IDCANCEL, 193, 68, 60, 14)}));
    plat_registerDialog(
        module, messageDialog("CONFIRM_CONTINUE_READONLY", 260,
                              {DlgDefPushButton("Continue &Read Only", OBJSRES_CONTINUE_READONLY, 40, 68, 90, 14),
                               DlgPushButton("Close", IDCANCEL, 150, 68, 60, 14)}));
    plat_registerDialog(
        module, messageDialog("CONTINUE", 220, {DlgDefPushButton("&Continue", OBJSRES_CONTINUE, 75, 68, 70, 14)}));
}

} // namespace

HINSTANCE objs_registerResources()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("qavobjs");
        msgcat_registerStrings(m);
        registerDialogs(m);
        return m;
    }();
    return module;
}
