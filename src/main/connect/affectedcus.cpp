// The host control units that get a new connection of a CU interface in
// their definitions: one directly, several as the user confirms them in
// "AFFECTED_CNTLUNITS"; the channel path's CHPIDs added to each, or the
// Processor and CHPID Connections sheet where a switch or a spanned CHPID
// stands between.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connshow.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/hcuchpidapply.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "di/route.h"
#include "hi/hchpid.h"
#include "hi/hiframe.h"
#include "main/connect/conncontext.h"
#include "main/connect/connectcmds.h"
#include "main/connect/conntexts.h"
#include "main/connect/procconn.h"
#include "main/connect/rchpids.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/dlgtemplate.h"
#include "main/headerlistview.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"

namespace {

constexpr char AFFECTEDCUS_FOCUS_TEXT[] = "Controller interface under focus: ";
constexpr char AFFECTEDCUS_SEGMENT_TEXT[] = "The following Control Units are contained in ";
constexpr char AFFECTEDCUS_CHPID_TEXT[] = "CHPID under focus: ";
constexpr char AFFECTEDCUS_NO_CHPID[] =
    "The selected path has no corresponding CHPID definition in the UPKO. This path "
    "can not be used for a \"Standard\" connection.";
constexpr int32_t AFFECTEDCUS_CU_PROC_HELP = 5347;
constexpr int32_t AFFECTEDCUS_CAPACITY = 16;

// The "CUListView" control named here is what onInitDialog later fetches as an
// ObjectListView<tagHCU*>; another class name there would make its cast fail and throw.
PlatDialog affectedcus_template()
{
    constexpr int x = 250;
    constexpr int w = 66;
    return PlatDialog{AFFECTEDCUS_DIALOG,
                      0,
                      "Affected Control Units",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      324,
                      220,
                      {
                          DlgLText(AFFECTEDCUS_SEGMENT_TEXT, AFFECTEDCUS_IDC_SEGMENT, 7, 7, 236, 10, SS_NOPREFIX),
                          DlgLText("", AFFECTEDCUS_IDC_FOCUS, 7, 19, 236, 10, SS_NOPREFIX),
                          DlgLText(AFFECTEDCUS_CHPID_TEXT, AFFECTEDCUS_IDC_CHPID, 7, 31, 236, 10, SS_NOPREFIX),
                          DlgControl("", AFFECTEDCUS_IDC_LIST, "CUListView", WS_BORDER | WS_TABSTOP, 7, 44, 236, 169),
                          DlgDefPushButton("&Connect...", AFFECTEDCUS_IDC_CONNECT, x, 7, w, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, x, 25, w, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, x, 43, w, 14, WS_TABSTOP),
                          DlgPushButton("Co&lumns...", AFFECTEDCUS_IDC_COLUMNS, x, 67, w, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// The type is asserted before the cast, because reinterpret_cast itself checks nothing.
tagCUINT* affectedcus_sourceCuInt(const ConnectionContext& context)
{
    const ConnectionInterface source = context.getSource();
    LOCALASSERT(source.getObjectType() == TYPE_CUINT);
    return reinterpret_cast<tagCUINT*>(source.getObject());
}

// A null CHPID counts as not spanned, so connect_updateControlUnits sends a path without a CHPID
// to affectedcus_updatePathChpids rather than to the sheet.
bool affectedcus_isSpanned(const tagHCHPID* chpid)
{
    return chpid != nullptr && chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// A failed step: the host definitions go, the physical connection stays.
bool affectedcus_restartFailed(HWND owner, ConnectionContext& context)
{
    context.restart(owner);
    return false;
}

// The path's CHPIDs added to the control units' definitions, each new
// processor attached and its definition asked first.
bool affectedcus_updatePathChpids(HWND owner, const std::vector<tagHCU*>& cus, ConnectionContext& context)
{
    // Called just for its assertion that the source is a CU interface; the result is not needed
    // here.
    affectedcus_sourceCuInt(context);
    const ConnectionInterface target = context.getTarget();
    LOCALASSERT(target.getObjectType() == TYPE_PATH);
    OclTemplate<tagHCHPID> chpidSet(AFFECTEDCUS_CAPACITY);
    path_HChpidSet(reinterpret_cast<const tagPATH*>(target.getObject()), chpidSet.getOclRef());
    LOCALASSERT(!cus.empty() && cus.front()->hdr.type == TYPE_HCU);
    tagHCU* focus = cus.front();
    // The list starts from the first control unit's CHPIDs and gains those of the path. The same
    // list is later held against the other units too, so the first unit sets the pattern for the
    // whole group.
    HCuChpidList list(focus);
    std::vector<tagHCP*> processors;
    list.getHCPs(processors, nullptr);
    for (tagHCHPID* chpid : chpidSet.toVector()) {
        LOCALASSERT(chpid->hdr.type == TYPE_HCHPID);
        // An entry with a link address is taken out first, so that the lookup below misses it and
        // the CHPID is added again with the plain arguments.
        if (const HCuChpidEntry* entry = list.find(chpid); entry != nullptr && entry->hasLinkAddress())
            list.remove(chpid);
        if (list.find(chpid) == nullptr)
            list.add(chpid, false, 0, false);
        tagHCP* hcp = HChpid_getHCP(chpid);
        // Processors that the focus unit already has need no question. New ones are appended
        // further down, so two path CHPIDs on the same new processor lead to one definition
        // dialog, not two.
        if (std::find(processors.begin(), processors.end(), hcp) != processors.end())
            continue;
        context.setControlUnit(focus);
        HCu_setHChpidConnections(list, hcp, nullptr);
        context.restart(owner);
        processors.push_back(hcp);
        // A zero result ends the work at once: the remaining CHPIDs are not added and the second
        // pass over the control units does not run.
        if (pcuhcu_editPendingCuProcAttrs(owner, list, cus, {hcp}, 0, PCUHCU_EDIT_DEFINITION_DIALOG,
                                          AFFECTEDCUS_CU_PROC_HELP) == 0)
            return false;
        // AffectedCUsDialog reads this flag after a partial connection to decide whether its
        // Cancel button has to become a close button.
        if (context.isMultiple())
            context.setCommitted(true);
    }
    bool changed = false;
    // Second pass: the finished list is bound to one unit after another and written where the
    // unit's definitions differ from it. For three units of which one already matches, two are
    // written.
    for (tagHCU* cu : cus) {
        list.setCu(cu);
        if (list.matchesUPKO())
            continue;
        // The context gets the focus unit once, ahead of the first write, and not at all when no
        // unit differs.
        if (!changed)
            context.setControlUnit(focus);
        changed = true;
        if (!HCu_setHChpidConnections(list, nullptr, owner))
            return affectedcus_restartFailed(owner, context);
    }
    // With no difference there is nothing to build, so the context is neither ended nor begun
    // again.
    if (!changed)
        return true;
    // The mark has to be set before the context ends. After a successful end a new begin follows,
    // so the context is open again when the caller goes on with further units.
    uow_markForBuild();
    if (!context.end())
        return affectedcus_restartFailed(owner, context);
    context.begin();
    if (context.isMultiple())
        context.setControlUnit(focus);
    return true;
}

// Modal list from which the user connects control units in one or more rounds. It closes with 1
// when a single round covers the whole set; after a smaller round it stays open for the rest. The
// context is held by reference and must outlive the dialog.
class AffectedCUsDialog : public WinDialog {
public:
    AffectedCUsDialog(ConnectionContext& context, std::vector<tagHCU*> cus, tagCUINT* focus)
        : WinDialog(AFFECTEDCUS_HELP, 0), context_(context), cus_(std::move(cus)), focus_(focus)
    {
        HeaderListView::registerWindowClasses();
    }

    BOOL onInitDialog(HWND focusControl) override
    {
        WinDialog::onInitDialog(focusControl);
        LOCALASSERT(!cus_.empty() && cus_.front()->hdr.type == TYPE_HCU);
        // The cast gives null both for a window without a wrapper and for a wrapper of another
        // kind, and the dialog cannot work with either.
        list_ = dynamic_cast<ObjectListView<tagHCU*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, AFFECTEDCUS_IDC_LIST)));
        if (list_ == nullptr)
            throw DialogException("the affected control units' list is not a control-unit list view");
        if (focus_ != nullptr)
            SetDlgItemText(hwnd, AFFECTEDCUS_IDC_FOCUS, (AFFECTEDCUS_FOCUS_TEXT + conntexts_name(focus_)).c_str());
        else
            ShowWindow(GetDlgItem(hwnd, AFFECTEDCUS_IDC_FOCUS), SW_HIDE);
        // The segment is looked up for the first unit alone and shown for the whole list.
        SetDlgItemText(hwnd, AFFECTEDCUS_IDC_SEGMENT,
                       (AFFECTEDCUS_SEGMENT_TEXT + conntexts_name(HCu_findSegment(cus_.front()))).c_str());
        list_->init(AFFECTEDCUS_LIST_NAME, cus_, getMultiCus() != 0);
        // The rows must be loaded before preselect, which reads them back from the list in the
        // list's own order.
        preselect();
        ShowWindow(GetDlgItem(hwnd, AFFECTEDCUS_IDC_CHPID), SW_HIDE);
        const ConnectionInterface target = context_.getTarget();
        if (target.getObjectType() == TYPE_PATH) {
            const tagHCHPID* chpid = path_findHChpid(reinterpret_cast<const tagPATH*>(target.getObject()));
            // A path without a CHPID cannot be connected here: after the message the dialog closes
            // with 0, before the user can press Connect.
            if (chpid == nullptr) {
                MessageBeep(MB_ICONERROR);
                int pressed = 0;
                gen_messageBox(&pressed, hwnd, AFFECTEDCUS_NO_CHPID, hi_caption(), MB_OK | MB_ICONERROR);
                EndDialog(hwnd, 0);
                return TRUE;
            }
            SetDlgItemText(hwnd, AFFECTEDCUS_IDC_CHPID, (AFFECTEDCUS_CHPID_TEXT + conntexts_name(chpid)).c_str());
            ShowWindow(GetDlgItem(hwnd, AFFECTEDCUS_IDC_CHPID), SW_SHOW);
        }
        gen_addScreenReaderHint(hwnd, RingString(MSGID_PRESS_COLUMNS_BUTTON_TO_OPEN));
        // Comes after preselect, because the Connect button depends on the number of selected
        // rows.
        updateButtons();
        return TRUE;
    }

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        switch (id) {
        case AFFECTEDCUS_IDC_COLUMNS:
            list_->chooseColumns();
            return 1;
        case AFFECTEDCUS_IDC_LIST:
            if (notificationCode == HLVN_DBLCLK)
                connectSelected();
            else if (notificationCode == HLVN_SELCHANGE)
                updateButtons();
            return 1;
        case AFFECTEDCUS_IDC_CONNECT:
            connectSelected();
            return 1;
        default:
            return WinDialog::onCommand(id, controlWindow, notificationCode);
        }
    }

    virtual void updateButtons()
    {
        EnableWindow(GetDlgItem(hwnd, AFFECTEDCUS_IDC_CONNECT), list_->getSelectionCount() > 0 ? TRUE : FALSE);
    }

private:
    // Proposes a group the user can connect as it stands. With addresses 0, 1, 1, 2 and the focus
    // found in the second row, that row is chosen, the third is skipped as a repeat of 1, and the
    // fourth joins if it may be grouped with the focus unit. The first row is not looked at again.
    void preselect()
    {
        const std::vector<tagHCU*> rows = list_->getAllObjects();
        if (rows.empty())
            return;
        // Without multiple selection just one row can be proposed, and the focus interface plays
        // no part.
        if (getMultiCus() == 0) {
            list_->selectObjects({rows.front()});
            return;
        }
        // Row 0 stands in when no unit has CHPIDs defined through the focus interface.
        size_t focusRow = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (HCu_hasChpidsDefinedViaCuInt(rows[i], focus_)) {
                focusRow = i;
                break;
            }
        }
        tagHCU* focusCu = rows[focusRow];
        std::vector<tagHCU*> chosen{focusCu};
        // Every value counts here, 255 too.
        std::set<uint32_t> cuAddresses{focusCu->ulDefaultCuAddr};
        for (size_t i = focusRow + 1; i < rows.size(); ++i) {
            tagHCU* cu = rows[i];
            // Candidates are checked against the focus unit, not against one another, and
            // silently, since the user has not asked for anything yet. connectSelected checks the
            // chosen group as a whole.
            if (cuAddresses.count(cu->ulDefaultCuAddr) != 0 || !main_canConnectCusAsGroup(focusCu, cu, false))
                continue;
            chosen.push_back(cu);
            cuAddresses.insert(cu->ulDefaultCuAddr);
        }
        list_->selectObjects(chosen);
    }

    void connectSelected()
    {
        const std::vector<tagHCU*> selected = list_->getSelectedObjects();
        // Here the group check may show messages, because the user has pressed Connect or
        // double-clicked a row.
        if (selected.empty() || !rchpids_checkCuGroup(selected, true))
            return;
        if (!connect_updateControlUnits(hwnd, selected, context_))
            return;
        // The rows come from cus_, so equal counts mean that the whole set was connected in this
        // round. Two rounds that cover the set between them do not close the dialog.
        if (selected.size() == cus_.size()) {
            EndDialog(hwnd, 1);
            return;
        }
        // After a committed partial round the work can no longer be cancelled as a whole. The full
        // set is loaded again, connected units included, and the button state is taken from the
        // new selection.
        if (context_.isCommitted()) {
            cancelToClose();
            list_->setObjects(cus_);
            updateButtons();
        }
    }

    ConnectionContext& context_;
    std::vector<tagHCU*> cus_;
    tagCUINT* focus_;
    ObjectListView<tagHCU*>* list_ = nullptr;
};

} // namespace

// Finds what the interface is attached to. A path, link, directory link or connector is accepted;
// a missing owner or another type is a fatal assertion.
tagHEADER* connect_cuIntOwner(const tagCUINT* cuInt)
{
    tagHEADER* owner = cmInt_logSuperOrPatchport(cuInt);
    LOCALASSERT(owner != nullptr);
    switch (owner->type) {
    case TYPE_PATH:
    case TYPE_LINK:
    case TYPE_DIRLINK:
    case TYPE_CONNECTOR:
        return owner;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void affectedcus_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, affectedcus_template());
}

// Applies to two units the same check that connectSelected applies to the full selection, so the
// proposal and the final test follow one rule.
bool main_canConnectCusAsGroup(tagHCU* a, tagHCU* b, bool showMessages)
{
    return rchpids_checkCuGroup({a, b}, showMessages);
}

bool connect_updateControlUnits(HWND owner, const std::vector<tagHCU*>& cus, ConnectionContext& context)
{
    // The interface's owner picks the route. Under a path whose CHPID is missing or not spanned,
    // the CHPIDs are added directly, and the context's target must then be a path as well. Other
    // owners and spanned CHPIDs go to the connections sheet.
    const tagHEADER* upper = connect_cuIntOwner(affectedcus_sourceCuInt(context));
    if (upper->type == TYPE_PATH && !affectedcus_isSpanned(path_findHChpid(reinterpret_cast<const tagPATH*>(upper))))
        return affectedcus_updatePathChpids(owner, cus, context);
    return rchpids_editProcessorConnections(owner, cus, &context);
}

// False means that the source is no CU interface, or that the update or the dialog did not
// succeed. One control unit is updated without asking; two or more bring up the dialog.
bool main_confirmAffectedCUs(HWND owner, ConnectionContext& context)
{
    const ConnectionInterface source = context.getSource();
    if (source.getObjectType() != TYPE_CUINT)
        return false;
    auto* cuInt = reinterpret_cast<tagCUINT*>(source.getObject());
    OclTemplate<tagHCU> set(AFFECTEDCUS_CAPACITY);
    cuInt_HCuSet(cuInt, set.getOclRef());
    const std::vector<tagHCU*> cus = set.toVector();
    // An interface without control units has no host definitions to extend, so this counts as
    // success.
    if (cus.empty())
        return true;
    if (cus.size() == 1) {
        const bool done = connect_updateControlUnits(owner, cus, context);
        if (done)
            connection_show(cuInt, 0);
        return done;
    }
    AffectedCUsDialog dialog(context, cus, cuInt);
    if (!dialog.doModal(owner, AFFECTEDCUS_DIALOG))
        return false;
    connection_show(cuInt, 0);
    return true;
}
