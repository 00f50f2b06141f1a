// "Create Esoteric Device Group" and "Edit Esoteric Device Group": a
// group's name (fixed once made), its token and its VIO flag, in its EDT.
#include <cstdio>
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

// One table serves both dialogs.
const VALUETEXT kEsotericFields[] = {
    {MOSCFG_IDC_ESOTERIC, "EGIEGID"},
    {MOSCFG_IDC_TOKEN, "EGITOKEN"},
    {MOSCFG_IDC_VIO, "EGIFVIO"},
};

PlatDialog esotericTemplate(const char* name, const char* caption, bool create)
{
    std::vector<PlatDialogItem> items;
    items.push_back(DlgLText("OS Config:", -1, 6, 8, 60, 8));
    items.push_back(DlgLText("", MOSCFG_IDC_OPSYS, 70, 8, 48, 8));
    items.push_back(DlgLText("EDT:", -1, 6, 20, 60, 8));
    items.push_back(DlgLText("", MOSCFG_IDC_EDT, 70, 20, 20, 8));
    items.push_back(DlgLText("Esoteric &Name:", -1, 6, 36, 60, 8));
    if (create)
        items.push_back(DlgEditText(MOSCFG_IDC_ESOTERIC, 70, 34, 48, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    else
        items.push_back(DlgLText("", MOSCFG_IDC_ESOTERIC, 70, 36, 48, 8));
    items.push_back(DlgLText("&Token:", -1, 6, 52, 60, 8));
    items.push_back(DlgEditText(MOSCFG_IDC_TOKEN, 70, 50, 56, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(DlgAutoCheckBox("&VIO Eligible", MOSCFG_IDC_VIO, 6, 68, 80, 10, WS_TABSTOP));
    return dlgtemplate_standard(name, caption, 200, 108, std::move(items), DlgButtonRow{20, 86, 56, true});
}

void initEsotericDialog(HWND dialog, const tagHEDT* edt, const tagHESOTERIC* esoteric)
{
    SetDlgItemText(dialog, MOSCFG_IDC_OPSYS, edt->lpHOpsys != nullptr ? edt->lpHOpsys->szId : "");
    SetDlgItemText(dialog, MOSCFG_IDC_EDT, edt->szId);
    opsysdlg_limit(dialog, MOSCFG_IDC_TOKEN, MOSCFG_TOKEN_LENGTH);
    if (esoteric == nullptr) {
        opsysdlg_limit(dialog, MOSCFG_IDC_ESOTERIC, MOSCFG_NAME_LENGTH);
        return;
    }
    SetDlgItemText(dialog, MOSCFG_IDC_ESOTERIC, esoteric->szName);
    if (const LHEGI* record = opsysdlg_esotericRecord(esoteric)) {
        if (record->eTokenPresent == 'Y') {
            char token[16] = {};
            std::snprintf(token, sizeof token, "%ld", static_cast<long>(record->ulToken));
            SetDlgItemText(dialog, MOSCFG_IDC_TOKEN, token);
        }
        CheckDlgButton(dialog, MOSCFG_IDC_VIO, record->eVIO == 'Y' ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool vioTicked(HWND dialog)
{
    return IsDlgButtonChecked(dialog, MOSCFG_IDC_VIO) == BST_CHECKED;
}

void okCreateEsoteric(HWND dialog, tagHEDT* edt)
{
    bool given = false;
    int32_t token = 0;
    if (!opsysdlg_readToken(dialog, MSGID_ENTER_VALID_NUMERIC_TOKEN, &given, &token))
        return;
    const std::string name = opsysdlg_fieldText(dialog, MOSCFG_IDC_ESOTERIC);
    const bool vio = vioTicked(dialog);
    opsysdlg_commit(dialog, kEsotericFields, static_cast<int32_t>(std::size(kEsotericFields)),
                    MSGID_CREATION_OF_ESOTERIC, [&]() -> std::optional<std::string> {
                        const tagHESOTERIC* made =
                            HEsoteric_addToHEDT(edt, name.c_str(), given, static_cast<uint32_t>(token), vio, dialog);
                        if (made == nullptr)
                            return std::nullopt;
                        return std::string(made->szName);
                    });
}

void okEditEsoteric(HWND dialog, tagHESOTERIC* esoteric)
{
    bool given = false;
    int32_t token = 0;
    if (!opsysdlg_readToken(dialog, MSGID_ENTER_VALID_NUMERIC_TOKEN_5796, &given, &token))
        return;
    const bool vio = vioTicked(dialog);
    if (!HEsoteric_hasChanged(esoteric, esoteric->szName, given, static_cast<uint32_t>(token), vio)) {
        EndDialog(dialog, 0);
        return;
    }
    opsysdlg_commit(
        dialog, kEsotericFields, static_cast<int32_t>(std::size(kEsotericFields)), MSGID_CHANGE_TO_ESOTERIC,
        [&]() -> std::optional<std::string> {
            if (!HEsoteric_update(esoteric, esoteric->szName, given, static_cast<uint32_t>(token), vio, dialog))
                return std::nullopt;
            return std::string(esoteric->szName);
        });
}

} // namespace

void esotedit_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, esotericTemplate(MOSCFG_CREATE_ESOTERIC_DIALOG, "Create Esoteric Device Group", true));
    plat_registerDialog(module, esotericTemplate(MOSCFG_EDIT_ESOTERIC_DIALOG, "Edit Esoteric Device Group", false));
}

bool esotedit_create(HWND owner, tagHEDT* edt)
{
    return opsysdlg_run(owner, MOSCFG_CREATE_ESOTERIC_DIALOG,
                        {[edt](HWND d) { initEsotericDialog(d, edt, nullptr); },
                         [edt](HWND d) { okCreateEsoteric(d, edt); }, MOSCFG_CREATE_ESOTERIC_HELP});
}

bool esotedit_edit(HWND owner, tagHESOTERIC* esoteric)
{
    return opsysdlg_run(owner, MOSCFG_EDIT_ESOTERIC_DIALOG,
                        {[esoteric](HWND d) { initEsotericDialog(d, esoteric->lpHEDT, esoteric); },
                         [esoteric](HWND d) { okEditEsoteric(d, esoteric); }, MOSCFG_EDIT_ESOTERIC_HELP});
}
