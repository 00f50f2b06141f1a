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

void removeFixedFields(HWND dialog, int list)
{
    const int count = static_cast<int>(SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0));
    for (int i = count - 1; i >= 0; --i) {
        const LRESULT field = SendDlgItemMessage(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        if (field >= 0 && field < MCFLIST_FIXED_FIELDS)
            SendDlgItemMessage(dialog, list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    }
}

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

BOOL ChooseMCFColumnsDialog::onInitDialog(HWND focusControl)
{
    const BOOL result = ChooseColumnsDialog::onInitDialog(focusControl);
    // Also from the offered ones: a fixed column added again would show twice.
    removeFixedFields(hwnd, CHOOSECOLS_IDC_INCLUDE);
    removeFixedFields(hwnd, CHOOSECOLS_IDC_EXCLUDE);
    updateControls();
    return result;
}

LRESULT ChooseMCFColumnsDialog::onOK()
{
    std::vector<int32_t> fields;
    for (int32_t f = 0; f < MCFLIST_FIXED_FIELDS; ++f)
        fields.push_back(f);
    const int count = static_cast<int>(SendDlgItemMessage(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        fields.push_back(static_cast<int32_t>(
            SendDlgItemMessage(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    context_->setColumns(static_cast<int32_t>(fields.size()), fields.data());
    EndDialog(hwnd, IDOK);
    return 0;
}

bool ChooseMCFColumnsDialog::isColumnChosen(int32_t field)
{
    return (field >= 0 && field < MCFLIST_FIXED_FIELDS) || ChooseColumnsDialog::isColumnChosen(field);
}
