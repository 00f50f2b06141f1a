// "Create Eligible Device Table" and "Edit Eligible Device Table": an EDT's
// id (fixed once made) and its description, in its OS configuration.
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/hopsysupd.h"
#include "main/dlgtemplate.h"
#include "main/opsys/moscfg.h"
#include "objs/msgids.h"
#include "objs/records_host.h"

#include "opsysdlgs.h"

namespace {

const VALUETEXT kCreateEdtFields[] = {
    {MOSCFG_IDC_EDT, "EDIEDID"},
    {MOSCFG_IDC_DESCRIPTION, "EDIDESCR"},
};
const VALUETEXT kEditEdtFields[] = {
    {MOSCFG_IDC_DESCRIPTION, "EDIDESCR"},
};

PlatDialog edtTemplate(const char* name, const char* caption, bool create)
{
    std::vector<PlatDialogItem> items;
    items.push_back(DlgLText("OS Config:", -1, 6, 8, 60, 8));
    items.push_back(DlgLText("", MOSCFG_IDC_OPSYS, 70, 8, 48, 8));
    items.push_back(DlgLText("EDT &ID:", -1, 6, 24, 60, 8));
    if (create)
        items.push_back(DlgEditText(MOSCFG_IDC_EDT, 70, 22, 20, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    else
        items.push_back(DlgLText("", MOSCFG_IDC_EDT, 70, 24, 20, 8));
    items.push_back(DlgLText("&Description:", -1, 6, 40, 60, 8));
    items.push_back(DlgEditText(MOSCFG_IDC_DESCRIPTION, 70, 38, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    return dlgtemplate_standard(name, caption, 216, 82, std::move(items), DlgButtonRow{28, 60, 56, true});
}

void initEdtDialog(HWND dialog, const tagHOPSYS* opsys, const tagHEDT* edt)
{
    SetDlgItemText(dialog, MOSCFG_IDC_OPSYS, opsys->szId);
    opsysdlg_limit(dialog, MOSCFG_IDC_DESCRIPTION, MOSCFG_DESCRIPTION_LENGTH);
    if (edt == nullptr) {
        opsysdlg_limit(dialog, MOSCFG_IDC_EDT, MOSCFG_EDT_ID_LENGTH);
        return;
    }
    SetDlgItemText(dialog, MOSCFG_IDC_EDT, edt->szId);
    SetDlgItemText(dialog, MOSCFG_IDC_DESCRIPTION, edt->szDescription);
}

void okCreateEdt(HWND dialog, tagHOPSYS* opsys)
{
    const std::string id = opsysdlg_fieldText(dialog, MOSCFG_IDC_EDT);
    const std::string description = opsysdlg_fieldText(dialog, MOSCFG_IDC_DESCRIPTION);
    opsysdlg_commit(dialog, kCreateEdtFields, static_cast<int32_t>(std::size(kCreateEdtFields)), MSGID_CREATION_OF_EDT,
                    [&]() -> std::optional<std::string> {
                        const tagHEDT* made = HEDT_addToHOpsys(opsys, id.c_str(), description.c_str(), dialog);
                        if (made == nullptr)
                            return std::nullopt;
                        return std::string(made->szId);
                    });
}

void okEditEdt(HWND dialog, tagHEDT* edt)
{
    const std::string description = opsysdlg_fieldText(dialog, MOSCFG_IDC_DESCRIPTION);
    if (!HEDT_hasChanged(edt, description.c_str())) {
        EndDialog(dialog, 0);
        return;
    }
    opsysdlg_commit(dialog, kEditEdtFields, static_cast<int32_t>(std::size(kEditEdtFields)), MSGID_CHANGES_TO_EDT,
                    [&]() -> std::optional<std::string> {
                        if (!HEDT_update(edt, description.c_str(), dialog))
                            return std::nullopt;
                        return std::string(edt->szId);
                    });
}

} // namespace

void edtedit_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, edtTemplate(MOSCFG_CREATE_EDT_DIALOG, "Create Eligible Device Table", true));
    plat_registerDialog(module, edtTemplate(MOSCFG_EDIT_EDT_DIALOG, "Edit Eligible Device Table", false));
}

bool edtedit_create(HWND owner, tagHOPSYS* opsys)
{
    return opsysdlg_run(owner, MOSCFG_CREATE_EDT_DIALOG,
                        {[opsys](HWND d) { initEdtDialog(d, opsys, nullptr); },
                         [opsys](HWND d) { okCreateEdt(d, opsys); }, MOSCFG_CREATE_EDT_HELP});
}

bool edtedit_edit(HWND owner, tagHEDT* edt)
{
    return opsysdlg_run(owner, MOSCFG_EDIT_EDT_DIALOG,
                        {[edt](HWND d) { initEdtDialog(d, edt->lpHOpsys, edt); }, [edt](HWND d) { okEditEdt(d, edt); },
                         MOSCFG_EDIT_EDT_HELP});
}
