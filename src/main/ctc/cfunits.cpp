// The choice of the control-unit and device numbers of a new coupling
// connection, proposed by the host for each end that needs a control unit,
// and the connect that follows it in a unit of its own.
#include "main/ctc/cfdlgs.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "cfshared.h"
#include "di/cfconninfo.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/genwin.h"
#include "di/objname.h"
#include "hi/hchpid.h"
#include "main/ctrl/cudialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t CFUNITS_WAIT_CURSOR = 32514;
constexpr int NUMBER_DIGITS = 4;
constexpr uint32_t LAST_DEVICE_NUMBER = 0xFFFF;
constexpr char HEADING_TWO[] = "Creating a CF connection between %s and %s ";
constexpr char HEADING_ONE[] = "CHPID %s and CHPID %s";
constexpr char GROUP_TEXT[] = "CU and Devices for %s";
constexpr char TIMING_ONLY_LABEL[] = "Timing-only Link";
constexpr char NO_CU_ID[] = "FFFF is not a valid control unit ID. Please respecify this value.";
constexpr char BAD_COUNT[] = "The specified number of devices is invalid.";

// One end's group of fields, its left edge and width given.
void addEndFields(std::vector<PlatDialogItem>& items, int end, int x, int cx)
{
    // The field is 50 wide and leaves 6 at the group's right edge, as the label does at its left:
    // 6 + 50 + 6 = 62. In a group 138 wide the label gets 76.
    const int labelWidth = cx - 62;
    const int fieldX = x + 6 + labelWidth;
    items.push_back(DlgGroupBox(GROUP_TEXT, CFDLGS_IDC_GROUP[end], x, 26, cx, 60));
    items.push_back(DlgLText("&Control unit number:", -1, x + 6, 40, labelWidth, 8));
    items.push_back(
        DlgComboBox(CFDLGS_IDC_CU[end], fieldX, 38, 50, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP));
    items.push_back(DlgLText("&Device number:", CFDLGS_IDC_DEVICE_LABEL[end], x + 6, 56, labelWidth, 8));
    items.push_back(DlgEditText(CFDLGS_IDC_DEVICE[end], fieldX, 54, 50, 12, ES_AUTOHSCROLL));
    items.push_back(DlgLText("&Number of devices:", CFDLGS_IDC_COUNT_LABEL[end], x + 6, 72, labelWidth, 8));
    items.push_back(DlgEditText(CFDLGS_IDC_COUNT[end], fieldX, 70, 50, 12, ES_AUTOHSCROLL));
}

// Builds both forms of the dialog, for one end or two. The heading and group texts still hold %s,
// which onInitDialog and showEnd fill in.
PlatDialog unitsTemplate(int id, int ends)
{
    const short cx = ends == 2 ? 300 : 176;
    std::vector<PlatDialogItem> items{
        DlgLText(ends == 2 ? HEADING_TWO : HEADING_ONE, CFDLGS_IDC_HEADING, 8, 6, cx - 16, 16)};
    // Two ends share 300 units: each group is 292 / 2 - 8 = 138 wide, at x 8 and 154. A single end
    // in 176 units gets one group of 160.
    for (int end = 0; end < ends; ++end)
        addEndFields(items, end, 8 + end * ((cx - 8) / 2), ends == 2 ? (cx - 8) / 2 - 8 : cx - 16);
    const int step = ends == 2 ? 70 : 56;
    // The first button's x centres the row, taking 50 for the last button: (300 - 140 - 50) / 2 =
    // 55 for two ends and (176 - 112 - 50) / 2 = 7 for one.
    PlatDialog d = dlgtemplate_standard(nullptr, "Choose CU and Device Numbers", cx, 114, std::move(items),
                                        DlgButtonRow{(cx - 2 * step - 50) / 2, 94, step, true});
    d.id = static_cast<UINT>(id);
    return d;
}

class ChooseCFConCUDialog : public WinDialog {
public:
    // One object serves one run, because run counts ends_ up from 0 and doesn't reset it.
    ChooseCFConCUDialog() : WinDialog(CFDLGS_UNITS_HELP, 1) {}
    bool run(HWND window, tagHCHPID* sender, tagHCHPID* receiver, CFConnectionInfo* request);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    // The CHPID of the shown end.
    tagHCHPID* endChpid(int end) const { return end == 0 ? first_ : receiver_; }
    void showEnd(int end, bool hideDevices);
    bool takeEnd(int end);
    std::string fieldText(int id) const;
    void refuse(int id, const char* text) const;

    // Owned by the caller of run; takeEnd writes the accepted numbers straight into it.
    CFConnectionInfo* request_ = nullptr;
    tagHCHPID* sender_ = nullptr;
    tagHCHPID* receiver_ = nullptr;
    // Number of ends shown, 0 to 2; it also bounds the loops over the field ids.
    int ends_ = 0;
    // The CHPID of group 0: the sender if it needs a control unit, otherwise the receiver.
    tagHCHPID* first_ = nullptr;
};

std::string chpidText(const tagHCHPID* chpid)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(chpid, text, sizeof text);
    return text;
}

std::string hex4(uint32_t value)
{
    char text[16] = {};
    wsprintf(text, "%04.4lX", value);
    return text;
}

// Rejects empty text, signs and blanks, which strtoul would let pass. The cast is needed because
// isdigit is undefined for negative char values.
bool isDecimal(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            return false;
    return true;
}

// Returns true without a dialog when neither end needs a control unit, so the caller goes straight
// on to connect.
bool ChooseCFConCUDialog::run(HWND window, tagHCHPID* sender, tagHCHPID* receiver, CFConnectionInfo* request)
{
    request_ = request;
    sender_ = sender;
    receiver_ = receiver;
    // The sender comes last on purpose: if both ends need a unit, first_ ends as the sender and
    // group 1 shows the receiver. If only the receiver needs one, first_ stays the receiver.
    for (tagHCHPID* end : {receiver, sender})
        if (request->hasCu(end)) {
            ++ends_;
            first_ = end;
        }
    if (ends_ == 0)
        return true;
    return doModal(window, ends_ == 2 ? CFDLGS_UNITS_DIALOG : CFDLGS_UNIT_DIALOG);
}

BOOL ChooseCFConCUDialog::onInitDialog(HWND)
{
    ScopedCursor wait(CFUNITS_WAIT_CURSOR);
    char format[RINGSTRING_SIZE] = {};
    char text[RINGSTRING_SIZE] = {};
    // The heading read from the control is the format for wsprintf, so its text must keep exactly
    // two %s, sender first.
    GetDlgItemText(hwnd, CFDLGS_IDC_HEADING, format, sizeof format);
    wsprintf(text, format, chpidText(sender_).c_str(), chpidText(receiver_).c_str());
    SetDlgItemText(hwnd, CFDLGS_IDC_HEADING, text);
    // The device fields are hidden only in the form with two ends; a single end keeps them visible
    // even for a timing-only link.
    const bool hideDevices = ends_ == 2 && request_->getZTKLink(hwnd);
    for (int end = 0; end < ends_; ++end)
        showEnd(end, hideDevices);
    gen_selectComboEdit(hwnd, CFDLGS_IDC_CU[0]);
    SetFocus(GetDlgItem(hwnd, CFDLGS_IDC_CU[0]));
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

// Fills one group with the numbers held in the request, which the host query has proposed. With
// hideDevices the device label turns into the timing-only note, which is why it isn't hidden with
// the other fields.
void ChooseCFConCUDialog::showEnd(int end, bool hideDevices)
{
    const tagHCHPID* chpid = endChpid(end);
    char text[RINGSTRING_SIZE] = {};
    wsprintf(text, GROUP_TEXT, chpidText(chpid).c_str());
    SetDlgItemText(hwnd, CFDLGS_IDC_GROUP[end], text);
    gen_preparePromptableCombo(hwnd, CFDLGS_IDC_CU[end]);
    // A combo takes its text limit by a message of its own, so the three fields can't share
    // EM_LIMITTEXT.
    for (int id : {CFDLGS_IDC_CU[end], CFDLGS_IDC_DEVICE[end], CFDLGS_IDC_COUNT[end]})
        SendDlgItemMessage(hwnd, id, id == CFDLGS_IDC_CU[end] ? CB_LIMITTEXT : EM_LIMITTEXT, NUMBER_DIGITS, 0);
    SetDlgItemText(hwnd, CFDLGS_IDC_CU[end], hex4(request_->getCuNum(chpid)).c_str());
    SetDlgItemText(hwnd, CFDLGS_IDC_DEVICE[end], hex4(request_->getDevNum(chpid)).c_str());
    SetDlgItemText(hwnd, CFDLGS_IDC_COUNT[end], std::to_string(request_->getDevCount(chpid)).c_str());
    if (!hideDevices)
        return;
    SetDlgItemText(hwnd, CFDLGS_IDC_DEVICE_LABEL[end], TIMING_ONLY_LABEL);
    for (int id : {CFDLGS_IDC_DEVICE[end], CFDLGS_IDC_COUNT_LABEL[end], CFDLGS_IDC_COUNT[end]})
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
}

// The list of unit numbers is fetched only when a combo drops down, for the processor of that
// end's CHPID.
LRESULT ChooseCFConCUDialog::onCommand(int id, HWND, int notificationCode)
{
    for (int end = 0; end < ends_; ++end)
        if (id == CFDLGS_IDC_CU[end] && notificationCode == CBN_DROPDOWN)
            pcuhcu_fillCuNumberCombo(hwnd, id, HChpid_getHCP(endChpid(end)));
    return 0;
}

std::string ChooseCFConCUDialog::fieldText(int id) const
{
    // Room for five characters and the terminator, one more than allowed, so that overlong text
    // shows up as size 5 and is refused instead of being cut to a valid number.
    char text[NUMBER_DIGITS + 2] = {};
    GetDlgItemText(hwnd, id, text, sizeof text);
    return text;
}

void ChooseCFConCUDialog::refuse(int id, const char* text) const
{
    gen_messageInfo(text);
    gen_selectField(hwnd, id);
}

// Checks the fields of one end in their order on screen and stores each number once it passes. A
// refusal may leave earlier numbers in the request; they are written again at the next OK.
bool ChooseCFConCUDialog::takeEnd(int end)
{
    tagHCHPID* chpid = endChpid(end);
    const bool timingOnly = request_->getZTKLink(hwnd);
    const std::string cu = fieldText(CFDLGS_IDC_CU[end]);
    if (!isHex(cu) || cu.size() > NUMBER_DIGITS) {
        refuse(CFDLGS_IDC_CU[end], RingString(MSGID_ENTER_VALID_HEX_NUMBER));
        return false;
    }
    // CF_NO_CU marks an end without a control unit, so it can't be accepted as a real number.
    if (getHexValue(cu) == CF_NO_CU) {
        refuse(CFDLGS_IDC_CU[end], NO_CU_ID);
        return false;
    }
    request_->setCuNum(chpid, getHexValue(cu));
    const std::string device = fieldText(CFDLGS_IDC_DEVICE[end]);
    // For a timing-only link the device number may be missing or invalid and is then stored as 0;
    // otherwise it is refused.
    const bool deviceValid = isHex(device) && device.size() <= NUMBER_DIGITS;
    if (!deviceValid && !timingOnly) {
        refuse(CFDLGS_IDC_DEVICE[end], RingString(MSGID_ENTER_VALID_HEX_NUMBER));
        return false;
    }
    request_->setDevNum(chpid, deviceValid ? getHexValue(device) : 0);
    // The device count of a timing-only link is neither read nor changed.
    if (timingOnly)
        return true;
    // The range may end exactly at FFFF: FFF0 with 16 devices gives 10000 hex and passes, with 17
    // it is refused. The device text is known to be valid hex here, since the timing-only case has
    // returned.
    const std::string count = fieldText(CFDLGS_IDC_COUNT[end]);
    // Devices numbered past FFFF would wrap round to the low numbers.
    if (!isDecimal(count) || count.size() > NUMBER_DIGITS ||
        getHexValue(device) + std::strtoul(count.c_str(), nullptr, 10) > LAST_DEVICE_NUMBER + 1) {
        refuse(CFDLGS_IDC_COUNT[end], BAD_COUNT);
        return false;
    }
    request_->setDevCount(chpid, static_cast<uint32_t>(std::strtoul(count.c_str(), nullptr, 10)));
    return true;
}

// Stops at the first end refused, so only one message appears and the dialog stays open.
LRESULT ChooseCFConCUDialog::onOK()
{
    for (int end = 0; end < ends_; ++end)
        if (!takeEnd(end))
            return 0;
    EndDialog(hwnd, IDOK);
    return 0;
}

} // namespace

void cfunits_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, unitsTemplate(CFDLGS_UNITS_DIALOG, 2));
    plat_registerDialog(module, unitsTemplate(CFDLGS_UNIT_DIALOG, 1));
}

// The host is queried first, since the dialog shows the numbers it proposes. A failed query or a
// cancelled dialog ends here, before any unit of work is started.
bool cfdlgs_chooseUnitsAndConnect(HWND window, tagHCHPID* sender, tagHCHPID* receiver, bool timingOnly)
{
    CFConnectionInfo request(sender, receiver, timingOnly ? 1 : 0);
    if (!request.issueQuery(window))
        return false;
    ChooseCFConCUDialog dialog;
    return dialog.run(window, sender, receiver, &request) && cfunits_connectInUnit(window, request);
}

// Expects no unit to have been started by the caller. Each way out closes the unit, by uow_backout
// after a failed connect and by uow_end after a good one.
bool cfunits_connectInUnit(HWND window, CFConnectionInfo& request)
{
    uow_start(__FILE_NAME__, __LINE__);
    if (!request.connect(window)) {
        uow_backout();
        return false;
    }
    uow_markForBuild();
    return uow_end(CFDLGS_CREATE_UNDO) == 1;
}
