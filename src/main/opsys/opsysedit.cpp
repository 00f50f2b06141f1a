// "Create Operating System Configuration" and "Edit Operating System
// Configuration": a configuration's name and type (fixed once made), its
// description and the configuration generated for its disaster-recovery
// site, which only a host that knows such sites takes.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hopsysupd.h"
#include "main/dlgtemplate.h"
#include "main/opsys/moscfg.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_host.h"

#include "opsysdlgs.h"

namespace {

// Pairs a control with the name of a host value, so that gen_focusOnFieldInError can find the
// control to focus after a refusal. The edit table omits name and type, which are plain texts
// there and cannot be corrected.
const VALUETEXT kCreateOpsysFields[] = {
    {MOSCFG_IDC_OPSYS, "OSIOSID"},
    {MOSCFG_IDC_TYPE, "OSIIDENT"},
    {MOSCFG_IDC_DESCRIPTION, "OSIDESCR"},
    {MOSCFG_IDC_DR_SITE, "OSIDRID"},
};
const VALUETEXT kEditOpsysFields[] = {
    {MOSCFG_IDC_DESCRIPTION, "OSIDESCR"},
    {MOSCFG_IDC_DR_SITE, "OSIDRID"},
};

// The type texts in table order.
constexpr uint32_t kOpsysTypes[] = {MOSCFG_TYPE_KRQ, MOSCFG_TYPE_HOLLO};

// Name and type: edit and combo box while creating, texts once made.
PlatDialog opsysTemplate(const char* name, const char* caption, bool create)
{
    // The order of the items is also the tab order, and a label's access key moves to the control
    // that follows it. A new field therefore has to go in directly after its label.
    std::vector<PlatDialogItem> items;
    items.push_back(DlgLText("&Name:", -1, 6, 8, 100, 8));
    if (create)
        items.push_back(DlgEditText(MOSCFG_IDC_OPSYS, 110, 6, 48, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    else
        items.push_back(DlgLText("", MOSCFG_IDC_OPSYS, 110, 8, 48, 8));
    items.push_back(DlgLText("&Type:", -1, 6, 24, 100, 8));
    if (create)
        items.push_back(DlgComboBox(MOSCFG_IDC_TYPE, 110, 22, 48, 48,
                                    CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, CBS_SIMPLE));
    else
        items.push_back(DlgLText("", MOSCFG_IDC_TYPE, 110, 24, 48, 8));
    items.push_back(DlgLText("&Description:", -1, 6, 40, 100, 8));
    items.push_back(DlgEditText(MOSCFG_IDC_DESCRIPTION, 110, 38, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(DlgLText("&OS config name for D/R site:", -1, 6, 56, 102, 8));
    items.push_back(DlgEditText(MOSCFG_IDC_DR_SITE, 110, 54, 48, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(DlgLText("(generated for Halyard)", -1, 162, 56, 90, 8));
    return dlgtemplate_standard(name, caption, 256, 98, std::move(items), DlgButtonRow{48, 76, 56, true});
}

// A null `opsys` means creating: limits are set and the type list is filled. Otherwise the fields
// show the existing configuration.
void initOpsysDialog(HWND dialog, const tagHOPSYS* opsys)
{
    opsysdlg_limit(dialog, MOSCFG_IDC_DESCRIPTION, MOSCFG_DESCRIPTION_LENGTH);
    opsysdlg_limit(dialog, MOSCFG_IDC_DR_SITE, MOSCFG_NAME_LENGTH);
    // A disabled field still returns its text, so the OK handlers read it the same way whether or
    // not the host knows D/R sites.
    EnableWindow(GetDlgItem(dialog, MOSCFG_IDC_DR_SITE), opsysdlg_drSiteKnown() ? TRUE : FALSE);
    if (opsys == nullptr) {
        opsysdlg_limit(dialog, MOSCFG_IDC_OPSYS, MOSCFG_NAME_LENGTH);
        // The typing limit of the combo follows the longest type text: texts of 3 and 5 characters
        // would give a limit of 5. A type added to kOpsysTypes is covered without further change.
        int32_t longest = 0;
        for (uint32_t type : kOpsysTypes) {
            SendDlgItemMessage(dialog, MOSCFG_IDC_TYPE, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(moscfg_typeText(type)));
            longest = std::max(longest, static_cast<int32_t>(lstrlen(moscfg_typeText(type))));
        }
        SendDlgItemMessage(dialog, MOSCFG_IDC_TYPE, CB_LIMITTEXT, static_cast<WPARAM>(longest), 0);
        return;
    }
    SetDlgItemText(dialog, MOSCFG_IDC_OPSYS, opsys->szId);
    SetDlgItemText(dialog, MOSCFG_IDC_TYPE, moscfg_typeText(opsys->ulType));
    SetDlgItemText(dialog, MOSCFG_IDC_DESCRIPTION, opsys->szDescription);
    // Copied into the field at once, because the record is valid only until the next host call.
    // Without a record the field stays empty.
    if (const LHOSI* record = opsysdlg_opsysRecord(opsys))
        SetDlgItemText(dialog, MOSCFG_IDC_DR_SITE, record->szDRSite);
}

// The type typed or chosen, compared without regard to case; 0 for none.
uint32_t typedOpsysType(HWND dialog)
{
    // The combo accepts typing, so its text is read and not the selected index, which need not
    // follow what was typed.
    const std::string text = opsysdlg_fieldText(dialog, MOSCFG_IDC_TYPE);
    // Walks the same table that filled the list, so what the list offers is also what is
    // recognized. The 0 for "none" requires that no type in the table has that value.
    for (uint32_t type : kOpsysTypes)
        if (lstrcmpi(text.c_str(), moscfg_typeText(type)) == 0)
            return type;
    return 0;
}

void okCreateOpsys(HWND dialog)
{
    // The type is settled before any unit of work is started: an unknown one costs only a message,
    // and the dialog stays open with the other fields as typed.
    const uint32_t type = typedOpsysType(dialog);
    if (type == 0) {
        // The box beeps before it shows.
        gen_messageWarning(RingString(MSGID_UNRECOGNIZED_TYPE));
        SetFocus(GetDlgItem(dialog, MOSCFG_IDC_TYPE));
        return;
    }
    // The texts are read into strings of this function, which the lambda below captures by
    // reference. That holds because opsysdlg_commit calls the lambda before it returns.
    const std::string name = opsysdlg_fieldText(dialog, MOSCFG_IDC_OPSYS);
    const std::string description = opsysdlg_fieldText(dialog, MOSCFG_IDC_DESCRIPTION);
    const std::string drSite = opsysdlg_fieldText(dialog, MOSCFG_IDC_DR_SITE);
    opsysdlg_commit(dialog, kCreateOpsysFields, static_cast<int32_t>(std::size(kCreateOpsysFields)),
                    MSGID_CREATION_OF_OS_CONFIG, [&]() -> std::optional<std::string> {
                        const tagHOPSYS* made =
                            HOpsys_create(name.c_str(), type, description.c_str(), drSite.c_str(), dialog);
                        // No name tells opsysdlg_commit to focus the field in error and back out.
                        if (made == nullptr)
                            return std::nullopt;
                        // Copied into a string of its own, so the message text for the unit does
                        // not depend on the record any more.
                        return std::string(made->szId);
                    });
}

void okEditOpsys(HWND dialog, tagHOPSYS* opsys)
{
    const std::string description = opsysdlg_fieldText(dialog, MOSCFG_IDC_DESCRIPTION);
    const std::string drSite = opsysdlg_fieldText(dialog, MOSCFG_IDC_DR_SITE);
    // OK without a change ends like Cancel: no unit of work is started, nothing is added to undo,
    // and opsysedit_edit answers false.
    if (!HOpsys_hasChanged(opsys, description.c_str(), drSite.c_str())) {
        EndDialog(dialog, 0);
        return;
    }
    opsysdlg_commit(dialog, kEditOpsysFields, static_cast<int32_t>(std::size(kEditOpsysFields)),
                    MSGID_CHANGES_TO_OS_CONFIG, [&]() -> std::optional<std::string> {
                        // The update takes only description and site; the name returned for the
                        // message is the record's own, which this dialog cannot alter.
                        if (!HOpsys_update(opsys, description.c_str(), drSite.c_str(), dialog))
                            return std::nullopt;
                        return std::string(opsys->szId);
                    });
}

} // namespace

void opsysedit_registerTemplates(HINSTANCE module)
{
    // The same builder makes both templates; the last argument decides between input controls and
    // texts. The names must be those passed to opsysdlg_run below.
    plat_registerDialog(module,
                        opsysTemplate(MOSCFG_CREATE_OPSYS_DIALOG, "Create Operating System Configuration", true));
    plat_registerDialog(module, opsysTemplate(MOSCFG_EDIT_OPSYS_DIALOG, "Edit Operating System Configuration", false));
}

bool opsysedit_create(HWND owner)
{
    // The null selects the creating branch of initOpsysDialog. The OpsysDialog built in the braces
    // lives until opsysdlg_run returns, which is after the modal dialog has closed.
    return opsysdlg_run(owner, MOSCFG_CREATE_OPSYS_DIALOG,
                        {[](HWND d) { initOpsysDialog(d, nullptr); }, okCreateOpsys, MOSCFG_CREATE_OPSYS_HELP});
}

bool opsysedit_edit(HWND owner, tagHOPSYS* opsys)
{
    // Both lambdas hold the bare pointer, so the configuration must stay in existence while the
    // dialog is open.
    return opsysdlg_run(owner, MOSCFG_EDIT_OPSYS_DIALOG,
                        {[opsys](HWND d) { initOpsysDialog(d, opsys); }, [opsys](HWND d) { okEditOpsys(d, opsys); },
                         MOSCFG_EDIT_OPSYS_HELP});
}
