/*
 * Builds and runs the summary page that lists the processors a control unit is connected to, one
 * list row for each processor the shared HCuChpidList yields. rchpids_formatSummaryRow turns a
 * processor into tab-separated text for the current view, and the row's item data keeps the tagHCP
 * pointer, through which the buttons get back to the processor. Activating the page, choosing a
 * view or order and a successful group edit all end in refreshList, which refills the list box.
 * The view and order live in two file-level variables, so they carry over to the next page opened.
 * rchpids_setSummaryView sets caption and tab stops for a view and runs before the rows are
 * refilled for it.
 */
#include <algorithm>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/hcuchpidlist.h"
#include "di/objname.h"
#include "di/route.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "main/connect/conncontext.h"
#include "main/connect/conntexts.h"
#include "main/connect/procconn.h"
#include "main/connect/rchpids.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"

// The texts of the protocol and I/O concurrency tables, shared with the
// control unit's definition list.
#include "ctrl/cuprocattrs.h"

namespace {

// Bound of the search for a spanned CHPID's instances: channel subsystem ids 0 to 7 are tried.
constexpr uint32_t SUMMARY_CSS_IDS = 8;
constexpr char SUMMARY_FLAG_SET = 'Y';

// Kept for the life of the program, not saved.
int32_t g_summaryView = RCHPIDS_VIEW_CHPIDS;
// Holds the control id of the chosen order button itself, whereas g_summaryView holds a
// RCHPIDS_VIEW_ value that summaryViewButton has to translate.
int g_summaryOrder = RCHPIDS_SUM_IDC_BY_ID;

// The heading text carries a "%s" that onInitDialog reads back from the control and fills, so the
// placeholder must stay in the label.
PlatDialog summaryPageTemplate()
{
    // LBS_SORT orders rows by their text, which starts with the processor id, so a row's index
    // says nothing about the order of filling. LBS_USETABSTOPS is what makes the list honour the
    // stops set for each view.
    constexpr DWORD list = LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT |
                           WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // WS_GROUP on the first button of View and of Order CHPIDs splits the radio buttons into two
    // groups; without the second one, picking an order would clear the chosen view.
    return PlatDialog{
        nullptr,
        static_cast<UINT>(RCHPIDS_SUMMARY_PAGE),
        "Control Unit <=> Processor Definitions",
        WS_CHILD | DS_SETFONT,
        0,
        0,
        560,
        206,
        {
            DlgLText("&Processor definitions for control unit %s", RCHPIDS_SUM_IDC_HEADING, 7, 7, 546, 10),
            DlgLText("Processor", RCHPIDS_SUM_IDC_PROCESSOR, 9, 22, 40, 8),
            DlgLText("Log Addr.", RCHPIDS_SUM_IDC_CUADD, 50, 22, 38, 8),
            DlgLText("(variable part, with dynamic caption)", RCHPIDS_SUM_IDC_CAPTION, 92, 22, 260, 8),
            DlgListBox(RCHPIDS_SUM_IDC_LIST, 7, 32, 546, 116, list),
            DlgLText("*No physical route", RCHPIDS_SUM_IDC_NO_ROUTE, 7, 151, 140, 8),
            DlgPushButton("Go to &tab", RCHPIDS_SUM_IDC_GO_TO_TAB, 7, 166, 64, 14, WS_TABSTOP),
            DlgPushButton("&Group Edit...", RCHPIDS_SUM_IDC_GROUP_EDIT, 7, 184, 64, 14, WS_TABSTOP),
            DlgGroupBox("View", RCHPIDS_SUM_IDC_VIEW_GROUP, 80, 162, 166, 30),
            DlgAutoRadioButton("&CHPIDs", RCHPIDS_SUM_IDC_VIEW_CHPIDS, 86, 175, 46, 10, WS_TABSTOP | WS_GROUP),
            DlgAutoRadioButton("&UNITADDs", RCHPIDS_SUM_IDC_VIEW_UNITADDS, 134, 175, 52, 10),
            DlgAutoRadioButton("&Attributes", RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES, 190, 175, 52, 10),
            DlgGroupBox("Order CHPIDs", RCHPIDS_SUM_IDC_ORDER_GROUP, 252, 162, 101, 30),
            DlgAutoRadioButton("By &ID", RCHPIDS_SUM_IDC_BY_ID, 258, 175, 40, 10, WS_TABSTOP | WS_GROUP),
            DlgAutoRadioButton("By &DLA", RCHPIDS_SUM_IDC_BY_DLA, 302, 175, 46, 10),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

// An unknown view asserts; should the assertion return, the CHPIDs button is the fallback.
int summaryViewButton(int32_t view)
{
    switch (view) {
    case RCHPIDS_VIEW_CHPIDS:
        return RCHPIDS_SUM_IDC_VIEW_CHPIDS;
    case RCHPIDS_VIEW_UNITADDS:
        return RCHPIDS_SUM_IDC_VIEW_UNITADDS;
    case RCHPIDS_VIEW_ATTRIBUTES:
        return RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return RCHPIDS_SUM_IDC_VIEW_CHPIDS;
}

// The CHPID serves the processor of the row: the same processor, and the
// row's channel subsystem is its own or one it spans.
bool summaryServes(tagHCHPID* chpid, tagHCP* hcp)
{
    const uint32_t css = HCP_getCSId(hcp);
    // A CHPID of channel subsystem 0 that is spanned into 1 counts for the rows of both
    // subsystems; without spanning it counts for subsystem 0 alone.
    return lstrcmp(chpid->lpChpidProc->szProcId, HCP_getHProc(hcp)->szProcId) == 0 &&
           (chpid->ulCssId == css || (chpid->ulAccessMode == CHPID_ACCESS_SPAN && obuChpidIsSpannedInCSS(chpid, css)));
}

// The CHPID itself, or for a spanned one its first instance in ascending
// channel subsystem id, that has a dynamic switch; null when none has.
const tagHCHPID* summaryDynamicSwitchInstance(tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return chpid->eDynamicSwIdPresent == SUMMARY_FLAG_SET ? chpid : nullptr;
    // The lowest id wins. Sorting and display both come here, so a spanned CHPID is ordered by the
    // same switch id that its column shows.
    for (uint32_t css = 0; css < SUMMARY_CSS_IDS; ++css) {
        const tagHCHPID* instance = rchpids_chpidInCss(chpid, css);
        if (instance != nullptr && instance->eDynamicSwIdPresent == SUMMARY_FLAG_SET)
            return instance;
    }
    return nullptr;
}

// Gives the list's own entries, not copies, for the CHPIDs that serve hcp, in the order getChpids
// delivers them. cuInt is handed on to getChpids to narrow the choice.
std::vector<HCuChpidEntry*> summaryEntriesOf(HCuChpidList& list, tagHCP* hcp, const tagCUINT* cuInt)
{
    std::vector<tagHCHPID*> chpids;
    list.getChpids(chpids, cuInt);
    std::vector<HCuChpidEntry*> entries;
    for (tagHCHPID* chpid : chpids)
        if (summaryServes(chpid, hcp))
            entries.push_back(list.find(chpid));
    return entries;
}

// Compares the CHPID number alone; entries with equal numbers keep their list order because the
// caller sorts stably.
bool summaryIdLess(const HCuChpidEntry* a, const HCuChpidEntry* b)
{
    return a->getChpid()->ulChpid < b->getChpid()->ulChpid;
}

// Entries without a link address come first, by CHPID number; the others go by dynamic switch id,
// then link address. For example, CHPID 10 without an address, 20 on switch 2 and 30 on switch 1
// sort as 10, 30, 20.
bool summaryDlaLess(const HCuChpidEntry* a, const HCuChpidEntry* b)
{
    if (a->hasLinkAddress() != b->hasLinkAddress())
        return !a->hasLinkAddress();
    if (!a->hasLinkAddress())
        return summaryIdLess(a, b);
    const tagHCHPID* switchA = summaryDynamicSwitchInstance(a->getChpid());
    const tagHCHPID* switchB = summaryDynamicSwitchInstance(b->getChpid());
    // An entry without a dynamic switch sorts as if its switch id were 0, ahead of the higher ids.
    const uint32_t idA = switchA != nullptr ? switchA->ulDynamicSwId : 0;
    const uint32_t idB = switchB != nullptr ? switchB->ulDynamicSwId : 0;
    if (idA != idB)
        return idA < idB;
    return a->getLinkAddress() < b->getLinkAddress();
}

// Takes the entries by value because sorting reorders them, and the caller's vector is const.
std::string summaryChpidColumns(HCuChpidList& list, tagHCP* hcp, std::vector<HCuChpidEntry*> entries, int order)
{
    std::stable_sort(entries.begin(), entries.end(), order == RCHPIDS_SUM_IDC_BY_DLA ? summaryDlaLess : summaryIdLess);
    std::string row;
    for (const HCuChpidEntry* entry : entries) {
        // Each CHPID is one tab column. CHPID 1A behind switch 3 with link address C4 and no
        // physical route gives "*1A.03.C4"; with the two-byte address 03C4 it gives "*1A.03C4".
        row += "\t" + std::string(entry->hasNoPhysRoute(list.getCu()) ? "*" : "") +
               conntexts_hex("%02.2X", entry->getChpid()->ulChpid);
        if (!entry->hasLinkAddress())
            continue;
        // A two-byte address is printed whole. A one-byte address needs the switch id in front of
        // it, so without a dynamic switch instance the column stops at the CHPID.
        if (entry->isTwoByte())
            row += conntexts_hex(".%4.4X", entry->getLinkAddress());
        else if (const tagHCHPID* instance = summaryDynamicSwitchInstance(entry->getChpid()))
            row += conntexts_hex(".%2.2X", instance->ulDynamicSwId) + conntexts_hex(".%02.2X", entry->getLinkAddress());
    }
    // Managed CHPIDs have no number to show, so each adds a bare star column after the sorted
    // ones: a count of 2 appends two stars.
    for (int32_t m = 0; m < list.find(hcp).getMngdChpidCount(); ++m)
        row += "\t*";
    return row;
}

} // namespace

// False just when the program runs standalone and the configuration is not a production one;
// onInitDialog then pins the page to the CHPIDs view.
bool rchpids_allowsAllViews()
{
    return !(getRunningStandalone() != 0 && getConfigIsProd() == 0);
}

// Decides whether ordering by link address makes sense. It looks at the same CHPIDs the rows draw
// on, so a cuInt narrows the question too; with no CHPIDs the answer is false.
bool rchpids_anyChpidHasLinkAddress(const HCuChpidList& list, const tagCUINT* cuInt)
{
    std::vector<tagHCHPID*> chpids;
    list.getChpids(chpids, cuInt);
    auto& entries = const_cast<HCuChpidList&>(list);
    return std::any_of(chpids.begin(), chpids.end(),
                       [&](tagHCHPID* chpid) { return entries.find(chpid)->hasLinkAddress(); });
}

// Brings the controls around the list in line with a view, but leaves the rows alone; the caller
// refills them. Pass check as true only when the view's radio button has not been set by a click
// already.
void rchpids_setSummaryView(HWND page, int32_t view, int order, bool anyLinkAddress, const tagCUINT* cuInt, bool check)
{
    // Ordering applies to the CHPIDs view, and only if some CHPID has a link address. Otherwise
    // both order buttons are disabled and unchecked, while the caller's order value is kept and
    // reappears once ordering applies again.
    const bool ordered = view == RCHPIDS_VIEW_CHPIDS && anyLinkAddress;
    for (int id : {RCHPIDS_SUM_IDC_ORDER_GROUP, RCHPIDS_SUM_IDC_BY_ID, RCHPIDS_SUM_IDC_BY_DLA})
        EnableWindow(GetDlgItem(page, id), ordered ? TRUE : FALSE);
    CheckDlgButton(page, RCHPIDS_SUM_IDC_BY_ID,
                   ordered && order == RCHPIDS_SUM_IDC_BY_ID ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, RCHPIDS_SUM_IDC_BY_DLA,
                   ordered && order == RCHPIDS_SUM_IDC_BY_DLA ? BST_CHECKED : BST_UNCHECKED);
    std::string caption = RingString(pcuhcu_viewHeading(view));
    if (view == RCHPIDS_VIEW_CHPIDS && cuInt != nullptr)
        caption += " (via " + conntexts_name(cuInt) + " only)";
    SetDlgItemText(page, RCHPIDS_SUM_IDC_CAPTION, caption.c_str());
    std::vector<int> stops = pcuhcu_viewTabStops(view);
    SendDlgItemMessage(page, RCHPIDS_SUM_IDC_LIST, LB_SETTABSTOPS, stops.size(),
                       reinterpret_cast<LPARAM>(stops.data()));
    // CheckRadioButton clears the whole id range between its two limits, so the three view ids
    // must stay together with UNITADDs inside that range.
    if (check)
        CheckRadioButton(page, RCHPIDS_SUM_IDC_VIEW_CHPIDS, RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES, summaryViewButton(view));
}

// A row is the processor id, a tab, the control unit address and then the view's columns, each
// with its own leading tab. An address left out therefore does not shift the columns after it.
std::string rchpids_formatSummaryRow(HCuChpidList& list, tagHCP* hcp, int32_t view, int order, const tagCUINT* cuInt)
{
    const std::vector<HCuChpidEntry*> entries = summaryEntriesOf(list, hcp, cuInt);
    HCuProcEntry& definition = list.find(hcp);
    std::string row = std::string(HCP_getId(hcp)) + "\t";
    // The address alone: the entry settles it from the attachment, a
    // sibling or the host's defaults without asking for the attributes.
    const uint32_t cuAddr = definition.getCuAddr();
    // With several control units a set address is shown even for a processor that none of the
    // chosen CHPIDs serves; with one, such a row stays blank after the id.
    if (definition.cuAddrIsSet() && (getMultiCus() != 0 || !entries.empty()))
        row += conntexts_hex(getMultiCus() != 0 ? "%02.2X" : "%2.2X", cuAddr);
    switch (view) {
    case RCHPIDS_VIEW_CHPIDS:
        row += summaryChpidColumns(list, hcp, entries, order);
        break;
    case RCHPIDS_VIEW_UNITADDS:
        // The stored range is the count less one: a unit address of 40 hex with a range of 63 is
        // shown as "40.64", the count in decimal.
        if (!entries.empty())
            for (const tagHCUPROC_UNITADDRRNG& range : definition.getUARanges())
                row += conntexts_hex("\t%02.2X", range.ulUnitAddr) + "." + std::to_string(range.ulUnitAddrRange + 1);
        break;
    case RCHPIDS_VIEW_ATTRIBUTES:
        if (!entries.empty())
            row += "\t" + cuproc_protocolText(definition.getProtocol()) + "\t" +
                   cuproc_concurrencyText(definition.getIOConLevel());
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return row;
}

// Appends without clearing, so the caller empties the list box first.
void rchpids_fillSummaryList(HWND listBox, HCuChpidList& list, int32_t view, int order, const tagCUINT* cuInt)
{
    std::vector<tagHCP*> hcps;
    list.getHCPs(hcps, cuInt);
    for (tagHCP* hcp : hcps) {
        const std::string row = rchpids_formatSummaryRow(list, hcp, view, order, cuInt);
        // The list box sorts, so only the returned index tells where the row went. A negative
        // result means it was not added, and then there is no row to attach the processor to.
        const LRESULT at = SendMessage(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        if (at >= 0)
            SendMessage(listBox, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(hcp));
    }
}

// The page keeps the list pointer, so the list must outlive it. The list's control unit has to be
// the first of cus, which the assertion checks.
ReachableProcSummaryTab::ReachableProcSummaryTab(const std::vector<tagHCU*>& cus, HCuChpidList* list,
                                                 ConnectionContext* context)
    : WizDialog(RCHPIDS_SUMMARY_HELP), cus_(cus), cu_(list->getCu()), list_(list), cuInt_(rchpids_sourceCuInt(context))
{
    RECORD_CHECK(cu_, TYPE_HCU);
    LOCALASSERT(!cus_.empty() && cus_.front() == cu_);
}

// The cast relies on this page being placed in a ProcChpidConnectionsSheet, and wizard must be
// set, so this cannot be called from the constructor.
ProcChpidConnectionsSheet& ReachableProcSummaryTab::sheet() const
{
    LOCALASSERT(wizard != nullptr);
    return static_cast<ProcChpidConnectionsSheet&>(*wizard);
}

// Prepares heading and buttons but adds no rows; onSetActive fills the list when the page is
// shown.
BOOL ReachableProcSummaryTab::onInitDialog(HWND)
{
    const HWND heading = GetDlgItem(hwnd, RCHPIDS_SUM_IDC_HEADING);
    // One character more than the text, for the terminator GetWindowText writes; the resize to the
    // returned length drops it again.
    std::string format(static_cast<size_t>(GetWindowTextLength(heading)) + 1, '\0');
    format.resize(static_cast<size_t>(GetWindowText(heading, format.data(), static_cast<int>(format.size()))));
    SetWindowText(heading, conntexts_withTexts(format, {rchpids_controlUnitsText(cus_, cuInt_)}).c_str());
    // rchpids_formatSummaryRow reads this setting through getMultiCus, so it has to be in place
    // before the first rows are built.
    setMultiCus(cus_.size() > 1 ? 1 : 0);
    if (!rchpids_allowsAllViews()) {
        // The remembered view may stem from an earlier page where all views were allowed, so it is
        // reset along with disabling the other two buttons.
        g_summaryView = RCHPIDS_VIEW_CHPIDS;
        EnableWindow(GetDlgItem(hwnd, RCHPIDS_SUM_IDC_VIEW_UNITADDS), FALSE);
        EnableWindow(GetDlgItem(hwnd, RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES), FALSE);
    }
    anyLinkAddress_ = rchpids_anyChpidHasLinkAddress(*list_, cuInt_);
    rchpids_setSummaryView(hwnd, g_summaryView, g_summaryOrder, anyLinkAddress_, cuInt_, true);
    return TRUE;
}

// Returns the processors in display order, so the front one is the topmost selected row. Selection
// is tested with "> 0" because LB_GETSEL reports an error as a negative number.
std::vector<tagHCP*> ReachableProcSummaryTab::selectedProcessors() const
{
    const HWND listBox = GetDlgItem(hwnd, RCHPIDS_SUM_IDC_LIST);
    std::vector<tagHCP*> chosen;
    for (LRESULT i = 0, n = SendMessage(listBox, LB_GETCOUNT, 0, 0); i < n; ++i)
        if (SendMessage(listBox, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) {
            auto* hcp = reinterpret_cast<tagHCP*>(SendMessage(listBox, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
            ISHCP(hcp);
            chosen.push_back(hcp);
        }
    return chosen;
}

// Go to tab needs exactly one processor, Group Edit at least one.
void ReachableProcSummaryTab::updateButtons()
{
    const size_t selected = selectedProcessors().size();
    EnableWindow(GetDlgItem(hwnd, RCHPIDS_SUM_IDC_GO_TO_TAB), selected == 1 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, RCHPIDS_SUM_IDC_GROUP_EDIT), selected > 0 ? TRUE : FALSE);
}

// Refills the rows and keeps the selection. Since a refill may move rows, selected ones are
// recognised by their processor pointer and not by index.
void ReachableProcSummaryTab::refreshList()
{
    if (g_summaryView != RCHPIDS_VIEW_CHPIDS || getRunningStandalone() == 0) {
        // Unit address ranges, protocol and concurrency come from the host
        // attachment: a processor new to the control unit gets it now.
        std::vector<tagHCP*> hcps;
        list_->getHCPs(hcps, cuInt_);
        for (tagHCP* hcp : hcps)
            if (HCuProc_find(cu_, hcp) == nullptr && !list_->find(hcp).existsOnHost())
                sheet().attachEarly(hwnd, hcp);
    }
    // Read before LB_RESETCONTENT, which discards selection and item data alike.
    const std::vector<tagHCP*> kept = selectedProcessors();
    const HWND listBox = GetDlgItem(hwnd, RCHPIDS_SUM_IDC_LIST);
    SendMessage(listBox, WM_SETREDRAW, FALSE, 0);
    SendMessage(listBox, LB_RESETCONTENT, 0, 0);
    rchpids_fillSummaryList(listBox, *list_, g_summaryView, g_summaryOrder, cuInt_);
    for (LRESULT i = 0, n = SendMessage(listBox, LB_GETCOUNT, 0, 0); i < n; ++i) {
        auto* hcp = reinterpret_cast<tagHCP*>(SendMessage(listBox, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (std::find(kept.begin(), kept.end(), hcp) != kept.end())
            SendMessage(listBox, LB_SETSEL, TRUE, i);
    }
    SendMessage(listBox, WM_SETREDRAW, TRUE, 0);
    // Nothing was painted while redraw was off, so the list needs an explicit repaint.
    InvalidateRect(listBox, nullptr, TRUE);
    // LB_SETSEL raises no LBN_SELCHANGE, so the buttons have to be updated by hand.
    updateButtons();
}

void ReachableProcSummaryTab::goToTab()
{
    const std::vector<tagHCP*> chosen = selectedProcessors();
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    LOCALASSERT(chosen.size() == 1);
    const int index = sheet().pageIndexOf(chosen.front());
    LOCALASSERT(index >= 0);
    SendMessage(GetParent(hwnd), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Starts the edit only if the first chosen processor is attached to the control unit, exists on
// the host or can be attached now; otherwise it ends without opening the dialog.
void ReachableProcSummaryTab::groupEdit()
{
    if (errmess_complainIfNoDeepData(hwnd) != 0)
        return;
    const std::vector<tagHCP*> chosen = selectedProcessors();
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    tagHCP* first = chosen.front();
    if (HCuProc_find(cu_, first) == nullptr && !list_->find(first).existsOnHost() && !sheet().attachEarly(hwnd, first))
        return;
    if (pcuhcu_editPendingCuProcAttrs(GetLastActivePopup(main_getMainHwnd()), *list_, cus_, chosen, 0,
                                      PCUHCU_EDIT_DEFINITION_DIALOG, PCUHCU_EDIT_DEFINITION_HELP) != 0)
        refreshList();
}

LRESULT ReachableProcSummaryTab::onCommand(int id, HWND, int notificationCode)
{
    switch (id) {
    case RCHPIDS_SUM_IDC_VIEW_CHPIDS:
    case RCHPIDS_SUM_IDC_VIEW_UNITADDS:
    case RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES:
        g_summaryView = id == RCHPIDS_SUM_IDC_VIEW_CHPIDS     ? RCHPIDS_VIEW_CHPIDS
                        : id == RCHPIDS_SUM_IDC_VIEW_UNITADDS ? RCHPIDS_VIEW_UNITADDS
                                                              : RCHPIDS_VIEW_ATTRIBUTES;
        // The auto radio button has checked itself on the click, hence false for check. Caption
        // and tab stops change before the rows that need them.
        rchpids_setSummaryView(hwnd, g_summaryView, g_summaryOrder, anyLinkAddress_, cuInt_, false);
        refreshList();
        return 0;
    case RCHPIDS_SUM_IDC_BY_ID:
    case RCHPIDS_SUM_IDC_BY_DLA:
        g_summaryOrder = id;
        rchpids_setSummaryView(hwnd, g_summaryView, g_summaryOrder, anyLinkAddress_, cuInt_, false);
        refreshList();
        return 0;
    case RCHPIDS_SUM_IDC_LIST:
        if (notificationCode == LBN_SELCHANGE)
            updateButtons();
        return 0;
    case RCHPIDS_SUM_IDC_GO_TO_TAB:
        goToTab();
        return 0;
    case RCHPIDS_SUM_IDC_GROUP_EDIT:
        groupEdit();
        return 0;
    default:
        return 0;
    }
}

LRESULT ReachableProcSummaryTab::onApply(PSHNOTIFY*)
{
    return sheet().applyAll(hwnd);
}

LRESULT ReachableProcSummaryTab::onSetActive(PSHNOTIFY*)
{
    if (objs_getCAIsNeedRefreshing() != 0) {
        gen_messageWarning(
            (std::string(RingString(MSGID_THIS_OPTION_IS_NOT_AVAILABLE)) + RingString(MSGID_IT_WAS_LAST_SAVED_WITH))
                .c_str());
        // A message result of -1 refuses the activation and makes the property sheet move to
        // another page; 0 accepts it. The return value 1 says the message result is to be used.
        setMessageResult(-1);
        return 1;
    }
    const HWND listBox = GetDlgItem(hwnd, RCHPIDS_SUM_IDC_LIST);
    // Must be asked before refreshList: an empty list marks the first fill, after which all rows
    // get selected. Later activations keep the user's selection instead.
    const bool wasEmpty = SendMessage(listBox, LB_GETCOUNT, 0, 0) == 0;
    anyLinkAddress_ = rchpids_anyChpidHasLinkAddress(*list_, cuInt_);
    rchpids_setSummaryView(hwnd, g_summaryView, g_summaryOrder, anyLinkAddress_, cuInt_, false);
    refreshList();
    ShowWindow(GetDlgItem(hwnd, RCHPIDS_SUM_IDC_NO_ROUTE), HCu_hasMissingRoutes(cu_) != 0 ? SW_SHOW : SW_HIDE);
    const LRESULT rows = SendMessage(listBox, LB_GETCOUNT, 0, 0);
    // Three rows select the range 0 to 2. The test for rows also keeps an empty list from
    // producing an end of -1.
    if (wasEmpty && rows > 0)
        SendMessage(listBox, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, rows - 1));
    // Needed again, since refreshList updated the buttons before the range was selected and
    // LB_SELITEMRANGE sends no notification.
    updateButtons();
    setMessageResult(0);
    return 1;
}

void rchpids_registerSummaryTemplate(HINSTANCE module)
{
    plat_registerDialog(module, summaryPageTemplate());
}
