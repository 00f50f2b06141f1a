/*
 * Lets the user choose which CHPIDs are aggregated with a target, moving them between a list of
 * candidates and a list of chosen ones. Two sets drive the page: chosen_, which belongs to the
 * caller, and eligible_, the host's answer for the current choice. Every change of the choice asks
 * the host again before the lists are refilled, and is undone if the query fails. The list items
 * are CHPID pointers that the page itself sorts, measures and draws, with candidates outside
 * eligible_ grayed. The same dialog serves two wizard pages that differ in id and caption.
 */
#include "main/utilities/getschps.h"

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hchpidupd.h"
#include "di/hitext.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "hi/hchpid.h"
#include "hi/hienum.h"
#include "main/connect/conntexts.h"
#include "main/connect/procconn.h"
#include "main/connect/rchpids.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/utilities/utilres.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

// The host enumeration of a CHPID's operation mode.
constexpr uint32_t GETSCHPS_CHPID_RECORD = 18;
constexpr uint32_t GETSCHPS_MODE_KEY = 52;
constexpr char GETSCHPS_FLAG_SET = 'Y';
constexpr int32_t GETSCHPS_LIST_CAPACITY = 32;
// Follows the order of the tab-separated cells in drawChpidItem. The CHPID column has no entry, as
// its text starts at the item's left edge and needs no tab stop.
constexpr int kRowHeadings[GETSCHPS_ROW_COLUMNS] = {GETSCHPS_IDC_COL_TYPE, GETSCHPS_IDC_COL_MODE, GETSCHPS_IDC_COL_PORT,
                                                    GETSCHPS_IDC_COL_SWITCH};

// A missing array counts as empty, so loops and tests need no null check of their own.
int32_t getschpsSizeOf(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

// The lists have no LBS_HASSTRINGS style, so the value given to LB_ADDSTRING is stored as the
// item's data: the CHPID pointer itself.
tagHCHPID* getschpsChpidOf(ULONG_PTR itemData)
{
    return reinterpret_cast<tagHCHPID*>(itemData);
}

// A spanned CHPID without a host port of its own is connected through its
// first instance.
const tagHPORT* getschpsSwitchPort(tagHCHPID* chpid)
{
    if (chpid->lpHPort == nullptr && chpid->ulAccessMode == CHPID_ACCESS_SPAN)
        return rchpids_firstSpannedInstance(chpid)->lpHPort;
    return chpid->lpHPort;
}

// Skips links that have no control unit and returns the others sorted by number, ready to be
// drawn.
std::vector<tagHCU*> getschpsCusOf(const tagHCHPID* chpid)
{
    std::vector<tagHCU*> cus;
    for (int32_t i = 0, n = getschpsSizeOf(chpid->vlaHCuChpids); i < n; ++i)
        if (tagHCU* cu = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i))->lpHCu)
            cus.push_back(cu);
    std::stable_sort(cus.begin(), cus.end(), rchpids_cuNumberLess);
    return cus;
}

} // namespace

// One static object shared by all instances, so the view chosen on one page also applies to the
// other and to a dialog opened later in the same run.
GetSourceChpidsDialog::ViewFlags& GetSourceChpidsDialog::viewFlags()
{
    static ViewFlags flags;
    return flags;
}

// A CHPID without a port is on no switch: two unconnected CHPIDs do not count as being on the same
// one.
bool getschps_sameSwitch(tagHCHPID* a, tagHCHPID* b)
{
    const tagHPORT* portA = getschpsSwitchPort(a);
    const tagHPORT* portB = getschpsSwitchPort(b);
    return portA != nullptr && portB != nullptr && portA->lpHSwitch == portB->lpHSwitch;
}

// Target, type and chosen set are references to the caller's variables. What an earlier page
// stores there is seen here, and the variables must outlive the dialog.
GetSourceChpidsDialog::GetSourceChpidsDialog(int32_t helpId, tagHCHPID*& target, uint32_t& targetType,
                                             OclTemplate<tagHCHPID>& chosen, bool atLeastOne)
    : WizDialog(helpId), target_(target), targetType_(targetType), chosen_(chosen), atLeastOne_(atLeastOne),
      eligible_(GETSCHPS_LIST_CAPACITY)
{
}

// The layout has to be complete before an item is added, because adding one makes the list ask for
// its height; the lists are first filled in onSetActive. Columns are measured on the candidates
// list alone and used for both.
BOOL GetSourceChpidsDialog::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    layout_.font = chpidrows_createFont();
    const HWND list = GetDlgItem(hwnd, GETSCHPS_IDC_CANDIDATES);
    for (int i = 0; i < GETSCHPS_ROW_COLUMNS; ++i)
        layout_.columns[i] = chpidrows_edgeInList(hwnd, kRowHeadings[i], list, false);
    chpidrows_measure(hwnd, list, 0, "CU AAAA () ", layout_);
    return TRUE;
}

LRESULT GetSourceChpidsDialog::onDestroy()
{
    if (layout_.font != nullptr)
        DeleteObject(layout_.font);
    // Cleared so that neither a later drawing nor a second call uses the deleted font.
    layout_.font = nullptr;
    return WizDialog::onDestroy();
}

LRESULT GetSourceChpidsDialog::onSetActive(PSHNOTIFY* notification)
{
    // Runs on the first arrival and after Back. On a return from the following page the choice and
    // the lists are left as they were.
    if (!initialised_) {
        RECORD_CHECK(target_, TYPE_HCHPID);
        char name[RINGSTRING_SIZE] = {};
        objectBarText(target_, name, sizeof name, OBJBAR_QUALIFIED);
        SetDlgItemText(hwnd, GETSCHPS_IDC_TARGET, name);
        CheckDlgButton(hwnd, GETSCHPS_IDC_PARTITIONS, viewFlags().partitions ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hwnd, GETSCHPS_IDC_CONTROL_UNITS, viewFlags().controlUnits ? BST_CHECKED : BST_UNCHECKED);
        // Emptied before the query, which sends chosen_ along: the first answer must be for the
        // target with nothing added.
        chosen_.reset(GETSCHPS_LIST_CAPACITY);
        eligible_.reset(GETSCHPS_LIST_CAPACITY);
        SendDlgItemMessage(hwnd, GETSCHPS_IDC_CANDIDATES, LB_RESETCONTENT, 0, 0);
        SendDlgItemMessage(hwnd, GETSCHPS_IDC_CHOSEN, LB_RESETCONTENT, 0, 0);
        // initialised_ stays false here, so the next arrival starts over and asks the host again.
        if (!queryEligible()) {
            const LRESULT answer = WizDialog::onSetActive(notification);
            utilities_pressButton(hwnd, PSBTN_BACK);
            return answer;
        }
        fillSourceList();
        fillChosenList();
        initialised_ = true;
    }
    updateButtons();
    return WizDialog::onSetActive(notification);
}

LRESULT GetSourceChpidsDialog::onWizNext(PSHNOTIFY*)
{
    // Where atLeastOne_ is false, an empty choice is let through and the following pages must cope
    // with it.
    if (chosen_.size() == 0 && atLeastOne_) {
        gen_messageError(RingString(MSGID_CHOOSE_CHPIDS_TO_AGGREGATE));
        setMessageResult(-1);
        return 1;
    }
    // Hands the choice on in ascending CHPID order, whatever the order of adding: 2B, then 1A
    // becomes 1A, 2B. The copy is taken first because reset empties the set.
    std::vector<tagHCHPID*> sorted = chosen_.toVector();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const tagHCHPID* a, const tagHCHPID* b) { return a->ulChpid < b->ulChpid; });
    chosen_.reset(GETSCHPS_LIST_CAPACITY);
    for (tagHCHPID* chpid : sorted)
        chosen_.add(chpid);
    setMessageResult(0);
    return 1;
}

LRESULT GetSourceChpidsDialog::onWizBack(PSHNOTIFY*)
{
    // The target may change on an earlier page, so the next arrival drops the choice and builds
    // the page anew.
    initialised_ = false;
    setMessageResult(0);
    return 1;
}

// Asks the host which CHPIDs can join the target in addition to those chosen. The answer arrives
// in a local set, so a failure leaves eligible_ as it was and callers merely have to undo their
// change to chosen_.
bool GetSourceChpidsDialog::queryEligible()
{
    OclTemplate<tagHCHPID> result(GETSCHPS_LIST_CAPACITY);
    if (!HChpid_aggregateQuery(target_, targetType_, chosen_.getOcl(), result.getOclRef(), hwnd))
        return false;
    eligible_.reset(GETSCHPS_LIST_CAPACITY);
    for (int32_t i = 0; i < result.size(); ++i)
        eligible_.add(result.at(i));
    // Eligibility decides which candidates are gray, so the list must be redrawn even if its items
    // stay the same.
    InvalidateRect(GetDlgItem(hwnd, GETSCHPS_IDC_CANDIDATES), nullptr, TRUE);
    return true;
}

bool GetSourceChpidsDialog::isEligible(const tagHCHPID* chpid) const
{
    for (int32_t i = 0; i < eligible_.size(); ++i)
        if (eligible_.at(i) == chpid)
            return true;
    return false;
}

bool GetSourceChpidsDialog::isChosen(const tagHCHPID* chpid) const
{
    for (int32_t i = 0; i < chosen_.size(); ++i)
        if (chosen_.at(i) == chpid)
            return true;
    return false;
}

// Candidates are the other CHPIDs of the target's processor configuration with the same ulCssId,
// at least one control unit and a port on the target's switch. Eligibility is not tested here:
// refused ones stay listed in gray, and onAdd can then show the host's reason.
void GetSourceChpidsDialog::fillSourceList()
{
    OclTemplate<tagHCHPID> all(GETSCHPS_LIST_CAPACITY);
    HCP_HChpidSet(HChpid_getHCP(target_), all.getOclRef());
    std::vector<tagHCHPID*> candidates;
    for (int32_t i = 0; i < all.size(); ++i) {
        tagHCHPID* chpid = all.at(i);
        if (chpid != target_ && chpid->ulCssId == target_->ulCssId && !isChosen(chpid) &&
            getschpsSizeOf(chpid->vlaHCuChpids) > 0 && getschps_sameSwitch(chpid, target_))
            candidates.push_back(chpid);
    }
    fill(GETSCHPS_IDC_CANDIDATES, candidates);
}

void GetSourceChpidsDialog::fillChosenList()
{
    // The target heads the list although it is not part of chosen_; onCompareItem keeps it at
    // index 0, which updateButtons and onRemove rely on.
    std::vector<tagHCHPID*> chosen{target_};
    chosen_.copyToVector(chosen);
    fill(GETSCHPS_IDC_CHOSEN, chosen);
}

void GetSourceChpidsDialog::fill(int listId, const std::vector<tagHCHPID*>& chpids)
{
    const HWND list = GetDlgItem(hwnd, listId);
    // Redrawing is off while the list is emptied and refilled, which avoids flicker. Turning it on
    // again does not repaint the list, hence the InvalidateRect at the end.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    // Scroll position and selection are read before the reset, which loses both.
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    tagHCHPID* remembered = selected(listId);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // The list sorts its items (onCompareItem) and measures each.
    for (tagHCHPID* chpid : chpids)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(chpid));
    if (top != LB_ERR)
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    // Found again by pointer, since sorting may have given the item another index. If it is no
    // longer in the list, nothing is selected.
    if (remembered != nullptr)
        select(listId, remembered);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Null means that the list has no selection.
tagHCHPID* GetSourceChpidsDialog::selected(int listId) const
{
    const LRESULT at = SendDlgItemMessage(hwnd, listId, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return nullptr;
    return getschpsChpidOf(
        static_cast<ULONG_PTR>(SendDlgItemMessage(hwnd, listId, LB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
}

// Setting the selection by message sends no LBN_SELCHANGE, so callers have to run updateButtons
// themselves.
void GetSourceChpidsDialog::select(int listId, tagHCHPID* chpid)
{
    const HWND list = GetDlgItem(hwnd, listId);
    for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i)
        if (SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == reinterpret_cast<LRESULT>(chpid)) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
}

void GetSourceChpidsDialog::updateButtons()
{
    EnableWindow(GetDlgItem(hwnd, GETSCHPS_IDC_ADD), selected(GETSCHPS_IDC_CANDIDATES) != nullptr);
    // Index 0 is the target, which cannot be removed, and LB_ERR is negative; the test for > 0
    // rules out both.
    EnableWindow(GetDlgItem(hwnd, GETSCHPS_IDC_REMOVE),
                 SendDlgItemMessage(hwnd, GETSCHPS_IDC_CHOSEN, LB_GETCURSEL, 0, 0) > 0);
}

// An eligible CHPID is added for real and the lists are rebuilt. One the host has not listed goes
// through a trial aggregation in a unit of work that is backed out, and chosen_ is not touched.
void GetSourceChpidsDialog::onAdd()
{
    tagHCHPID* chpid = selected(GETSCHPS_IDC_CANDIDATES);
    if (chpid == nullptr)
        return;
    RECORD_CHECK(chpid, TYPE_HCHPID);
    if (isEligible(chpid)) {
        chosen_.add(chpid);
        // The CHPID must already be in chosen_ for this query, as eligibility depends on the whole
        // choice; on failure it is taken out again.
        if (!queryEligible()) {
            chosen_.remove(chpid);
            return;
        }
        // The CHPID is about to be selected in the other list, and one list at a time has a
        // selection.
        SendDlgItemMessage(hwnd, GETSCHPS_IDC_CANDIDATES, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        fillSourceList();
        fillChosenList();
        select(GETSCHPS_IDC_CHOSEN, chpid);
        updateButtons();
        return;
    }
    // The host's refusal of a trial says why the CHPID cannot be added.
    OclTemplate<tagHCHPID> trial(chosen_.size() + 1);
    for (int32_t i = 0; i < chosen_.size(); ++i)
        trial.add(chosen_.at(i));
    trial.add(chpid);
    uow_start(__FILE_NAME__, __LINE__);
    const bool accepted = HChpid_aggregate(target_, trial.getOcl(), hwnd);
    // Backed out whether accepted or not, so the trial leaves no change behind.
    uow_backout();
    if (!accepted)
        return;
    // The host took what its eligibility answer refused: ask it again.
    obuTrace(UTILITIES_TRACE_NUMBER, __FILE_NAME__, __LINE__,
             "a trial aggregation of CHPID %02X the host had not listed eligible was accepted and backed out",
             static_cast<unsigned>(chpid->ulChpid));
    queryEligible();
    fillSourceList();
    fillChosenList();
    updateButtons();
}

// The mirror image of onAdd: the CHPID leaves chosen_, the host is asked again, and a failed query
// puts it back. The target is refused both by its index and by its pointer.
void GetSourceChpidsDialog::onRemove()
{
    const LRESULT at = SendDlgItemMessage(hwnd, GETSCHPS_IDC_CHOSEN, LB_GETCURSEL, 0, 0);
    tagHCHPID* chpid = selected(GETSCHPS_IDC_CHOSEN);
    if (at <= 0 || chpid == nullptr || chpid == target_)
        return;
    RECORD_CHECK(chpid, TYPE_HCHPID);
    chosen_.remove(chpid);
    if (!queryEligible()) {
        chosen_.add(chpid);
        return;
    }
    SendDlgItemMessage(hwnd, GETSCHPS_IDC_CHOSEN, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    fillChosenList();
    fillSourceList();
    select(GETSCHPS_IDC_CANDIDATES, chpid);
    updateButtons();
}

LRESULT GetSourceChpidsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case GETSCHPS_IDC_CANDIDATES:
    case GETSCHPS_IDC_CHOSEN:
        if (notificationCode == LBN_SELCHANGE) {
            // Selecting in one list clears the other, so Add and Remove are not enabled together.
            const int other = id == GETSCHPS_IDC_CANDIDATES ? GETSCHPS_IDC_CHOSEN : GETSCHPS_IDC_CANDIDATES;
            SendDlgItemMessage(hwnd, other, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            updateButtons();
        } else if (notificationCode == LBN_DBLCLK) {
            if (id == GETSCHPS_IDC_CANDIDATES)
                onAdd();
            else
                onRemove();
        }
        return 0;
    case GETSCHPS_IDC_ADD:
        onAdd();
        return 0;
    case GETSCHPS_IDC_REMOVE:
        onRemove();
        return 0;
    case GETSCHPS_IDC_PARTITIONS:
    case GETSCHPS_IDC_CONTROL_UNITS:
        if (notificationCode != BN_CLICKED)
            return 0;
        // Both boxes are read whichever was clicked, which keeps the shared flags in step with the
        // page.
        viewFlags().partitions = IsDlgButtonChecked(hwnd, GETSCHPS_IDC_PARTITIONS) == BST_CHECKED;
        viewFlags().controlUnits = IsDlgButtonChecked(hwnd, GETSCHPS_IDC_CONTROL_UNITS) == BST_CHECKED;
        // Refilled, every item is measured again.
        fillSourceList();
        fillChosenList();
        return 0;
    default:
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Returns the item's height and serves for measuring as well as drawing, so the two cannot
// disagree. With a line height of 16 and 48 for the details, the result is 64.
int GetSourceChpidsDialog::drawChpidItem(HDC dc, tagHCHPID* chpid, const RECT& itemRect, int listId,
                                         bool measureOnly) const
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    const HGDIOBJ previous = layout_.font != nullptr ? SelectObject(dc, layout_.font) : nullptr;
    int y = itemRect.top;
    if (!measureOnly) {
        const char* mode = hiEnum_uLongToString(GETSCHPS_CHPID_RECORD, GETSCHPS_MODE_KEY, chpid->ulAccessMode);
        const std::string dynamicSwitch =
            chpid->eDynamicSwIdPresent == GETSCHPS_FLAG_SET ? conntexts_hex("%2.2X", chpid->ulDynamicSwId) : "";
        // Empty cells keep their tab, so a CHPID without a mode or dynamic switch still has its
        // port in the right column.
        const std::string row = conntexts_name(chpid) + "\t" + HChpid_szType(chpid) + "\t" +
                                (mode != nullptr ? mode : "") + "\t" + chpidrows_portText(chpid) + "\t" + dynamicSwitch;
        INT stops[GETSCHPS_ROW_COLUMNS];
        for (int i = 0; i < GETSCHPS_ROW_COLUMNS; ++i)
            stops[i] = itemRect.left + layout_.columns[i];
        TabbedTextOut(dc, itemRect.left, y, row.c_str(), static_cast<int>(row.size()), GETSCHPS_ROW_COLUMNS, stops,
                      itemRect.left);
    }
    y += layout_.lineHeight;
    const ViewFlags& flags = viewFlags();
    // Control units are gathered only when they are shown; the helper advances y by the height it
    // used, even when nothing is painted.
    y += chpidrows_drawDetails(dc, layout_, chpid, flags.controlUnits ? getschpsCusOf(chpid) : std::vector<tagHCU*>{},
                               {flags.partitions, flags.controlUnits, MSGID_MORE_CONTROL_UNITS}, itemRect, y,
                               GetDlgItem(hwnd, listId), measureOnly);
    // The old font goes back in before the DC is handed back; a font still selected there could
    // not be deleted in onDestroy.
    if (previous != nullptr)
        SelectObject(dc, previous);
    return y - itemRect.top;
}

// The height depends on the view flags at the moment the item is added, which is why a change of
// view has to refill the lists. A null item keeps the height passed in.
void GetSourceChpidsDialog::onMeasureItem(int controlId, int, ULONG_PTR itemData, UINT&, UINT& itemHeight)
{
    tagHCHPID* chpid = getschpsChpidOf(itemData);
    if (chpid == nullptr)
        return;
    const HDC dc = GetDC(hwnd);
    const RECT box{0, 0, layout_.itemWidth, 0};
    itemHeight = static_cast<UINT>(drawChpidItem(dc, chpid, box, controlId, true));
    ReleaseDC(hwnd, dc);
}

// Called for both the normal and the grayed pass, and draws in just one. A candidate that is not
// eligible has grey true, so drawItem skips it and drawItemGrayed paints it; items of the chosen
// list are never gray.
void GetSourceChpidsDialog::drawRow(HDC dc, const RECT& itemRect, int controlId, ULONG_PTR itemData, bool grayed) const
{
    tagHCHPID* chpid = getschpsChpidOf(itemData);
    if (chpid == nullptr)
        return;
    const bool grey = controlId == GETSCHPS_IDC_CANDIDATES && !isEligible(chpid);
    if (grey == grayed)
        drawChpidItem(dc, chpid, itemRect, controlId, false);
}

void GetSourceChpidsDialog::drawItem(HDC dc, const RECT& itemRect, int controlId, int, ULONG_PTR itemData)
{
    drawRow(dc, itemRect, controlId, itemData, false);
}

void GetSourceChpidsDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int, ULONG_PTR itemData)
{
    drawRow(dc, itemRect, controlId, itemData, true);
}

// Sorts the target first, null items last and the rest by ascending number. The null test has to
// come before ulChpid is read, and the numbers are compared, not subtracted, because an unsigned
// difference could wrap.
int GetSourceChpidsDialog::onCompareItem(int, int, ULONG_PTR itemData1, int, ULONG_PTR itemData2)
{
    const tagHCHPID* a = getschpsChpidOf(itemData1);
    const tagHCHPID* b = getschpsChpidOf(itemData2);
    if (a == b)
        return 0;
    if (a == target_ || b == target_)
        return a == target_ ? -1 : 1;
    if (a == nullptr || b == nullptr)
        return a == nullptr ? 1 : -1;
    return a->ulChpid == b->ulChpid ? 0 : (a->ulChpid < b->ulChpid ? -1 : 1);
}

namespace {

// The ids must come in the order of the headings: CHPID, type, mode, port, dynamic switch. x is
// the left edge of the list below them.
void getschpsHeadings(std::vector<PlatDialogItem>& items, const int (&ids)[5], int x)
{
    struct Heading {
        const char* text;
        int offset;
        int width;
    };
    const Heading headings[] = {
        {"CHPID", 2, 44}, {"Type", 48, 24}, {"Mode", 74, 26}, {"Port", 102, 26}, {"Dynamic switch", 130, 54}};
    for (size_t i = 0; i < std::size(headings); ++i)
        items.push_back(DlgLText(headings[i].text, ids[i], x + headings[i].offset, 32, headings[i].width, 8));
}

PlatDialog getschpsPage(int id, const char* caption)
{
    // LBS_OWNERDRAWVARIABLE gives each item its own measured height. With LBS_SORT and no strings,
    // the list asks onCompareItem for the order.
    constexpr DWORD list =
        LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr int candidatesX = 7;
    constexpr int chosenX = 297;
    // Both lists need the same width and heading offsets, as one measured layout serves both. They
    // span 7 to 229 and 297 to 519, with the buttons between them at 235 to 291.
    constexpr int listWidth = 222;
    std::vector<PlatDialogItem> items = {
        DlgLText("Choose CHPIDs to be aggregated with", -1, 7, 7, 128, 8),
        DlgLText("", GETSCHPS_IDC_TARGET, 137, 7, 300, 8),
        DlgLText("CHPIDs on the target's switch", -1, candidatesX, 21, 180, 8),
        DlgListBox(GETSCHPS_IDC_CANDIDATES, candidatesX, 42, listWidth, 118, list),
        DlgPushButton("&Add >", GETSCHPS_IDC_ADD, 235, 80, 56, 14, WS_TABSTOP),
        DlgPushButton("&Remove >", GETSCHPS_IDC_REMOVE, 235, 100, 56, 14, WS_TABSTOP),
        DlgLText("CHPIDs chosen for aggregation", -1, chosenX, 21, 180, 8),
        DlgListBox(GETSCHPS_IDC_CHOSEN, chosenX, 42, listWidth, 118, list),
        DlgGroupBox("View", -1, 7, 164, 160, 26),
        DlgAutoCheckBox("&Partitions", GETSCHPS_IDC_PARTITIONS, 14, 175, 60, 10, WS_TABSTOP),
        DlgAutoCheckBox("&Control units", GETSCHPS_IDC_CONTROL_UNITS, 84, 175, 70, 10, WS_TABSTOP),
    };
    getschpsHeadings(items,
                     {GETSCHPS_IDC_COL_CHPID, GETSCHPS_IDC_COL_TYPE, GETSCHPS_IDC_COL_MODE, GETSCHPS_IDC_COL_PORT,
                      GETSCHPS_IDC_COL_SWITCH},
                     candidatesX);
    // These headings use five consecutive ids, so the four after the first must stay free for
    // them.
    constexpr int chosenFirst = GETSCHPS_IDC_CHOSEN_COL_CHPID;
    getschpsHeadings(items, {chosenFirst, chosenFirst + 1, chosenFirst + 2, chosenFirst + 3, chosenFirst + 4}, chosenX);
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, 526,
                      196,     std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Registers one layout under two ids, so a change in getschpsPage affects both wizards.
void getschps_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, getschpsPage(GETSCHPS_AGGREGATE_PAGE, "Aggregate CHPIDs"));
    plat_registerDialog(module, getschpsPage(GETSCHPS_CONVERT_PAGE, RingString(MSGID_CONVERT_TAMBO_PORT_TO_FC_5326)));
}
