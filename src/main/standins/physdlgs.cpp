// Stand-in of the interface order dialog of a channel path; building the
// real one deletes it here.
#include "main/physdlgs.h"

#include <string>

#include <plat/dlg.h>

#include "objs/calllog.h"
#include "objs/records.h"
#include "standin_answers.h"

namespace {

bool g_reorderCommitted = false;

} // namespace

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
