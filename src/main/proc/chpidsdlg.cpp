// The CHPIDs dialog: the channel paths of a processor or channel subsystem
// and the dialogs that change their CHPIDs, each in a unit of its own; the
// deletion runs here.
#include "main/chpidsdlg.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/sctc.h"
#include "di/sort.h"
#include "di/view.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/addchpids.h"
#include "main/assignparts.h"
#include "main/chpiddlg.h"
#include "main/chpidfields.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/macchan.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr int32_t CHPIDS_ACCESS_KIND = 1;
constexpr int32_t CHPIDS_WAIT_CURSOR = 32514;

// Gives the host partitions of one channel subsystem as pointers in a vector, so the result
// outlives the local set it is read from; the partitions themselves are not copied.
std::vector<tagHPART*> hcpPartitions(tagHCP* hcp)
{
    OclTemplate<tagHPART> parts(16);
    HCP_HPartSet(hcp, parts.getOclRef());
    return parts.toVector();
}

// The partitions the legend names: an XMP processor's of the channel
// subsystem, else the processor's in stored order up to the first without
// a host partition.
std::vector<tagLPAR*> legendPartitions(tagHCP* hcp)
{
    tagHPROC* proc = HCP_getHProc(hcp);
    std::vector<tagLPAR*> lpars;
    if (HProc_isXMP(proc)) {
        // A host partition without an LPAR is skipped and the walk goes on, unlike the branch for
        // other processors below, which ends at the first gap.
        for (tagHPART* part : hcpPartitions(hcp))
            if (part->lpLpar != nullptr)
                lpars.push_back(part->lpLpar);
        return lpars;
    }
    // The view may be null; the loop condition tests it on each pass, so the list then comes back
    // empty and chpids_legend falls back to the processor's id.
    tagVIEW* view = proc->lpView;
    for (int32_t i = 0; view != nullptr && i < vla_size(view->vlaLpars); ++i) {
        auto* lpar = reinterpret_cast<tagLPAR*>(vla_get(view->vlaLpars, i));
        // With LPARs A, B and C where B has no host partition, only A is returned, even if C has
        // one.
        if (lpar->lpHPart == nullptr)
            break;
        lpars.push_back(lpar);
    }
    return lpars;
}

void warn(int32_t id, const char* value)
{
    // The filled text is a temporary that lives until this call ends, so its pointer must not be
    // kept.
    gen_messageWarning(RingStringFilled(id, value).c_str());
}

std::string barName(const void* object)
{
    // The buffer starts zeroed, so an object for which no text is written gives an empty string.
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// A CHPID on the path (of any HCP) and the instances of a spanned one: the
// connections its deletion breaks, and whether it is a spanned CHPID of the
// dialog's processor.
struct DeleteScan {
    // The three flags go from false to true and are not reset, so one scan object carried over all
    // selected paths ends up with the union of what they touch.
    bool spanned = false;
    bool coupling = false;
    bool ctc = false;

    void look(const tagHCHPID* chpid)
    {
        coupling = coupling || chpid->lpHChpidCF != nullptr;
        // The or stops early: once one CTC connection has been found, the check is not run again
        // for later CHPIDs.
        ctc = ctc || bChpidParticipatesInCTCConnection(chpid);
    }
    void scan(tagHCHPID* chpid, const tagHPROC* own)
    {
        // A CHPID in any other mode stands for itself alone and leaves the spanned flag as it is.
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN) {
            look(chpid);
            return;
        }
        // A path can carry CHPIDs of several processors. A spanned one of another processor does
        // not switch the confirmation to the spanned wording, but its instances still count for
        // the coupling and CTC questions.
        spanned = spanned || chpid->lpChpidProc == own;
        macchan_forEachInstance(chpid, [&](tagHCHPID* instance) {
            look(instance);
            // The callback returns false once both flags are set, because no further instance can
            // change the result.
            return !(coupling && ctc);
        });
    }
};

// Returns true when the user declines, so a caller can use it directly as its reason to stop.
bool askNo(HWND owner, int32_t id)
{
    // Starting from IDNO makes a box that sets no answer count as a refusal. The second button,
    // No, is the default, so pressing Enter by habit deletes nothing.
    int pressed = IDNO;
    gen_messageBox(&pressed, owner, RingString(id), hi_caption(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
    return pressed != IDYES;
}

// The dialog's actions share one shape: take the selected paths (create needs just hcp_), check
// them, run the dialog or deletion, and after a success call cancelToClose and then refresh. A
// check that fails shows its own message and returns, so onCommand has no results to look at.
class ChpidsDialog : public WinDialog {
public:
    explicit ChpidsDialog(tagHCP* hcp) : WinDialog(CHPIDS_HELP, CHPIDS_ACCESS_KIND), hcp_(hcp) { ISHCP(hcp); }

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    // Both onInitDialog and refresh get their paths through this virtual method, so an override
    // changes the first filling of the list and the later ones alike.
    virtual std::vector<tagPATH*> collectPaths();
    virtual void updateButtons();

private:
    void enable(int id, bool on) { EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE); }
    // The selected paths in list order; none shows the message that none is.
    std::vector<tagPATH*> selected();
    void refresh();
    void edit();
    void partitions();
    void interfaceType();
    void create();
    void deleteSelected();

    // Borrowed from the caller and not freed here; it must stay valid for as long as the dialog is
    // open.
    tagHCP* hcp_;
    // Null until onInitDialog has found the control. The other methods use it without a test, so
    // they may run only after that.
    ObjectListView<tagPATH*>* list_ = nullptr;
};

std::vector<tagPATH*> ChpidsDialog::collectPaths()
{
    // The cursor object lives until the return and so covers the whole collection, including the
    // sort.
    ScopedCursor wait(CHPIDS_WAIT_CURSOR);
    return chpids_collectPaths(hcp_);
}

BOOL ChpidsDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    const std::vector<tagPATH*> paths = collectPaths();
    list_ = dynamic_cast<ObjectListView<tagPATH*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, CHPIDS_IDC_LIST)));
    // A null from fromHwnd and a control of another type both come out of the dynamic_cast as
    // null, so one test covers the two cases.
    if (list_ == nullptr)
        throw DialogException("the CHPID list is not a channel-path list view");
    list_->initChpidList(hcp_, CHPIDS_LIST_NAME, HeaderListView::Objects(paths.begin(), paths.end()), true);
    // The list is handed all its paths as the selection, so the user starts with everything
    // selected. This has to come before updateButtons, which reads the selection count.
    list_->selectObjects(paths);
    SetDlgItemText(hwnd, CHPIDS_IDC_LEGEND, chpids_legend(hcp_).c_str());
    updateButtons();
    char title[RINGSTRING_SIZE] = {};
    // The heading is composed here in full and replaces the template's text; snprintf cuts a name
    // that is too long for the buffer.
    std::snprintf(title, sizeof title, "CHPIDs on %s", barName(hcp_).c_str());
    SetDlgItemText(hwnd, CHPIDS_IDC_TITLE, title);
    gen_addScreenReaderHint(hwnd, RingString(MSGID_PRESS_COLUMNS_BUTTON_TO_OPEN));
    return TRUE;
}

void ChpidsDialog::updateButtons()
{
    const bool any = list_->getSelectionCount() > 0;
    enable(CHPIDS_IDC_EDIT, any);
    // The partitions method asserts this same MDF condition, so the button must stay disabled
    // whenever the assertion would fail; change the two together.
    enable(CHPIDS_IDC_PARTITIONS, any && !machine_MDFActive(HProc_machine(HCP_getHProc(hcp_))));
    enable(CHPIDS_IDC_INTERFACE, any);
    enable(CHPIDS_IDC_DELETE, any);
    // Create needs no selection. Whether the processor can take new CHPIDs is checked when the
    // button is pressed, where the reason can be shown.
    enable(CHPIDS_IDC_CREATE, true);
}

std::vector<tagPATH*> ChpidsDialog::selected()
{
    std::vector<tagPATH*> paths = list_->getSelectedObjects();
    if (paths.empty())
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    return paths;
}

void ChpidsDialog::refresh()
{
    list_->setObjects(collectPaths());
    // The buttons come last, since replacing the objects can change the selection they depend on.
    updateButtons();
}

void ChpidsDialog::edit()
{
    // The selection is read once, before the first dialog opens, so edits made along the way do
    // not alter the walk.
    for (tagPATH* path : selected()) {
        tagHCHPID* chpid = path_findHChpidForHCP(path, hcp_);
        if (chpid == nullptr) {
            warn(MSGID_PHYSICAL_CHANNEL_HAS_NO_CHPID, path_szPhysicalNumber(path));
            continue;
        }
        // This test follows the null check because its message names the CHPID. As above, the path
        // is passed over and the next one is tried.
        if (path_isNAPath(path)) {
            warn(MSGID_CHPID_HAS_NO_PHYSICAL_CHANNEL, barName(chpid).c_str());
            continue;
        }
        // A zero result ends the whole run. With three paths selected and the second dialog giving
        // zero, the first edit stands, the third path is never opened, and refresh still runs.
        if (main_runDlgChpid(hwnd, chpid) == 0)
            break;
        cancelToClose();
    }
    refresh();
}

void ChpidsDialog::partitions()
{
    const std::vector<tagPATH*> paths = selected();
    if (paths.empty())
        return;
    LOCALASSERT(!machine_MDFActive(HProc_machine(HCP_getHProc(hcp_))));
    std::vector<tagHCHPID*> chpids;
    for (tagPATH* path : paths) {
        tagHCHPID* chpid = path_findHChpidForHCP(path, hcp_);
        // One path without a CHPID stops the action for the whole selection, whereas edit just
        // skips it, because the partitions dialog takes all the CHPIDs in a single call.
        if (chpid == nullptr) {
            gen_messageWarning(RingString(MSGID_SELECTION_CONTAINS_PHYSICAL_CHANNEL_WITH));
            return;
        }
        chpids.push_back(chpid);
    }
    const auto count = static_cast<int32_t>(chpids.size());
    // One dialog shows one set of assignments for all the CHPIDs, so they must agree before it
    // opens.
    if (chpid_haveSameAssignments(chpids.data(), count) == 0) {
        gen_messageWarning(RingString(MSGID_SELECTED_CHPIDS_DO_NOT_HAVE));
        return;
    }
    if (main_runDlgAssignPartitions(count, chpids.data(), 1, hwnd) == 0)
        return;
    cancelToClose();
    refresh();
}

void ChpidsDialog::interfaceType()
{
    const std::vector<tagPATH*> paths = selected();
    if (paths.empty())
        return;
    // A single path for which path_isNAPath holds refuses the whole selection before any dialog is
    // shown.
    if (std::any_of(paths.begin(), paths.end(), [](const tagPATH* p) { return path_isNAPath(p); })) {
        gen_messageInfo(RingString(MSGID_ONE_OR_MORE_OF_SELECTED_3262));
        return;
    }
    OclTemplate<tagPATH> set(static_cast<int32_t>(paths.size()));
    for (tagPATH* path : paths)
        set.add(path);
    if (main_runDlgPathType(hcp_, set.getOcl(), hwnd) == 0)
        return;
    cancelToClose();
    refresh();
}

void ChpidsDialog::create()
{
    tagHPROC* proc = HCP_getHProc(hcp_);
    const bool xmp = HProc_isXMP(proc);
    // An XMP processor needs at least one partition in this channel subsystem. Another processor
    // needs one only in LPAR mode: LPAR mode with no partitions is refused, any other mode is let
    // through.
    const bool allowed =
        xmp ? !hcpPartitions(hcp_).empty() : proc->ulConfigMode != CHPID_LPAR_MODE || vla_size(proc->vlaHParts) > 0;
    if (!allowed) {
        char name[RINGSTRING_SIZE] = {};
        // The channel subsystem id is added in hexadecimal: processor P1 with id 10 is named P1.A.
        if (xmp)
            std::snprintf(name, sizeof name, "%s%s%lX", proc->szProcId, ".",
                          static_cast<unsigned long>(HCP_getCSId(hcp_)));
        else
            std::snprintf(name, sizeof name, "%s", proc->szProcId);
        warn(MSGID_PROCESSOR_IS_IN_OPERATING_MODE, name);
        return;
    }
    if (main_runDlgCreateChpids(hwnd, hcp_) == 0)
        return;
    cancelToClose();
    refresh();
}

void ChpidsDialog::deleteSelected()
{
    const std::vector<tagPATH*> paths = selected();
    if (paths.empty())
        return;
    // The scan of all paths is finished before the first question, so the user can still decline
    // while nothing has been changed.
    DeleteScan scan;
    for (tagPATH* path : paths) {
        OclTemplate<tagHCHPID> chpids(4);
        path_HChpidSet(path, chpids.getOclRef());
        for (tagHCHPID* chpid : chpids.toVector())
            scan.scan(chpid, HCP_getHProc(hcp_));
    }
    const char* what = RingString(MSGID_CHPID_S);
    if ((scan.spanned ? gen_confirmSpannedDelete(hwnd, what) : gen_confirmDelete(hwnd, what)) == 0)
        return;
    // The coupling and CTC questions are separate, so a selection that involves both asks three
    // times in all, counting the confirmation above.
    if (scan.coupling && askNo(hwnd, MSGID_DELETING_SELECTED_CHPID_S_INVOLVES_3292))
        return;
    if (scan.ctc && askNo(hwnd, MSGID_DELETING_SELECTED_CHPID_S_INVOLVES))
        return;
    bool holdsUnit = false;
    // The physical disconnection is left out as soon as one CTC connection was found anywhere in
    // the selection, not just for the path concerned.
    if (!scan.ctc)
        for (tagPATH* path : paths)
            if (!macchan_disconnectChpidPathsPhysically(path, [&] {
                    // The unit of work is started only when the callback is first called, and at
                    // most once: later calls find holdsUnit set and skip uow_start. If no path
                    // calls it, holdsUnit stays false.
                    holdsUnit = holdsUnit || uow_start(__FILE_NAME__, __LINE__) != 0;
                    return holdsUnit;
                }))
                return;
    OclTemplate<tagPATH> set(static_cast<int32_t>(paths.size()));
    for (tagPATH* path : paths)
        set.add(path);
    // The last argument tells deletePaths whether a unit is already held here. Only a unit started
    // in this method is backed out or ended by it.
    if (deletePaths(hwnd, set.getOcl(), hcp_, holdsUnit ? 1 : 0) == 0) {
        if (holdsUnit)
            uow_backout();
        return;
    }
    if (holdsUnit) {
        uow_markForBuild();
        if (uow_end(RingString(MSGID_CHPID_DELETES)) == 0)
            return;
    }
    cancelToClose();
    refresh();
}

LRESULT ChpidsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CHPIDS_IDC_EDIT:
        edit();
        return 1;
    case CHPIDS_IDC_PARTITIONS:
        partitions();
        return 1;
    case CHPIDS_IDC_INTERFACE:
        interfaceType();
        return 1;
    case CHPIDS_IDC_CREATE:
        create();
        return 1;
    case CHPIDS_IDC_DELETE:
        deleteSelected();
        return 1;
    case CHPIDS_IDC_COLUMNS:
        list_->chooseChpidColumns(hcp_);
        return 1;
    case CHPIDS_IDC_LIST:
        // A double click edits the whole selection, not just the row that was hit, because edit
        // reads the selected paths itself.
        if (notificationCode == HLVN_DBLCLK)
            edit();
        else if (notificationCode == HLVN_SELCHANGE)
            updateButtons();
        return 1;
    default:
        // OK, Cancel and Help have no case of their own and are left to the base class.
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

} // namespace

std::vector<tagPATH*> chpids_collectPaths(tagHCP* hcp)
{
    ISHCP(hcp);
    tagHPROC* proc = HCP_getHProc(hcp);
    OclTemplate<tagPATH> all(64);
    machine_pathSet(HProc_machine(proc), all.getOclRef());
    // Sorting comes before the filter, which keeps the order, so the returned paths are in id
    // order too.
    sort_pathSetByID(all.getOcl());
    std::set<uint32_t> known;
    // The set stays empty for a processor that is not XMP, and an empty set switches the filter
    // below off.
    if (HProc_isXMP(proc)) {
        OclTemplate<tagHCP> css(CSS_COUNT);
        HProc_HCSSet(proc, css.getOclRef());
        for (tagHCP* cs : css.toVector())
            known.insert(HCP_getCSId(cs));
    }
    const uint32_t own = HCP_getCSId(hcp);
    std::vector<tagPATH*> paths;
    for (tagPATH* path : all.toVector()) {
        const auto cssId = static_cast<uint32_t>(path->lCssId);
        // With subsystems 0 and 1 and the dialog on 0, a path with id 0 stays and one with id 1 is
        // dropped. A path with an id that is none of the processor's, such as -1 turned into
        // 4294967295 by the cast, stays as well.
        if (known.empty() || cssId == own || known.count(cssId) == 0)
            paths.push_back(path);
    }
    return paths;
}

std::string chpids_legend(tagHCP* hcp)
{
    ISHCP(hcp);
    std::vector<tagLPAR*> lpars = legendPartitions(hcp);
    char entry[RINGSTRING_SIZE] = {};
    if (lpars.empty()) {
        // Without partitions the legend is a single entry for the processor, such as "1=P1 ".
        std::snprintf(entry, sizeof entry, "1=%s ", HCP_getHProc(hcp)->szProcId);
        return entry;
    }
    OclTemplate<tagLPAR> set(static_cast<int32_t>(lpars.size()));
    for (tagLPAR* lpar : lpars)
        set.add(lpar);
    // The answer holds for the whole set, so image numbers and plain positions are never mixed in
    // one legend.
    const bool numbered = lpar_setHasImageNumbers(set.getOcl());
    if (numbered)
        sort_lparSetByPartNumber(set.getOcl());
    else
        sort_lparSetByLabel(set.getOcl());
    std::string legend = RingString(numbered ? MSGID_PARTITION_LEGEND_BY_IMAGE_NUMBER : MSGID_PARTITION_LEGEND_BY_ID);
    // The vector still has the order from before the sort, so it must be read again from the set.
    lpars = set.toVector();
    for (size_t i = 0; i < lpars.size(); ++i) {
        const uint32_t number = numbered ? lpar_partNumber(lpars[i]) : static_cast<uint32_t>(i + 1);
        // Numbers are hexadecimal, so the tenth position shows as A and the sixteenth as 10. The
        // blank at the end separates the entries.
        std::snprintf(entry, sizeof entry, "%1.1X=%s ", number, lpar_szPartitionLabel(lpars[i]));
        legend += entry;
    }
    return legend;
}

int32_t main_runDlgChpids(HWND owner, tagHCP* hcp)
{
    ISHCP(hcp);
    // Window classes have to exist before doModal creates the controls, and the template asks for
    // the class CHPIDListView.
    HeaderListView::registerWindowClasses();
    ChpidsDialog dialog(hcp);
    return dialog.doModal(owner, CHPIDS_DIALOG) ? 1 : 0;
}

void chpidsdlg_registerTemplate(HINSTANCE module)
{
    // Sizes are in dialog units. The list runs from 8 to 328 and the buttons from 338 to 406 in a
    // width of 414, so a wider list or longer button text needs the other numbers moved too.
    plat_registerDialog(
        module, PlatDialog{
                    nullptr,
                    static_cast<UINT>(CHPIDS_DIALOG),
                    "CHPIDs",
                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    0,
                    0,
                    414,
                    212,
                    {
                        DlgLText("CHPIDs on %s", CHPIDS_IDC_TITLE, 8, 6, 320, 10),
                        DlgControl("", CHPIDS_IDC_LIST, "CHPIDListView", WS_BORDER | WS_TABSTOP, 8, 20, 320, 160),
                        DlgLText("", CHPIDS_IDC_LEGEND, 8, 184, 320, 22),
                        DlgDefPushButton("OK", IDOK, 338, 6, 68, 14, WS_TABSTOP),
                        DlgPushButton("Cancel", IDCANCEL, 338, 24, 68, 14, WS_TABSTOP),
                        DlgPushButton("&Edit...", CHPIDS_IDC_EDIT, 338, 48, 68, 14, WS_TABSTOP),
                        DlgPushButton("&Partitions...", CHPIDS_IDC_PARTITIONS, 338, 66, 68, 14, WS_TABSTOP),
                        DlgPushButton("&Interface Type...", CHPIDS_IDC_INTERFACE, 338, 84, 68, 14, WS_TABSTOP),
                        DlgPushButton("&Create...", CHPIDS_IDC_CREATE, 338, 102, 68, 14, WS_TABSTOP),
                        DlgPushButton("&Delete", CHPIDS_IDC_DELETE, 338, 120, 68, 14, WS_TABSTOP),
                        DlgPushButton("Co&lumns...", CHPIDS_IDC_COLUMNS, 338, 144, 68, 14, WS_TABSTOP),
                        DlgPushButton("&Help", IDC_DIALOG_HELP, 338, 166, 68, 14, WS_TABSTOP),
                    },
                    "MS Sans Serif",
                    8,
                });
}
