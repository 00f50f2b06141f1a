/*
 * Lets the user connect CHPIDs of one processor to one or more control units, or disconnect them,
 * by moving them between two list boxes. Edits go into a pending HCuChpidList, and onApply hands
 * the result to the sheet. refreshLists rebuilds both boxes from that list and the reachable set,
 * while an add or a remove updates the boxes directly. Both list boxes hold CHPID pointers as item
 * data, and the page's own callbacks measure, compare and draw them. The layout is prepared in
 * onInitDialog, the boxes are first filled in onSetActive, and the managed count is stored in
 * onKillActive.
 */
#include "main/connect/procconn.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/find.h"
#include "di/gennum.h"
#include "di/hcuchpidapply.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "di/route.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "main/connect/chpidadmit.h"
#include "main/connect/conncontext.h"
#include "main/connect/conntexts.h"
#include "main/connect/rchpids.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

// Control units named in the heading before ", etc.".
constexpr size_t HEADING_CUS = 4;
// The drop-down offers the numbers 0 to 7.
constexpr int MANAGED_COUNT_ITEMS = 8;

// The column headings over a list whose left edge is x; ids for the
// Connected list's, whose places the rows take.
void addColumnHeadings(std::vector<PlatDialogItem>& items, int x, bool connected)
{
    // Offsets and widths are in dialog units, with offsets counted from the list's left edge.
    struct Heading {
        const char* text;
        int id;
        int offset;
        int width;
    };
    // Row columns are taken from these positions: initLayout reads the Connected headings and uses
    // the result for both lists. Moving an entry here therefore moves the text in the rows as
    // well. For the list at 313 the CHPID heading starts at 315 and Devs at 509.
    const Heading headings[] = {
        {"CHPID", RCHPIDS_IDC_COL_CHPID, 2, 26},    {"Type", RCHPIDS_IDC_COL_TYPE, 30, 26},
        {"Mode", RCHPIDS_IDC_COL_MODE, 58, 32},     {"Port", RCHPIDS_IDC_COL_PORT, 92, 30},
        {"Sw", RCHPIDS_IDC_COL_SWITCH, 124, 18},    {"DLA", RCHPIDS_IDC_COL_DLA, 144, 26},
        {"Devs", RCHPIDS_IDC_COL_DEVICES, 196, 30},
    };
    for (const Heading& h : headings)
        items.push_back(DlgLText(h.text, connected ? h.id : -1, x + h.offset, 26, h.width, 8));
}

PlatDialog pageTemplate()
{
    // The list has no LBS_HASSTRINGS, so LB_ADDSTRING stores the given pointer as item data
    // instead of copying text. LBS_SORT then asks onCompareItem for the order and
    // LBS_OWNERDRAWVARIABLE asks onMeasureItem for the height of the row. LBS_NOTIFY is needed for
    // the selection and double-click codes handled in onCommand.
    constexpr DWORD list =
        LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr int reachableX = 7;
    // The places depend on one another: the left list ends at 7 + 242 = 249, the buttons fill 255
    // to 307, and the right list ends at 313 + 242 = 555 on a page 560 wide.
    constexpr int connectedX = 313;
    constexpr int listWidth = 242;
    // The two %s in the heading stay in the control until onInitDialog reads the text back and
    // fills them. WS_GROUP on the first radio button starts the group in which the two sort
    // buttons clear each other.
    std::vector<PlatDialogItem> items = {
        DlgLText("%s CHPIDs connected to control unit %s", RCHPIDS_IDC_HEADING, 7, 7, 546, 10),
        DlgLText("Reachable CHPIDs", -1, reachableX, 16, 140, 8),
        DlgListBox(RCHPIDS_IDC_REACHABLE, reachableX, 35, listWidth, 108, list),
        DlgPushButton("&Add >", RCHPIDS_IDC_ADD, 255, 62, 52, 14, WS_TABSTOP),
        DlgPushButton("< &Remove", RCHPIDS_IDC_REMOVE, 255, 82, 52, 14, WS_TABSTOP),
        DlgLText("Connected CHPIDs", -1, connectedX, 16, 140, 8),
        DlgListBox(RCHPIDS_IDC_CONNECTED, connectedX, 35, listWidth, 108, list),
        DlgLText("*No physical route", RCHPIDS_IDC_NO_ROUTE, connectedX, 145, 140, 8),
        DlgGroupBox("Show", -1, 7, 150, 90, 48),
        DlgAutoCheckBox("&Partitions", RCHPIDS_IDC_SHOW_PARTITIONS, 14, 162, 76, 10, WS_TABSTOP),
        DlgAutoCheckBox("&Control units", RCHPIDS_IDC_SHOW_CUS, 14, 178, 76, 10, WS_TABSTOP),
        DlgGroupBox("Sort", -1, 103, 150, 90, 48),
        DlgAutoRadioButton("By &CHPID", RCHPIDS_IDC_BY_CHPID, 110, 162, 76, 10, WS_TABSTOP | WS_GROUP),
        DlgAutoRadioButton("By &Device count", RCHPIDS_IDC_BY_DEVICES, 110, 178, 76, 10),
        DlgLText("No. of Managed CHPIDs", -1, connectedX, 162, 86, 8),
        DlgComboBox(RCHPIDS_IDC_MANAGED, connectedX + 90, 160, 50, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        DlgPushButton("Attributes...", RCHPIDS_IDC_ATTRIBUTES, connectedX + 182, 184, 60, 14, WS_TABSTOP),
    };
    addColumnHeadings(items, reachableX, false);
    addColumnHeadings(items, connectedX, true);
    return PlatDialog{nullptr,
                      static_cast<UINT>(RCHPIDS_PAGE),
                      "Reachable CHPIDs",
                      WS_CHILD | DS_SETFONT,
                      0,
                      0,
                      560,
                      206,
                      items,
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

bool isSpannedChpid(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// GetWindowText counts the terminator in the buffer size, hence the extra character. A text of
// five characters gets a buffer of six, five are reported as copied, and the second resize drops
// the terminator.
std::string pageWindowText(HWND window)
{
    std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A whole unsigned number, nothing else.
bool readCount(const std::string& text, int32_t& count)
{
    // Nine digits at most keep the value at or below 999999999, which fits an int32_t. Empty text,
    // a sign or a blank is refused too, and count is then left as it was.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    count = static_cast<int32_t>(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

} // namespace

PageSettings& rchpids_pageSettings()
{
    // One object serves the whole process, so the Show and Sort choices outlive a page and are
    // shared by the pages that read them.
    static PageSettings settings;
    return settings;
}

std::string rchpids_controlUnitsText(const std::vector<tagHCU*>& cus, const tagCUINT* cuInt)
{
    std::string text;
    // Five units numbered from hexadecimal 100 give "0100, 0101, 0102, 0103, etc.", and exactly
    // four give no "etc.".
    for (size_t i = 0; i < cus.size() && i < HEADING_CUS; ++i)
        text += (i > 0 ? ", " : "") + conntexts_hex("%04.4X", cus[i]->ulCuNumber);
    if (cus.size() > HEADING_CUS)
        text += ", etc.";
    if (cuInt != nullptr)
        text += RingString(MSGID_VIA) + conntexts_name(cuInt);
    return text;
}

// Returns null when the connection did not start from a control unit interface. The page then
// works for the control unit as a whole, while a non-null result narrows both lists to that
// interface.
const tagCUINT* rchpids_sourceCuInt(const ConnectionContext* context)
{
    LOCALASSERT(context != nullptr);
    const ConnectionInterface source = context->getSource();
    if (source.isNull())
        return nullptr;
    LOCALASSERT(source.getObjectType() == TYPE_CUINT);
    return reinterpret_cast<const tagCUINT*>(source.getObject());
}

// The list is dereferenced in the initialisers, before any check in the body runs, so it must not
// be null. The page keeps the list and the context as pointers, so both have to outlive it.
ReachableProcessorTab::ReachableProcessorTab(tagHCP* hcp, const std::vector<tagHCU*>& cus, HCuChpidList* list,
                                             ConnectionContext* context)
    : WizDialog(RCHPIDS_PAGE_HELP), cus_(cus), cu_(list->getCu()), segment_(nullptr),
      cuInt_(rchpids_sourceCuInt(context)), hcp_(hcp), list_(list), context_(context)
{
    ISHCP(hcp);
    RECORD_CHECK(cu_, TYPE_HCU);
    // The first control unit stands for the whole group: route, definition and processor lookups
    // ask about cu_ alone, while the attribute dialogs and the Connected rows use all of cus_.
    LOCALASSERT(!cus_.empty() && cus_.front() == cu_);
    segment_ = HCu_findSegment(cu_);
    LOCALASSERT(segment_ != nullptr);
}

ProcChpidConnectionsSheet& ReachableProcessorTab::sheet() const
{
    LOCALASSERT(wizard != nullptr);
    // The cast is unchecked, so the page may be placed only on a ProcChpidConnectionsSheet.
    return static_cast<ProcChpidConnectionsSheet&>(*wizard);
}

HWND ReachableProcessorTab::owner() const
{
    // Before the page has a window, dialogs are owned by the main window's last active popup.
    return hwnd != nullptr ? hwnd : GetLastActivePopup(main_getMainHwnd());
}

// A spanned CHPID is replaced by its instance in the channel subsystem of the page's processor,
// and the result can be null when there is none. Other CHPIDs come back unchanged.
tagHCHPID* ReachableProcessorTab::instanceHere(tagHCHPID* chpid) const
{
    return isSpannedChpid(chpid) ? rchpids_chpidInCss(chpid, HCP_getCSId(hcp_)) : chpid;
}

bool ReachableProcessorTab::isPagesChpid(tagHCHPID* chpid) const
{
    // An unspanned CHPID must belong to this very processor record. A spanned one may come from
    // another record, so the processor name is compared and an instance must exist here. A true
    // result thus guarantees that instanceHere is not null.
    if (!isSpannedChpid(chpid))
        return HChpid_getHCP(chpid) == hcp_;
    return lstrcmp(chpid->lpChpidProc->szProcId, HCP_getHProc(hcp_)->szProcId) == 0 && instanceHere(chpid) != nullptr;
}

bool ReachableProcessorTab::definedViaCuInt(tagHCHPID* chpid) const
{
    const HCuChpidEntry* entry = list_->find(chpid);
    // The CHPID must already be in the pending list. Callers test find first or take the CHPID
    // from the list itself.
    LOCALASSERT(entry != nullptr);
    return HCu_isHChpidDefinedViaCuInt(cu_, chpid, cuInt_, entry->hasLinkAddress(), entry->getLinkAddress(),
                                       entry->isTwoByte());
}

void ReachableProcessorTab::refreshLists()
{
    reachable_.clear();
    // Several instances of one spanned CHPID can lead to the same instance here, and the set keeps
    // it from being shown twice. Its pointer order does not matter, as the list box sorts.
    std::set<tagHCHPID*> shown;
    OclTemplate<tagHCHPID> candidates(16);
    if (cuInt_ != nullptr)
        cuInt_HChpidSet(cuInt_, candidates.getOclRef());
    else
        HCu_reachableHChpidSet(cu_, candidates.getOclRef());
    for (tagHCHPID* candidate : candidates.toVector()) {
        RECORD_CHECK(candidate, TYPE_HCHPID);
        // Managed CHPIDs are left to the count in the combo box. The isPagesChpid test has to come
        // before instanceHere, whose result is used without a null check.
        if (candidate->eManaged == 'Y' || !isPagesChpid(candidate))
            continue;
        tagHCHPID* here = instanceHere(candidate);
        // Recorded even when the CHPID is already connected, because removeChpid looks here to
        // decide whether it goes back to the Reachable list.
        reachable_.insert(here);
        // A CHPID is offered when it is not yet in the pending list. With a source interface it is
        // offered as well when its connection does not run through that interface, unless it is a
        // spanned instance of this channel subsystem. The find test comes first because
        // definedViaCuInt asserts an entry.
        if (list_->find(here) == nullptr || (cuInt_ != nullptr && !definedViaCuInt(here) &&
                                             !(isSpannedChpid(candidate) && candidate->ulCssId == HCP_getCSId(hcp_))))
            shown.insert(here);
    }
    std::vector<tagHCHPID*> connected;
    std::vector<tagHCHPID*> listed;
    list_->getChpids(listed, nullptr);
    bool noRoute = false;
    for (tagHCHPID* chpid : listed) {
        RECORD_CHECK(chpid, TYPE_HCHPID);
        // Entries skipped here stay in the pending list and are merely not shown on this page.
        if (chpid->eManaged == 'Y' || HChpid_getHCP(chpid) != hcp_)
            continue;
        // With a source interface, connections made through another one are left out, except for
        // CHPIDs spanned in this channel subsystem.
        if (cuInt_ != nullptr && !definedViaCuInt(chpid) &&
            !(isSpannedChpid(chpid) && obuChpidIsSpannedInCSS(chpid, HCP_getCSId(hcp_))))
            continue;
        connected.push_back(chpid);
        // One connected CHPID without a physical route is enough to show the legend for the
        // asterisk.
        noRoute = noRoute || list_->find(chpid)->hasNoPhysRoute(cu_);
    }
    fillList(RCHPIDS_IDC_REACHABLE, std::vector<tagHCHPID*>(shown.begin(), shown.end()));
    fillList(RCHPIDS_IDC_CONNECTED, connected);
    ShowWindow(GetDlgItem(hwnd, RCHPIDS_IDC_NO_ROUTE), noRoute ? SW_SHOW : SW_HIDE);
    updateButtons();
}

void ReachableProcessorTab::fillList(int listId, const std::vector<tagHCHPID*>& chpids)
{
    const HWND list = GetDlgItem(hwnd, listId);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    // The selection has to be read before the reset, which discards it along with the rows. It is
    // restored by pointer, since the CHPID may land on another row, and is lost if the CHPID is no
    // longer among the items.
    tagHCHPID* remembered = selected(listId);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // The list sorts its items (onCompareItem) and measures each.
    for (tagHCHPID* chpid : chpids)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(chpid));
    if (remembered != nullptr)
        select(listId, remembered);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint by itself.
    InvalidateRect(list, nullptr, TRUE);
}

tagHCHPID* ReachableProcessorTab::selected(int listId) const
{
    const HWND list = GetDlgItem(hwnd, listId);
    const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return nullptr;
    return reinterpret_cast<tagHCHPID*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// Searches by item data because sorting decides the row. If the CHPID is not in the list, the
// selection stays as it was.
void ReachableProcessorTab::select(int listId, tagHCHPID* chpid)
{
    const HWND list = GetDlgItem(hwnd, listId);
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == reinterpret_cast<LRESULT>(chpid)) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
}

void ReachableProcessorTab::updateButtons()
{
    EnableWindow(GetDlgItem(hwnd, RCHPIDS_IDC_ADD), selected(RCHPIDS_IDC_REACHABLE) != nullptr);
    EnableWindow(GetDlgItem(hwnd, RCHPIDS_IDC_REMOVE), selected(RCHPIDS_IDC_CONNECTED) != nullptr);
    // Attributes needs a row in the Connected list, but not a selected one.
    EnableWindow(GetDlgItem(hwnd, RCHPIDS_IDC_ATTRIBUTES),
                 SendDlgItemMessage(hwnd, RCHPIDS_IDC_CONNECTED, LB_GETCOUNT, 0, 0) > 0);
}

void ReachableProcessorTab::addChpid()
{
    tagHCHPID* chpid = selected(RCHPIDS_IDC_REACHABLE);
    if (chpid == nullptr)
        return;
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LinkAddressChoice choice;
    // Both questions come before anything is changed, so a refusal leaves the pending list and the
    // boxes alone.
    if (!canIncludeChpid(chpid, true) || !rchpids_chooseLinkAddress(owner(), chpid, cuInt_, cu_, choice))
        return;
    // Gathers the control units that have no processor attached yet. Their attributes are asked
    // for when the first CHPID is added.
    std::vector<tagHCU*> unattached;
    for (tagHCU* cu : cus_) {
        RECORD_CHECK(cu, TYPE_HCU);
        if (vla_size(cu->vlaHCuProcs) == 0)
            unattached.push_back(cu);
    }
    std::vector<tagHCHPID*> listed;
    if (!unattached.empty() && list_->getChpids(listed, nullptr) == 0) {
        // Set before the dialog opens, because the dialog is given this list. A result of 0 takes
        // it back and ends the add with both boxes untouched.
        list_->setPendingChpid(chpid);
        if (pcuhcu_editPendingCuProcAttrs(owner(), *list_, unattached, {hcp_}, 0,
                                          PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG,
                                          PCUHCU_EDIT_MULTIPLE_DEFINITION_HELP) == 0) {
            list_->setPendingChpid(nullptr);
            return;
        }
    }
    // The row is found through the current selection, so nothing may change that selection between
    // reading the CHPID and this call.
    SendDlgItemMessage(hwnd, RCHPIDS_IDC_REACHABLE, LB_DELETESTRING,
                       static_cast<WPARAM>(SendDlgItemMessage(hwnd, RCHPIDS_IDC_REACHABLE, LB_GETCURSEL, 0, 0)), 0);
    tagHCHPID* added = instanceHere(chpid);
    LOCALASSERT(added != nullptr);
    // Must precede the refill below: drawing a Connected row looks up its entry and asserts that
    // it exists.
    list_->add(added, choice.hasLinkAddress, choice.linkAddress, choice.twoByte);
    // The rows already shown are collected and filled in again together with the new one, which
    // also has each height measured afresh.
    std::vector<tagHCHPID*> connected;
    const HWND list = GetDlgItem(hwnd, RCHPIDS_IDC_CONNECTED);
    for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i)
        connected.push_back(reinterpret_cast<tagHCHPID*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    connected.push_back(added);
    fillList(RCHPIDS_IDC_CONNECTED, connected);
    select(RCHPIDS_IDC_CONNECTED, added);
    // Runs after the add, so that the list passed in already contains the new CHPID.
    rchpids_defaultCuaddForMultipleCus(*list_, cuInt_, hcp_);
    updateButtons();
}

void ReachableProcessorTab::removeChpid()
{
    tagHCHPID* chpid = selected(RCHPIDS_IDC_CONNECTED);
    if (chpid == nullptr)
        return;
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LOCALASSERT(list_->find(chpid) != nullptr);
    // Keep this next to the row's deletion. Once the entry is gone, painting the row that is still
    // there would fail the assertion in drawChpidItem.
    list_->remove(chpid);
    SendDlgItemMessage(hwnd, RCHPIDS_IDC_CONNECTED, LB_DELETESTRING,
                       static_cast<WPARAM>(SendDlgItemMessage(hwnd, RCHPIDS_IDC_CONNECTED, LB_GETCURSEL, 0, 0)), 0);
    // A CHPID that was connected but is not in the reachable set disappears from the page instead
    // of moving over.
    if (reachable_.count(chpid) != 0) {
        std::vector<tagHCHPID*> shown{chpid};
        const HWND list = GetDlgItem(hwnd, RCHPIDS_IDC_REACHABLE);
        for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i)
            shown.push_back(reinterpret_cast<tagHCHPID*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        // Without a selection fillList has nothing to restore, and the removed CHPID is selected
        // afterwards.
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        fillList(RCHPIDS_IDC_REACHABLE, shown);
        select(RCHPIDS_IDC_REACHABLE, chpid);
    }
    updateButtons();
}

void ReachableProcessorTab::editAttributes()
{
    if (errmess_complainIfNoDeepData(hwnd) != 0)
        return;
    // The tests run from left to right, so attachEarly is called only when neither the control
    // unit nor the pending list shows an existing attachment to this processor. If it fails, no
    // dialog opens.
    if (HCuProc_find(cu_, hcp_) == nullptr && !list_->find(hcp_).existsOnHost() && !sheet().attachEarly(hwnd, hcp_))
        return;
    pcuhcu_editPendingCuProcAttrs(owner(), *list_, cus_, {hcp_}, 0, PCUHCU_EDIT_DEFINITION_DIALOG,
                                  PCUHCU_EDIT_DEFINITION_HELP);
    // The dialog's result is not looked at, so both lists are rebuilt in either case.
    refreshLists();
}

// The settings may have been changed by another page, so this runs on every activation as well as
// at the start.
void ReachableProcessorTab::showSettings()
{
    CheckDlgButton(hwnd, RCHPIDS_IDC_SHOW_CUS, rchpids_pageSettings().showCus ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, RCHPIDS_IDC_SHOW_PARTITIONS,
                   rchpids_pageSettings().showPartitions ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, RCHPIDS_IDC_BY_CHPID, rchpids_pageSettings().sortByChpid ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, RCHPIDS_IDC_BY_DEVICES, rchpids_pageSettings().sortByChpid ? BST_UNCHECKED : BST_CHECKED);
}

BOOL ReachableProcessorTab::onInitDialog(HWND)
{
    // The layout has to exist before the first row is added, because adding a row measures it. No
    // rows are added here; that waits for onSetActive.
    initLayout();
    showSettings();
    const HWND heading = GetDlgItem(hwnd, RCHPIDS_IDC_HEADING);
    SetWindowText(
        heading, conntexts_withTexts(pageWindowText(heading), {HCP_getId(hcp_), rchpids_controlUnitsText(cus_, cuInt_)})
                     .c_str());
    const HWND combo = GetDlgItem(hwnd, RCHPIDS_IDC_MANAGED);
    SendMessage(combo, CB_LIMITTEXT, 1, 0);
    for (int i = 0; i < MANAGED_COUNT_ITEMS; ++i)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    // Writing the text instead of selecting an item can also show a stored count outside 0 to 7.
    SetWindowText(combo, std::to_string(list_->find(hcp_).getMngdChpidCount()).c_str());
    return TRUE;
}

LRESULT ReachableProcessorTab::onCommand(int id, HWND, int notificationCode)
{
    switch (id) {
    case RCHPIDS_IDC_REACHABLE:
    case RCHPIDS_IDC_CONNECTED:
        if (notificationCode == LBN_SELCHANGE) {
            const int other = id == RCHPIDS_IDC_REACHABLE ? RCHPIDS_IDC_CONNECTED : RCHPIDS_IDC_REACHABLE;
            // Keeps a selection in at most one of the lists, so that only Add or only Remove is
            // enabled. LB_SETCURSEL sends no LBN_SELCHANGE, so this does not call itself again.
            SendDlgItemMessage(hwnd, other, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            updateButtons();
        } else if (notificationCode == LBN_DBLCLK) {
            if (id == RCHPIDS_IDC_REACHABLE)
                addChpid();
            else
                removeChpid();
        }
        return 0;
    case RCHPIDS_IDC_ADD:
        addChpid();
        return 0;
    case RCHPIDS_IDC_REMOVE:
        removeChpid();
        return 0;
    case RCHPIDS_IDC_ATTRIBUTES:
        editAttributes();
        return 0;
    case RCHPIDS_IDC_SHOW_CUS:
    case RCHPIDS_IDC_SHOW_PARTITIONS:
    case RCHPIDS_IDC_BY_CHPID:
    case RCHPIDS_IDC_BY_DEVICES:
        // Any of the four controls has all settings read again. The lists are then refilled rather
        // than repainted, since row heights and order depend on these settings and are fixed when
        // a row is added.
        rchpids_pageSettings().showCus = IsDlgButtonChecked(hwnd, RCHPIDS_IDC_SHOW_CUS) == BST_CHECKED;
        rchpids_pageSettings().showPartitions = IsDlgButtonChecked(hwnd, RCHPIDS_IDC_SHOW_PARTITIONS) == BST_CHECKED;
        rchpids_pageSettings().sortByChpid = IsDlgButtonChecked(hwnd, RCHPIDS_IDC_BY_DEVICES) != BST_CHECKED;
        refreshLists();
        return 0;
    default:
        return 0;
    }
}

LRESULT ReachableProcessorTab::onApply(PSHNOTIFY*)
{
    std::vector<tagHCP*> hcps;
    list_->getHCPs(hcps, nullptr);
    for (size_t i = 0; i < hcps.size(); ++i) {
        // Processors that are already attached, or whose entry exists on the host, need no early
        // attachment.
        if (HCuProc_find(cu_, hcps[i]) != nullptr || list_->find(hcps[i]).existsOnHost())
            continue;
        if (!sheet().attachEarly(hwnd, hcps[i])) {
            // Keeps the sheet open on this page. The return value 1 says that the message result
            // has been set.
            setMessageResult(PSNRET_INVALID_NOCHANGEPAGE);
            return 1;
        }
        if (i == 0)
            pcuhcu_editPendingCuProcAttrs(owner(), *list_, cus_, hcps, 0, PCUHCU_EDIT_DEFINITION_DIALOG,
                                          PCUHCU_EDIT_DEFINITION_HELP);
    }
    return sheet().applyAll(hwnd);
}

LRESULT ReachableProcessorTab::onKillActive(PSHNOTIFY*)
{
    int32_t count = 0;
    // An unreadable count refuses to let the page go. In a property sheet this notification also
    // precedes the apply, so the count reaches the pending list before onApply runs.
    if (!readCount(pageWindowText(GetDlgItem(hwnd, RCHPIDS_IDC_MANAGED)), count)) {
        gen_invalidEditValue(hwnd, RCHPIDS_IDC_MANAGED);
        setMessageResult(TRUE);
        return 1;
    }
    list_->find(hcp_).setMngdChpidCount(count);
    setMessageResult(FALSE);
    return 1;
}

LRESULT ReachableProcessorTab::onSetActive(PSHNOTIFY*)
{
    // Check boxes and rows both follow the shared settings, so they are brought up to date
    // together whenever the page is shown.
    showSettings();
    refreshLists();
    setMessageResult(0);
    return 1;
}

void rchpids_registerPageTemplate(HINSTANCE module)
{
    plat_registerDialog(module, pageTemplate());
}
