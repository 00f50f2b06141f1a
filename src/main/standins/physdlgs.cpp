// Stand-ins of the physical connection and cabinet dialogs; building the
// real ones deletes them here.
#include "main/physdlgs.h"

#include <functional>
#include <string>

#include <plat/dlg.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "main/cabinet/cabdlgs.h"
#include "objs/calllog.h"
#include "objs/records.h"
#include "standin_answers.h"

namespace {

std::function<bool(tagHEADER*)>& physdlgsEditHook()
{
    static std::function<bool(tagHEADER*)> hook;
    return hook;
}

bool g_reorderCommitted = false;

} // namespace

bool editObject(tagHEADER* object, HWND parent)
{
    calllog_record("editObject(" + std::to_string(object != nullptr ? static_cast<int>(object->type) : -1) + ")");
    if (physdlgsEditHook())
        return physdlgsEditHook()(object);
    // The cabinet view stands already: a cabinet, a general box or an
    // installed patchport opens it.
    if (object != nullptr && object->type == TYPE_CABINET)
        return main_showCabinet(parent, reinterpret_cast<tagCABINET*>(object));
    if (object != nullptr && physObj_isPatchport(object) &&
        (reinterpret_cast<tagCONNECTOR*>(object)->wFlags & CONNECTOR_NOT_INSTALLED) == 0)
        return main_showPatchport(parent, reinterpret_cast<tagCONNECTOR*>(object));
    return false;
}

void standins_setPhysdlgsEditAnswer(std::function<bool(tagHEADER* object)> hook)
{
    physdlgsEditHook() = std::move(hook);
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

void standins_setPhysdlgsReorderAnswer(bool committed)
{
    g_reorderCommitted = committed;
}
