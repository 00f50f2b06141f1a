// DEVICE_OSCONFIG: a device set defined to a set of OS configurations, or
// its definitions there changed, with the parameters the host prescribes for
// the first device in the first configuration; the input checked against
// what the devices have and sent in one unit of work.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrl/cuprompts.h"
#include "devdlgs.h"
#include "devosgrid.h"
#include "devosshared.h"
#include "devtext.h"
#include "di/dierror.h"
#include "di/gen.h"
#include "di/opsysops.h"
#include "hi/hiframe.h"
#include "hi/hiprompt.h"
#include "hi/hopsyshost.h"
#include "main/dev/devfltr.h"
#include "main/dev/devoscheck.h"
#include "main/devos.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"

namespace {

constexpr char DEFINE_ALL_QUESTION[] = "This operation will define all of the devices to the operating system using "
                                       "the parameters shown.  Is this what you want?";
constexpr char UPDATE_ALL_QUESTION[] = "This operation will update all of the devices to use the parameters shown "
                                       "which have been marked for being updated. Is this what you want?";
// Leaves room to see more than the single digit the edit accepts from typing. Three hex digits are
// at most FFF, so the conversion cannot overflow.
constexpr int SCHS_READ_LIMIT = 3;

// The pattern is used as the format itself, so it must take exactly one string. A result longer
// than the buffer is cut.
std::string format(const char* pattern, const char* value)
{
    char text[RINGSTRING_SIZE * 2] = {};
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string hexDigit(uint32_t value)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

// Starts from IDNO, so if no button is stored the answer counts as No.
bool askYesNo(HWND owner, const std::string& question)
{
    int pressed = IDNO;
    gen_messageBox(&pressed, owner, question.c_str(), main_getCaption(), MB_YESNO | MB_ICONQUESTION);
    return pressed == IDYES;
}

// Runs one edit from the host's proposal to the unit of work. block_ carries the proposal in and
// the user's input out, copy_ keeps the proposed values to compare with and restore, and
// agreement_ decides which marks, notes and questions apply. Update marks matter only when every
// device is already defined; otherwise every parameter is sent.
class DeviceOsDialog : public WinDialog {
public:
    // The sets are held twice: as vectors for the checks here, and as the original lists for the
    // calls that make and update the connections. Both must be non-empty, because the first device
    // and first configuration are used without a test throughout.
    DeviceOsDialog(OCL devices, OCL opsyss)
        : WinDialog(DEVOS_PARAMETERS_HELP, 1), devices_(ocl_records<tagHDEV>(devices)),
          opsyss_(ocl_records<tagHOPSYS>(opsyss)), deviceSet_(devices), opsysSet_(opsyss)
    {
        LOCALASSERT(!devices_.empty() && !opsyss_.empty());
    }
    bool changed() const { return changed_; }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    bool allDefined() const { return agreement_.defined == agreement_.total; }
    // False also when no device is defined at all. With 0 of 3 defined, both this and allDefined
    // are false, so a completely new definition brings no note and no question about defining all;
    // with 1 of 3 this is true.
    bool someUndefined() const { return agreement_.defined > 0 && agreement_.defined < agreement_.total; }
    // Must cover the same cases in which placeNotes shows a note, since buildGrid uses it to keep
    // the space below the frame free.
    bool noteNeeded() const { return someUndefined() || agreement_.valuesDiffer || agreement_.schsDiffer; }
    void countDevices();
    void showTexts();
    bool buildGrid();
    void placeNotes(int grow);
    void hideUpdateColumn();
    void fail();
    bool isFeature(int row) const;
    std::string valueText(int row) const;
    bool valueEqualsStored(int row) const;
    void compareRow(int row, bool fromEdit);
    void onValue(int row, int code);
    void onUpdateBox(int row);
    void restoreValue(int row);
    void onSchsEdit();
    void onSchsBox();
    bool readSchs(uint32_t* value) const;
    void setUpdateBox(int row, bool on);
    bool readValues();
    bool confirmChanges(uint32_t schs);
    void apply(uint32_t schs);

    std::vector<tagHDEV*> devices_;
    std::vector<tagHOPSYS*> opsyss_;
    OCL deviceSet_;
    OCL opsysSet_;
    // readValues overwrites the values and update flags, but leaves ulSCHS as proposed. The edited
    // subchannel set is therefore passed separately, and comparing it with ulSCHS still tells
    // whether it was changed.
    HDevOSAttrs block_{};
    // Taken right after the start; its update flags mark the parameters
    // whose values differ among the devices.
    HDevOSAttrs copy_{};
    // Started in onInitDialog and ended on each path that closes the dialog. A failed or refused
    // OK leaves it running, because the user can try again.
    HDevConnection connection_;
    DevOsGrid grid_;
    DevOsAgreement agreement_;
    bool standalone_ = false;
    // -1 none, -2 after the value control lost the focus.
    int editing_ = -1;
    // Set while the code itself fills controls. onCommand then drops the notifications, which
    // would otherwise be taken for user edits and change the update boxes.
    bool quiet_ = false;
    // Set only after the unit of work has ended successfully. An OK with nothing to send closes
    // the dialog with this still false.
    bool changed_ = false;
};

void DeviceOsDialog::countDevices()
{
    agreement_ = devos_compareDevices(devices_, opsyss_);
}

// Closes with the same result as Cancel, so the caller sees no change.
void DeviceOsDialog::fail()
{
    connection_.end();
    EndDialog(hwnd, 0);
}

// The order matters: the agreement must be known before the texts and the grid are built, and the
// block must be filled and its count checked before any row is read. The result is FALSE because
// the focus is set here, which tells the dialog manager not to set its own.
BOOL DeviceOsDialog::onInitDialog(HWND)
{
    standalone_ = getRunningStandalone() != 0;
    countDevices();
    if (!connection_.start(opsyss_[0], devices_[0], &block_, hwnd)) {
        fail();
        return FALSE;
    }
    // The count comes from the host and indexes the block's fixed entries.
    if (block_.ulNumParm > HDEVOSATTRS_MAX_PARMS) {
        diDisplayHIError(hwnd, HI_RC_UNEXPECTED_OUTPUT);
        fail();
        return FALSE;
    }
    // Copied before the user can edit anything. The flags are cleared because in the copy they
    // mean something else, and buildGrid sets them.
    copy_ = block_;
    for (HDevOSAttrsEntry& entry : copy_.aEntries)
        entry.bUpdate = 0;
    copy_.bUpdateSCHS = 0;
    showTexts();
    if (!buildGrid()) {
        fail();
        return FALSE;
    }
    HWND focus = grid_.control(0, DEVOS_VALUE);
    // Without a first value control, or in production or read-only mode, the focus goes to OK
    // rather than to a value.
    if (focus == nullptr || getConfigIsProd() || getTreatPWSAsReadOnly())
        focus = GetDlgItem(hwnd, IDOK);
    SetFocus(focus);
    return FALSE;
}

// Shows the first device's own subchannel set if it has one, else the proposed one. If the device
// has 1 and the host proposes 0, the edit shows 1 and the update box starts checked. Notifications
// are held off, since setting the edit's text would otherwise run onSchsEdit.
void DeviceOsDialog::showTexts()
{
    quiet_ = true;
    devos_showDevices(hwnd, deviceSet_, false);
    const tagHDEVOS* first = devos_definitionOf(devices_[0], opsyss_[0]);
    // One hex digit, as OK reads it back.
    const uint32_t schs =
        first != nullptr && first->lpHDevOSTemp != nullptr ? first->lpHDevOSTemp->ulSCHS : block_.ulSCHS;
    SendDlgItemMessage(hwnd, DEVOS_IDC_SCHS, EM_LIMITTEXT, 1, 0);
    SetDlgItemText(hwnd, DEVOS_IDC_SCHS, hexDigit(schs).c_str());
    std::string type = devtext_slot(block_.szDevUnit);
    if (block_.szDevModel[0] != '\0')
        type += "-" + devtext_slot(block_.szDevModel);
    SetDlgItemText(hwnd, DEVOS_IDC_TYPE, type.c_str());
    SetDlgItemText(hwnd, DEVOS_IDC_OPSYS, devtext_slot(opsyss_[0]->szId).c_str());
    SetDlgItemText(hwnd, DEVOS_IDC_OS_TYPE, devos_kindName(opsyss_[0]->ulType));
    SetDlgItemText(hwnd, DEVOS_IDC_DESCRIPTION, devtext_slot(opsyss_[0]->szDescription).c_str());
    if (standalone_) {
        EnableWindow(GetDlgItem(hwnd, DEVOS_IDC_REQ_HEADER), FALSE);
        EnableWindow(GetDlgItem(hwnd, DEVOS_IDC_DESCRIPTION_HEADER), FALSE);
    }
    SetDlgItemText(hwnd, DEVOS_IDC_SCHS_LABEL, agreement_.schsDiffer ? "*Subchannel Set ID" : "Subchannel Set ID");
    // The first device has a subchannel set of its own: the edit differs
    // from the proposal only when the user makes it so.
    CheckDlgButton(hwnd, DEVOS_IDC_UPDATE_SCHS, !allDefined() || schs != block_.ulSCHS ? BST_CHECKED : BST_UNCHECKED);
    quiet_ = false;
}

// Sizes the grid, then the dialog, then the notes and the frame. A false result makes onInitDialog
// close the dialog.
bool DeviceOsDialog::buildGrid()
{
    grid_.takePrototypes(hwnd);
    const int rows = static_cast<int>(block_.ulNumParm);
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT frame{};
    GetClientRect(GetDlgItem(hwnd, DEVOS_IDC_FRAME), &frame);
    // When a note is needed the rows must stay within the frame; without one they may use the
    // space down to the bottom of the dialog.
    const int available =
        noteNeeded() ? static_cast<int>(frame.bottom - frame.top) : static_cast<int>(client.bottom) - grid_.top();
    // At least one row is aimed for, but never more than exist. With 100 pixels available, a pitch
    // of 24 and 10 rows, 4 are visible; with 2 rows, 2 are; with none, 0.
    const int visible = std::min(std::max(1, available / grid_.pitch()), rows);
    // Without parameters the grid keeps one empty row rather than vanish.
    const int room = std::max(visible, 1);
    std::vector<std::string> names;
    // Differing names are collected only when all devices are defined, so there is nothing to mark
    // otherwise.
    const bool marking = allDefined() && agreement_.valuesDiffer;
    for (int row = 0; row < rows; ++row) {
        HDevOSAttrsEntry& entry = block_.aEntries[row];
        const bool differs = marking && agreement_.differingNames.count(devtext_slot(entry.szParmName)) != 0;
        // This flag later lets onUpdateBox accept a mark on an unchanged value, which makes sense
        // only where the devices disagree.
        copy_.aEntries[row].bUpdate = differs ? 1 : 0;
        names.push_back(differs ? "*" + devtext_slot(entry.szParmName) : devtext_slot(entry.szParmName));
    }
    quiet_ = true;
    const bool built = grid_.createRows(block_, names, standalone_);
    quiet_ = false;
    if (!built)
        return false;
    // The grid is the visible rows' height; the dialog follows it.
    const int grow = room * grid_.pitch() - available;
    RECT window{};
    GetWindowRect(hwnd, &window);
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!grid_.setVisibleRows(visible))
        return false;
    // Has to follow the resize above, since without a note the frame's height is taken from the
    // new client area.
    placeNotes(grow);
    grid_.layout(0, !allDefined());
    hideUpdateColumn();
    return true;
}

// At most one note is shown, and missing definitions take precedence over differences. The shown
// note moves by as much as the dialog grew, so it keeps its distance from the bottom edge.
void DeviceOsDialog::placeNotes(int grow)
{
    HWND frame = GetDlgItem(hwnd, DEVOS_IDC_FRAME);
    RECT frameRect{};
    GetWindowRect(frame, &frameRect);
    gen_rcScreenToClient(hwnd, &frameRect);
    const auto moveDown = [&](int id) {
        HWND note = GetDlgItem(hwnd, id);
        RECT r{};
        GetWindowRect(note, &r);
        gen_rcScreenToClient(hwnd, &r);
        SetWindowPos(note, nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(note, SW_SHOW);
    };
    ShowWindow(GetDlgItem(hwnd, DEVOS_IDC_DIFFER_NOTE), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, DEVOS_IDC_UNDEFINED_NOTE), SW_HIDE);
    int frameHeight = frameRect.bottom - frameRect.top + grow;
    if (someUndefined()) {
        char pattern[RINGSTRING_SIZE] = {};
        // The control's own text is the pattern and is then replaced by the result, so this works
        // once per dialog. With 3 of 5 devices defined it reads "2 of the 5 devices are not yet
        // defined".
        GetDlgItemText(hwnd, DEVOS_IDC_UNDEFINED_NOTE, pattern, sizeof pattern);
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, pattern, static_cast<int>(agreement_.total - agreement_.defined),
                      static_cast<int>(agreement_.total));
        SetDlgItemText(hwnd, DEVOS_IDC_UNDEFINED_NOTE, text);
        moveDown(DEVOS_IDC_UNDEFINED_NOTE);
    } else if (agreement_.valuesDiffer || agreement_.schsDiffer) {
        // One message covers both kinds of difference, and the other two cover parameter values
        // alone and the subchannel set alone.
        const int32_t note = agreement_.valuesDiffer && agreement_.schsDiffer ? MSGID_NOT_ALL_OF_DEVICES_USE
                             : agreement_.valuesDiffer                        ? MSGID_NOT_ALL_OF_DEVICES_USE_5809
                                                                              : MSGID_NOT_ALL_OF_DEVICES_USE_5810;
        SetDlgItemText(hwnd, DEVOS_IDC_DIFFER_NOTE, RingString(note));
        moveDown(DEVOS_IDC_DIFFER_NOTE);
    } else {
        // With no note below it, the frame reaches down to the bottom of the dialog.
        RECT client{};
        GetClientRect(hwnd, &client);
        frameHeight = client.bottom - grid_.top();
    }
    SetWindowPos(frame, nullptr, 0, 0, frameRect.right - frameRect.left, frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Unless all devices are defined, readValues marks everything for sending, so the user has no
// choice to make here.
void DeviceOsDialog::hideUpdateColumn()
{
    if (allDefined())
        return;
    for (int id : {DEVOS_IDC_UPDATE_HEADER, DEVOS_IDC_UPDATE_SCHS, DEVOS_IDC_UPDATE_SCHS_LABEL})
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
}

// Such a row is read and set as a check box. When running standalone every value is handled as
// text, whatever the entry's flags say.
bool DeviceOsDialog::isFeature(int row) const
{
    const HDevOSAttrsEntry& entry = block_.aEntries[row];
    return !standalone_ && (entry.bFeature || entry.bYesNo);
}

// Gives check boxes and text fields one form, so the comparison and readValues need not tell them
// apart at the control. Text beyond DEVOS_VALUE_LIMIT is cut.
std::string DeviceOsDialog::valueText(int row) const
{
    HWND value = grid_.control(row, DEVOS_VALUE);
    if (isFeature(row))
        return SendMessage(value, BM_GETCHECK, 0, 0) == BST_CHECKED ? "Yes" : "No";
    char text[DEVOS_VALUE_LIMIT + 1] = {};
    GetWindowText(value, text, sizeof text);
    return text;
}

// Compares with the copy, because block_ holds the user's input after the first OK. For a check
// box only the stored first letter counts: "Y" and "YES" both equal a checked box, and an empty
// value equals an unchecked one.
bool DeviceOsDialog::valueEqualsStored(int row) const
{
    const std::string stored = copy_.aEntries[row].szParmValue;
    if (isFeature(row))
        return (valueText(row) == "Yes") == (stored[0] == 'Y');
    return valueText(row) == stored;
}

// BM_SETCHECK sends no BN_CLICKED, so marking a row from code does not come back through
// onUpdateBox.
void DeviceOsDialog::setUpdateBox(int row, bool on)
{
    SendMessage(grid_.control(row, DEVOS_UPDATE), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Keeps a row's mark in step with its text. Direct edits mark any difference, including an emptied
// value; the later check from handleMessage leaves the box alone while the text is empty.
void DeviceOsDialog::compareRow(int row, bool fromEdit)
{
    if (valueEqualsStored(row)) {
        // A row whose flag is already set in the block, either as received or by an earlier OK,
        // keeps its mark even when the value is back to the proposed one.
        if (!block_.aEntries[row].bUpdate)
            setUpdateBox(row, false);
        if (!fromEdit)
            editing_ = -1;
    } else if (fromEdit || !valueText(row).empty()) {
        setUpdateBox(row, true);
    }
}

void DeviceOsDialog::onValue(int row, int code)
{
    // Notification codes overlap between control classes: 7 is CBN_DROPDOWN from a combo box but
    // BN_KILLFOCUS from a button. The combo codes may therefore be tested only for rows that
    // really are combo boxes.
    const bool combo = block_.aEntries[row].bValueList && !isFeature(row);
    if (code == EN_KILLFOCUS || (combo && (code == CBN_EDITCHANGE || code == CBN_KILLFOCUS || code == CBN_CLOSEUP))) {
        editing_ = -2;
        return;
    }
    // The host is asked for the permitted values each time the list opens. The return code goes
    // along with the count, so the fill routine learns of a failed request.
    if (combo && code == CBN_DROPDOWN) {
        int32_t count = 0;
        const int32_t rc = hiDevParmValueCount(opsyss_[0]->szId, devices_[0], block_.aEntries[row].szParmName, &count);
        cuprompt_fillCombo(hwnd, devos_gridId(row, DEVOS_VALUE), rc, count, hiNextDevParmValue);
        return;
    }
    // A check box has no half-typed state, so its mark simply follows the comparison and the row
    // is not tracked as being edited.
    if (isFeature(row)) {
        setUpdateBox(row, !valueEqualsStored(row));
        return;
    }
    compareRow(row, true);
    // From now on handleMessage rechecks this row until its value equals the proposal again or the
    // control reports that editing has ended.
    editing_ = row;
}

// Puts back the value proposed at the start, not the one from the last OK. Notifications are held
// off so that the restored text does not count as an edit.
void DeviceOsDialog::restoreValue(int row)
{
    quiet_ = true;
    HWND value = grid_.control(row, DEVOS_VALUE);
    const char* stored = copy_.aEntries[row].szParmValue;
    if (isFeature(row)) {
        SendMessage(value, BM_SETCHECK, stored[0] == 'Y' ? BST_CHECKED : BST_UNCHECKED, 0);
    } else {
        SetWindowText(value, std::string(stored, strnlen(stored, DEVOS_VALUE_LIMIT)).c_str());
    }
    quiet_ = false;
}

// Clearing the box also undoes the edit. Setting it by hand is accepted only for parameters whose
// values differ among the devices; a changed value has already marked its row through compareRow,
// so elsewhere a mark by hand would send an unchanged value.
void DeviceOsDialog::onUpdateBox(int row)
{
    if (!allDefined())
        return;
    if (SendMessage(grid_.control(row, DEVOS_UPDATE), BM_GETCHECK, 0, 0) != BST_CHECKED) {
        restoreValue(row);
        return;
    }
    if (copy_.aEntries[row].bUpdate)
        return;
    gen_messageError(RingString(MSGID_YOU_CAN_FLAG_SUBCHANNEL_SET));
    setUpdateBox(row, false);
}

// Fails on empty input or on any character that is not a hex digit, and then leaves *value
// untouched. "A" gives 10.
bool DeviceOsDialog::readSchs(uint32_t* value) const
{
    char text[SCHS_READ_LIMIT + 1] = {};
    GetDlgItemText(hwnd, DEVOS_IDC_SCHS, text, sizeof text);
    if (text[0] == '\0')
        return false;
    // Checked digit by digit because strtoul would accept leading blanks or a sign and silently
    // stop at the first bad character.
    for (const char* c = text; *c != '\0'; ++c)
        if (!std::isxdigit(static_cast<unsigned char>(*c)))
            return false;
    *value = static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
    return true;
}

// Invalid input counts as a change. With 0 proposed, typing 1 checks the box and going back to 0
// clears it, unless the devices' subchannel sets differ: then a mark on an unchanged value is
// meaningful and stays.
void DeviceOsDialog::onSchsEdit()
{
    uint32_t schs = 0;
    const bool valid = readSchs(&schs);
    if (!valid || schs != block_.ulSCHS)
        CheckDlgButton(hwnd, DEVOS_IDC_UPDATE_SCHS, BST_CHECKED);
    else if (!agreement_.schsDiffer && allDefined())
        CheckDlgButton(hwnd, DEVOS_IDC_UPDATE_SCHS, BST_UNCHECKED);
}

// Until all devices are defined the subchannel set has to be sent, so the box is forced back on.
// Otherwise clearing it restores the host's proposal, which may not be the set the first device
// has now.
void DeviceOsDialog::onSchsBox()
{
    const bool on = IsDlgButtonChecked(hwnd, DEVOS_IDC_UPDATE_SCHS) == BST_CHECKED;
    if (!allDefined()) {
        if (!on) {
            CheckDlgButton(hwnd, DEVOS_IDC_UPDATE_SCHS, BST_CHECKED);
            gen_messageError(RingString(MSGID_DEVICE_S_IS_ARE_NOT));
        }
        return;
    }
    if (!on) {
        quiet_ = true;
        SetDlgItemText(hwnd, DEVOS_IDC_SCHS, hexDigit(block_.ulSCHS).c_str());
        quiet_ = false;
    } else if (!agreement_.schsDiffer) {
        gen_messageError(RingString(MSGID_YOU_CAN_FLAG_SUBCHANNEL_SET));
        CheckDlgButton(hwnd, DEVOS_IDC_UPDATE_SCHS, BST_UNCHECKED);
    }
}

// Before any other message is handled, the row being edited is compared again, so its mark is
// current by the time a click elsewhere or OK is processed. Commands from that row's own value
// control are left out, because onValue deals with them.
LRESULT DeviceOsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (editing_ >= 0 && !quiet_ && !(message == WM_COMMAND && LOWORD(wParam) == devos_gridId(editing_, DEVOS_VALUE)))
        compareRow(editing_, false);
    // Only the grid's own scroll bar is handled here; any other scroll message goes on to the base
    // class.
    if (message == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, DEVOS_IDC_SCROLL)) {
        grid_.scroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)), !allDefined());
        hideUpdateColumn();
        return 1;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

LRESULT DeviceOsDialog::onCommand(int id, HWND, int code)
{
    // The text and state changes made by the code itself end here.
    if (quiet_)
        return 0;
    if (id == DEVOS_IDC_SCHS) {
        onSchsEdit();
        return 0;
    }
    if (id == DEVOS_IDC_UPDATE_SCHS) {
        if (code == BN_CLICKED)
            onSchsBox();
        return 0;
    }
    // Grid ids run row by row, DEVOS_GRID_KINDS to a row. The id DEVOS_IDC_GRID + 2 *
    // DEVOS_GRID_KINDS + DEVOS_HELP is thus the help button of row 2: the division gives the row
    // and the remainder the kind. The range check keeps other controls from being taken for rows.
    if (id < DEVOS_IDC_GRID || id >= DEVOS_IDC_GRID + DEVOS_GRID_KINDS * grid_.rowCount())
        return 0;
    const int row = (id - DEVOS_IDC_GRID) / DEVOS_GRID_KINDS;
    switch ((id - DEVOS_IDC_GRID) % DEVOS_GRID_KINDS) {
    case DEVOS_VALUE:
        onValue(row, code);
        break;
    case DEVOS_HELP:
        if (code == BN_CLICKED)
            diDisplayHelpPanelText(hwnd, block_.aEntries[row].szHelpPanelId, 0);
        break;
    case DEVOS_UPDATE:
        if (code == BN_CLICKED)
            onUpdateBox(row);
        break;
    default:
        break;
    }
    return 0;
}

// Values are copied first and flags second. If a required value is missing, the rows before it are
// already in the block but no flag has changed. The grid scrolls to the missing one and the dialog
// stays open.
bool DeviceOsDialog::readValues()
{
    for (int row = 0; row < grid_.rowCount(); ++row) {
        HDevOSAttrsEntry& entry = block_.aEntries[row];
        const std::string value = valueText(row);
        // Check boxes cannot fail this test, as valueText returns "Yes" or "No" for them.
        if (entry.bRequired && value.empty()) {
            gen_messageError(RingString(MSGID_INPUT_REQUIRED));
            grid_.scrollTo(row, !allDefined());
            return false;
        }
        std::snprintf(entry.szParmValue, sizeof entry.szParmValue, "%s", value.c_str());
    }
    for (int row = 0; row < grid_.rowCount(); ++row)
        block_.aEntries[row].bUpdate =
            !allDefined() || SendMessage(grid_.control(row, DEVOS_UPDATE), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // As with the parameters, a set with undefined devices always sends the subchannel set,
    // whatever the box shows.
    block_.bUpdateSCHS = !allDefined() || IsDlgButtonChecked(hwnd, DEVOS_IDC_UPDATE_SCHS) == BST_CHECKED;
    return true;
}

// The questions of OK: false when the user answered No to one.
bool DeviceOsDialog::confirmChanges(uint32_t schs)
{
    // The remark on the subchannel set is not asked at once. It goes in front of the first
    // parameter question, or becomes a question of its own if there is none.
    const bool schsChanged = schs != block_.ulSCHS;
    std::string note;
    if (block_.bUpdateSCHS && allDefined() && !schsChanged && !agreement_.schsDiffer)
        note = RingString(MSGID_YOU_MARKED_SUBCHANNEL_SET_ID);
    else if (!block_.bUpdateSCHS && schsChanged)
        note = RingString(MSGID_YOU_MODIFIED_SUBCHANNEL_SET_ID);
    if (someUndefined() && !askYesNo(hwnd, DEFINE_ALL_QUESTION))
        return false;
    // The question about updating all devices is pointless when no parameter is marked, so it is
    // left out then.
    bool flagged = false;
    for (int row = 0; row < grid_.rowCount(); ++row)
        flagged = flagged || block_.aEntries[row].bUpdate;
    if (allDefined() && agreement_.valuesDiffer && flagged && !askYesNo(hwnd, UPDATE_ALL_QUESTION))
        return false;
    // The review below requires the first device to be defined in every configuration, so this
    // case must leave before it.
    if (!allDefined()) {
        if (!note.empty())
            return askYesNo(hwnd, note + RingString(MSGID_IS_THIS_WHAT_YOU_WANT));
        return true;
    }
    const DevOsReview review = devos_reviewParameters(devices_[0], opsyss_, block_);
    bool asked = false;
    bool markedReported = false;
    // When both kinds of mismatch exist, one question names the first parameter of each. When
    // there are only unmarked changes, all their names are listed.
    if (!review.modifiedOnly.empty()) {
        std::string text = note + (note.empty() ? "" : " ");
        if (!review.markedOnly.empty()) {
            text += format(RingString(MSGID_YOU_MODIFIED_AT_LEAST_ONE_3533), review.modifiedOnly[0].c_str());
            text += format(RingString(MSGID_AND_YOU_ALSO_MARKED_AT), review.markedOnly[0].c_str());
            markedReported = true;
        } else {
            text += format(RingString(MSGID_YOU_MODIFIED_AT_LEAST_ONE), review.names.c_str());
        }
        asked = true;
        if (!askYesNo(hwnd, text + RingString(MSGID_IS_THIS_WHAT_YOU_WANT)))
            return false;
    }
    // Reached only when there are no unmarked changes, since the question above covers both kinds.
    // review.names therefore lists marked parameters alone, and the subchannel remark has not been
    // used yet.
    if (!review.markedOnly.empty() && !markedReported) {
        std::string text = note + (note.empty() ? "" : " ");
        text += format(RingString(MSGID_YOU_MARKED_AT_LEAST_ONE), review.names.c_str());
        asked = true;
        if (!askYesNo(hwnd, text + RingString(MSGID_IS_THIS_WHAT_YOU_WANT)))
            return false;
    }
    if (!asked && !note.empty())
        return askYesNo(hwnd, note + RingString(MSGID_IS_THIS_WHAT_YOU_WANT));
    return true;
}

// Making the connections and updating them share one unit of work. If making them fails it is
// backed out, and the dialog stays open with the input intact.
void DeviceOsDialog::apply(uint32_t schs)
{
    uow_start(__FILE_NAME__, __LINE__);
    if (!HOpsysSet_makeHDevConnections(opsysSet_, deviceSet_, &block_, schs, hwnd)) {
        // ulErrorParm counts from 1 and rows from 0, so parameter 3 scrolls to row 2. This brings
        // the rejected value into view.
        grid_.scrollTo(static_cast<int>(block_.ulErrorParm) - 1, !allDefined());
        uow_backout();
        return;
    }
    // What the model update reports does not stop the OK.
    HOpsysSet_updateHDevConnections(opsysSet_, deviceSet_, &block_, schs, agreement_.valuesDiffer ? 1 : 0, hwnd);
    // If the unit of work does not end well, the dialog stays open and changed_ stays false.
    if (!uow_end(RingString(MSGID_UPDATE_DEVICE_OS_CONNECTION)))
        return;
    changed_ = true;
    connection_.end();
    EndDialog(hwnd, IDOK);
}

// Each check that fails returns with the dialog still open. readValues must run before the
// questions and the nothing-to-send test, because both read the values and flags it stores in the
// block.
LRESULT DeviceOsDialog::onOK()
{
    uint32_t schs = 0;
    if (!readSchs(&schs)) {
        gen_messageInfo(RingString(MSGID_SUBCHANNEL_SET_ID_IS_INVALID));
        gen_selectField(hwnd, DEVOS_IDC_SCHS);
        return 0;
    }
    if (!readValues() || !confirmChanges(schs))
        return 0;
    // devos_nothingToSend looks at the first device's parameters only, so it can speak for all
    // devices only when their values agree. The dialog then closes as OK without a unit of work.
    if (allDefined() && !agreement_.valuesDiffer && devos_nothingToSend(devices_, opsyss_, block_, schs)) {
        connection_.end();
        EndDialog(hwnd, IDOK);
        return 0;
    }
    apply(schs);
    return 0;
}

// changed_ is still false here, because apply closes the dialog as soon as it sets it.
LRESULT DeviceOsDialog::onCancel()
{
    connection_.end();
    EndDialog(hwnd, 0);
    return 0;
}

// The controls named as prototypes are patterns from which the grid makes its rows at run time;
// their text is only a placeholder.
PlatDialog parametersTemplate()
{
    // Keeps an ampersand in a name or description visible instead of turning it into an underlined
    // shortcut letter.
    constexpr DWORD label = SS_NOPREFIX;
    // The prototype row begins just inside the frame, whose top is at 74. With the pitch of 12 the
    // three labels stand at 78, 90 and 102.
    constexpr int rowY = 76;
    constexpr int pitch = 12;
    // The two notes share one position, because placeNotes shows at most one of them. The
    // undefined note must keep its two %d in this order, missing devices first and total second,
    // since its text serves as the format.
    return PlatDialog{
        DEVOS_PARAMETERS_DIALOG,
        0,
        "Define Device <==> OS Configuration Parameters",
        DLGTEMPLATE_STYLE,
        0,
        0,
        392,
        224,
        {
            DlgLText("Device number:", -1, 6, 6, 60, 8),
            DlgLText("", DEVOS_IDC_NUMBER, 70, 6, 40, 8),
            DlgLText("Number of devices:", -1, 6, 18, 64, 8),
            DlgLText("", DEVOS_IDC_COUNT, 70, 18, 40, 8),
            DlgLText("Device type:", -1, 6, 30, 60, 8),
            DlgLText("", DEVOS_IDC_TYPE, 70, 30, 60, 8, label),
            DlgLText("OS configuration:", -1, 140, 6, 62, 8),
            DlgLText("", DEVOS_IDC_OPSYS, 204, 6, 60, 8, label),
            DlgLText("OS type:", -1, 140, 18, 62, 8),
            DlgLText("", DEVOS_IDC_OS_TYPE, 204, 18, 60, 8),
            DlgLText("Description:", -1, 140, 30, 62, 8),
            DlgLText("", DEVOS_IDC_DESCRIPTION, 204, 30, 130, 8, label),
            DlgLText("Subchannel Set ID", DEVOS_IDC_SCHS_LABEL, 6, 46, 70, 8),
            DlgEditText(DEVOS_IDC_SCHS, 78, 44, 16, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
            DlgAutoCheckBox("(", DEVOS_IDC_UPDATE_SCHS, 104, 45, 18, 10, WS_TABSTOP),
            DlgLText("Update Subchannel Set ID)", DEVOS_IDC_UPDATE_SCHS_LABEL, 122, 46, 100, 8),
            DlgLText("Parameter", -1, 6, 64, 50, 8),
            DlgLText("Value", -1, 62, 64, 50, 8),
            DlgLText("Req", DEVOS_IDC_REQ_HEADER, 134, 64, 16, 8),
            DlgLText("Description", DEVOS_IDC_DESCRIPTION_HEADER, 156, 64, 100, 8),
            DlgLText("Update", DEVOS_IDC_UPDATE_HEADER, 340, 64, 28, 8),
            // An outline, not a group box: the rows begin at its top, where a
            // group box's label strip would cover the first of them.
            DlgControl("", DEVOS_IDC_FRAME, WC_STATIC, SS_ETCHEDFRAME, 2, 74, 376, 138),
            DlgLText("FEATURE", DEVOS_IDC_FIRST_LABEL, 6, rowY + 2, 54, 8, label),
            DlgLText("FEATURE", DEVOS_IDC_SECOND_LABEL, 6, rowY + 2 + pitch, 54, 8, label),
            DlgLText("FEATURE", DEVOS_IDC_THIRD_LABEL, 6, rowY + 2 + 2 * pitch, 54, 8, label),
            DlgAutoCheckBox("FEATURE", DEVOS_IDC_CHECK_PROTOTYPE, 6, rowY + 1, 110, 10, WS_TABSTOP),
            DlgComboBox(DEVOS_IDC_COMBO_PROTOTYPE, 62, rowY, 68, 80,
                        CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE | WS_TABSTOP),
            DlgEditText(DEVOS_IDC_EDIT_PROTOTYPE, 62, rowY, 68, 11, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
            DlgLText("Yes", DEVOS_IDC_REQUIRED_PROTOTYPE, 134, rowY + 1, 16, 10),
            DlgLText("Device considered online or offline at IPL", DEVOS_IDC_DESCRIPTION_PROTOTYPE, 156, rowY + 2, 166,
                     8, label),
            DlgPushButton("?", DEVOS_IDC_HELP_PROTOTYPE, 324, rowY, 12, 11, WS_TABSTOP),
            DlgAutoCheckBox(" ", DEVOS_IDC_UPDATE_PROTOTYPE, 348, rowY + 1, 10, 10, WS_TABSTOP),
            DlgLText("*Not all of the devices use the same value for this parameter", DEVOS_IDC_DIFFER_NOTE, 6, 216,
                     330, 8),
            DlgLText("%d of the %d devices are not yet defined to this operating system", DEVOS_IDC_UNDEFINED_NOTE, 6,
                     216, 330, 8),
            DlgDefPushButton("OK", IDOK, 336, 6, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 336, 22, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 336, 38, 50, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// *changed is set to 1 after a successful update and otherwise left as it was, so the caller must
// initialise it. The return value tells how the dialog closed: an OK with nothing to send does not
// touch *changed.
int32_t devos_editDeviceOsDefinitions(HWND owner, OCL devices, OCL opsyss, int32_t* changed)
{
    LOCALASSERT(ocl_size(devices) > 0 && ocl_size(opsyss) > 0 && changed != nullptr);
    DeviceOsDialog dialog(devices, opsyss);
    const bool ok = dialog.doModal(owner, DEVOS_PARAMETERS_DIALOG);
    if (dialog.changed())
        *changed = 1;
    return ok ? 1 : 0;
}

// The template carries the same dialog id that doModal is given above, which is how the two are
// matched.
void devosedit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, parametersTemplate());
}
