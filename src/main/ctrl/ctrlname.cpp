// SPECIFY_SUBSYSTEM: the name under which a controller's structure is
// saved as a new physical description, unique among the names known to the
// configuration: those of the loaded types and those saved since, which the
// configuration does not load before it is opened again.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrlsmall.h"
#include "di/gen.h"
#include "di/subsystp.h"
#include "main/ctrl/ctrledit.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"

namespace {

// What the description-file reader keeps of a name and an id.
constexpr size_t SUBSYSTEM_NAME_MAX = 64;
constexpr size_t ABBREV_ID_MAX = 8;

std::optional<KnownSubsystems> g_known;

std::string withoutTrailingSpace(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

class SpecifySubsystemDialog : public WinDialog {
public:
    SpecifySubsystemDialog(tagCONTROLLER* controller, bool integrated)
        : WinDialog(PCUHCU_SPECIFY_SUBSYSTEM_HELP, 1), controller_(controller), integrated_(integrated)
    {
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        if (pcuhcu7_fillKnownSubsystems(controller_, hwnd, PCUHCU_IDC_KNOWN_NAMES))
            copySelectedName();
        else
            gen_messageError(RingString(MSGID_SELECT_PHYSICAL_DESCRIPTION));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (id != PCUHCU_IDC_KNOWN_NAMES)
            return 0;
        if (code == CBN_SELCHANGE)
            copySelectedName();
        else if (code == CBN_DBLCLK)
            return onOK();
        return 0;
    }
    LRESULT onOK() override
    {
        std::string name(static_cast<size_t>(GetWindowTextLength(GetDlgItem(hwnd, PCUHCU_IDC_SUBSYSTEM_NAME))) + 1,
                         '\0');
        GetDlgItemText(hwnd, PCUHCU_IDC_SUBSYSTEM_NAME, name.data(), static_cast<int>(name.size()));
        name = withoutTrailingSpace(name.c_str());
        std::string refusal =
            name.empty() ? RingString(MSGID_FIELD_SUBSYSTEM_NAME_IS_BLANK) : pcuhcu7_subsystemNameFault(name.c_str());
        if (refusal.empty() && isKnown(name))
            refusal = RingString(MSGID_SUBSYSTEM_NAME_IS_NOT_UNIQUE);
        if (refusal.empty() && pcuhcu7_writeControllerDescription(hwnd, controller_, name.c_str(), integrated_)) {
            ctrlname_knownSubsystems().names.push_back(name);
            EndDialog(hwnd, 1);
            return 0;
        }
        if (!refusal.empty())
            gen_messageError(refusal.c_str());
        gen_selectEdit(hwnd, PCUHCU_IDC_SUBSYSTEM_NAME);
        return 0;
    }

private:
    static bool isKnown(const std::string& name)
    {
        for (const std::string& known : ctrlname_knownSubsystems().names)
            if (known == name)
                return true;
        return false;
    }
    void copySelectedName()
    {
        char name[RINGSTRING_SIZE] = {};
        if (gen_comboGetCurSelText(hwnd, PCUHCU_IDC_KNOWN_NAMES, name, sizeof name) != 0)
            SetDlgItemText(hwnd, PCUHCU_IDC_SUBSYSTEM_NAME, name);
        gen_selectEdit(hwnd, PCUHCU_IDC_SUBSYSTEM_NAME);
    }

    tagCONTROLLER* controller_;
    bool integrated_;
};

PlatDialog specifySubsystemTemplate()
{
    return dlgtemplate_standard(
        PCUHCU_SPECIFY_SUBSYSTEM_DIALOG, "Specify Subsystem Name", 320, 148,
        {
            DlgLText("New subsystem &name:", -1, 6, 8, 80, 8),
            DlgEditText(PCUHCU_IDC_SUBSYSTEM_NAME, 88, 6, 226, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("The &following subsystem names are currently known to KWB and can not be chosen as new "
                     "subsystem name:",
                     -1, 6, 26, 308, 16),
            DlgComboBox(PCUHCU_IDC_KNOWN_NAMES, 6, 44, 308, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("After specifying a unique subsystem name, you will be prompted to enter a file name for the "
                     "new physical description file (PDF). The new PDF is not applied to the controller with which "
                     "you currently work. You can not apply this PDF to any",
                     -1, 6, 64, 308, 26),
            DlgLText("controller unless you close this configuration and reload it. If you want to apply the new PDF "
                     "to the selected controller, then close the configuration, reload it, and then change the "
                     "physical description to the new PDF.",
                     -1, 6, 90, 308, 26),
        },
        DlgButtonRow{94, 126, 56, true});
}

} // namespace

KnownSubsystems& ctrlname_knownSubsystems()
{
    if (!g_known) {
        g_known.emplace();
        OclTemplate<tagSUBSYSTYPE> all(16);
        subsystp_allSet(all.getOclRef());
        for (const tagSUBSYSTYPE* type : all.toVector()) {
            g_known->names.emplace_back(std::string(type->szName).substr(0, SUBSYSTEM_NAME_MAX));
            if (type->szAbbrev[0] != '\0')
                g_known->abbrevIds.emplace_back(std::string(type->szAbbrev).substr(0, ABBREV_ID_MAX));
        }
    }
    return *g_known;
}

bool pcuhcu7_fillKnownSubsystems(const tagCONTROLLER* controller, HWND dialog, int id)
{
    const tagSUBSYSTYPE* current = controller->lpSubsystem != nullptr ? controller->lpSubsystem->lpSubsysType : nullptr;
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
    bool selected = false;
    for (const std::string& name : ctrlname_knownSubsystems().names) {
        const LRESULT at = SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (!selected && current != nullptr && name == current->szName) {
            SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
            selected = true;
        }
    }
    return selected;
}

void pcuhcu7_freeKnownSubsystems()
{
    g_known.reset();
}

std::string pcuhcu7_subsystemNameFault(const char* name)
{
    const std::string text = name;
    if (text.size() > SUBSYSTEM_NAME_MAX)
        return "The subsystem name must not be longer than 64 characters. Please respecify.";
    for (const char c : text) {
        if (c == '"')
            return "The subsystem name must not contain a double quote. Please respecify.";
        if (std::iscntrl(static_cast<unsigned char>(c)))
            return "The subsystem name must not contain control characters. Please respecify.";
    }
    return {};
}

bool ctrlname_specifySubsystem(HWND owner, tagCONTROLLER* controller, bool integrated)
{
    SpecifySubsystemDialog dialog(controller, integrated);
    return dialog.doModal(owner, PCUHCU_SPECIFY_SUBSYSTEM_DIALOG);
}

void ctrlname_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, specifySubsystemTemplate());
}
