// CREATE_CABINET: a new cabinet with its ID, description, model, serial
// number and suggested position, made in one unit of work; and the entry of
// both create dialogs.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cabmanip.h"
#include "di/cabinet.h"
#include "main/cabinet/cabdlgs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

// Lays out the cabinet fields for both the create and the edit dialog. The control IDs are the
// same in both, and the code of either dialog finds its fields by them. Rows are 18 units apart:
// the fields start at 7, 25, 43, 61 and 79, with each label 2 units lower to line up with the
// text.
PlatDialog cabinetTemplate(const char* name, const char* caption)
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(
        name, caption, 250, 128,
        {
            DlgLText("&ID:", -1, 7, 9, 64, 8),
            DlgEditText(CABDLGS_IDC_CABINET_ID, 74, 7, 80, 12, edit),
            DlgLText("&Description:", -1, 7, 27, 64, 8),
            DlgEditText(CABDLGS_IDC_CABINET_DESCRIPTION, 74, 25, 168, 12, edit),
            DlgLText("&Model:", -1, 7, 45, 64, 8),
            DlgEditText(CABDLGS_IDC_MODEL, 74, 43, 168, 12, edit),
            DlgLText("&Serial number:", -1, 7, 63, 64, 8),
            DlgEditText(CABDLGS_IDC_SERIAL, 74, 61, 80, 12, edit),
            DlgLText("&Graphical position:", -1, 7, 81, 64, 8),
            DlgComboBox(CABDLGS_IDC_POSITION, 74, 79, 100, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{40, 106, 60, true});
}

} // namespace

CreateCabinetDialog::CreateCabinetDialog() : ManipulateCabinetDialog(CABDLGS_CREATE_CABINET_HELP) {}

bool CreateCabinetDialog::run(HWND parent)
{
    return doModal(parent, CABDLGS_CREATE_CABINET_DIALOG);
}

// The limits set here are the sizes that onOK passes to fieldText, so the two must change
// together.
BOOL CreateCabinetDialog::onInitDialog(HWND)
{
    ScopedCursor wait(CABMANIP_WAIT_CURSOR);
    limitText(CABDLGS_IDC_CABINET_ID, CABMANIP_NAME_SIZE);
    limitText(CABDLGS_IDC_CABINET_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
    limitText(CABDLGS_IDC_MODEL, CABMANIP_MODEL_SIZE);
    limitText(CABDLGS_IDC_SERIAL, CABMANIP_SERIAL_SIZE);
    fillPositionList(CABDLGS_IDC_POSITION, CABMANIP_CENTRAL);
    return TRUE;
}

// Checks the ID before a unit of work is opened, so a refused ID leaves nothing to back out. The
// paths that return 0 do not call EndDialog, which keeps the dialog open with the user's entries.
LRESULT CreateCabinetDialog::onOK()
{
    ScopedCursor wait(CABMANIP_WAIT_CURSOR);
    std::string id = fieldText(CABDLGS_IDC_CABINET_ID, CABMANIP_NAME_SIZE);
    if (!checkCabinetId(nullptr, id))
        return 0;
    const std::string description = fieldText(CABDLGS_IDC_CABINET_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
    const std::string model = fieldText(CABDLGS_IDC_MODEL, CABMANIP_MODEL_SIZE);
    const std::string serial = fieldText(CABDLGS_IDC_SERIAL, CABMANIP_SERIAL_SIZE);
    const int32_t position = selectedPosition(CABDLGS_IDC_POSITION);
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    tagCABINET* cabinet = cabinet_create(id.c_str(), description.c_str(), model.c_str(), serial.c_str(), position);
    // The unit of work is already open at this point and has to be backed out before returning, or
    // it would be left open.
    if (cabinet == nullptr) {
        uow_backout();
        return 0;
    }
    uow_markForBuild();
    if (!uow_end(RingString(MSGID_CREATE_CABINET)))
        return 0;
    // Set after uow_end has succeeded, so a cabinet whose unit of work did not complete does not
    // become the goto object.
    setGotoObject(&cabinet->hdr);
    EndDialog(hwnd, 1);
    return 1;
}

// Either dialog object can live on the stack because run is modal and returns after the dialog has
// closed.
bool main_createCabinet(HWND parent, bool generalBox)
{
    if (generalBox) {
        CreateGeneralBoxDialog dialog;
        return dialog.run(parent);
    }
    CreateCabinetDialog dialog;
    return dialog.run(parent);
}

void cabcreate_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, cabinetTemplate(CABDLGS_CREATE_CABINET_DIALOG, "Create Cabinet"));
    // Editing a cabinet shows the same fields.
    plat_registerDialog(module, cabinetTemplate(CABDLGS_EDIT_CABINET_DIALOG, "Edit Cabinet"));
}
