// PROC_CNTLUNIT: a control unit's definitions to its processors, shown by
// their CHPIDs, unit addresses or attributes, edited one by one or as a
// group inside one connection context that stays open while the list does.
#include "main/ctrl/cuprocdefs.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cuprocattrs.h"
#include "di/dierror.h"
#include "di/gen.h"
#include "di/hitext.h"
#include "di/objname.h"
#include "di/route.h"
#include "hi/hchpid.h"
#include "main/connect/conncontext.h"
#include "main/dlgtemplate.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

// Compared with the CHPID's eDynamicSwIdPresent and with the link's eDLAFlg.
constexpr uint32_t LINK_FLAG_SET = 'Y';
// More managed paths than a channel subsystem has CHPIDs is no count.
constexpr uint32_t MAX_MANAGED_PATHS = 256;

// One view of the list: its radio button, the message id of its heading and its tab stops in
// dialog units. A row's first tab leads to the CUADD at 70 and its second to the first view column
// at 82.
struct ViewLayout {
    int32_t view;
    int button;
    int32_t heading;
    std::vector<int> tabStops;
};
const ViewLayout kViews[] = {
    {PCUPROC_VIEW_CHPIDS, PCUPROC_IDC_VIEW_CHPIDS, MSGID_CHPIDS, {70, 82, 118, 154, 190, 226, 262, 298, 334}},
    {PCUPROC_VIEW_UNITADDS, PCUPROC_IDC_VIEW_UNITADDS, MSGID_UNITADDS, {70, 82, 107, 132, 157, 182, 207, 232, 257}},
    {PCUPROC_VIEW_ATTRIBUTES, PCUPROC_IDC_VIEW_ATTRIBUTES, MSGID_PROTOCOL_I_O_CONCURR, {70, 82, 122}},
};

// The view survives the dialog: the planner keeps looking the same way.
int32_t g_view = PCUPROC_VIEW_CHPIDS;

// A view that is not in the table gets the first entry, so callers have a layout to use in any
// case.
const ViewLayout& layoutOf(int32_t view)
{
    for (const ViewLayout& layout : kViews)
        if (layout.view == view)
            return layout;
    return kViews[0];
}

// True for a standalone run whose configuration is not the production one; the dialog then
// disables the attributes view.
bool noDeepData()
{
    return getRunningStandalone() && !getConfigIsProd();
}

// Each call adds one formatted piece of at most 63 characters. snprintf cuts anything longer, so
// text of unknown length has to be added to the row directly.
template <class... Args> void append(std::string& row, const char* format, Args... args)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, format, args...);
    row += text;
}

// The control unit's links by the processor or channel subsystem of their
// CHPID, in the control unit's order, gathered once for all rows.
using LinksByProcessor = std::map<tagHCP*, std::vector<const tagHCUCHPID*>>;

LinksByProcessor linksOf(const tagHCU* cu)
{
    LinksByProcessor links;
    for (int32_t i = 0, n = vla_size(cu->vlaHCuChpids); i < n; ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, i));
        // A link without a CHPID record has no processor to be filed under. appendChpids relies on
        // this test and reads lpHChpid unchecked.
        if (link->lpHChpid != nullptr)
            links[HChpid_getHCP(link->lpHChpid)].push_back(link);
    }
    return links;
}

// A link to CHPID 1A adds "\t1A" when it has a route and "\t*1A" when it has none, which the "*No
// physical route" line under the list explains.
void appendChpids(std::string& row, const tagHCUPROC* definition, const std::vector<const tagHCUCHPID*>& links)
{
    for (const tagHCUCHPID* link : links) {
        const tagHCHPID* chpid = link->lpHChpid;
        append(row, "\t%s%02lX", HCuChpid_hasARoute(link) ? "" : "*", static_cast<unsigned long>(chpid->ulChpid));
        // Both flags must be set before the two numbers are shown: with ulDynamicSwId 05 and ulDLA
        // C1 the column becomes "1A.05.C1".
        if (chpid->eDynamicSwIdPresent == LINK_FLAG_SET && link->eDLAFlg == LINK_FLAG_SET)
            append(row, ".%02X.%02X", static_cast<unsigned>(chpid->ulDynamicSwId), static_cast<unsigned>(link->ulDLA));
    }
    // While DCM needs refreshing the managed count is left out; the columns of the links above
    // stay.
    if (objs_getDCMNeedsRefreshing())
        return;
    // Managed paths are known here only by their count, so each is a bare star: a count of 2 adds
    // "\t*\t*".
    for (uint32_t m = 0; m < std::min(definition->ulMngdChpidCount, MAX_MANAGED_PATHS); ++m)
        row += "\t*";
}

// A row is the processor id, the CUADD and the view's columns, separated by tabs. The tab before
// the CUADD is added even if that column stays empty, otherwise the later columns would move one
// stop to the left.
std::string rowOf(tagHCUPROC* definition, int32_t view, const LinksByProcessor& links)
{
    tagHCP* hcp = HCuProc_getHCP(definition);
    std::string row = HCP_getId(hcp);
    row += "\t";
    // The column is empty only when the address is the none value and is not marked as given
    // either; one of the two is enough to show it.
    if (definition->ulCuAddr != CUPROC_NO_CUADD || definition->bCuAddrGiven == HCUPROC_GIVEN_YES)
        append(row, "%lX", static_cast<unsigned long>(definition->ulCuAddr));
    switch (view) {
    case PCUPROC_VIEW_CHPIDS: {
        // The map is const and shared by the rows, so it is searched with find. A processor
        // without links gets an empty list and can still show managed paths.
        const auto found = links.find(hcp);
        appendChpids(row, definition, found != links.end() ? found->second : std::vector<const tagHCUCHPID*>{});
        break;
    }
    case PCUPROC_VIEW_UNITADDS:
        // The first address is in hex and the number of units in decimal. The record holds the
        // units less one, so 0A with a stored 15 reads "0A.16".
        for (const tagHCUPROC_UNITADDRRNG& range : cuproc_rangesOf(definition))
            append(row, "\t%02lX.%ld", static_cast<unsigned long>(range.ulUnitAddr),
                   static_cast<long>(range.ulUnitAddrRange) + 1);
        break;
    default: {
        uint32_t protocol = 0;
        uint32_t concurrency = 0;
        // The result is not tested: when the record cannot be had both values are 0, and the row
        // is still listed with the tables' texts for 0.
        cuproc_attributesOf(definition, &protocol, &concurrency);
        row += "\t" + cuproc_protocolText(protocol) + "\t" + cuproc_concurrencyText(concurrency);
        break;
    }
    }
    return row;
}

} // namespace

int32_t pcuhcu_viewHeading(int32_t view)
{
    return layoutOf(view).heading;
}

std::vector<int> pcuhcu_viewTabStops(int32_t view)
{
    return layoutOf(view).tabStops;
}

// Each row carries its definition beside the text, so a row leads back to its record wherever the
// sorted list box puts it.
std::vector<CuProcRow> pcuhcu_processorDefinitionRows(tagHCU* cu, int32_t view)
{
    const LinksByProcessor links = linksOf(cu);
    OclTemplate<tagHCUPROC> definitions(8);
    HCu_HCuProcSet(cu, definitions.getOclRef());
    std::vector<CuProcRow> rows;
    for (tagHCUPROC* definition : definitions.toVector())
        rows.push_back({definition, rowOf(definition, view, links)});
    return rows;
}

namespace {

// The modal list of one control unit's definitions. Its result turns 1 once the host has taken an
// edit, and wasCancelled tells separately how the dialog was left. The context is only referred
// to, so it has to outlive the dialog.
class ProcCuDialog : public WinDialog {
public:
    ProcCuDialog(tagHCU* cu, int32_t initialResult, bool showOK, ConnectionContext& context)
        : WinDialog(PCUHCU_PROC_CNTLUNIT_HELP, 1), cu_(cu), initialResult_(initialResult), showOK_(showOK),
          context_(context)
    {
    }
    bool wasCancelled() const { return cancelled_; }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    void setView(int32_t view);
    void fill();
    std::vector<int> selectedRows() const;
    std::vector<tagHCUPROC*> selectedDefinitions() const;
    bool mayEdit(std::vector<tagHCUPROC*>& chosen) const;
    void edit();
    void groupEdit();
    void edited();

    tagHCU* cu_;
    int32_t initialResult_;
    bool showOK_;
    ConnectionContext& context_;
    bool cancelled_ = true;
};

BOOL ProcCuDialog::onInitDialog(HWND)
{
    // Tested before any control is filled. The dialog ends with 0 and cancelled_ keeps its initial
    // true.
    if (objs_getCAIsNeedRefreshing()) {
        gen_messageWarning(
            (std::string(RingString(MSGID_THIS_OPTION_IS_NOT_AVAILABLE)) + RingString(MSGID_IT_WAS_LAST_SAVED_WITH))
                .c_str());
        EndDialog(hwnd, 0);
        return FALSE;
    }
    char text[HOST_TEXT_SIZE] = {};
    HCu_text(cu_, text, 0x03, sizeof text);
    SetDlgItemText(hwnd, PCUPROC_IDC_CU_TEXT, text);
    // g_view may still hold the attributes view from an earlier dialog, so it is moved to the
    // CHPIDs before setView uses it and the button is disabled.
    if (noDeepData()) {
        if (g_view == PCUPROC_VIEW_ATTRIBUTES)
            g_view = PCUPROC_VIEW_CHPIDS;
        EnableWindow(GetDlgItem(hwnd, PCUPROC_IDC_VIEW_ATTRIBUTES), FALSE);
    }
    // This also fills the list, so it has to come before the rows are counted below.
    setView(g_view);
    ShowWindow(GetDlgItem(hwnd, PCUPROC_IDC_NO_ROUTE), HCu_hasMissingRoutes(cu_) ? SW_SHOW : SW_HIDE);
    const LRESULT rows = SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_GETCOUNT, 0, 0);
    // All rows start selected, so Group Edit covers every definition unless the selection is
    // changed: with 3 rows the range is 0 to 2.
    if (rows > 0)
        SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, rows - 1));
    EnableWindow(GetDlgItem(hwnd, PCUPROC_IDC_EDIT), rows > 0);
    EnableWindow(GetDlgItem(hwnd, PCUPROC_IDC_GROUP_EDIT), rows > 0);
    if (!showOK_)
        ShowWindow(GetDlgItem(hwnd, IDOK), SW_HIDE);
    // A nonzero initial result is treated like an edit already made: the same cancelToClose call
    // as in edited(), and the value is returned if nothing else happens.
    if (initialResult_ != 0)
        cancelToClose();
    result = initialResult_;
    return TRUE;
}

void ProcCuDialog::setView(int32_t view)
{
    const ViewLayout& layout = layoutOf(view);
    // Stores the view of the layout found, not the argument, so g_view holds one of the table's
    // views even after the fallback.
    g_view = layout.view;
    SetDlgItemText(hwnd, PCUPROC_IDC_VIEW_HEADING, RingString(layout.heading));
    std::vector<int> stops = layout.tabStops;
    SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(stops.data()));
    CheckRadioButton(hwnd, PCUPROC_IDC_VIEW_CHPIDS, PCUPROC_IDC_VIEW_ATTRIBUTES, layout.button);
    fill();
}

// The count is LB_ERR, a negative number, when the list box cannot give one; that is taken as no
// selection.
std::vector<int> ProcCuDialog::selectedRows() const
{
    const LRESULT count = SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_GETSELCOUNT, 0, 0);
    std::vector<int> rows(count > 0 ? static_cast<size_t>(count) : 0);
    if (!rows.empty())
        SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_GETSELITEMS, rows.size(), reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

// The selected positions are read first, because LB_RESETCONTENT drops the selection together with
// the rows.
void ProcCuDialog::fill()
{
    const std::vector<int> kept = selectedRows();
    SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_RESETCONTENT, 0, 0);
    for (const CuProcRow& row : pcuhcu_processorDefinitionRows(cu_, g_view)) {
        // The list box sorts, so the new row's place is known only from this return value. The
        // definition is attached there; a negative value means the row was not added.
        const LRESULT at =
            SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text.c_str()));
        if (at >= 0)
            SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_SETITEMDATA, static_cast<WPARAM>(at),
                               reinterpret_cast<LPARAM>(row.definition));
    }
    for (int row : kept)
        SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_SETSEL, TRUE, row);
}

std::vector<tagHCUPROC*> ProcCuDialog::selectedDefinitions() const
{
    std::vector<tagHCUPROC*> chosen;
    for (int row : selectedRows()) {
        const LRESULT data = SendDlgItemMessage(hwnd, PCUPROC_IDC_LIST, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
        if (data != LB_ERR && data != 0)
            chosen.push_back(reinterpret_cast<tagHCUPROC*>(data));
    }
    return chosen;
}

// Fills `chosen` only after the deep data check has passed. On false the user has been told why
// and the caller just returns.
bool ProcCuDialog::mayEdit(std::vector<tagHCUPROC*>& chosen) const
{
    if (errmess_complainIfNoDeepData(hwnd))
        return false;
    chosen = selectedDefinitions();
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return false;
    }
    return true;
}

// From here on even Cancel ends the dialog with 1, since onCancel passes on the result, so the
// opener learns of the change.
void ProcCuDialog::edited()
{
    result = 1;
    cancelToClose();
}

void ProcCuDialog::edit()
{
    std::vector<tagHCUPROC*> chosen;
    if (!mayEdit(chosen))
        return;
    // The dialogs open one after another and stop at the first that is not accepted. With three
    // rows chosen and the second cancelled, the first change stays and the third dialog is not
    // opened.
    for (tagHCUPROC* definition : chosen) {
        if (cuproc_editDefinitions(hwnd, cu_, {definition}, context_) != 1)
            break;
        edited();
    }
    // The list is refilled only after the loop, once for all edits, and also when none was
    // accepted.
    fill();
}

void ProcCuDialog::groupEdit()
{
    std::vector<tagHCUPROC*> chosen;
    if (!mayEdit(chosen))
        return;
    // All chosen definitions go into one dialog and one host update, unlike edit(), which makes an
    // update for each.
    if (cuproc_editDefinitions(hwnd, cu_, chosen, context_) == 1)
        edited();
    fill();
}

LRESULT ProcCuDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case PCUPROC_IDC_VIEW_CHPIDS:
    case PCUPROC_IDC_VIEW_UNITADDS:
    case PCUPROC_IDC_VIEW_ATTRIBUTES:
        if (code == BN_CLICKED)
            setView(id == PCUPROC_IDC_VIEW_CHPIDS     ? PCUPROC_VIEW_CHPIDS
                    : id == PCUPROC_IDC_VIEW_UNITADDS ? PCUPROC_VIEW_UNITADDS
                                                      : PCUPROC_VIEW_ATTRIBUTES);
        break;
    case PCUPROC_IDC_LIST:
        if (code == LBN_DBLCLK)
            edit();
        break;
    case PCUPROC_IDC_EDIT:
        if (code == BN_CLICKED)
            edit();
        break;
    case PCUPROC_IDC_GROUP_EDIT:
        if (code == BN_CLICKED)
            groupEdit();
        break;
    default:
        break;
    }
    return 0;
}

// OK clears only the cancelled mark; the result still says whether an edit was made.
LRESULT ProcCuDialog::onOK()
{
    cancelled_ = false;
    EndDialog(hwnd, result);
    return 0;
}

LRESULT ProcCuDialog::onCancel()
{
    cancelled_ = true;
    EndDialog(hwnd, result);
    return 0;
}

// setView passes the first and last radio button to CheckRadioButton as a range, so the three view
// ids must stay in sequence. LBS_USETABSTOPS is needed for the columns, and LBS_EXTENDEDSEL for
// choosing several rows.
PlatDialog procCuTemplate()
{
    constexpr int listWidth = 398;
    return dlgtemplate_standard(
        PCUHCU_PROC_CNTLUNIT_DIALOG, "Control Unit <=> Processor Definitions", 410, 186,
        {
            DlgLText("", PCUPROC_IDC_CU_TEXT, 6, 6, listWidth, 8),
            DlgLText("Processor", PCUPROC_IDC_PROCESSOR_HEADING, 8, 20, 40, 8),
            DlgLText("Log Addr.", PCUPROC_IDC_CUADD_HEADING, 50, 20, 40, 8),
            DlgLText("", PCUPROC_IDC_VIEW_HEADING, 92, 20, 200, 8),
            DlgListBox(PCUPROC_IDC_LIST, 6, 30, listWidth, 98,
                       LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("*No physical route", PCUPROC_IDC_NO_ROUTE, 6, 132, 120, 8),
            DlgPushButton("&Edit...", PCUPROC_IDC_EDIT, 6, 146, 56, 14, WS_TABSTOP),
            DlgPushButton("&Group Edit...", PCUPROC_IDC_GROUP_EDIT, 66, 146, 56, 14, WS_TABSTOP),
            DlgGroupBox("View", PCUPROC_IDC_VIEW_GROUP, 134, 136, 168, 28),
            DlgAutoRadioButton("&CHPIDs", PCUPROC_IDC_VIEW_CHPIDS, 140, 148, 46, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&UNITADDs", PCUPROC_IDC_VIEW_UNITADDS, 190, 148, 52, 10),
            DlgAutoRadioButton("&Attributes", PCUPROC_IDC_VIEW_ATTRIBUTES, 246, 148, 52, 10),
        },
        DlgButtonRow{196, 168, 54, true});
}

} // namespace

void cuprocdefs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, procCuTemplate());
}

int32_t pcuhcu_showCuProcessorDefinitions(HWND owner, tagHCU* hcu, int32_t initialResult, bool showOK,
                                          int32_t* cancelled)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    ConnectionContext context;
    // The unit is begun before the dialog exists, because the edit dialogs work inside it and
    // leave a new one begun after each accepted change.
    context.begin();
    ProcCuDialog dialog(hcu, initialResult, showOK, context);
    bool ended = false;
    try {
        ended = dialog.doModal(owner, PCUHCU_PROC_CNTLUNIT_DIALOG);
    } catch (...) {
        // The unit goes before anyone hears of the failure.
        if (context.isActive())
            context.backout();
        throw;
    }
    if (cancelled != nullptr)
        *cancelled = dialog.wasCancelled() ? 1 : 0;
    // The context is asked first, since it need not be active any more after the edits; only an
    // open unit is ended.
    if (context.isActive())
        context.end();
    return ended ? 1 : 0;
}
