// Stand-ins of the controller structure dialogs; building the real ones
// deletes them here.
#include "main/pcuphys.h"

#include <string>

#include <plat/dlg.h>
#include <plat/res.h>

#include "main/dlgtemplate.h"
#include "objs/calllog.h"
#include "objs/records_phys.h"
#include "standin_answers.h"

namespace {

bool g_arrangeCommitted = false;
bool g_groupCommitted = false;

INT_PTR endAtOnce(const char* name, HWND dialog, UINT message, LPARAM lParam, bool committed)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    const auto* controller = reinterpret_cast<const tagCONTROLLER*>(lParam);
    calllog_record(std::string(name) + "(" + (controller != nullptr ? controller->szName : "none") + ")");
    EndDialog(dialog, committed ? 1 : 0);
    return TRUE;
}

} // namespace

INT_PTR pcuphys_arrangeControllerProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    return endAtOnce("pcuphys_arrangeControllerProc", dialog, message, lParam, g_arrangeCommitted);
}

INT_PTR pcuphys2_groupControllersProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    return endAtOnce("pcuphys2_groupControllersProc", dialog, message, lParam, g_groupCommitted);
}

void pcuphys_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, dlgtemplate_standard(PCUPHYS_ARRANGE_CONTROLLER_DIALOG, "Arrange Controller", 200, 60,
                                                     {}, DlgButtonRow{20, 40, 60, true}));
    plat_registerDialog(module, dlgtemplate_standard(PCUPHYS_GROUP_CONTROLLERS_DIALOG, "Group Controllers", 200, 60, {},
                                                     DlgButtonRow{20, 40, 60, true}));
}

void standins_setPcuphysAnswer(bool arrangeCommitted, bool groupCommitted)
{
    g_arrangeCommitted = arrangeCommitted;
    g_groupCommitted = groupCommitted;
}
