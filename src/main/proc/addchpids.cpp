// Create CHPIDs: a range of numbers with one type, mode, switch, PCHID and
// dynamic management checked as the user entered them, created on the host
// in one unit of work that also covers the follow-up dialogs the new
// CHPIDs need (frame size, TCP/IP stacks, partitions).
#include "main/addchpids.h"

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/convert.h"
#include "di/gen.h"
#include "di/hchpidupd.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "hi/hproc.h"
#include "main/assignparts.h"
#include "main/chpidfields.h"
#include "main/chpidlists.h"
#include "main/chpidparms.h"
#include "main/dlgtemplate.h"
#include "main/hcaattrs.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/utilwin.h"

namespace {

constexpr uint32_t MAX_CHPID = 0xFF;
// Numbers up to 0x1FF need three hex digits, so this limit and MDF_NUMBER_CHARS go together; both
// are chosen by mdf().
constexpr uint32_t MAX_MDF_CHPID = 0x1FF;
constexpr int32_t MDF_NUMBER_CHARS = 3;

// The control of the field the host names in its error.
const VALUETEXT kFields[] = {
    {ADDCHPIDS_IDC_FROM, "CPICPID"},     {ADDCHPIDS_IDC_FROM, "CPICNID"},     {ADDCHPIDS_IDC_DESCRIPTION, "CPILOC"},
    {ADDCHPIDS_IDC_TYPE, "CPITYPE"},     {ADDCHPIDS_IDC_SWITCH, "CPIFSV"},    {ADDCHPIDS_IDC_SWITCH, "CPISWID"},
    {ADDCHPIDS_IDC_MANAGED, "CPIFLOAT"}, {ADDCHPIDS_IDC_CLUSTER, "CPIKNURL"}, {ADDCHPIDS_IDC_PCHID, "CPIPCHID"},
};

// The title label holds a format, not final text: onInitDialog reads it back and fills its one %s.
// WS_GROUP on the first radio button opens the mode group and WS_GROUP on the switch label closes
// it, so the arrow keys stay within the four modes.
PlatDialog createChpidsTemplate()
{
    constexpr DWORD combo = CBS_DROPDOWN | WS_VSCROLL;
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(
        ADDCHPIDS_DIALOG, "Create CHPIDs", 270, 222,
        {
            DlgLText("CHPIDs on %s", ADDCHPIDS_IDC_TITLE, 8, 6, 254, 8),
            DlgLText("&From:", -1, 8, 22, 24, 8),
            DlgEditText(ADDCHPIDS_IDC_FROM, 34, 20, 28, 12, edit | ES_UPPERCASE),
            DlgLText("&To:", -1, 74, 22, 16, 8),
            DlgEditText(ADDCHPIDS_IDC_TO, 92, 20, 28, 12, edit | ES_UPPERCASE),
            DlgLText("&Description:", -1, 8, 40, 50, 8),
            DlgEditText(ADDCHPIDS_IDC_DESCRIPTION, 64, 38, 198, 12, edit),
            DlgLText("Ty&pe:", -1, 8, 58, 50, 8),
            DlgComboBox(ADDCHPIDS_IDC_TYPE, 64, 56, 60, 90, combo),
            DlgGroupBox("Mode", 113, 8, 74, 120, 64),
            DlgAutoRadioButton("D&edicated", ADDCHPIDS_IDC_DEDICATED, 16, 86, 100, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Reconfigurable", ADDCHPIDS_IDC_RECONFIGURABLE, 16, 98, 100, 10),
            DlgAutoRadioButton("&Shared", ADDCHPIDS_IDC_SHARED, 16, 110, 100, 10),
            DlgAutoRadioButton("S&panned", ADDCHPIDS_IDC_SPANNED, 16, 122, 100, 10),
            DlgLText("D&ynamic Switch:", -1, 140, 80, 60, 8, WS_GROUP),
            DlgComboBox(ADDCHPIDS_IDC_SWITCH, 206, 78, 40, 90, combo),
            DlgLText("PCHID", ADDCHPIDS_IDC_PCHID_LABEL, 140, 100, 60, 8),
            DlgEditText(ADDCHPIDS_IDC_PCHID, 206, 98, 40, 12, edit | ES_UPPERCASE),
            DlgGroupBox("Dynamic CHPID Management", 114, 8, 144, 254, 46),
            DlgAutoCheckBox("&Managed", ADDCHPIDS_IDC_MANAGED, 16, 158, 60, 10, WS_GROUP | WS_TABSTOP),
            DlgLText("I/O &Cluster:", -1, 90, 158, 50, 8),
            DlgComboBox(ADDCHPIDS_IDC_CLUSTER, 144, 156, 80, 90, combo),
        },
        DlgButtonRow{52, 200, 60, true});
}

// What OK read from the fields.
struct NewChpids {
    // The range includes both ends; last equals first when a single CHPID is wanted.
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t type = 0;
    uint32_t mode = 0;
    // Each Present flag tells whether the value that goes with it counts. With CHPID_NO the 0 in
    // the value is no entry of the user's.
    uint32_t switchPresent = CHPID_NO;
    uint32_t switchId = 0;
    std::string description;
    uint32_t managed = CHPID_NO;
    std::string ioCluster;
    uint32_t pchid = 0;
    uint32_t pchidPresent = CHPID_NO;
    uint32_t hcaPresent = CHPID_NO;
    uint32_t hcaId = 0;
    uint32_t hcaPort = 0;
};

// OK runs read, which collects and checks the fields, and then apply, which opens the unit of work
// and calls create. A refused value leaves the dialog open with the entries as they were.
class CreateChpidsDialog : public WinDialog {
public:
    explicit CreateChpidsDialog(tagHCP* hcp) : WinDialog(ADDCHPIDS_HELP, 1), hcp_(hcp) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    tagHPROC* proc() const { return HCP_getHProc(hcp_); }
    // Asked of the processor each time; the length of the number fields and the highest number
    // accepted both follow from it and have to agree.
    bool mdf() const { return machine_MDFActive(HProc_machine(proc())); }
    bool readNumbers(NewChpids& v);
    bool read(NewChpids& v);
    // 1 when the CHPIDs were created and their follow-ups done, with the
    // unit of work still open; 0 when the unit must be backed out.
    int32_t create(const NewChpids& v);
    void apply(const NewChpids& v);

    tagHCP* hcp_;
    // Set at the first drop-down, so the switch list is filled once per dialog.
    bool switchesLoaded_ = false;
};

BOOL CreateChpidsDialog::onInitDialog(HWND focusControl)
{
    // The length alone doesn't keep the range: three digits allow 200 to FFF, so readNumbers still
    // compares with the highest number.
    const int32_t numberChars = mdf() ? MDF_NUMBER_CHARS : CHPID_NUMBER_CHARS;
    SendDlgItemMessage(hwnd, ADDCHPIDS_IDC_DESCRIPTION, EM_LIMITTEXT, CHPID_DESCRIPTION_CHARS, 0);
    SendDlgItemMessage(hwnd, ADDCHPIDS_IDC_FROM, EM_LIMITTEXT, numberChars, 0);
    SendDlgItemMessage(hwnd, ADDCHPIDS_IDC_TO, EM_LIMITTEXT, numberChars, 0);
    SendDlgItemMessage(hwnd, ADDCHPIDS_IDC_CLUSTER, CB_LIMITTEXT, CHPID_CLUSTER_CHARS, 0);
    CheckRadioButton(hwnd, ADDCHPIDS_IDC_DEDICATED, ADDCHPIDS_IDC_SPANNED, ADDCHPIDS_IDC_DEDICATED);
    gen_preparePromptableCombo(hwnd, ADDCHPIDS_IDC_TYPE);
    // With both controls disabled the check box stays unchecked and the cluster list isn't filled,
    // so read takes the new CHPIDs as not managed.
    if (objs_getDCMNeedsRefreshing()) {
        EnableWindow(GetDlgItem(hwnd, ADDCHPIDS_IDC_MANAGED), FALSE);
        EnableWindow(GetDlgItem(hwnd, ADDCHPIDS_IDC_CLUSTER), FALSE);
    } else {
        chpid_fillIoClusterList(hwnd, ADDCHPIDS_IDC_CLUSTER);
    }
    // The label's own text is the format; it is replaced by the filled text, so this can run just
    // once per dialog window.
    char format[RINGSTRING_SIZE] = {};
    GetDlgItemText(hwnd, ADDCHPIDS_IDC_TITLE, format, sizeof format);
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(hcp_, name, sizeof name);
    char title[RINGSTRING_SIZE] = {};
    wsprintf(title, format, name);
    SetDlgItemText(hwnd, ADDCHPIDS_IDC_TITLE, title);
    // read asks the same question before it looks at the PCHID field, so a hidden field is not
    // read and pchidPresent stays CHPID_NO.
    if (HProc_supportsPCHID(proc())) {
        SendDlgItemMessage(hwnd, ADDCHPIDS_IDC_PCHID, EM_LIMITTEXT, CHPID_PCHID_CHARS, 0);
    } else {
        chpid_hideControl(hwnd, ADDCHPIDS_IDC_PCHID_LABEL);
        chpid_hideControl(hwnd, ADDCHPIDS_IDC_PCHID);
    }
    return WinDialog::onInitDialog(focusControl);
}

LRESULT CreateChpidsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // The list is filled again at each drop-down because it is built from the From and To fields,
    // which the user may have changed since.
    if (id == ADDCHPIDS_IDC_TYPE) {
        if (notificationCode == CBN_DROPDOWN)
            chpid_fillTypeList(hwnd, ADDCHPIDS_IDC_FROM, ADDCHPIDS_IDC_TO, ADDCHPIDS_IDC_TYPE, hcp_);
        return 0;
    }
    if (id == ADDCHPIDS_IDC_SWITCH) {
        if (notificationCode == CBN_DROPDOWN && !switchesLoaded_) {
            switchesLoaded_ = true;
            chpid_fillDynamicSwitchList(hwnd, ADDCHPIDS_IDC_SWITCH, nullptr);
        }
        return 0;
    }
    // Notifications of the type and switch combos end above; the other controls are left to the
    // base class.
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

// Fills first and last; they may be used only when this returns true, since v.first is set even
// when the number is refused.
bool CreateChpidsDialog::readNumbers(NewChpids& v)
{
    int32_t valid = 0;
    int32_t empty = 0;
    v.first = gen_ulGetDlgItemHex(hwnd, ADDCHPIDS_IDC_FROM, &valid, &empty);
    if (!valid || empty) {
        chpid_refuse(hwnd, ADDCHPIDS_IDC_FROM, MSGID_FROM_CHPID_NUMBER_IS_INVALID);
        return false;
    }
    v.last = gen_ulGetDlgItemHex(hwnd, ADDCHPIDS_IDC_TO, &valid, &empty);
    // An empty To means a single CHPID: From 20 with To empty gives the range 20 to 20. Empty is
    // tested before valid, so an empty field isn't refused whatever valid says.
    if (empty) {
        v.last = v.first;
    } else if (!valid) {
        chpid_refuse(hwnd, ADDCHPIDS_IDC_TO, MSGID_TO_CHPID_NUMBER_IS_INVALID);
        return false;
    }
    // Checked before the maximum, so from here on last is the higher number and comparing it alone
    // covers the whole range.
    if (v.last < v.first) {
        chpid_refuse(hwnd, ADDCHPIDS_IDC_TO, MSGID_TO_CHPID_NUMBER_IS_LESS);
        return false;
    }
    // With a highest number of 1FF, From 1F0 and To 210 select the To field, while From 200 and To
    // 210 select From.
    const uint32_t highest = mdf() ? MAX_MDF_CHPID : MAX_CHPID;
    if (v.last > highest) {
        char text[RINGSTRING_SIZE] = {};
        wsprintf(text, RingString(MSGID_MAXIMUM_VALUE_FOR_CHPID_NUMBER), highest);
        gen_messageWarning(text);
        // The field whose number is too high: From when both are.
        gen_selectField(hwnd, v.first > highest ? ADDCHPIDS_IDC_FROM : ADDCHPIDS_IDC_TO);
        return false;
    }
    return true;
}

// Reads the fields in an order that stops at the first refusal. The values count only when the
// result is true, and onOK starts with a fresh set at each try.
bool CreateChpidsDialog::read(NewChpids& v)
{
    if (!readNumbers(v))
        return false;
    v.type = chpid_typeOfField(hwnd, ADDCHPIDS_IDC_TYPE);
    // Type 0 is the result for a field whose text gives no type. The combo box allows typing, so
    // this can happen even with a filled list.
    if (v.type == 0) {
        gen_messageWarning(RingString(MSGID_INVALID_CHPID_TYPE));
        gen_selectField(hwnd, ADDCHPIDS_IDC_TYPE);
        return false;
    }
    if (!chpid_readSwitch(hwnd, ADDCHPIDS_IDC_SWITCH, &v.switchPresent, &v.switchId))
        return false;
    v.mode = chpid_modeOfButtons(hwnd);
    // The Spanned button is enabled on any processor, so the mode is refused here where the
    // processor isn't XMP.
    if (v.mode == CHPID_ACCESS_SPAN && !HProc_isXMP(proc())) {
        gen_messageInfo(RingString(MSGID_CHPID_MODE_SPANNED_IS_NOT));
        return false;
    }
    // EM_LIMITTEXT holds back typed text but not text set by the program, so the length is cut
    // here as well; the cluster below is treated the same way.
    v.description = gen_GetDlgItemString(hwnd, ADDCHPIDS_IDC_DESCRIPTION).substr(0, CHPID_DESCRIPTION_CHARS);
    v.managed = IsDlgButtonChecked(hwnd, ADDCHPIDS_IDC_MANAGED) == BST_CHECKED ? CHPID_YES : CHPID_NO;
    v.ioCluster = gen_GetDlgItemString(hwnd, ADDCHPIDS_IDC_CLUSTER).substr(0, CHPID_CLUSTER_CHARS);
    // The field names one PCHID for a range, so the count goes along: CHPIDs 20 to 23 pass 4.
    if (HProc_supportsPCHID(proc()) && !chpid_readPchid(hwnd, ADDCHPIDS_IDC_PCHID, v.last - v.first + 1,
                                                        ADDCHPIDS_MAX_PCHID, &v.pchid, &v.pchidPresent))
        return false;
    // This dialog comes last, so the user isn't asked for HCA attributes while another field would
    // still be refused. Leaving it without a result returns to the main dialog.
    if (HChpidtype_canHaveHcaAttributes(v.type)) {
        if (!main_runDlgHcaAttributes(hwnd, hcp_, v.type, 1, &v.hcaId, &v.hcaPort))
            return false;
        v.hcaPresent = CHPID_YES;
    }
    return true;
}

// The host call comes first because the follow-up dialogs work on the records it returns in
// created. A 0 from any step makes apply back out the whole unit, including CHPIDs the host has
// already made.
int32_t CreateChpidsDialog::create(const NewChpids& v)
{
    OclTemplate<tagHCHPID> created(16);
    if (!HCP_addHChpids(hcp_, v.first, v.last, v.type, v.mode, v.description.c_str(), v.switchPresent, v.switchId,
                        v.managed, v.ioCluster.c_str(), v.pchid, v.pchidPresent, v.hcaPresent, v.hcaId, v.hcaPort,
                        created.getOclRef(), hwnd))
        return 0;
    std::vector<tagHCHPID*> made = created.toVector();
    // Success without new records leaves nothing to follow up, and front() below needs at least
    // one record.
    if (made.empty())
        return 1;
    const auto count = static_cast<int32_t>(made.size());
    // The whole range was created with one type, so the first CHPID decides which follow-up dialog
    // is run for the group.
    if (HChpid_isMFSType(made.front())) {
        if (!main_runDlgIqdParameters(count, made.data(), 0, hwnd))
            return 0;
    } else if (HChpid_isOSDPRIOType(made.front()) && !main_runDlgOsdStacks(count, made.data(), 0, hwnd))
        return 0;
    // Managed CHPIDs and processors not in LPAR mode skip the partitions. Otherwise the dialog's
    // result is the result of create, so a 0 from it takes the new CHPIDs back too.
    if (proc()->ulConfigMode == CHPID_LPAR_MODE && v.managed != CHPID_YES)
        return main_runDlgAssignPartitions(count, made.data(), 0, hwnd);
    return 1;
}

void CreateChpidsDialog::apply(const NewChpids& v)
{
    ScopedCursor busy;
    // Tested before the unit of work is opened, so there is nothing to back out. Managed CHPIDs
    // pass, since create doesn't run the partition dialog for them.
    if (v.managed != CHPID_YES && hi_rhomSupports(ASSIGNPARTS_HOST_LEVEL) != 0) {
        main_showHostUpdateRequired(MSGID_FUNCTION_IN_KWB_THAT_YOU, hwnd, ASSIGNPARTS_HOST_FIX_REPORT);
        return;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    if (create(v) == 0) {
        // kFields turns the field named in the host's error into a control. From and Switch each
        // appear twice, as two host names lead to the same control.
        gen_focusOnFieldInError(hwnd, kFields, static_cast<int32_t>(std::size(kFields)));
        uow_backout();
        return;
    }
    // The mark has to be set while the unit is still open. The dialog closes only when uow_end
    // succeeds; otherwise the entries stay for another try.
    uow_markForBuild();
    if (uow_end(RingString(MSGID_CREATE_CHPIDS)))
        EndDialog(hwnd, IDOK);
}

// Returns 0 whether or not the CHPIDs were created; the dialog is closed by the EndDialog in
// apply.
LRESULT CreateChpidsDialog::onOK()
{
    NewChpids values;
    if (read(values))
        apply(values);
    return 0;
}

} // namespace

int32_t main_runDlgCreateChpids(HWND owner, tagHCP* hcp)
{
    // The dialog uses the processor behind hcp from its first message on, so both pointers must be
    // there before it is built.
    LOCALASSERT(hcp != nullptr && HCP_getHProc(hcp) != nullptr);
    CreateChpidsDialog dialog(hcp);
    return dialog.doModal(owner, ADDCHPIDS_DIALOG) ? 1 : 0;
}

// Has to run before main_runDlgCreateChpids, whose doModal names the template by ADDCHPIDS_DIALOG.
void addchpids_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, createChpidsTemplate());
}
