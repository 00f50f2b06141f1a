// The physical labels of a controller's adapters and interfaces: a channel
// adapter, device adapter or device interface (RELABELE_CONTROLLER,
// RELABELE_DEVADAPTER, RELABELE_DEVINT, one procedure), and a CU interface
// with its SAID (RELABELE_CA_IF). Each OK is a unit of work of its own; a
// refused text backs it out and keeps the dialog.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrlstruct.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/pcuphys.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/kwbctype.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_phys.h"
#include "objs/safestr.h"
#include "objs/undo.h"

namespace relabel {
namespace {

// Labels hold at most this many characters, a SAID at most four hex digits.
constexpr int LABEL_CHARS = 6;
constexpr int SAID_CHARS = 4;
// Lies outside the range of four hex digits, 0 to 65535, so it cannot be mistaken for a SAID; 0
// itself is a value.
constexpr int32_t NO_SAID = -1;
// The largest SAID shown with two digits; above it four are shown.
constexpr int32_t SHORT_SAID_MAX = 0xFF;

// What differs between the three adapter objects.
struct AdapterKind {
    // Compared with the type in the object's header to pick the row.
    uint16_t type;
    const char* templateName;
    // Names the object both in the refusal of a blank label and in the unit's undo text.
    int32_t objectMessage;
    int32_t help;
};
// An object type needs a row here to be opened by pcuphys_editAdapterLabel, which asserts that it
// finds one, and a matching case in labelOf.
constexpr AdapterKind ADAPTER_KINDS[] = {
    {TYPE_CA, PCUPHYS_RELABEL_CA_DIALOG, MSGID_CONTROLLER_ADAPTER_LABEL, PCUPHYS_RELABEL_CA_HELP},
    {TYPE_DA, PCUPHYS_RELABEL_DA_DIALOG, MSGID_CONTROLLER_DEVICE_ADAPTER_LABEL, PCUPHYS_RELABEL_DA_HELP},
    {TYPE_DEVINT, PCUPHYS_RELABEL_DEVINT_DIALOG, MSGID_CONTROLLER_DEVICE_ADAPTER_INTERFACE_LABEL,
     PCUPHYS_RELABEL_DEVINT_HELP},
};

// The one open dialog's object: a channel adapter, device adapter, device
// interface or CU interface, with the label field it edits.
struct LabelState {
    tagHEADER* object = nullptr;
    // Points into the object's own record, so writing through it changes the model at once and
    // must come after undo_save.
    char* label = nullptr;
    // Null while a CU interface is edited; the adapter procedure and its apply step are the ones
    // that use it.
    const AdapterKind* kind = nullptr;
};
// Filled before the dialog is created. The start and apply steps are plain functions that receive
// just the dialog, so they find their object here.
LabelState g_label;

// The controls of the labelled state of each dialog.
constexpr int ADAPTER_LABEL_CONTROLS[] = {PCUPHYS_IDC_RL_CURRENT_CAPTION, PCUPHYS_IDC_RL_CURRENT,
                                          PCUPHYS_IDC_RL_NEW_CAPTION, PCUPHYS_IDC_RL_NEW};
// Includes the SAID fields, because an interface without a label has no SAID either.
constexpr int CU_INTERFACE_LABEL_CONTROLS[] = {
    PCUPHYS_IDC_RL_CURRENT_CAPTION,
    PCUPHYS_IDC_RL_CURRENT_SAID_CAPTION,
    PCUPHYS_IDC_RL_NEW_CAPTION,
    PCUPHYS_IDC_RL_NEW_SAID_CAPTION,
    PCUPHYS_IDC_RL_CU_CURRENT,
    PCUPHYS_IDC_RL_CURRENT_SAID,
    PCUPHYS_IDC_RL_NEW,
    PCUPHYS_IDC_RL_NEW_SAID,
};

template <size_t N> void enableAll(HWND dialog, const int (&ids)[N], bool on)
{
    for (int id : ids)
        EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// Reads the button as it stands now, which may differ from whether the stored label is empty.
bool labelled(HWND dialog)
{
    return IsDlgButtonChecked(dialog, PCUPHYS_IDC_RL_LABELLED) == BST_CHECKED;
}

std::string fieldText(HWND dialog, int id, int chars)
{
    // The buffer has room for a label, the longest field, so chars must not exceed LABEL_CHARS.
    // Passing chars + 1 counts the terminator, and longer text is cut off.
    char text[LABEL_CHARS + 1] = {};
    GetDlgItemText(dialog, id, text, chars + 1);
    return text;
}

// The refusals the main window's last active popup shows, with a beep
// under the wait cursor.
void refuse(HWND dialog, int id, const char* text, bool information)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    MessageBeep(0);
    if (information)
        gen_messageInfo(text);
    else
        gen_messageError(text);
    SetCursor(previous);
    gen_selectEdit(dialog, id);
}

bool refusedFullStop(HWND dialog, const std::string& label, const char* text)
{
    // Both templates use the same id for the new label's field, so one check serves both dialogs.
    if (label.find('.') == std::string::npos)
        return false;
    refuse(dialog, PCUPHYS_IDC_RL_NEW, text, false);
    return true;
}

// A labelled object without a label, refused in a box the dialog owns.
bool refusedBlank(HWND dialog, const std::string& label, int32_t objectMessage)
{
    // An empty field is fine for an unlabelled object, so the button is looked at first.
    if (!labelled(dialog) || !label.empty())
        return false;
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, "The %s is BLANK which is a not allowed value. Please respecify.",
                  RingString(objectMessage));
    int pressed = 0;
    gen_messageBox(&pressed, dialog, text, di_caption(), MB_OK | MB_ICONERROR);
    return true;
}

void storeLabel(const std::string& label)
{
    // The size of 7 covers six characters and the terminator. An empty string is how an object is
    // stored as unlabelled.
    safe_lstrcpyWithTrunc(g_label.label, label.c_str(), LABEL_CHARS + 1);
}

// Returning false makes the caller back out the unit, so undo_save may run before the text is
// checked. What matters is that it runs before storeLabel.
bool pcuphys_applyAdapterLabel(HWND dialog)
{
    undo_save(g_label.object);
    const std::string label = fieldText(dialog, PCUPHYS_IDC_RL_NEW, LABEL_CHARS);
    if (refusedFullStop(dialog, label, "Device Adapter Interface Label must not contain \".\"") ||
        refusedBlank(dialog, label, g_label.kind->objectMessage))
        return false;
    // When the unlabelled button is on, any text still in the disabled field is ignored and the
    // label is emptied.
    storeLabel(labelled(dialog) ? label : std::string());
    return true;
}

// All checks come before the first write, so label and SAID are changed together or not at all.
bool pcuphys_applyCuInterfaceLabel(HWND dialog)
{
    // The cast holds because only pcuphys_editCuInterfaceLabel opens this dialog, and it always
    // stores a CU interface.
    auto* cuInt = reinterpret_cast<tagCUINT*>(g_label.object);
    undo_save(g_label.object);
    const std::string label = fieldText(dialog, PCUPHYS_IDC_RL_NEW, LABEL_CHARS);
    if (refusedFullStop(dialog, label, "Adapter Interface Label must not contain \".\""))
        return false;
    const std::string said = fieldText(dialog, PCUPHYS_IDC_RL_NEW_SAID, SAID_CHARS);
    // Checked digit by digit because strtol stops quietly at the first character it cannot use:
    // "1G" would be taken as 1. An empty field passes and means no SAID.
    for (char c : said)
        if (!kwb_isxdigit(static_cast<unsigned char>(c))) {
            refuse(dialog, PCUPHYS_IDC_RL_NEW_SAID, RingString(MSGID_SAID_NUMBER_MUST_BE_HEXADECIMAL), true);
            return false;
        }
    if (refusedBlank(dialog, label, MSGID_CONTROLLER_ADAPTER_INTERFACE_LABEL))
        return false;
    // Removing the label removes the SAID too, even if digits are left in the disabled field.
    if (!labelled(dialog)) {
        storeLabel({});
        cuInt->lSAID = NO_SAID;
        return true;
    }
    storeLabel(label);
    // Four hex digits at most: always below 65,536.
    cuInt->lSAID = said.empty() ? NO_SAID : static_cast<int32_t>(std::strtol(said.c_str(), nullptr, 16));
    return true;
}

std::string saidText(int32_t said)
{
    // Tested first, since -1 would otherwise be formatted as an eight-digit number, which does not
    // fit the buffer.
    if (said == NO_SAID)
        return {};
    char text[8] = {};
    // Pads with zeros to two or four digits: 10 becomes "0A", 255 becomes "FF" and 256 becomes
    // "0100".
    std::snprintf(text, sizeof text, said <= SHORT_SAID_MAX ? "%2.2X" : "%4.4X", static_cast<unsigned>(said));
    return text;
}

template <size_t N> void initialise(HWND dialog, const int (&controls)[N])
{
    SetDlgItemText(dialog, PCUPHYS_IDC_RL_NEW, g_label.label);
    // Limits typing only; text set by the program is not cut by it. fieldText bounds the length
    // again when reading.
    SendDlgItemMessage(dialog, PCUPHYS_IDC_RL_NEW, EM_LIMITTEXT, LABEL_CHARS, 0);
    const bool hasLabel = g_label.label[0] != '\0';
    // Checks one button and clears the others in the id range between the two, so these ids must
    // be neighbours. No click is reported for it, so the controls are enabled or disabled
    // separately below.
    CheckRadioButton(dialog, PCUPHYS_IDC_RL_LABELLED, PCUPHYS_IDC_RL_UNLABELLED,
                     hasLabel ? PCUPHYS_IDC_RL_LABELLED : PCUPHYS_IDC_RL_UNLABELLED);
    enableAll(dialog, controls, hasLabel);
}

std::string unitText(int32_t objectMessage)
{
    return std::string("Change ") + RingString(objectMessage);
}

// The labelled and unlabelled buttons enable and disable the controls of
// the labelled state.
template <const auto& controls> bool labelCommand(HWND dialog, int id)
{
    // Returning false hands other ids back to the shared dialog procedure. The control list is a
    // template parameter because the command is a plain function pointer with no room for an extra
    // argument.
    if (id != PCUPHYS_IDC_RL_LABELLED && id != PCUPHYS_IDC_RL_UNLABELLED)
        return false;
    // The buttons are automatic radio buttons, so the new state is already set when the click
    // arrives here.
    enableAll(dialog, controls, labelled(dialog));
    return true;
}

void startAdapter(HWND dialog)
{
    SetDlgItemText(dialog, PCUPHYS_IDC_RL_CURRENT, g_label.label);
    initialise(dialog, ADAPTER_LABEL_CONTROLS);
}

void startCuInterface(HWND dialog)
{
    const auto* cuInt = reinterpret_cast<const tagCUINT*>(g_label.object);
    SetDlgItemText(dialog, PCUPHYS_IDC_RL_CU_CURRENT, g_label.label);
    SetDlgItemText(dialog, PCUPHYS_IDC_RL_CURRENT_SAID, saidText(cuInt->lSAID).c_str());
    // The new field starts with the current SAID, so changing just the label keeps it.
    SetDlgItemText(dialog, PCUPHYS_IDC_RL_NEW_SAID, saidText(cuInt->lSAID).c_str());
    SendDlgItemMessage(dialog, PCUPHYS_IDC_RL_NEW_SAID, EM_LIMITTEXT, SAID_CHARS, 0);
    initialise(dialog, CU_INTERFACE_LABEL_CONTROLS);
}

INT_PTR pcuphys_relabelAdapterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // The frame is built anew for each message and lasts only for this call. Its texts come from
    // g_label.kind, which therefore has to be set before the first message arrives.
    return ctrlstruct_unitDialogProc(dialog, message, wParam,
                                     {startAdapter, pcuphys_applyAdapterLabel, unitText(g_label.kind->objectMessage),
                                      g_label.kind->help, labelCommand<ADAPTER_LABEL_CONTROLS>});
}

INT_PTR pcuphys_relabelCuInterfaceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Uses fixed message and help ids, since g_label.kind is null for a CU interface.
    return ctrlstruct_unitDialogProc(dialog, message, wParam,
                                     {startCuInterface, pcuphys_applyCuInterfaceLabel,
                                      unitText(MSGID_CONTROLLER_ADAPTER_INTERFACE_LABEL), PCUPHYS_RELABEL_CUINT_HELP,
                                      labelCommand<CU_INTERFACE_LABEL_CONTROLS>});
}

// Returns the address of the name inside the record, not a copy. Types without a case of their own
// are taken to be CU interfaces, so other objects must not be passed.
char* labelOf(tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CA:
        return reinterpret_cast<tagCA*>(object)->szName;
    case TYPE_DA:
        return reinterpret_cast<tagDA*>(object)->szName;
    case TYPE_DEVINT:
        return reinterpret_cast<tagDEVINT*>(object)->szName;
    default:
        return reinterpret_cast<tagCUINT*>(object)->szName;
    }
}

// The radio buttons' texts name the object; the template keeps the pointers.
PlatDialog adapterTemplate(const char* name, const char* caption, const char* labelled, const char* unlabelled)
{
    // WS_GROUP is on the first button alone, so the two form one group and checking one clears the
    // other.
    return dlgtemplate_standard(
        name, caption, 250, 84,
        {
            DlgAutoRadioButton(labelled, PCUPHYS_IDC_RL_LABELLED, 6, 6, 180, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton(unlabelled, PCUPHYS_IDC_RL_UNLABELLED, 6, 18, 180, 10),
            DlgLText("Current label:", PCUPHYS_IDC_RL_CURRENT_CAPTION, 16, 38, 60, 8),
            DlgLText("", PCUPHYS_IDC_RL_CURRENT, 80, 38, 60, 8, SS_NOPREFIX),
            DlgLText("&New label:", PCUPHYS_IDC_RL_NEW_CAPTION, 16, 56, 60, 8),
            DlgEditText(PCUPHYS_IDC_RL_NEW, 80, 54, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER),
        },
        DlgButtonRow{194, 6, 18, false});
}

PlatDialog cuInterfaceTemplate()
{
    // Shared by the label and SAID fields. ES_AUTOHSCROLL lets the text scroll, so EM_LIMITTEXT
    // sets the length and not the width of the field.
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
    return dlgtemplate_standard(
        PCUPHYS_RELABEL_CUINT_DIALOG, "Edit Controller Adapter Interface Label", 270, 128,
        {
            DlgAutoRadioButton("&Labeled Controller Adapter Interface", PCUPHYS_IDC_RL_LABELLED, 6, 6, 200, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Unlabeled Controller Adapter Interface", PCUPHYS_IDC_RL_UNLABELLED, 6, 18, 200, 10),
            DlgGroupBox("Current Adapter Interface Information ", -1, 6, 34, 200, 40),
            DlgLText("Label:", PCUPHYS_IDC_RL_CURRENT_CAPTION, 14, 46, 50, 8),
            DlgLText("", PCUPHYS_IDC_RL_CU_CURRENT, 70, 46, 60, 8, SS_NOPREFIX),
            DlgLText("SAID:", PCUPHYS_IDC_RL_CURRENT_SAID_CAPTION, 14, 58, 50, 8),
            DlgLText("", PCUPHYS_IDC_RL_CURRENT_SAID, 70, 58, 60, 8, SS_NOPREFIX),
            DlgGroupBox("New Adapter Interface Information ", -1, 6, 78, 200, 44),
            DlgLText("La&bel:", PCUPHYS_IDC_RL_NEW_CAPTION, 14, 92, 50, 8),
            DlgEditText(PCUPHYS_IDC_RL_NEW, 70, 90, 50, 12, edit),
            DlgLText("&SAID:", PCUPHYS_IDC_RL_NEW_SAID_CAPTION, 14, 106, 50, 8),
            DlgEditText(PCUPHYS_IDC_RL_NEW_SAID, 70, 104, 50, 12, edit),
        },
        DlgButtonRow{214, 6, 18, false});
}

} // namespace
} // namespace relabel

bool pcuphys_editAdapterLabel(HWND parent, tagHEADER* adapterOrDevInt)
{
    const relabel::AdapterKind* kind = nullptr;
    for (const auto& each : relabel::ADAPTER_KINDS)
        if (each.type == adapterOrDevInt->type)
            kind = &each;
    // Must hold before the dialog opens, because kind->templateName is read below.
    LOCALASSERT(kind != nullptr);
    relabel::g_label = relabel::LabelState{adapterOrDevInt, relabel::labelOf(adapterOrDevInt), kind};
    // DialogBoxParam returns -1 when it fails, so the result is compared with > 0 and not just
    // tested for non-zero.
    return DialogBoxParam(main_getModule(), kind->templateName, parent, relabel::pcuphys_relabelAdapterProc, 0) > 0;
}

bool pcuphys_editCuInterfaceLabel(HWND parent, tagCUINT* cuInt)
{
    // The address of the header is cast back to the CU interface later, which relies on the header
    // being at the start of the record.
    relabel::g_label = relabel::LabelState{&cuInt->cm.hdr, relabel::labelOf(&cuInt->cm.hdr), nullptr};
    return DialogBoxParam(main_getModule(), PCUPHYS_RELABEL_CUINT_DIALOG, parent,
                          relabel::pcuphys_relabelCuInterfaceProc, 0) > 0;
}

void ctrlstruct_registerLabelTemplates(HINSTANCE module)
{
    // The three adapter dialogs share one layout and differ in name, caption and button texts.
    // These are string literals, which last as long as the program, as the kept pointers require.
    plat_registerDialog(module,
                        relabel::adapterTemplate(PCUPHYS_RELABEL_CA_DIALOG, "Edit Controller Adapter Label",
                                                 "&Labeled Controller Adapter", "&Unlabeled Controller Adapter"));
    plat_registerDialog(
        module, relabel::adapterTemplate(PCUPHYS_RELABEL_DA_DIALOG, "Edit Controller Device Adapter Label",
                                         "&Labeled Controller Device Adapter", "&Unlabeled Controller Device Adapter"));
    plat_registerDialog(module, relabel::adapterTemplate(PCUPHYS_RELABEL_DEVINT_DIALOG,
                                                         "Edit Controller Device Adapter Interface Label",
                                                         "&Labeled Controller Device Adapter Interface",
                                                         "&Unlabeled Controller Device Adapter Interface"));
    plat_registerDialog(module, relabel::cuInterfaceTemplate());
}
