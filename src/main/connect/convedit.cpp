/*
 * Edits a converter's label, serial number and position on its cable, and supplies display helpers
 * for converter dialogs. On opening, the dialog shows the two ends and offers the positions that
 * fit them. On OK the fields are checked first, then the record is saved for undo and changed
 * within one unit of work. A converter not in use has no position to choose, and a generic one has
 * no label or serial number to edit.
 */
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/tambolink.h"
#include "main/connect/convertr.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records.h"
#include "objs/undo.h"

namespace {

// Room for 16 characters and the terminating null; it sets both the input limit and the read
// buffer.
constexpr int EDIT_TEXT_SIZE = 17;
constexpr int32_t EDIT_ACCESS_KIND = 1;

std::string objectName(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

const tagHEADER* upperEnd(const tagCONNECTOR* converter)
{
    return cmInt_logSuper(converter);
}

// Starts from the converter's lower neighbour and follows the logical connection from there, so
// the result is the far object rather than the next piece of cable.
const tagHEADER* lowerEnd(const tagCONNECTOR* converter)
{
    return cmInt_logSub(converter->lpLower);
}

class EditConverterDialog : public WinDialog {
public:
    explicit EditConverterDialog(tagCONNECTOR* converter)
        : WinDialog(CVTR_EDIT_HELP, EDIT_ACCESS_KIND), converter_(converter)
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void showPositionChoice();
    void editUserData();
    std::string fieldText(int id) const;

    tagCONNECTOR* converter_;
};

// Labels the two radio buttons after the objects at the ends and disables choices that make no
// sense. It needs the window and is therefore called from onInitDialog.
void EditConverterDialog::showPositionChoice()
{
    HWND nearUpper = GetDlgItem(hwnd, CVTR_IDC_NEAR_UPPER);
    // Without ends there is nothing to be near, so neutral texts are shown, both buttons are
    // disabled and neither is checked. The early return also keeps the end lookups away from an
    // unconnected converter.
    if (!ConnectorUsedIs(converter_)) {
        SetWindowText(nearUpper, RingString(MSGID_AT_TOP_OF_CABLE));
        SetDlgItemText(hwnd, CVTR_IDC_NEAR_LOWER, RingString(MSGID_AT_BOTTOM_OF_CABLE));
        EnableWindow(nearUpper, FALSE);
        EnableWindow(GetDlgItem(hwnd, CVTR_IDC_NEAR_LOWER), FALSE);
        return;
    }
    const tagHEADER* upper = upperEnd(converter_);
    SetWindowText(nearUpper, convertr_positionText(upper));
    SetDlgItemText(hwnd, CVTR_IDC_NEAR_LOWER, convertr_positionText(lowerEnd(converter_)));
    // A parallel channel path or a crossbar link cannot have the converter
    // near itself.
    if ((upper->type == TYPE_PATH && converter_->wKind == CONNECTOR_PARALLEL_TO_SERIAL) || upper->type == TYPE_LINK)
        EnableWindow(nearUpper, FALSE);
    // A non-zero ConverterIsBelow stands for the position near the upper end; onOK uses the same
    // mapping when it compares and stores. CheckRadioButton clears the other button of the pair.
    CheckRadioButton(hwnd, CVTR_IDC_NEAR_UPPER, CVTR_IDC_NEAR_LOWER,
                     ConverterIsBelow(converter_) != 0 ? CVTR_IDC_NEAR_UPPER : CVTR_IDC_NEAR_LOWER);
}

BOOL EditConverterDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    char kind[32] = {};
    ConverterTypeText(converter_->wKind, kind);
    SetDlgItemText(hwnd, CVTR_IDC_KIND_TEXT, kind);
    convertr_showEnds(hwnd, converter_);
    showPositionChoice();
    convertr_showLabelAndSerial(hwnd, converter_);
    // The user data button is turned off for generic converters, as are the label and serial
    // fields in convertr_showLabelAndSerial.
    if (convertr_isGenericConverter(converter_))
        EnableWindow(GetDlgItem(hwnd, CVTR_IDC_INFO), FALSE);
    SetFocus(GetDlgItem(hwnd, CVTR_IDC_LABEL));
    return FALSE;
}

std::string EditConverterDialog::fieldText(int id) const
{
    char text[EDIT_TEXT_SIZE] = {};
    GetDlgItemText(hwnd, id, text, sizeof text);
    return text;
}

// A zero result leaves the dialog as it was; any other result leads to cancelToClose. The user
// data is edited apart from the unit of work in onOK.
void EditConverterDialog::editUserData()
{
    if (userflds_editUserData(hwnd, converter_->lpUserFields, &converter_->cm.hdr) == 0)
        return;
    cancelToClose();
}

LRESULT EditConverterDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == CVTR_IDC_INFO) {
        editUserData();
        return 1;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT EditConverterDialog::onOK()
{
    // For a generic converter the label field holds a display text, not a label. Reading it would
    // treat that text as a name, so empty strings are used and the record's own texts stay
    // untouched.
    const bool generic = convertr_isGenericConverter(converter_);
    const std::string label = generic ? std::string() : fieldText(CVTR_IDC_LABEL);
    const std::string serial = generic ? std::string() : fieldText(CVTR_IDC_SERIAL);
    // The converter itself is excluded from the search, otherwise pressing OK with an unchanged
    // label would be reported as a duplicate.
    if (!label.empty() && !convertr_isLabelUnique(label.c_str(), converter_)) {
        int pressed = 0;
        gen_messageBox(&pressed, GetLastActivePopup(main_getMainHwnd()),
                       RingString(MSGID_CONVERTER_LABEL_ALREADY_IN_USE), main_getCaption(), MB_OK | MB_ICONERROR);
        gen_selectField(hwnd, CVTR_IDC_LABEL);
        return 1;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 1;
    // Has to precede the first assignment, since it must capture the old contents for undo.
    undo_save(&converter_->cm.hdr);
    if (!generic) {
        lstrcpyn(converter_->szName, label.c_str(), sizeof converter_->szName);
        lstrcpyn(converter_->szSerial, serial.c_str(), sizeof converter_->szSerial);
    }
    // The radio buttons are unchecked for an unused converter, which would read as near the lower
    // end, so the position is looked at only when the converter is in use.
    if (ConnectorUsedIs(converter_)) {
        const bool nearUpper = IsDlgButtonChecked(hwnd, CVTR_IDC_NEAR_UPPER) == BST_CHECKED;
        // Acts on a real change only. If ConverterIsBelow gives 0 and the upper button is checked,
        // true differs from false and the position becomes 1; with the lower button checked, both
        // sides are false and nothing happens.
        if (nearUpper != (ConverterIsBelow(converter_) != 0)) {
            ConverterPositionSet(converter_, nearUpper ? 1 : 0);
            // Patchport positions are reassigned just for a serial to parallel converter that
            // moves to the upper end, and after the new position has been set.
            if (nearUpper && converter_->wKind == CONNECTOR_SERIAL_TO_PARALLEL)
                assignPatchportLogicalPositions(&converter_->cm, 0, 1);
            // A build is requested only for a position change; a new label or serial number alone
            // does not ask for one.
            uow_markForBuild();
        }
    }
    if (!uow_end(RingString(MSGID_CHANGES_TO_CONVERTER)))
        return 1;
    result = 1;
    EndDialog(hwnd, 1);
    return 1;
}

} // namespace

bool convertr_isGenericConverter(const tagCONNECTOR* converter)
{
    return converter_isUnlabelled(converter);
}

bool convertr_hasFiberLink(const tagCONNECTOR* converter)
{
    return converter->cm.lpTamboLink != nullptr;
}

// Takes any object that starts with a tagHEADER. Null and types without a wording give an empty
// string, never null, so the result can go straight into a control.
const char* convertr_positionText(const void* endObject)
{
    if (endObject == nullptr)
        return "";
    switch (static_cast<const tagHEADER*>(endObject)->type) {
    case TYPE_CUINT:
        return "Near control unit";
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
        return "Near switch";
    case TYPE_LINK:
    case TYPE_PORT:
        return "Near crossbar switch";
    case TYPE_PATH:
        return "Near processor";
    default:
        return "";
    }
}

// Also used by the replace dialog, so both templates must contain the two end controls. The upper
// name comes directly from lpUpper, the lower one through the logical lookup.
void convertr_showEnds(HWND dialog, const tagCONNECTOR* converter)
{
    if (!ConnectorUsedIs(converter)) {
        SetDlgItemText(dialog, CVTR_IDC_UPPER_END, RingString(MSGID_NOTHING));
        SetDlgItemText(dialog, CVTR_IDC_LOWER_END, RingString(MSGID_NOTHING));
        return;
    }
    SetDlgItemText(dialog, CVTR_IDC_UPPER_END, objectName(converter->lpUpper).c_str());
    SetDlgItemText(dialog, CVTR_IDC_LOWER_END, objectName(lowerEnd(converter)).c_str());
}

// Sets the enabled state in both cases, so it can be called again in the same dialog for a
// different converter.
void convertr_showLabelAndSerial(HWND dialog, const tagCONNECTOR* converter)
{
    if (convertr_isGenericConverter(converter)) {
        SetDlgItemText(dialog, CVTR_IDC_LABEL, RingString(MSGID_GENERIC));
        SetDlgItemText(dialog, CVTR_IDC_SERIAL, "");
        EnableWindow(GetDlgItem(dialog, CVTR_IDC_LABEL), FALSE);
        EnableWindow(GetDlgItem(dialog, CVTR_IDC_SERIAL), FALSE);
        return;
    }
    for (int id : {CVTR_IDC_LABEL, CVTR_IDC_SERIAL}) {
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, EDIT_TEXT_SIZE - 1, 0);
        EnableWindow(GetDlgItem(dialog, id), TRUE);
    }
    SetDlgItemText(dialog, CVTR_IDC_LABEL, converter->szName);
    SetDlgItemText(dialog, CVTR_IDC_SERIAL, converter->szSerial);
}

// The converter must be an existing connector record and is changed in place. The result tells
// whether the dialog was ended through a successful OK.
bool convertr_runEditConverterDialog(HWND parent, tagCONNECTOR* converter)
{
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    EditConverterDialog dialog(converter);
    return dialog.doModal(parent, CVTR_EDIT_DIALOG);
}

// WS_GROUP on the first radio button starts the group for the pair. Their captions are
// placeholders that showPositionChoice replaces, and SS_NOPREFIX shows an ampersand in an object
// name as typed.
void convertr_registerEditTemplate(HINSTANCE module)
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(
        module, dlgtemplate_standard(CVTR_EDIT_DIALOG, "Edit Converter", 240, 166,
                                     {
                                         DlgLText("", CVTR_IDC_KIND_TEXT, 7, 7, 226, 8),
                                         DlgLText("Between", -1, 7, 21, 34, 8),
                                         DlgLText("", CVTR_IDC_UPPER_END, 44, 21, 189, 8, SS_NOPREFIX),
                                         DlgLText("and", -1, 7, 33, 34, 8),
                                         DlgLText("", CVTR_IDC_LOWER_END, 44, 33, 189, 8, SS_NOPREFIX),
                                         DlgLText("&Label:", -1, 7, 51, 44, 8),
                                         DlgEditText(CVTR_IDC_LABEL, 56, 49, 80, 12, edit),
                                         DlgLText("&Serial No.:", -1, 7, 69, 44, 8),
                                         DlgEditText(CVTR_IDC_SERIAL, 56, 67, 80, 12, edit),
                                         DlgGroupBox("Position", -1, 7, 86, 160, 48),
                                         DlgAutoRadioButton("Near Processor", CVTR_IDC_NEAR_UPPER, 14, 98, 148, 10,
                                                            WS_GROUP | WS_TABSTOP),
                                         DlgAutoRadioButton("Near Control Unit", CVTR_IDC_NEAR_LOWER, 14, 114, 148, 10),
                                         DlgPushButton("In&fo...", CVTR_IDC_INFO, 176, 90, 50, 14, WS_TABSTOP),
                                     },
                                     DlgButtonRow{20, 144, 56, true}));
}
