/*
 * Runs the wizard that moves the control unit definitions of several CHPIDs to one target. The
 * target page lists machines and their eligible CHPIDs in an expandable list and writes the choice
 * into variables owned by the wizard, from which the source and summary pages read it. The summary
 * page previews the choice and, in perform, carries out the aggregation as one unit of work that
 * is either accepted or backed out as a whole. Reports are recorded before and after the change,
 * so the order of steps in perform matters.
 */
#include "main/utilities/chpaggr.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/hchpidupd.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "main/connect/pmreport.h"
#include "main/connect/rchpids.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/utilities/chpagrpt.h"
#include "main/utilities/getschps.h"
#include "main/utilities/utilres.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"

namespace {

constexpr int CHPAGGR_PAGES = 4;
constexpr int32_t CHPAGGR_CHOSEN_CAPACITY = 32;
// The item text: qualified name, attributes and connection.
constexpr uint16_t CHPAGGR_ITEM_TEXT = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES | OBJBAR_CONNECTION;

// The first cable end below the path that is no connector; null when
// nothing is connected there.
const tagHEADER* chpaggrLowerEnd(const tagPATH* path)
{
    // A path without its first lower interface is treated like one with nothing connected.
    return path != nullptr && path->lpSubs[0] != nullptr ? cmInt_logSub(path->lpSubs[0]) : nullptr;
}

// The CHPID's logical lower end is a director port whose socket is bound
// to the CHPID's own host port: the physical and the host view agree that
// it is connected to that switch port.
bool chpaggrOnBoundPort(const tagPATH* path, const tagHCHPID* chpid)
{
    const tagHEADER* lower = chpaggrLowerEnd(path);
    if (lower == nullptr || lower->type != TYPE_DIRPORT)
        return false;
    const tagDIRSOC* socket = reinterpret_cast<const tagDIRPORT*>(lower)->lpDirSoc;
    // The null test on the CHPID's port is needed: without it an unbound CHPID would match an
    // unbound socket, null being equal to null.
    return socket != nullptr && chpid->lpHPort != nullptr && socket->lpHPort == chpid->lpHPort;
}

// Decides whether a path is offered as a target. If its own cable leads anywhere, that end alone
// decides; the first spanned instance is consulted only when nothing is connected below, so a
// CHPID cabled to something other than its bound port is not rescued by another instance.
bool chpaggrIsTarget(tagPATH* path)
{
    tagHCHPID* chpid = path_findHChpid(path);
    if (chpid == nullptr)
        return false;
    if (chpaggrLowerEnd(path) != nullptr)
        return chpaggrOnBoundPort(path, chpid);
    // A spanned CHPID is connected through its first instance's path.
    tagHCHPID* instance = rchpids_firstSpannedInstance(chpid);
    return chpaggrOnBoundPort(instance->lpPath, instance);
}

// The director sockets of the target's and the chosen CHPIDs' host ports,
// in that order, those not connected left out.
std::vector<tagDIRSOC*> chpaggrSockets(tagHCHPID* target, const OclTemplate<tagHCHPID>& chosen)
{
    std::vector<tagDIRSOC*> sockets;
    auto add = [&sockets](const tagHCHPID* chpid) {
        if (chpid->lpHPort != nullptr && chpid->lpHPort->lpDirSoc != nullptr)
            sockets.push_back(chpid->lpHPort->lpDirSoc);
    };
    add(target);
    for (int32_t i = 0; i < chosen.size(); ++i)
        add(chosen.at(i));
    return sockets;
}

} // namespace

// Orders by channel subsystem first and then by the physical number as text: (0, "F0") comes
// before (1, "10"), because the number is compared only within the same subsystem.
std::pair<int32_t, std::string> chpaggr_channelPathKey(const tagPATH* path)
{
    return {path->lCssId, path_szPhysicalNumber(path)};
}

// Supplies the expandable list one level at a time: level -1 asks for the machines, level 0 for
// the eligible paths of the machine in object, and level 1 is a path, which has no children.
// Objects are appended to children and the number added is returned, so a machine without eligible
// paths returns 0.
int32_t chpaggr_childChpids(ExplbObject object, int32_t level, OCL* children)
{
    switch (level) {
    case -1: {
        OclTemplate<tagMACHINE> machines(16);
        machine_allSet(machines.getOclRef());
        sort_machineSetById(machines.getOcl());
        // ocl_add may hand back a different set, so its result is stored through the pointer for
        // the caller to see.
        for (int32_t i = 0; i < machines.size(); ++i)
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(machines.at(i)));
        return machines.size();
    }
    case 0: {
        OclTemplate<tagPATH> paths(64);
        machine_pathSet(reinterpret_cast<const tagMACHINE*>(object), paths.getOclRef());
        // The key is computed once for each path kept, not again at each comparison of the sort.
        std::vector<std::pair<std::pair<int32_t, std::string>, tagPATH*>> kept;
        for (int32_t i = 0; i < paths.size(); ++i)
            if (chpaggrIsTarget(paths.at(i)))
                kept.emplace_back(chpaggr_channelPathKey(paths.at(i)), paths.at(i));
        // Compares the keys alone. Comparing whole entries would fall back on the path pointers
        // for equal keys and make the order depend on addresses; the stable sort keeps such paths
        // as the machine's set had them.
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, path] : kept)
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(path));
        return static_cast<int32_t>(kept.size());
    }
    case 1:
        return 0;
    default:
        // A deeper level means the list was set up with other levels than this function knows.
        LocalAssertFail(__FILE__, __LINE__);
        return 0;
    }
}

// Machines and paths go through the same call, which works from the object's record; size is the
// full length of the buffer.
void chpaggr_itemText(ExplbObject object, int32_t, LPSTR buffer, int32_t size)
{
    objectBarText(reinterpret_cast<const void*>(object), buffer, static_cast<size_t>(size), CHPAGGR_ITEM_TEXT);
}

// Keeps references, not copies, so the caller's variables must outlive the page. onWizNext writes
// through them.
AggregateCHPIDsDialog2::AggregateCHPIDsDialog2(tagHCHPID*& target, uint32_t& targetType)
    : WizDialog(CHPAGGR_TARGET_HELP), target_(target), targetType_(targetType)
{
}

BOOL AggregateCHPIDsDialog2::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    const int tabs[] = {7, 14};
    // The count of 2 must match the array. The stops are in dialog units and take effect because
    // the list box has LBS_USETABSTOPS.
    SendMessage(list(), LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
    gen_prepareCustomizedListbox(list());
    return TRUE;
}

LRESULT AggregateCHPIDsDialog2::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list asks whether an arrow key collapses or expands its row.
    if (message == EXPLB_KEYDOWN || message == EXPLB_KEYUP) {
        setMessageResult(message == EXPLB_KEYDOWN ? explb_canExpandKey(list(), wParam, &keyRow_)
                                                  : explb_onExpandKey(list(), wParam, keyRow_));
        return TRUE;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

// built_ makes a second call harmless. After Back has freed the list, onDestroy comes through here
// again and must not free it twice.
void AggregateCHPIDsDialog2::freeList()
{
    if (built_)
        explb_free(list());
    built_ = false;
}

LRESULT AggregateCHPIDsDialog2::onDestroy()
{
    // Has to happen while the list box still exists; the children of a window are destroyed after
    // it has received WM_DESTROY.
    freeList();
    return WizDialog::onDestroy();
}

LRESULT AggregateCHPIDsDialog2::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == CHPAGGR_IDC_TARGETS && notificationCode == LBN_DBLCLK) {
        // A double click opens or closes a row that can expand. If nothing was toggled and the row
        // is a CHPID path, the click counts as choosing it and pressing Next. A machine without
        // children does nothing.
        if (!explb_toggle(list(), -1)) {
            const auto* object = reinterpret_cast<const tagHEADER*>(explb_getSelectedObject(list()));
            if (object != nullptr && object->type == TYPE_PATH)
                utilities_pressButton(hwnd, PSBTN_NEXT);
        }
        return 0;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

// Asks the rows of the list, not the configuration. Right after explb_init these are the machines,
// so one machine with an eligible path is enough; an empty list gives false.
bool AggregateCHPIDsDialog2::hasEligibleChpids() const
{
    const HWND box = list();
    for (int32_t row = 0, n = static_cast<int32_t>(SendMessage(box, LB_GETCOUNT, 0, 0)); row < n; ++row)
        if (explb_hasChildren(box, row))
            return true;
    return false;
}

// Builds the list on the first visit and keeps it when the user returns from a later page, so the
// expanded rows and the selection survive. Going back to the welcome page frees it, and the next
// visit reads the configuration again.
LRESULT AggregateCHPIDsDialog2::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT answer = WizDialog::onSetActive(notification);
    if (!built_) {
        explb_init(list(), 1, chpaggr_childChpids, chpaggr_itemText);
        built_ = true;
        if (!hasEligibleChpids()) {
            gen_messageError(RingString(MSGID_THIS_CONFIGURATION_CONTAINS_NO_CHPIDS));
            // There is nothing to choose, so the user is taken back. onWizBack then frees the
            // list, and a later Next repeats the check.
            utilities_pressButton(hwnd, PSBTN_BACK);
        }
    }
    return answer;
}

// Accepts only a path row. A selected machine, no selection, or a path without a CHPID leaves
// chpid null; the message is shown and -1 keeps the page. Target and type are written together, so
// they always belong to the same CHPID.
LRESULT AggregateCHPIDsDialog2::onWizNext(PSHNOTIFY*)
{
    const auto* object = reinterpret_cast<const tagHEADER*>(explb_getSelectedObject(list()));
    tagHCHPID* chpid = object != nullptr && object->type == TYPE_PATH
                           ? path_findHChpid(reinterpret_cast<const tagPATH*>(object))
                           : nullptr;
    if (chpid == nullptr) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        setMessageResult(-1);
        return 1;
    }
    target_ = chpid;
    targetType_ = chpid->ulType;
    setMessageResult(0);
    return 1;
}

LRESULT AggregateCHPIDsDialog2::onWizBack(PSHNOTIFY*)
{
    freeList();
    setMessageResult(0);
    return 1;
}

AggregateCHPIDsDialog4::AggregateCHPIDsDialog4(tagHCHPID*& target, OclTemplate<tagHCHPID>& chosen)
    : UtilitySummaryPage(CHPAGGR_SUMMARY_HELP), target_(target), chosen_(chosen)
{
}

// The text is started anew on each visit, because the user may have gone back and changed the
// target or the sources.
LRESULT AggregateCHPIDsDialog4::onSetActive(PSHNOTIFY* notification)
{
    beginText();
    ChpidAggregationReport::writeChosenChpids(text_, target_, chosen_.toVector());
    post();
    return WizDialog::onSetActive(notification);
}

// Carries out the aggregation and extends the summary with the changes. The "before" records must
// precede HChpid_aggregate, which alters the very definitions they describe, and the "after"
// records must wait until the unit of work has been accepted. Both failures take the user back a
// page with applied_ false.
void AggregateCHPIDsDialog4::perform()
{
    ChpidAggregationReport report;
    ChangeReportData changes;
    show();
    status(RingString(MSGID_DETERMINING_UPKO_CHANGES));
    UpdateWindow(hwnd);
    // One list of sources serves both recordings, so the report compares the same CHPIDs before
    // and after.
    const std::vector<tagHCHPID*> sources = chosen_.toVector();
    report.recordBefore(target_, sources);
    pmrpt_snapshotBefore(changes, chpaggrSockets(target_, chosen_));
    // Cleared before the attempt, so that an earlier success does not show through when this one
    // fails.
    applied_ = false;
    uow_start(__FILE_NAME__, __LINE__);
    if (!HChpid_aggregate(target_, chosen_.getOcl(), hwnd)) {
        // The aggregation may have stopped halfway, so what it changed is undone before the page
        // is left. The unit must not stay open on this way out.
        uow_backout();
        utilities_pressButton(hwnd, PSBTN_BACK);
        return;
    }
    uow_markForBuild();
    // A unit the configuration refuses was backed out and told.
    if (!uow_end(RingString(MSGID_CHPID_AGGREGATION))) {
        utilities_pressButton(hwnd, PSBTN_BACK);
        return;
    }
    applied_ = true;
    report.recordAfter(target_, sources);
    // The sockets are collected again, since the aggregation may have changed which host ports are
    // connected.
    pmrpt_snapshotAfter(changes, chpaggrSockets(target_, chosen_));
    text_ += RingString(MSGID_UPKO_WILL_BE_UPDATED_AS);
    report.write(text_);
    pmrpt_reportLength(changes, text_);
    show();
    status(RingString(MSGID_CLICK_FINISH_TO_ACCEPT_THESE));
}

// Owns the state the pages share: target, its type and the chosen sources. They are declared
// before the pages, which hold references to them, so they are constructed first and destroyed
// last. A new wizard starts without a target.
class AggregateCHPIDsWizard : public Wizard {
public:
    AggregateCHPIDsWizard()
        : Wizard(CHPAGGR_CAPTION, CHPAGGR_PAGES), chosen(CHPAGGR_CHOSEN_CAPACITY), welcome_(CHPAGGR_WELCOME_HELP),
          targetPage_(target, targetType), sourcePage_(GETSCHPS_AGGREGATE_HELP, target, targetType, chosen, true),
          summaryPage_(target, chosen)
    {
        addPage(CHPAGGR_WELCOME_PAGE, &welcome_, true);
        addPage(CHPAGGR_TARGET_PAGE, &targetPage_, true);
        addPage(GETSCHPS_AGGREGATE_PAGE, &sourcePage_, true);
        addPage(CHPAGGR_SUMMARY_PAGE, &summaryPage_, true);
    }

    tagHCHPID* target = nullptr;
    uint32_t targetType = 0;
    OclTemplate<tagHCHPID> chosen;

private:
    WizDialog welcome_;
    AggregateCHPIDsDialog2 targetPage_;
    GetSourceChpidsDialog sourcePage_;
    AggregateCHPIDsDialog4 summaryPage_;
};

// The result of the run is not needed, because the change to the configuration is made by the
// summary page while the wizard is open.
void chpaggr_runWizard(HWND parent)
{
    AggregateCHPIDsWizard wizard;
    wizard.run(parent, false);
}

// Answers 1 even if the user cancels.
int32_t runAggregateCHPIDsWizard(UINT, int32_t*, int32_t*)
{
    chpaggr_runWizard(main_getMainHwnd());
    return 1;
}

namespace {

// Gives the pages built here the same caption, font and size of 526 by 196 units; the summary page
// below is given the same measures by hand, so they must be changed together.
PlatDialog chpaggrPage(int id, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr, static_cast<UINT>(id), CHPAGGR_CAPTION,  WS_CHILD | DS_SETFONT, 0, 0, 526,
                      196,     std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void chpaggr_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(
        module,
        chpaggrPage(CHPAGGR_WELCOME_PAGE,
                    {
                        DlgLText("This utility helps you aggregate CHPID-to-Control-Unit definitions from multiple "
                                 "CHPIDs onto a single CHPID.  All of the CHPIDs must be connected to the same "
                                 "switch.",
                                 -1, 7, 7, 512, 18),
                        DlgLText("1.", -1, 14, 32, 10, 8),
                        DlgLText("Choose a CHPID as the target.", -1, 26, 32, 493, 8),
                        DlgLText("2.", -1, 14, 46, 10, 8),
                        DlgLText("Choose one or more CHPIDs whose control unit definitions are to be moved to the "
                                 "target CHPID. KWB will give you assistance in determining which CHPIDs are "
                                 "eligible, which are not, and why.",
                                 -1, 26, 46, 493, 18),
                        DlgLText("3.", -1, 14, 70, 10, 8),
                        DlgLText("Examine a summary of the definitions that are to be aggregated and click "
                                 "\"Finish\" to perform the operation.",
                                 -1, 26, 70, 493, 18),
                        DlgLText("No updates are performed until the Finish button is clicked in the last step. It "
                                 "is safe to preview the entire process as a dry run.",
                                 -1, 7, 100, 512, 18),
                        DlgLText("Click Next to begin.", -1, 7, 128, 512, 8),
                    }));
    // LBS_USETABSTOPS belongs with the tab stops set in onInitDialog, and without LBS_NOTIFY the
    // double click would not reach onCommand.
    plat_registerDialog(
        module, chpaggrPage(CHPAGGR_TARGET_PAGE, {
                                                     DlgLText("Choose the target CHPID", -1, 7, 7, 300, 8),
                                                     DlgListBox(CHPAGGR_IDC_TARGETS, 7, 20, 512, 168,
                                                                LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT |
                                                                    WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
                                                 }));
    plat_registerDialog(module, utilsum_page(CHPAGGR_SUMMARY_PAGE, CHPAGGR_CAPTION, 526, 196));
}
