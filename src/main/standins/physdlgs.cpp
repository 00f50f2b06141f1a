// Stand-ins of the physical connection and cabinet dialogs; building the
// real ones deletes them here.
#include "main/physdlgs.h"

#include <functional>
#include <string>

#include <plat/dlg.h>
#include <plat/res.h>

#include "main/cabinet/cabdlgs.h"
#include "main/dlgtemplate.h"
#include "objs/calllog.h"
#include "objs/records.h"
#include "standin_answers.h"

namespace {

std::function<bool(tagHEADER*)>& physdlgsEditHook()
{
    static std::function<bool(tagHEADER*)> hook;
    return hook;
}

bool g_cabinetLocated = false;
bool g_reorderCommitted = false;

} // namespace

bool editObject(tagHEADER* object, HWND /*parent*/)
{
    calllog_record("editObject(" + std::to_string(object != nullptr ? static_cast<int>(object->type) : -1) + ")");
    return physdlgsEditHook() ? physdlgsEditHook()(object) : false;
}

bool cabinetDialogLocated()
{
    return g_cabinetLocated;
}

void standins_setPhysdlgsEditAnswer(std::function<bool(tagHEADER* object)> hook)
{
    physdlgsEditHook() = std::move(hook);
}

void standins_setPhysdlgsCabinetAnswer(bool located)
{
    g_cabinetLocated = located;
}

INT_PTR reorderInterfacesDlgProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    const auto* path = reinterpret_cast<const tagPATH*>(lParam);
    calllog_record("reorderInterfacesDlgProc(" +
                   (path == nullptr ? std::string("none") : std::to_string(path->lNumber)) + ")");
    EndDialog(dialog, g_reorderCommitted ? 1 : 0);
    return TRUE;
}

void physdlgs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, dlgtemplate_standard(PHYSDLGS_REORDER_DIALOG, "Build New Interface Order", 200, 60, {},
                                                     DlgButtonRow{20, 40, 60, true}));
}

void standins_setPhysdlgsReorderAnswer(bool committed)
{
    g_reorderCommitted = committed;
}

bool main_showCabinet(HWND /*parent*/, tagCABINET* record)
{
    calllog_record("main_showCabinet(" + std::string(record != nullptr ? record->szId : "none") + ")");
    return false;
}
