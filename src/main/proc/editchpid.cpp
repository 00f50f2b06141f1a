// Edit CHPID: the CHPID's fields checked as the user entered them, then one
// host update of every instance in a unit of work that also covers the
// frame size of a new IQD type and the partitions of a CHPID no longer
// managed.
#include "main/editchpid.h"

#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "assignapply.h"
#include "di/convert.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hchpidattr.h"
#include "di/hchpidupd.h"
#include "di/hitext.h"
#include "di/objname.h"
#include "di/path.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "main/assignparts.h"
#include "main/chpidfields.h"
#include "main/chpidlists.h"
#include "main/chpidparms.h"
#include "main/command.h"
#include "main/connect/rchpids.h"
#include "main/dlgtemplate.h"
#include "main/hcaattrs.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

// The largest value of three hexadecimal digits, 4095, in keeping with the three-digit form
// initFields shows.
constexpr uint32_t MAX_PCHID = 0xFFF;
constexpr char OCCUPIED_TEXT[] = "CHPID is flagged as occupied";

// The control of the field the host names in its error.
const VALUETEXT kEditFields[] = {
    {EDITCHPID_IDC_ID, "CPICPID"},       {EDITCHPID_IDC_ID, "CPICNID"},       {EDITCHPID_IDC_DESCRIPTION, "CPILOC"},
    {EDITCHPID_IDC_TYPE, "CPITYPE"},     {EDITCHPID_IDC_SWITCH, "CPIFSV"},    {EDITCHPID_IDC_SWITCH, "CPISWID"},
    {EDITCHPID_IDC_MANAGED, "CPIFLOAT"}, {EDITCHPID_IDC_CLUSTER, "CPIKNURL"}, {EDITCHPID_IDC_FRAME_SIZE, "CPISMFS"},
    {EDITCHPID_IDC_PCHID, "CPIPCHID"},
};

// Builds one of two forms. The frame form has the frame size and IQD function; the other has the
// PCHID and the flag check box instead. Code that touches these controls must therefore know which
// form is open.
PlatDialog editTemplate(bool frameForm)
{
    constexpr DWORD combo = CBS_DROPDOWN | WS_VSCROLL;
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    std::vector<PlatDialogItem> items = {
        DlgLText("CHPID on %s", EDITCHPID_IDC_TITLE, 8, 6, 254, 8),
        DlgLText("&ID:", -1, 8, 22, 50, 8),
        DlgEditText(EDITCHPID_IDC_ID, 64, 20, 28, 12, edit | ES_UPPERCASE),
        DlgLText("&Description:", -1, 8, 40, 50, 8),
        DlgEditText(EDITCHPID_IDC_DESCRIPTION, 64, 38, 198, 12, edit),
        DlgLText("&Type:", -1, 8, 58, 50, 8),
        DlgComboBox(EDITCHPID_IDC_TYPE, 64, 56, 60, 90, combo),
        DlgGroupBox("Mode", 113, 8, 74, 120, 64),
        DlgAutoRadioButton("D&edicated", CHPID_IDC_DEDICATED, 16, 86, 100, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("&Reconfigurable", CHPID_IDC_RECONFIGURABLE, 16, 98, 100, 10),
        DlgAutoRadioButton("&Shared", CHPID_IDC_SHARED, 16, 110, 100, 10),
        DlgAutoRadioButton("S&panned", CHPID_IDC_SPANNED, 16, 122, 100, 10),
        DlgLText("D&ynamic Switch:", -1, 140, 80, 60, 8, WS_GROUP),
        DlgComboBox(EDITCHPID_IDC_SWITCH, 206, 78, 40, 90, combo),
    };
    // The top of the management group, set by the taller or shorter block above it: 200 in the
    // frame form, 160 in the other.
    short y = 144;
    if (frameForm) {
        items.push_back(DlgLText("Maximum frame size in KB:", EDITCHPID_IDC_FRAME_LABEL, 140, 100, 64, 16));
        items.push_back(DlgComboBox(EDITCHPID_IDC_FRAME_SIZE, 206, 98, 50, 90, combo));
        items.push_back(DlgGroupBox("IQD function", CHPIDPARMS_IDC_IQD_GROUP, 8, 144, 254, 50));
        // WS_GROUP starts a new radio group, so choosing an IQD function does not clear the mode
        // chosen above.
        items.push_back(
            DlgAutoRadioButton("&Basic Quillnet", CHPIDPARMS_IDC_IQD_BASIC, 16, 156, 200, 10, WS_GROUP | WS_TABSTOP));
        items.push_back(DlgAutoRadioButton("&IEDN Access (IQDX)", CHPIDPARMS_IDC_IQD_IEDN, 16, 168, 200, 10));
        items.push_back(DlgAutoRadioButton("&External Bridge", CHPIDPARMS_IDC_IQD_BRIDGE, 16, 180, 200, 10));
        y = 200;
    } else {
        items.push_back(DlgLText("PC&HID", EDITCHPID_IDC_PCHID_LABEL, 140, 100, 60, 8));
        items.push_back(DlgEditText(EDITCHPID_IDC_PCHID, 206, 98, 40, 12, edit | ES_UPPERCASE));
        items.push_back(DlgAutoCheckBox("More than 160 TCP/IP st&acks are  required for this channel",
                                        EDITCHPID_IDC_FLAG, 8, 144, 254, 10, WS_GROUP | WS_TABSTOP));
        y = 160;
    }
    items.push_back(DlgGroupBox("Dynamic CHPID Management", 114, 8, y, 254, 34));
    items.push_back(DlgAutoCheckBox("&Managed", EDITCHPID_IDC_MANAGED, 16, static_cast<short>(y + 14), 60, 10,
                                    WS_GROUP | WS_TABSTOP));
    items.push_back(DlgLText("I/O &Cluster:", -1, 90, static_cast<short>(y + 14), 50, 8));
    items.push_back(DlgComboBox(EDITCHPID_IDC_CLUSTER, 144, static_cast<short>(y + 12), 80, 90, combo));
    // The group ends at y + 34 and the buttons start at y + 40. The frame form is thus 262 units
    // high with its buttons at 240, the other 222 with buttons at 200.
    const short height = static_cast<short>(y + 62);
    PlatDialog d = dlgtemplate_standard(nullptr, "Edit CHPID", 270, height, std::move(items),
                                        DlgButtonRow{52, static_cast<int>(height - 22), 60, true});
    // The same flag picks the id in main_runDlgEditChpid, so the form opened matches the controls
    // the class expects.
    d.id = static_cast<UINT>(frameForm ? EDITCHPID_MFS_DIALOG : EDITCHPID_DIALOG);
    return d;
}

uint32_t defaultFrameSize(uint32_t type)
{
    const tagHCHPIDTYPE* t = HChpidType_find(type);
    // An unknown type has the default 0, which showFrameSize then displays.
    return t == nullptr ? 0 : t->ulDefaultMFS;
}

std::string objectName(const void* object)
{
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, name, sizeof name);
    return name;
}

// What OK read from the fields.
struct ChpidValues {
    // The initial values mean "not given". The read methods fill in only what applies, so a field
    // that does not fit the type or form reaches the host as 0 or CHPID_NO.
    uint32_t number = 0;
    std::string description;
    uint32_t type = 0;
    uint32_t mode = 0;
    uint32_t switchPresent = CHPID_NO;
    uint32_t switchId = 0;
    uint32_t managed = CHPID_NO;
    std::string ioCluster;
    uint32_t osdStacks = CHPID_NO;
    uint32_t occupied = CHPID_NO;
    uint32_t frameSize = 0;
    uint32_t iqdFunction = 0;
    uint32_t pchid = 0;
    uint32_t pchidPresent = CHPID_NO;
    uint32_t hcaPresent = CHPID_NO;
    uint32_t hcaId = 0;
    uint32_t hcaPort = 0;
};

// OK reads all fields into a ChpidValues, stopping at the first that is refused, then compares
// them with the stored CHPID and applies them in one unit of work. Nothing is stored while
// reading, so a refusal just leaves the dialog open for correction.
class EditChpidDialog : public WinDialog {
public:
    EditChpidDialog(tagHCHPID* chpid, bool frameForm)
        : WinDialog(EDITCHPID_HELP, 1), chpid_(chpid), frameForm_(frameForm)
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    // Goes through chpid_ each time, so it still fits after readOccupied has moved to another
    // instance.
    tagHPROC* proc() const { return chpid_->lpChpidProc; }
    void initFields();
    void initFlag();
    void initTitle();
    void showFrameSize();
    bool readNumber(ChpidValues& v);
    bool readModes(ChpidValues& v);
    bool readOccupied(ChpidValues& v);
    bool readRest(ChpidValues& v);
    bool read(ChpidValues& v);
    void apply(const ChpidValues& v);

    // The CHPID updated; a spanned one's lowest instance once the occupied
    // flag was asked for.
    tagHCHPID* chpid_;
    // Fixed when the dialog opens, from the stored type. Typing another type does not exchange the
    // form, which is why apply may have to ask for the IQD values separately.
    bool frameForm_;
    // Tells whether the check box means occupied; it follows the stored type, not the one in the
    // field.
    bool occupiedAllowed_ = false;
    bool switchesLoaded_ = false;
    // Cleared when the type changes, so the next drop-down fills the list again.
    bool sizesLoaded_ = false;
};

void EditChpidDialog::initFields()
{
    char text[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(chpid_, text, sizeof text);
    SetDlgItemText(hwnd, EDITCHPID_IDC_ID, text);
    SetDlgItemText(hwnd, EDITCHPID_IDC_DESCRIPTION, chpid_->szLocation);
    SetDlgItemText(hwnd, EDITCHPID_IDC_TYPE, HChpid_szType(chpid_));
    if (chpid_->eDynamicSwIdPresent == CHPID_YES) {
        // The switch id is shown as two hexadecimal digits: 10 becomes 0A.
        wsprintf(text, "%2.2lX", static_cast<unsigned long>(chpid_->ulDynamicSwId));
        SetDlgItemText(hwnd, EDITCHPID_IDC_SWITCH, text);
    }
    if (chpid_->ePCHIDPresent == CHPID_YES) {
        // The value for any PCHID is shown as an asterisk; others get three hexadecimal digits, so
        // 26 becomes 01A.
        if (chpid_->ulPCHID == CHPID_PCHID_ANY)
            lstrcpy(text, "*");
        else
            wsprintf(text, "%03lX", static_cast<unsigned long>(chpid_->ulPCHID));
        SetDlgItemText(hwnd, EDITCHPID_IDC_PCHID, text);
    }
    const uint32_t mode = chpid_->ulAccessMode;
    // Modes 1 to 3 have a button each, and any other value selects Spanned.
    const int button = mode == 1   ? CHPID_IDC_DEDICATED
                       : mode == 2 ? CHPID_IDC_RECONFIGURABLE
                       : mode == 3 ? CHPID_IDC_SHARED
                                   : CHPID_IDC_SPANNED;
    // CheckRadioButton clears every button in the id range before checking one, so the four mode
    // ids must be consecutive with Dedicated first and Spanned last.
    CheckRadioButton(hwnd, CHPID_IDC_DEDICATED, CHPID_IDC_SPANNED, button);
    chpid_fillIoClusterList(hwnd, EDITCHPID_IDC_CLUSTER);
    if (objs_getDCMNeedsRefreshing()) {
        EnableWindow(GetDlgItem(hwnd, EDITCHPID_IDC_MANAGED), FALSE);
        EnableWindow(GetDlgItem(hwnd, EDITCHPID_IDC_CLUSTER), FALSE);
        SetDlgItemText(hwnd, EDITCHPID_IDC_CLUSTER, "");
    } else {
        CheckDlgButton(hwnd, EDITCHPID_IDC_MANAGED, chpid_->eManaged == CHPID_YES ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(hwnd, EDITCHPID_IDC_CLUSTER, chpid_->szIOCluster);
    }
    SendDlgItemMessage(hwnd, EDITCHPID_IDC_ID, EM_LIMITTEXT, CHPID_NUMBER_CHARS, 0);
    SendDlgItemMessage(hwnd, EDITCHPID_IDC_DESCRIPTION, EM_LIMITTEXT, CHPID_DESCRIPTION_CHARS, 0);
    SendDlgItemMessage(hwnd, EDITCHPID_IDC_CLUSTER, CB_LIMITTEXT, CHPID_CLUSTER_CHARS, 0);
    if (HProc_supportsPCHID(proc())) {
        SendDlgItemMessage(hwnd, EDITCHPID_IDC_PCHID, EM_LIMITTEXT, CHPID_PCHID_CHARS, 0);
    } else {
        chpid_hideControl(hwnd, EDITCHPID_IDC_PCHID_LABEL);
        chpid_hideControl(hwnd, EDITCHPID_IDC_PCHID);
    }
}

// 1056: the TCP/IP stacks of an OSD priority CHPID or the occupied flag of
// a coupling one, on a processor with OSD priority queuing; hidden
// otherwise.
void EditChpidDialog::initFlag()
{
    const bool osdSupport = HProc_supportsOSDPRIO(proc());
    const bool osdType = HChpid_isOSDPRIOType(chpid_);
    // Kept for readOccupied, which must read the check box in the same sense in which it was set
    // up here.
    occupiedAllowed_ = HChpid_supportsOccupied(chpid_->ulType);
    if (osdSupport && osdType)
        CheckDlgButton(hwnd, EDITCHPID_IDC_FLAG, chpid_->eOSDPrio == CHPID_YES ? BST_CHECKED : BST_UNCHECKED);
    // One check box serves both meanings. This block comes second and replaces text and state, so
    // occupied would win if both applied.
    if (occupiedAllowed_) {
        SetDlgItemText(hwnd, EDITCHPID_IDC_FLAG, OCCUPIED_TEXT);
        CheckDlgButton(hwnd, EDITCHPID_IDC_FLAG, chpid_->eOccupied == CHPID_YES ? BST_CHECKED : BST_UNCHECKED);
    }
    // A processor without OSD priority support hides the box even for a coupling CHPID. Hiding
    // leaves the check mark, so readOccupied still gets the stored occupied state.
    if (!osdSupport || (!osdType && !occupiedAllowed_))
        chpid_hideControl(hwnd, EDITCHPID_IDC_FLAG);
}

void EditChpidDialog::initTitle()
{
    char format[RINGSTRING_SIZE] = {};
    // The control's own text, "CHPID on %s", is the format, so this can be done only once per
    // dialog.
    GetDlgItemText(hwnd, EDITCHPID_IDC_TITLE, format, sizeof format);
    std::string name = objectName(HChpid_getHCP(chpid_));
    // In the vertical view a spanned CHPID is named by its span text instead of by the single HCP
    // of the instance that was opened.
    if (isVerticalViewMode() && chpid_->ulAccessMode == CHPID_ACCESS_SPAN) {
        char span[RINGSTRING_SIZE] = {};
        spanCHPIDtext_vertical(chpid_, span, sizeof span);
        name = span;
    }
    char title[RINGSTRING_SIZE] = {};
    wsprintf(title, format, name.c_str());
    SetDlgItemText(hwnd, EDITCHPID_IDC_TITLE, title);
}

// The frame size field follows the type: the CHPID's size (or the type's
// default) for a type that can have one, else a disabled "0".
void EditChpidDialog::showFrameSize()
{
    // The other form has neither of these controls.
    if (!frameForm_)
        return;
    // Takes the type from the field, not from the stored CHPID, so the size follows what the user
    // is typing.
    const uint32_t type = chpid_typeOfField(hwnd, EDITCHPID_IDC_TYPE);
    const BOOL sized = HChpidtype_canParticipateInMFS(type) ? TRUE : FALSE;
    EnableWindow(GetDlgItem(hwnd, EDITCHPID_IDC_FRAME_LABEL), sized);
    EnableWindow(GetDlgItem(hwnd, EDITCHPID_IDC_FRAME_SIZE), sized);
    // A stored size wins over the default even after the type was changed; the default is used
    // only while the stored size is 0.
    const uint32_t size = chpid_->ulMFS != 0 ? chpid_->ulMFS : defaultFrameSize(type);
    chpid_setComboValue(hwnd, EDITCHPID_IDC_FRAME_SIZE, sized ? size : 0);
}

BOOL EditChpidDialog::onInitDialog(HWND focusControl)
{
    // The fields must be filled first, because showFrameSize reads the type back from its field.
    initFields();
    initFlag();
    gen_preparePromptableCombo(hwnd, EDITCHPID_IDC_TYPE);
    if (frameForm_) {
        gen_preparePromptableCombo(hwnd, EDITCHPID_IDC_FRAME_SIZE);
        showFrameSize();
        chpid_checkIqdFunction(hwnd, chpid_->ulIQDFunction);
    }
    initTitle();
    WinDialog::onInitDialog(focusControl);
    SetFocus(GetDlgItem(hwnd, EDITCHPID_IDC_ID));
    // FALSE tells the dialog manager to leave the focus where it was just set instead of moving it
    // to the default control.
    return FALSE;
}

LRESULT EditChpidDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case EDITCHPID_IDC_TYPE:
        // The type list is filled again on each drop-down, not just the first, because it is given
        // the ID field, whose text may have changed since.
        if (notificationCode == CBN_DROPDOWN)
            chpid_fillTypeList(hwnd, EDITCHPID_IDC_ID, EDITCHPID_IDC_ID, EDITCHPID_IDC_TYPE, HChpid_getHCP(chpid_));
        if (notificationCode == CBN_DROPDOWN || notificationCode == CBN_EDITCHANGE) {
            showFrameSize();
            sizesLoaded_ = false;
        }
        return 0;
    case EDITCHPID_IDC_SWITCH:
        if (notificationCode == CBN_DROPDOWN && !switchesLoaded_) {
            // Set before the call, so the switch list is filled at most once whatever comes of it.
            // The frame size list below is marked as loaded only on a nonzero result and is tried
            // again otherwise.
            switchesLoaded_ = true;
            chpid_fillDynamicSwitchList(hwnd, id, chpid_);
        }
        return 0;
    case EDITCHPID_IDC_FRAME_SIZE:
        if (notificationCode == CBN_DROPDOWN && !sizesLoaded_)
            sizesLoaded_ = chpid_fillFrameSizeList(hwnd, id, chpid_) != 0;
        return 0;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

bool EditChpidDialog::readNumber(ChpidValues& v)
{
    char text[16] = {};
    gen_GetDlgItemText(hwnd, EDITCHPID_IDC_ID, text, sizeof text);
    const std::string number = text;
    // One or two hexadecimal digits pass: 5 gives 5 and fF gives 255. The check must come before
    // stoul, which throws on text that is not a number.
    if (number.empty() || number.size() > 2 ||
        number.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        chpid_refuse(hwnd, EDITCHPID_IDC_ID, MSGID_CHPID_NUMBER_IS_INVALID_RESPECIFY);
        return false;
    }
    v.number = static_cast<uint32_t>(std::stoul(number, nullptr, 16));
    // An unchanged number needs no search, which would find this same CHPID and refuse it as a
    // duplicate.
    if (v.number == chpid_->ulChpid)
        return true;
    // Another CHPID of this HCP, or of an instance's, has the number.
    std::vector<tagHCP*> hcps{HChpid_getHCP(chpid_)};
    // A spanned CHPID has its number in several channel subsystems, so each must have the new one
    // free. With mask bits for 0 and 2 and the CHPID in 0, subsystem 2 is added; 0 is passed over,
    // since its HCP is already the first entry.
    if (chpid_->ulAccessMode == CHPID_ACCESS_SPAN)
        for (uint32_t css = 0; css < CSS_COUNT; ++css)
            if ((chpid_->bCssMask & assignparts_cssBit(css)) != 0 && css != chpid_->ulCssId)
                if (tagHCP* hcp = HProc_getHCP(proc(), css))
                    hcps.push_back(hcp);
    for (tagHCP* hcp : hcps) {
        // The first clash ends the search, names the CHPID that has the number and selects the
        // field for retyping.
        if (tagHCHPID* other = HCP_findHChpidWithID(hcp, v.number)) {
            gen_messageWarning(RingStringFilled(MSGID_CHPID_ALREADY_EXISTS, objectName(other).c_str()).c_str());
            gen_selectField(hwnd, EDITCHPID_IDC_ID);
            return false;
        }
    }
    return true;
}

bool EditChpidDialog::readModes(ChpidValues& v)
{
    v.description = gen_GetDlgItemString(hwnd, EDITCHPID_IDC_DESCRIPTION).substr(0, CHPID_DESCRIPTION_CHARS);
    v.type = chpid_typeOfField(hwnd, EDITCHPID_IDC_TYPE);
    // A type of 0 means that the field gave no usable type. Later steps choose by v.type, so
    // reading stops here.
    if (v.type == 0) {
        chpid_refuse(hwnd, EDITCHPID_IDC_TYPE, MSGID_SPECIFY_CHPID_TYPE);
        return false;
    }
    if (!chpid_readSwitch(hwnd, EDITCHPID_IDC_SWITCH, &v.switchPresent, &v.switchId))
        return false;
    v.mode = chpid_modeOfButtons(hwnd);
    const bool wasSpanned = chpid_->ulAccessMode == CHPID_ACCESS_SPAN;
    int32_t refusal = 0;
    // The processor test comes first, so choosing Spanned where there are no channel subsystems
    // gets that explanation. After it, crossing between spanned and not spanned is refused both
    // ways, while changes among the other three modes pass.
    if (v.mode == CHPID_ACCESS_SPAN && !HProc_isXMP(proc()))
        refusal = MSGID_CHPID_MODE_SPANNED_IS_NOT;
    else if (wasSpanned && v.mode != CHPID_ACCESS_SPAN)
        refusal = MSGID_CHPID_MODE_IS_SPANNED;
    else if (!wasSpanned && v.mode == CHPID_ACCESS_SPAN)
        refusal = MSGID_YOU_CAN_NOT_CHANGE_CHPID;
    if (refusal != 0) {
        gen_messageInfo(RingString(refusal));
        return false;
    }
    return true;
}

bool EditChpidDialog::readOccupied(ChpidValues& v)
{
    const bool checked = IsDlgButtonChecked(hwnd, EDITCHPID_IDC_FLAG) == BST_CHECKED;
    // The box counts as the TCP/IP stacks flag only if the stored type is an OSD priority one;
    // otherwise it goes on to the occupied checks.
    v.osdStacks = HChpid_isOSDPRIOType(chpid_) && checked ? CHPID_YES : CHPID_NO;
    if (!occupiedAllowed_ || !checked)
        return true;
    // The type may have been changed since the box was set up, so the new type must support the
    // flag as well.
    if (!HChpid_supportsOccupied(v.type)) {
        gen_messageInfo(RingString(MSGID_ONLY_COUPLING_CHPIDS_MIGHT_BE));
        return false;
    }
    // Moves the dialog to the first instance. From here on the comparison, the update and any
    // later OK work on that CHPID.
    if (chpid_->ulSpannedCount != 0)
        chpid_ = rchpids_firstSpannedInstance(chpid_);
    // A coupling CHPID whose path leads to another coupling path is connected and cannot be
    // flagged as occupied. The message names the partner, or leaves the name empty if none is
    // recorded.
    if (chpid_->lpPath != nullptr && path_otherCFPath(chpid_->lpPath) != nullptr) {
        const std::string partner = chpid_->lpHChpidCF != nullptr ? objectName(chpid_->lpHChpidCF) : "";
        char text[RINGSTRING_SIZE] = {};
        wsprintf(text, RingString(MSGID_ONLY_COUPLING_CHPIDS_WHICH_ARE), chpid_->ulSpannedCount != 0 ? " spanned" : "",
                 objectName(chpid_).c_str(), partner.c_str());
        gen_messageInfo(text);
        return false;
    }
    v.occupied = CHPID_YES;
    return true;
}

bool EditChpidDialog::readRest(ChpidValues& v)
{
    // For a type without a frame size, both the size and the IQD function stay 0.
    if (frameForm_ && HChpidtype_canParticipateInMFS(v.type)) {
        int32_t valid = 0;
        int32_t empty = 0;
        v.frameSize = gen_ulGetDlgItemDecimal(hwnd, EDITCHPID_IDC_FRAME_SIZE, &valid, &empty);
        if (!valid) {
            gen_invalidComboValue(hwnd, EDITCHPID_IDC_FRAME_SIZE);
            return false;
        }
        v.iqdFunction = chpid_iqdFunctionOf(hwnd);
    }
    // Starts from the stored values, so a processor without PCHID support sends them back
    // unchanged.
    v.pchid = chpid_->ulPCHID;
    v.pchidPresent = chpid_->ePCHIDPresent;
    if (HChpidtype_canHaveHcaAttributes(v.type)) {
        const bool had = chpid_->eHCAPresent == CHPID_YES;
        v.hcaId = had ? chpid_->ulAdapterId : 0;
        v.hcaPort = had ? chpid_->ulAdapterPort : 0;
        // Opens while OK is being handled, with the stored adapter and port, or 0 and 0 if the
        // CHPID had none. A zero result gives up this OK but leaves the main dialog and its fields
        // open.
        if (!main_runDlgHcaAttributes(hwnd, HChpid_getHCP(chpid_), v.type, had ? 0 : 1, &v.hcaId, &v.hcaPort))
            return false;
        v.hcaPresent = CHPID_YES;
    }
    // The frame size form has no PCHID field: it reads as empty.
    if (HProc_supportsPCHID(proc())) {
        if (frameForm_) {
            v.pchid = 0;
            v.pchidPresent = CHPID_NO;
        } else if (!chpid_readPchid(hwnd, EDITCHPID_IDC_PCHID, 1, MAX_PCHID, &v.pchid, &v.pchidPresent)) {
            return false;
        }
    }
    return true;
}

bool EditChpidDialog::read(ChpidValues& v)
{
    // The modes must be read before the occupied flag and the rest, both of which depend on
    // v.type.
    if (!readNumber(v) || !readModes(v))
        return false;
    v.managed = IsDlgButtonChecked(hwnd, EDITCHPID_IDC_MANAGED) == BST_CHECKED ? CHPID_YES : CHPID_NO;
    v.ioCluster = gen_GetDlgItemString(hwnd, EDITCHPID_IDC_CLUSTER).substr(0, CHPID_CLUSTER_CHARS);
    // The occupied check runs first, so the HCA dialog is not opened for input that would be
    // refused there.
    return readOccupied(v) && readRest(v);
}

void EditChpidDialog::apply(const ChpidValues& v)
{
    // A local pointer, because the dialogs below take an array of CHPIDs and get its address as an
    // array of one.
    tagHCHPID* c = chpid_;
    // Must be read before the update, which overwrites the stored state.
    const bool wasManaged = c->eManaged == CHPID_YES;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    uint8_t mask = c->bCssMask;
    // Mode, mask and spanned count go along with the changed fields in this one call; the mask and
    // count are passed as stored, since the dialog does not alter them.
    if (!HChpid_update(c, v.number, v.description.c_str(), v.type, v.mode, v.switchPresent, v.switchId, v.managed,
                       v.ioCluster.c_str(), v.frameSize, v.pchid, v.pchidPresent, c->ulSpannedCount, mask, v.osdStacks,
                       v.occupied, v.hcaPresent, v.hcaId, v.hcaPort, v.iqdFunction, 1, hwnd)) {
        gen_focusOnFieldInError(hwnd, kEditFields, static_cast<int32_t>(std::size(kEditFields)));
        uow_backout();
        return;
    }
    int32_t result = 1;
    // Must follow the update, because it tests the type just stored. It is true when a CHPID
    // opened in the form without frame size now has a type that needs one, so the values are asked
    // for here.
    if (!frameForm_ && HChpid_isMFSType(c) && !main_runDlgIqdParameters(1, &c, 0, hwnd))
        result = 0;
    // Runs only when Managed has just been switched off on a processor in LPAR mode, so that the
    // user can assign the partitions.
    if (result != 0 && wasManaged && v.managed != CHPID_YES && proc()->ulConfigMode == CHPID_LPAR_MODE)
        result = main_runDlgAssignPartitions(1, &c, 0, hwnd);
    // A zero from either dialog takes back the CHPID update too, so no half-finished change
    // remains.
    if (result == 0) {
        uow_backout();
        return;
    }
    editCHPID_HandleSpannedCHPIDs(c);
    uow_markForUpdate();
    uow_markForBuild();
    // If the unit does not end well, the dialog stays open.
    if (uow_end(EDITCHPID_UNDO_TEXT))
        EndDialog(hwnd, IDOK);
}

LRESULT EditChpidDialog::onOK()
{
    ChpidValues v;
    if (!read(v))
        return 0;
    // Compares with the stored CHPID, so pressing OK without a change closes the dialog with 0 and
    // starts no unit of work.
    if (!HChpid_hasChanged(chpid_, v.number, v.description.c_str(), v.type, v.mode, v.switchPresent, v.switchId,
                           v.managed, v.ioCluster.c_str(), v.frameSize, v.iqdFunction, v.pchid, v.pchidPresent,
                           v.osdStacks, v.occupied, v.hcaPresent, v.hcaId, v.hcaPort)) {
        EndDialog(hwnd, 0);
        return 0;
    }
    // The busy cursor starts after reading, which may show messages or the HCA dialog and wait for
    // the user.
    ScopedCursor busy;
    apply(v);
    return 0;
}

} // namespace

int32_t main_runDlgEditChpid(HWND owner, tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr && chpid->hdr.type == TYPE_HCHPID);
    const bool frameForm = HChpid_isMFSType(chpid);
    // A CHPID with an IQD function is not opened if getNLTHandlesIQDx returns zero; the user gets
    // a warning and the caller a 0, as if nothing had been changed.
    if (frameForm && chpid->ulIQDFunction != 0 && !getNLTHandlesIQDx()) {
        ScopedCursor busy;
        gen_messageWarning(EDITCHPID_NO_IQDX);
        return 0;
    }
    EditChpidDialog dialog(chpid, frameForm);
    return dialog.doModal(owner, frameForm ? EDITCHPID_MFS_DIALOG : EDITCHPID_DIALOG) ? 1 : 0;
}

int32_t editCHPID_HandleSpannedCHPIDs(tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr && chpid->hdr.type == TYPE_HCHPID);
    // On an XMP processor one message is taken off the message stack. The result is 0 in each
    // case, and apply does not use it.
    if (HProc_isXMP(chpid->lpChpidProc))
        msgstack_popMessage();
    return 0;
}

int32_t chpidcmd_editChpid(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && selected->type == TYPE_PATH);
    // The path may have no CHPID; the command then does nothing and still returns 1, as it does
    // after an edit.
    tagHCHPID* chpid = path_findHChpid(record_as<tagPATH>(selected));
    if (chpid != nullptr)
        main_runDlgEditChpid(main_getHWndDisplay(), chpid);
    return 1;
}

void editchpid_registerTemplates(HINSTANCE module)
{
    // Both forms are needed, since which one opens is decided for each CHPID.
    plat_registerDialog(module, editTemplate(false));
    plat_registerDialog(module, editTemplate(true));
}
