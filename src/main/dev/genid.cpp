/*
 * Supplies the three identifying lines that head a generic's dialogs: genid_items puts empty
 * labels into the template, and genid_show fills them once the dialog exists.
 */
#include "devdlgs.h"

#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/generic.h"
#include "main/dev/generics.h"

std::vector<PlatDialogItem> genid_items()
{
    return {
        DlgLText("OS Config:", -1, 6, 6, 40, 8), DlgLText("", GENERIC_IDC_OPSYS, 50, 6, 60, 8),
        DlgLText("EDT:", -1, 6, 18, 40, 8),      DlgLText("", GENERIC_IDC_EDT, 50, 18, 60, 8),
        DlgLText("Generic:", -1, 6, 30, 40, 8),  DlgLText("", GENERIC_IDC_NAME, 50, 30, 60, 8),
    };
}

// name must have room for GENERIC_NAME_SIZE characters; the caller gets it back filled.
void genid_show(HWND dialog, int32_t index, char* name)
{
    char opsys[GENERIC_ID1_SIZE] = {};
    char edt[GENERIC_ID2_SIZE] = {};
    generic_getId(index, opsys, edt, name);
    SetDlgItemText(dialog, GENERIC_IDC_OPSYS, opsys);
    SetDlgItemText(dialog, GENERIC_IDC_EDT, edt);
    SetDlgItemText(dialog, GENERIC_IDC_NAME, name);
}
