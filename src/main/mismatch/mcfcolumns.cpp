// The choose-columns dialog of the resolution list: the object and both
// variants always lead the list, so they are shown as fixed texts and only
// the other columns are offered.
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include "main/mainlib.h"
#include "main/mismatch/mcflist.h"

namespace {

PlatDialog mcfColumnsTemplate()
{
    PlatDialog t = choosecols_template();
    t.name = MCFCOLS_DIALOG;
    t.cy = 192;
    t.items.push_back(DlgLText("always included:", -1, 8, 140, 100, 8));
    short y = 150;
    for (const char* name : {"Object", "Object Type", "Local Configuration", "Master Configuration"}) {
        t.items.push_back(DlgLText(name, -1, 16, y, 92, 8));
        y = static_cast<short>(y + 9);
    }
    return t;
}

} // namespace

bool ChooseMCFColumnsDialog::run(HWND parent, FilterContext* context)
{
    context_ = context;
    recordType_ = context->getRecordType();
    plat_registerDialog(main_getModule(), mcfColumnsTemplate());
    return doModal(parent, MCFCOLS_DIALOG);
}
