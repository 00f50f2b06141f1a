// EDIT_STRING: a string's label and installed flag in one unit of work, and
// the doors to its physical description, its interfaces' order and count,
// its user data, its units and their devices. Special strings keep their
// make-up: the doors that change it are closed for them.
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/deleters.h"
#include "di/gen.h"
#include "di/hos.h"
#include "di/stringtp.h"
#include "main/ctrl/devdialogs.h"
#include "main/ctrl/strdialogs.h"
#include "main/ctrl/unitdialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "main/windialog.h"
#include "objrows.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "strsmall.h"

namespace {

// The most characters a label can have, without the terminating null: the edit control is limited
// to it and onOK's buffer is one larger.
constexpr int32_t STRING_LABEL_SIZE = 16;
// The flag says the opposite of the check box: set means not installed, so each reading and
// writing turns it round.
constexpr uint16_t STRING_NOT_INSTALLED = 0x1;

// Two kinds of change meet here. Label and installed flag wait in their controls until onOK stores
// them together, while units, interfaces, type and user data are changed through other dialogs or
// at once, each in its own step and followed by committed. Leaving the dialog thus does not take
// back what a door has stored. After each such step the parts of the display it can affect are
// read again from the string.
class EditStringDialog : public WinDialog {
public:
    explicit EditStringDialog(tagHOS* hos) : WinDialog(DEVCRE_EDIT_STRING_HELP, 1), hos_(hos) {}

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    bool internal() const { return hos_isInternalDirectorDevice(hos_); }
    void showCounts();
    void fillInterfaces() { objrows_fill(hwnd, DEVCRE_IDC_STR_INTERFACES, objrows_records(strsmall_interfaces(hos_))); }
    // The unit list filled again with the rows selected before.
    void refillUnits(bool keepSelection = true);
    void setUnitButtons();
    bool unitCountFixed() const;
    void createUnit();
    void editUnits();
    void deleteUnits();
    void committed() { cancelToClose(); }

    tagHOS* hos_;
};

void EditStringDialog::showCounts()
{
    SetDlgItemText(hwnd, DEVCRE_IDC_ES_HEADING, strsmall_name(hos_).c_str());
    SetDlgItemText(hwnd, DEVCRE_IDC_STR_DEVICES, std::to_string(strsmall_deviceCount(hos_)).c_str());
}

void EditStringDialog::refillUnits(bool keepSelection)
{
    // Rows are remembered by number, so keeping the selection makes sense only while the same
    // units stay in the same rows. Callers pass false after a change of type or a deletion.
    const std::vector<int> rows = objrows_selectedRows(hwnd, DEVCRE_IDC_ES_UNITS);
    objrows_fill(hwnd, DEVCRE_IDC_ES_UNITS, objrows_records(strsmall_units(hos_)));
    if (keepSelection)
        objrows_selectRows(hwnd, DEVCRE_IDC_ES_UNITS, rows);
    // Comes last, since it counts the rows just filled in.
    setUnitButtons();
}

void EditStringDialog::setUnitButtons()
{
    // Edit and Delete depend on there being units, not on a selection; editUnits and deleteUnits
    // therefore handle an empty selection themselves. Inside a director units can be edited but
    // neither created nor deleted.
    const bool any = objrows_count(hwnd, DEVCRE_IDC_ES_UNITS) > 0;
    for (auto [id, on] : {std::pair{DEVCRE_IDC_ES_UNIT_CREATE, !internal()}, std::pair{DEVCRE_IDC_ES_UNIT_EDIT, any},
                          std::pair{DEVCRE_IDC_ES_UNIT_DELETE, any && !internal()}}) {
        if (on)
            gen_cmenable(hwnd, id);
        else
            gen_cmdisable(hwnd, id);
    }
}

BOOL EditStringDialog::onInitDialog(HWND)
{
    // onOK returns this value when label and flag are unchanged.
    result = 0;
    showCounts();
    SendDlgItemMessage(hwnd, DEVCRE_IDC_ES_LABEL, EM_LIMITTEXT, STRING_LABEL_SIZE, 0);
    SetDlgItemText(hwnd, DEVCRE_IDC_ES_LABEL, hos_->szName);
    CheckDlgButton(hwnd, DEVCRE_IDC_ES_INSTALLED,
                   (hos_->wFlags & STRING_NOT_INSTALLED) == 0 ? BST_CHECKED : BST_UNCHECKED);
    // A string may have no type; its description is then left empty.
    SetDlgItemText(hwnd, DEVCRE_IDC_ES_TYPE, hos_->lpStringType != nullptr ? hos_->lpStringType->szName : "");
    objrows_setTabStops(hwnd, DEVCRE_IDC_STR_INTERFACES);
    objrows_setTabStops(hwnd, DEVCRE_IDC_ES_UNITS);
    fillInterfaces();
    refillUnits(false);
    // The label, the user data and the editing of units stay open for special strings. This comes
    // after the lists are filled and is not repeated, as none of the refreshing code enables these
    // controls.
    if (devcre_isSpecialString(hos_))
        for (int id : {DEVCRE_IDC_ES_CHANGE_TYPE, DEVCRE_IDC_ES_ORDER, DEVCRE_IDC_ES_COUNT, DEVCRE_IDC_ES_UNITS_DEVICES,
                       DEVCRE_IDC_ES_INSTALLED})
            gen_cmdisable(hwnd, id);
    gen_selectEdit(hwnd, DEVCRE_IDC_ES_LABEL);
    return FALSE;
}

// A zero answer means that the type offers no choice of unit counts. createUnit and deleteUnits
// both ask this first and then only show a message.
bool EditStringDialog::unitCountFixed() const
{
    OclTemplate<void> allowed(4);
    return stringtp_getAllowedUnits(hos_->lpStringType, allowed.getOclRef()) == 0;
}

void EditStringDialog::createUnit()
{
    if (unitCountFixed()) {
        gen_messageInfo(RingString(MSGID_THIS_STRINGS_PHYSICAL_DESCRIPTION_DOES));
        return;
    }
    if (devcre_createUnit(hwnd, hos_) != 0)
        committed();
    // Runs after a cancel as well, which at worst fills the list with the same units.
    refillUnits();
}

void EditStringDialog::editUnits()
{
    const std::vector<tagUNIT*> chosen = objrows_selectedAs<tagUNIT>(hwnd, DEVCRE_IDC_ES_UNITS);
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    // The units are edited one after the other, and the first cancel ends the run. With three
    // chosen and the second cancelled, the first keeps its changes and the third is not opened.
    for (tagUNIT* unit : chosen) {
        if (devcre_editUnit(hwnd, unit) == 0)
            break;
        committed();
    }
    refillUnits();
}

void EditStringDialog::deleteUnits()
{
    // The checks go from the string to the selection to the user's consent, all ahead of the unit
    // of work, so that none of them has anything to back out.
    if (unitCountFixed()) {
        gen_messageInfo(RingString(MSGID_THIS_STRINGS_PHYSICAL_DESCRIPTION_DOES));
        return;
    }
    const std::vector<tagUNIT*> chosen = objrows_selectedAs<tagUNIT>(hwnd, DEVCRE_IDC_ES_UNITS);
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    // A string must keep at least one unit: of three units two can be deleted in one go, but not
    // all three. The sizes can be compared directly because each selected row gives one record.
    if (static_cast<int32_t>(chosen.size()) == objrows_count(hwnd, DEVCRE_IDC_ES_UNITS)) {
        gen_messageError(RingString(MSGID_YOU_MAY_NOT_DELETE_ALL));
        return;
    }
    if (gen_confirmDelete(hwnd, RingString(MSGID_UNIT_S)) == 0)
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    bool deleted = true;
    for (tagUNIT* unit : chosen) {
        // The first failure backs out the whole unit of work, including the units deleted before
        // it, and the loop must stop there, as no unit of work is open any longer.
        if (!unit_delete(hwnd, unit)) {
            deleted = false;
            uow_backout();
            break;
        }
    }
    if (deleted) {
        uow_markForBuild();
        // The outcome is taken over into deleted, so that a failed end of the unit also counts as
        // no deletion below.
        deleted = uow_end(RingString(MSGID_DELETION_OF_UNIT_S)) != 0;
        if (deleted)
            committed();
    }
    showCounts();
    // After a deletion the old row numbers would point at other units, so the selection is
    // dropped; if nothing was deleted it is kept for another try.
    refillUnits(!deleted);
}

LRESULT EditStringDialog::onCommand(int id, HWND, int code)
{
    // Handled ahead of the BN_CLICKED test, which would otherwise turn the list's codes away.
    if (id == DEVCRE_IDC_ES_UNITS) {
        if (code == LBN_SELCHANGE)
            setUnitButtons();
        else if (code == LBN_DBLCLK && IsWindowEnabled(GetDlgItem(hwnd, DEVCRE_IDC_ES_UNIT_EDIT)))
            editUnits();
        return 1;
    }
    if (code != BN_CLICKED)
        return 0;
    switch (id) {
    case DEVCRE_IDC_ES_UNITS_DEVICES:
        if (devcre_showUnitsDevices(hwnd, hos_) != 0) {
            refillUnits();
            committed();
        }
        return 1;
    case DEVCRE_IDC_ES_CHANGE_TYPE:
        if (devcre_runStringTypeChange(hwnd, hos_)) {
            // A new type can alter the device count, the interfaces and the units alike, so
            // everything shown is read again. The unit selection is not kept, as the rows may now
            // stand for other units.
            SetDlgItemText(hwnd, DEVCRE_IDC_ES_TYPE, hos_->lpStringType->szName);
            showCounts();
            fillInterfaces();
            refillUnits(false);
            committed();
        }
        return 1;
    case DEVCRE_IDC_ES_ORDER:
    case DEVCRE_IDC_ES_COUNT:
        // Both doors affect the interfaces alone, so they share the refresh and the unit list is
        // left as it is.
        if ((id == DEVCRE_IDC_ES_ORDER ? devcre_orderHosInts(hwnd, hos_) : devcre_changeHosIntCount(hwnd, hos_)) != 0) {
            fillInterfaces();
            committed();
        }
        return 1;
    case DEVCRE_IDC_ES_INFO:
        // User data is not shown in this dialog, so there is nothing to refresh.
        if (userflds_editUserData(hwnd, hos_->lpUserFields, &hos_->hdr) != 0)
            committed();
        return 1;
    case DEVCRE_IDC_ES_UNIT_CREATE:
        createUnit();
        return 1;
    case DEVCRE_IDC_ES_UNIT_EDIT:
        editUnits();
        return 1;
    case DEVCRE_IDC_ES_UNIT_DELETE:
        deleteUnits();
        return 1;
    default:
        return 0;
    }
}

LRESULT EditStringDialog::onOK()
{
    char label[STRING_LABEL_SIZE + 1] = {};
    GetDlgItemText(hwnd, DEVCRE_IDC_ES_LABEL, label, sizeof label);
    const bool installed = IsDlgButtonChecked(hwnd, DEVCRE_IDC_ES_INSTALLED) == BST_CHECKED;
    // The flag is turned round before it is compared: a clear flag matches a checked box.
    if (lstrcmp(label, hos_->szName) == 0 && installed == ((hos_->wFlags & STRING_NOT_INSTALLED) == 0)) {
        // Nothing of its own to store: the dialog's result says whether a
        // door committed.
        EndDialog(hwnd, result);
        return 0;
    }
    // Refused before the unit of work starts; the label is selected again so that it can be
    // corrected at once. An unchanged label does not get this far unless the installed flag was
    // changed.
    if (std::strchr(label, '.') != nullptr) {
        gen_messageError(DEVCRE_LABEL_WITH_DOT);
        gen_selectEdit(hwnd, DEVCRE_IDC_ES_LABEL);
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    // The record has to be saved inside the unit of work and before the first write, as a later
    // copy would already hold the new label.
    undo_save(&hos_->hdr);
    // Copies at most the field's size including the terminating null, which is always written.
    lstrcpyn(hos_->szName, label, sizeof hos_->szName);
    // Only the one bit changes: flags of 0x5 become 0x4 when installed is checked, and 0x4 becomes
    // 0x5 when it is not. The cast is needed because the bit operators work in int.
    hos_->wFlags =
        static_cast<uint16_t>(installed ? hos_->wFlags & ~STRING_NOT_INSTALLED : hos_->wFlags | STRING_NOT_INSTALLED);
    uow_markForBuild();
    // If the unit of work fails to end, the dialog stays open with the user's entries.
    if (uow_end(RingStringFilled(MSGID_CHANGES_TO_STRING, label).c_str())) {
        result = 1;
        EndDialog(hwnd, 1);
    }
    return 0;
}

PlatDialog editStringTemplate()
{
    constexpr DWORD list =
        LBS_NOTIFY | LBS_USETABSTOPS | LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    // The interface list is for viewing and allows one selected row at most; order and count are
    // changed through the buttons below it. The unit list takes the extended selection that
    // editing and deleting several units needs.
    constexpr DWORD plainList = LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(
        DEVCRE_EDIT_STRING_DIALOG, "Edit String", 330, 256,
        {
            DlgLText("", DEVCRE_IDC_ES_HEADING, 6, 6, 200, 8, SS_NOPREFIX),
            DlgLText("Number of devices:", -1, 6, 18, 80, 8),
            DlgLText("", DEVCRE_IDC_STR_DEVICES, 88, 18, 60, 8, SS_NOPREFIX),
            DlgLText("&Label:", -1, 6, 34, 80, 8),
            DlgEditText(DEVCRE_IDC_ES_LABEL, 88, 32, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgAutoCheckBox("&Physically Installed", DEVCRE_IDC_ES_INSTALLED, 176, 33, 90, 10, WS_TABSTOP),
            DlgLText("Physical Description:", -1, 6, 50, 80, 8),
            DlgLText("", DEVCRE_IDC_ES_TYPE, 88, 50, 180, 8, SS_NOPREFIX),
            DlgPushButton("In&fo...", DEVCRE_IDC_ES_INFO, 6, 64, 76, 14, WS_TABSTOP),
            DlgPushButton("&Units/Devices...", DEVCRE_IDC_ES_UNITS_DEVICES, 88, 64, 76, 14, WS_TABSTOP),
            DlgPushButton("Change Physical De&sc...", DEVCRE_IDC_ES_CHANGE_TYPE, 170, 64, 96, 14, WS_TABSTOP),
            DlgGroupBox("In&terfaces", -1, 6, 84, 260, 78),
            DlgListBox(DEVCRE_IDC_STR_INTERFACES, 12, 96, 248, 44, plainList),
            DlgPushButton("&Order Interfaces...", DEVCRE_IDC_ES_ORDER, 12, 142, 96, 14, WS_TABSTOP),
            DlgPushButton("Change # of &Interfaces...", DEVCRE_IDC_ES_COUNT, 114, 142, 104, 14, WS_TABSTOP),
            DlgGroupBox("U&nits", -1, 6, 166, 260, 84),
            DlgListBox(DEVCRE_IDC_ES_UNITS, 12, 178, 248, 50, list),
            DlgPushButton("&Edit...", DEVCRE_IDC_ES_UNIT_EDIT, 12, 230, 56, 14, WS_TABSTOP),
            DlgPushButton("&Create...", DEVCRE_IDC_ES_UNIT_CREATE, 74, 230, 56, 14, WS_TABSTOP),
            DlgPushButton("&Delete", DEVCRE_IDC_ES_UNIT_DELETE, 136, 230, 56, 14, WS_TABSTOP),
        },
        DlgButtonRow{274, 6, 18, false});
}

} // namespace

void stredit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, editStringTemplate());
}

int32_t devcre_editString(HWND owner, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    EditStringDialog dialog(hos);
    // Any non-zero result of the dialog becomes 1, which callers take as the sign to show the
    // string anew.
    return dialog.doModal(owner, DEVCRE_EDIT_STRING_DIALOG) ? 1 : 0;
}

// True if any one of the three kinds applies. onInitDialog asks this, while the unit buttons test
// only for the device inside a director.
bool devcre_isSpecialString(const tagHOS* hos)
{
    return hos_isCFContainer(hos) || hos_isInternalDirectorDevice(hos) || hos_isSCTCContainer(hos);
}
