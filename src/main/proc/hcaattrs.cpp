// The host communication adapter attributes of CHPIDs: the adapter id
// ("*" for any) and the port, from the host's lists on the first drop-down.
#include "main/hcaattrs.h"

#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hchpidattr.h"
#include "hi/hiprompt.h"
#include "hi/rhcalls.h"
#include "hi/rhprompt.h"
#include "main/chpidfields.h"
#include "main/chpidlists.h"
#include "main/dlgtemplate.h"
#include "objs/fatal.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/records.h"

namespace {

// The widths of the two fields.
constexpr int32_t ID_CHARS = 2;
constexpr int32_t PORT_CHARS = 1;

PlatDialog hcaTemplate()
{
    PlatDialog d = dlgtemplate_standard(
        nullptr, "Host Communication Adapter Attributes", 230, 84,
        {
            DlgLText("Specify the Host Communication Adapter (HCA) attributes of the CHPID(s):", -1, 8, 6, 214, 18),
            DlgLText("HCA &ID:", -1, 8, 30, 70, 8),
            DlgComboBox(HCAATTRS_IDC_ID, 84, 28, 40, 80, CBS_DROPDOWN | WS_VSCROLL),
            DlgLText("HCA &Port Number:", -1, 8, 46, 70, 8),
            DlgComboBox(HCAATTRS_IDC_PORT, 84, 44, 40, 80, CBS_DROPDOWN | WS_VSCROLL),
        },
        DlgButtonRow{25, 64, 65, true});
    d.id = static_cast<UINT>(HCAATTRS_DIALOG);
    return d;
}

std::string fieldText(HWND dialog, int id)
{
    char text[64] = {};
    gen_GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

bool allHex(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

} // namespace

HcaAttributesDialog::HcaAttributesDialog(tagHCP* hcp, uint32_t chpidType, bool newFlag, uint32_t* adapterId,
                                         uint32_t* port)
    : WinDialog(HCAATTRS_HELP, 0), chpidType_(chpidType), new_(newFlag), adapterId_(adapterId), port_(port)
{
    tagHPROC* proc = HCP_getHProc(hcp);
    LOCALASSERT(proc != nullptr && proc->hdr.type == TYPE_HPROC);
    procName_ = proc->szProcId;
}

BOOL HcaAttributesDialog::onInitDialog(HWND focusControl)
{
    gen_preparePromptableCombo(hwnd, HCAATTRS_IDC_ID);
    gen_preparePromptableCombo(hwnd, HCAATTRS_IDC_PORT);
    SendDlgItemMessage(hwnd, HCAATTRS_IDC_ID, CB_LIMITTEXT, ID_CHARS, 0);
    SendDlgItemMessage(hwnd, HCAATTRS_IDC_PORT, CB_LIMITTEXT, PORT_CHARS, 0);
    if (!new_) {
        SetDlgItemText(hwnd, HCAATTRS_IDC_ID, getDisplayNameForHcaId(*adapterId_));
        SetDlgItemText(hwnd, HCAATTRS_IDC_PORT, std::to_string(*port_).c_str());
    }
    return WinDialog::onInitDialog(focusControl);
}

void HcaAttributesDialog::fill(int id)
{
    const bool ids = id == HCAATTRS_IDC_ID;
    gen_comboClearListbox(hwnd, id);
    int32_t count = 0;
    const int32_t rc = ids ? hiHcaIdCount_chpidType(procName_.c_str(), chpidType_, &count)
                           : hiHcaPortCount_chpidType(procName_.c_str(), chpidType_, &count);
    if (rh_failed(rc)) {
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(rc));
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        char text[RH_PROMPT_TEXT_SIZE] = {};
        if (rh_failed(ids ? hiNextHcaId(text) : hiNextHcaPort(text)))
            break;
        // The item is the field's width at most.
        const std::string value(text, strnlen(text, ids ? ID_CHARS : PORT_CHARS));
        gen_addComboItemWithData(hwnd, id, value.c_str(),
                                 static_cast<LPARAM>(std::strtoul(value.c_str(), nullptr, 10)));
    }
    gen_comboSelEditFieldInList(hwnd, id);
}

LRESULT HcaAttributesDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == HCAATTRS_IDC_ID || id == HCAATTRS_IDC_PORT) {
        bool& loaded = id == HCAATTRS_IDC_ID ? idsLoaded_ : portsLoaded_;
        if (notificationCode == CBN_DROPDOWN && !loaded) {
            loaded = true;
            fill(id);
        }
        return 0;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT HcaAttributesDialog::onOK()
{
    const std::string id = fieldText(hwnd, HCAATTRS_IDC_ID);
    uint32_t adapter = HCAATTRS_ANY_ID;
    if (id != "*") {
        if (id.empty()) {
            chpid_refuse(hwnd, HCAATTRS_IDC_ID, MSGID_HCA_ID_IS_REQUIRED);
            return 0;
        }
        if (!allHex(id)) {
            chpid_refuse(hwnd, HCAATTRS_IDC_ID, MSGID_HCA_ID_IS_INVALID_ONLY);
            return 0;
        }
        adapter = static_cast<uint32_t>(std::strtoul(id.c_str(), nullptr, 16));
    }
    const std::string port = fieldText(hwnd, HCAATTRS_IDC_PORT);
    if (port.empty()) {
        chpid_refuse(hwnd, HCAATTRS_IDC_PORT, MSGID_HCA_PORT_NUMBER_IS_REQUIRED);
        return 0;
    }
    const bool decimal = port.find_first_not_of("0123456789") == std::string::npos;
    *adapterId_ = adapter;
    *port_ = decimal ? static_cast<uint32_t>(std::strtoul(port.c_str(), nullptr, 10)) : 0;
    result = 1;
    EndDialog(hwnd, IDOK);
    return 0;
}

int32_t main_runDlgHcaAttributes(HWND owner, tagHCP* hcp, uint32_t chpidType, int32_t newFlag, uint32_t* adapterId,
                                 uint32_t* port)
{
    LOCALASSERT(adapterId != nullptr && port != nullptr);
    HcaAttributesDialog dialog(hcp, chpidType, newFlag != 0, adapterId, port);
    return dialog.doModal(owner, HCAATTRS_DIALOG) ? 1 : 0;
}

void hcaattrs_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, hcaTemplate());
}
