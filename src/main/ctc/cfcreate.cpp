// The create dialog of coupling-facility connections: a CF sender and a
// receiver that fits its type, optionally as a timing-only link; a pair
// that is logically connected already gets its physical linkage only.
#include "main/ctc/cfdlgs.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <vector>

#include "cfshared.h"
#include "di/cfconninfo.h"
#include "di/connect.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/path.h"
#include "hi/chpidtype.h"
#include "hi/rhver.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr int32_t CFCREATE_WAIT_CURSOR = 32514;
constexpr int32_t TIMING_ONLY_FEATURE = 21;
constexpr int32_t MSG_NOT_ON_CHANNELS = 7320;
constexpr char SELECT_CHPID[] = "Select an OS or CF CHPID";
constexpr char NOT_TIMING_ONLY[] =
    "The selected CHPIDs are already logically connected, but not via a timing-only link. Before you can establish "
    "a timing-only link between the two CF CHPIDs, you first have to disconnect the existing CF connection.";
constexpr char TIMING_ONLY[] =
    "The selected CHPIDs are already logically connected, but via a timing-only link. Before you can establish a "
    "non timing-only link between the two CF CHPIDs, you first have to disconnect the existing CF connection.";

PlatDialog createTemplate()
{
    // An owner-drawn combo without CBS_HASSTRINGS keeps the lParam of CB_ADDSTRING as item data,
    // so the rows are tagHCHPID pointers and not text. CBS_SORT then has to ask for the order by
    // WM_COMPAREITEM, which onCompareItem answers.
    constexpr DWORD list = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | WS_VSCROLL;
    PlatDialog d = dlgtemplate_standard(
        nullptr, "Create Coupling Facility Connection", 232, 88,
        {
            DlgLText("&OS or CF CHPID:", -1, 8, 10, 70, 8),
            DlgComboBox(CFDLGS_IDC_SENDER, 80, 8, 144, 100, list),
            DlgLText("OS or &CF CHPID:", -1, 8, 28, 70, 8),
            DlgComboBox(CFDLGS_IDC_RECEIVER, 80, 26, 144, 100, list),
            DlgAutoCheckBox("Create a &timing-only link", CFDLGS_IDC_TIMING_ONLY, 80, 46, 144, 10, WS_TABSTOP),
        },
        DlgButtonRow{28, 66, 62, true});
    d.id = CFDLGS_CREATE_DIALOG;
    return d;
}

// The rows are one check mark high, filled and greyed by the base.
class CreateCFConDialog : public WinDialog {
public:
    CreateCFConDialog() : WinDialog(CFDLGS_CREATE_HELP, 1) {}
    ~CreateCFConDialog() override;
    // Set by onOK only, so it stays null when the dialog is cancelled.
    tagHCHPID* resultChpid() const { return result_; }

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    int onCompareItem(int controlId, int itemId1, ULONG_PTR itemData1, int itemId2, ULONG_PTR itemData2) override;

private:
    void fill(int id, OCL chpids, bool (*fits)(const tagHCHPID*, uint32_t));
    tagHCHPID* chosen(int id) const;
    bool checkPair(tagHCHPID* sender, tagHCHPID* receiver, bool* logical) const;
    bool connectLogicalPair(tagHCHPID* sender, tagHCHPID* receiver, bool timingOnly);
    static void drawChpid(HDC dc, const RECT& itemRect, ULONG_PTR itemData, bool grayed);

    // Both lists are created in onInitDialog and freed by the destructor. fill reads receivers_
    // again at each drop-down, so it has to live as long as the dialog.
    OCL senders_ = nullptr;
    OCL receivers_ = nullptr;
    // Type of the sender chosen last, against which fitsSender tests the receivers; 0 until the
    // first choice.
    uint32_t senderType_ = 0;
    tagHCHPID* result_ = nullptr;
};

// The lists are still null if onInitDialog never ran, hence the test.
CreateCFConDialog::~CreateCFConDialog()
{
    for (OCL list : {senders_, receivers_})
        if (list != nullptr)
            ocl_del(list);
}

// Lets fill serve the sender combo, which shows its whole list, by the same loop as the filtered
// receiver combo.
bool anySender(const tagHCHPID*, uint32_t)
{
    return true;
}

bool fitsSender(const tagHCHPID* receiver, uint32_t senderType)
{
    return HChpid_isCFreceiverTypeForCFsenderType(receiver, senderType);
}

// Only the sender combo is filled here. The receivers wait for their drop-down, because which of
// them fit depends on the sender's type.
BOOL CreateCFConDialog::onInitDialog(HWND focusControl)
{
    ScopedCursor wait(CFCREATE_WAIT_CURSOR);
    senders_ = ocl_new(16);
    receivers_ = ocl_new(16);
    CF_eligibleChpidSets(&senders_, &receivers_);
    fill(CFDLGS_IDC_SENDER, senders_, anySender);
    senderType_ = 0;
    // The hidden box still exists and stays unchecked, so onOK reads timingOnly as false without a
    // test for the feature.
    if (rhomSupports(TIMING_ONLY_FEATURE) == 0)
        ShowWindow(GetDlgItem(hwnd, CFDLGS_IDC_TIMING_ONLY), SW_HIDE);
    return WinDialog::onInitDialog(focusControl);
}

// Rebuilds a combo from the records that pass fits for the current senderType_. The reset also
// drops the selection, so chosen returns null for this combo until a row is picked again. Redraw
// is off meanwhile to save a repaint per row.
void CreateCFConDialog::fill(int id, OCL chpids, bool (*fits)(const tagHCHPID*, uint32_t))
{
    const HWND combo = GetDlgItem(hwnd, id);
    SendMessage(combo, WM_SETREDRAW, FALSE, 0);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (tagHCHPID* chpid : ocl_records<tagHCHPID>(chpids))
        if (fits(chpid, senderType_))
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(chpid));
    SendMessage(combo, WM_SETREDRAW, TRUE, 0);
}

// The item data is the pointer that fill added. Without a selection CB_GETCURSEL gives CB_ERR,
// which must not go on as a row index.
tagHCHPID* CreateCFConDialog::chosen(int id) const
{
    const LRESULT at = SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return nullptr;
    return reinterpret_cast<tagHCHPID*>(SendDlgItemMessage(hwnd, id, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// A new sender only stores its type. The receiver rows are rebuilt at each drop-down, so those
// offered match the sender chosen at that moment.
LRESULT CreateCFConDialog::onCommand(int id, HWND, int notificationCode)
{
    if (id == CFDLGS_IDC_SENDER && notificationCode == CBN_SELCHANGE) {
        if (const tagHCHPID* sender = chosen(id))
            senderType_ = sender->ulType;
    } else if (id == CFDLGS_IDC_RECEIVER && notificationCode == CBN_DROPDOWN) {
        fill(CFDLGS_IDC_RECEIVER, receivers_, fitsSender);
    }
    return 0;
}

// Draws a row only if the kind of call matches the CHPID: one that already has a CF partner is
// drawn by the grayed call alone, one without a partner by the normal call alone.
void CreateCFConDialog::drawChpid(HDC dc, const RECT& itemRect, ULONG_PTR itemData, bool grayed)
{
    const auto* chpid = reinterpret_cast<const tagHCHPID*>(itemData);
    if (chpid == nullptr || (chpid->lpHChpidCF != nullptr) != grayed)
        return;
    const char* text = nameObjectBarTextPtr(chpid);
    TextOut(dc, itemRect.left + 2, itemRect.top, text, lstrlen(text));
}

void CreateCFConDialog::drawItem(HDC dc, const RECT& itemRect, int, int itemId, ULONG_PTR itemData)
{
    // An empty combo is drawn with item -1, which has no CHPID behind it.
    if (itemId >= 0)
        drawChpid(dc, itemRect, itemData, false);
}

void CreateCFConDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int, int itemId, ULONG_PTR itemData)
{
    if (itemId >= 0)
        drawChpid(dc, itemRect, itemData, true);
}

// Sorts by processor name without regard to case, then by CHPID number, then by channel subsystem.
// On one processor, CHPID 10 of CSS 1 comes before CHPID 20 of CSS 0, because the CSS only breaks
// ties.
int CreateCFConDialog::onCompareItem(int, int, ULONG_PTR itemData1, int, ULONG_PTR itemData2)
{
    const auto* a = reinterpret_cast<const tagHCHPID*>(itemData1);
    const auto* b = reinterpret_cast<const tagHCHPID*>(itemData2);
    if (const int byName = lstrcmpi(a->lpChpidProc->szProcId, b->lpChpidProc->szProcId))
        return byName;
    if (a->ulChpid != b->ulChpid)
        return a->ulChpid < b->ulChpid ? -1 : 1;
    return a->ulCssId < b->ulCssId ? -1 : a->ulCssId > b->ulCssId ? 1 : 0;
}

// Reports its own refusals. On true, *logical tells onOK whether the pair is already connected
// logically and lacks only the physical link.
bool CreateCFConDialog::checkPair(tagHCHPID* sender, tagHCHPID* receiver, bool* logical) const
{
    *logical = false;
    // The sender is tested first, so with both missing the focus goes to the sender combo.
    for (auto [chpid, id] : {std::pair{sender, CFDLGS_IDC_SENDER}, std::pair{receiver, CFDLGS_IDC_RECEIVER}})
        if (chpid == nullptr) {
            gen_messageInfo(SELECT_CHPID);
            SetFocus(GetDlgItem(hwnd, id));
            return false;
        }
    // Must precede the comparison below: with a null receiver path, a sender path without a
    // partner would pass as linked to it.
    if (sender->lpPath == nullptr || receiver->lpPath == nullptr) {
        gen_messageInfo(RingString(MSG_NOT_ON_CHANNELS));
        return false;
    }
    // The two paths are already linked physically, so canConnectPaths is not asked. *logical stays
    // false, which sends onOK on to the choice of numbers.
    if (path_otherCFPath(sender->lpPath) == receiver->lpPath)
        return true;
    if (!canConnectPaths(sender->lpPath, receiver->lpPath, hwnd))
        return false;
    *logical = sender->lpHChpidCF == receiver;
    return true;
}

// Adds the physical link to an existing logical connection. The kind of link must agree with that
// connection, so a mismatch either way is refused with its own text. No host query and no number
// dialog are needed, since the units are not chosen anew.
bool CreateCFConDialog::connectLogicalPair(tagHCHPID* sender, tagHCHPID* receiver, bool timingOnly)
{
    // One timing-only end is enough to count the whole connection as timing-only.
    const bool timingOnlyEnd = CF_isTimingOnlyEnd(sender) || CF_isTimingOnlyEnd(receiver);
    if (timingOnly && !timingOnlyEnd) {
        gen_messageInfo(NOT_TIMING_ONLY);
        return false;
    }
    if (!timingOnly && timingOnlyEnd) {
        gen_messageInfo(TIMING_ONLY);
        return false;
    }
    CFConnectionInfo request(sender, receiver, timingOnly ? 1 : 0);
    return cfunits_connectInUnit(hwnd, request);
}

// Returning without EndDialog keeps the dialog open, so after a refusal or a failed connect the
// user can correct the choice.
LRESULT CreateCFConDialog::onOK()
{
    tagHCHPID* sender = chosen(CFDLGS_IDC_SENDER);
    tagHCHPID* receiver = chosen(CFDLGS_IDC_RECEIVER);
    bool logical = false;
    if (!checkPair(sender, receiver, &logical))
        return 0;
    const bool timingOnly = IsDlgButtonChecked(hwnd, CFDLGS_IDC_TIMING_ONLY) == BST_CHECKED;
    const bool made = logical ? connectLogicalPair(sender, receiver, timingOnly)
                              : cfdlgs_chooseUnitsAndConnect(hwnd, sender, receiver, timingOnly);
    if (!made)
        return 0;
    // The result is the end whose row the caller can show: the receiver if it alone has control
    // units, otherwise the sender, even if neither has any.
    result_ = !cfcreate_hasCus(sender) && cfcreate_hasCus(receiver) ? receiver : sender;
    EndDialog(hwnd, IDOK);
    return 0;
}

} // namespace

// The list may be absent or present but empty; both mean no control units.
bool cfcreate_hasCus(const tagHCHPID* chpid)
{
    return chpid->vlaHCuChpids != nullptr && vla_size(chpid->vlaHCuChpids) > 0;
}

void cfcreate_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, createTemplate());
}

// *chpid is written only on success; a caller that doesn't want the CHPID may pass null.
bool cfdlgs_runCreateCFConnection(HWND owner, tagHCHPID** chpid)
{
    CreateCFConDialog dialog;
    if (!dialog.doModal(owner, CFDLGS_CREATE_DIALOG))
        return false;
    if (chpid != nullptr)
        *chpid = dialog.resultChpid();
    return true;
}
