/*
 * Runs the six-page wizard that converts a Tambo port group to an FC port, and implements its
 * group selection page. That page reads the port groups of the switches and the CHPIDs eligible
 * for FCV, shows them in an owner-drawn list, and on Next stores the chosen target and the
 * displaced ports in the shared state. The later pages are built on the same state, so they depend
 * on what this page has written. The page templates are registered separately by id and have to be
 * in place before the wizard runs.
 */
#include "main/utilities/fcmigr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/dirsoc.h"
#include "di/dirsocroute.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/objbar.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hiprompt.h"
#include "hi/hswitch.h"
#include "hi/rhcalls.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/utilities/fcmigrports.h"
#include "main/utilities/getschps.h"
#include "main/utilities/gettargs.h"
#include "main/utilities/utilres.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"

namespace {

constexpr int FCMIGR_PAGES = 6;
// The object-bar text of a group's CHPID: its name and attributes.
constexpr uint16_t FCMIGR_CHPID_TEXT = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES;
constexpr char FCMIGR_DISCREPANCIES[] =
    "\r\n\r\nPlease correct these discrepancies before attempting to convert this port card to FC.";
constexpr size_t FCMIGR_REASON_SIZE = 4096;

// Keeps the order of first appearance. Elements are compared by pointer, not by content.
template <typename T> void fcmigrAddOnce(std::vector<T*>& list, T* element)
{
    if (std::find(list.begin(), list.end(), element) == list.end())
        list.push_back(element);
}

// A port without a switch counts as switch 0, in the displayed text as well as in the sort order.
uint32_t fcmigrSwitchOf(const tagHPORT* port)
{
    return port->lpHSwitch != nullptr ? port->lpHSwitch->ulSwitchNum : 0;
}

} // namespace

FCMigrationDialog2::FCMigrationDialog2(FCMigrationState& state) : WizDialog(FCMIGR_GROUP_HELP), state_(state) {}

BOOL FCMigrationDialog2::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    // The distance between the column heading and the list is measured from the real controls, so
    // the CHPID text drawn in the list lines up with its heading.
    chpidColumn_ = getDlgItemRect(FCMIGR_IDC_CHPID_COLUMN).left - getDlgItemRect(FCMIGR_IDC_GROUPS).left;
    return TRUE;
}

// Works in two passes: the first collects the installed port groups and the containers of their
// CHPIDs, the second asks for the FCV-capable CHPIDs of those containers. Returns 0 or the first
// error code. After an error the lists may be partly filled, which is why onSetActive calls
// forget.
int32_t FCMigrationDialog2::collectPortGroups()
{
    groups_.clear();
    eligible_.clear();
    const char* fcv = chpidtype_ultoa(FCMIGR_FCV);
    OclTemplate<tagHSWITCH> switches(16);
    HSwitch_allSet(switches.getOclRef());
    std::vector<tagHCP*> containers;
    for (int32_t i = 0; i < switches.size(); ++i) {
        tagHSWITCH* hswitch = switches.at(i);
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
        if (const int32_t rc = fcmigr_portRanges(hswitch, fcv, ranges); rc != 0)
            return rc;
        for (const auto& [first, ports] : ranges) {
            tagHPORT* port = HPort_find(hswitch, first);
            if (port == nullptr || port->eInstalled != 'Y')
                continue;
            // The group is listed even when its port has no CHPID. It then appears grayed and
            // onWizNext refuses it.
            groups_.push_back({port, ports});
            if (tagHCHPID* chpid = fcmigr_chpidOfPort(port))
                fcmigrAddOnce(containers, HChpid_getHCP(chpid));
        }
    }
    for (tagHCP* container : containers) {
        const tagHPROC* proc = HCP_getHProc(container);
        int32_t count = 0;
        const int32_t asked = hiChpidCount(fcv, proc->szProcUnit, proc->szProcModel, proc->szSupportLevel, &count);
        // Having no entries for this processor is a normal answer, so the other containers are
        // still asked. A real failure ends the collection.
        if (asked == FCMIGR_NO_ENTRIES)
            continue;
        if (rh_failed(asked))
            return asked;
        for (int32_t k = 0; k < count; ++k) {
            // hiNextChpid is given no container, so its numbers belong to the hiChpidCount call
            // just before. Read them all before asking about the next container.
            uint32_t number = 0;
            if (const int32_t rc = hiNextChpid(&number); rc != 0)
                return rc;
            // A number with no matching CHPID in the container is passed over.
            if (tagHCHPID* chpid = HCP_findHChpidWithID(container, number))
                fcmigrAddOnce(eligible_, chpid);
        }
    }
    return 0;
}

// Compares pointers with the collected list, so it holds just for the CHPID objects found by the
// last collectPortGroups. Null is not eligible.
bool FCMigrationDialog2::isEligible(const tagHCHPID* chpid) const
{
    return chpid != nullptr && std::find(eligible_.begin(), eligible_.end(), chpid) != eligible_.end();
}

std::string FCMigrationDialog2::groupText(const FCMigrationGroup& group)
{
    char text[32] = {};
    const uint32_t first = group.first->ulPortNum;
    // Switch 05 with first port 10 hex and a size of 4 gives "05.(10-13)". The last port is first
    // + size - 1.
    std::snprintf(text, sizeof text, "%2.2X.(%2.2X-%2.2X)", static_cast<unsigned>(fcmigrSwitchOf(group.first)),
                  static_cast<unsigned>(first), static_cast<unsigned>(first + group.size - 1));
    return text;
}

void FCMigrationDialog2::drawGroup(HDC dc, const RECT& itemRect, ULONG_PTR itemData, bool grayed) const
{
    // The item data is an index into groups_. An index that no longer fits, for example after
    // forget, draws nothing.
    if (itemData >= groups_.size())
        return;
    const FCMigrationGroup& group = groups_[itemData];
    tagHCHPID* chpid = fcmigr_chpidOfPort(group.first);
    // Both draw handlers come through here, and one of them draws a given item: the normal one if
    // its CHPID is eligible, the grayed one if it is not or there is no CHPID.
    if (isEligible(chpid) == grayed)
        return;
    const std::string text = groupText(group);
    TextOut(dc, itemRect.left + 2, itemRect.top, text.c_str(), static_cast<int>(text.size()));
    if (chpid == nullptr)
        return;
    char name[RINGSTRING_SIZE] = {};
    objectBarText(chpid, name, sizeof name, FCMIGR_CHPID_TEXT);
    TextOut(dc, itemRect.left + chpidColumn_, itemRect.top, name, static_cast<int>(std::strlen(name)));
}

void FCMigrationDialog2::drawItem(HDC dc, const RECT& itemRect, int, int, ULONG_PTR itemData)
{
    drawGroup(dc, itemRect, itemData, false);
}

void FCMigrationDialog2::drawItemGrayed(HDC dc, const RECT& itemRect, int, int, ULONG_PTR itemData)
{
    drawGroup(dc, itemRect, itemData, true);
}

// Orders the sorted list by switch number, then by port number. The list box asks for this while
// items are being added, so groups_ must be filled beforehand. Comparing with < instead of
// subtracting avoids wraparound of the unsigned numbers.
int FCMigrationDialog2::onCompareItem(int, int, ULONG_PTR itemData1, int, ULONG_PTR itemData2)
{
    if (itemData1 >= groups_.size() || itemData2 >= groups_.size())
        return 0;
    const tagHPORT* a = groups_[itemData1].first;
    const tagHPORT* b = groups_[itemData2].first;
    const uint32_t switchA = fcmigrSwitchOf(a);
    const uint32_t switchB = fcmigrSwitchOf(b);
    if (switchA != switchB)
        return switchA < switchB ? -1 : 1;
    if (a->ulPortNum != b->ulPortNum)
        return a->ulPortNum < b->ulPortNum ? -1 : 1;
    return 0;
}

LRESULT FCMigrationDialog2::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == FCMIGR_IDC_GROUPS && notificationCode == LBN_DBLCLK) {
        // A double click acts as the Next button, so the choice goes through the same checks in
        // onWizNext.
        utilities_pressButton(hwnd, PSBTN_NEXT);
        return 0;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT FCMigrationDialog2::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT answer = WizDialog::onSetActive(notification);
    // Loading happens on the first activation and again after forget. Coming back from a later
    // page therefore keeps the list and its selection.
    if (initialised_)
        return answer;
    initialised_ = true;
    if (const int32_t rc = collectPortGroups(); rc != 0) {
        diDisplayHIError(hwnd, static_cast<uint32_t>(rc));
        // Clears the partly filled lists and the flag before going back, so that the next visit to
        // the page tries the collection again.
        forget();
        utilities_pressButton(hwnd, PSBTN_BACK);
        return answer;
    }
    const HWND list = GetDlgItem(hwnd, FCMIGR_IDC_GROUPS);
    for (size_t i = 0; i < groups_.size(); ++i)
        SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
    return answer;
}

// Returns an empty string if neither check objects. Routing is tested first, and its text is
// returned alone; the request to correct discrepancies is added just to the second kind.
std::string FCMigrationDialog2::displacedProblem(const tagDIRSOC* socket)
{
    std::string reason(FCMIGR_REASON_SIZE, '\0');
    if (dirSoc_hasRoutingProblems(socket, reason.data(), reason.size())) {
        // The buffer was filled with zeros to its full size, so it is cut back to the text that
        // the check wrote.
        reason.resize(std::strlen(reason.c_str()));
        return reason;
    }
    if (dirSoc_hasPhysLogInconsistencies(socket, reason.data(), reason.size())) {
        reason.resize(std::strlen(reason.c_str()));
        return reason + FCMIGR_DISCREPANCIES;
    }
    return "";
}

LRESULT FCMigrationDialog2::onWizNext(PSHNOTIFY*)
{
    // A message result of -1 keeps the wizard on this page, and the returned 1 says that the
    // notification was handled. Letting the wizard go on needs a message result of 0.
    auto refuse = [this](const std::string& text) {
        gen_messageError(text.c_str());
        setMessageResult(-1);
        return 1;
    };
    const LRESULT at = SendDlgItemMessage(hwnd, FCMIGR_IDC_GROUPS, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return refuse(RingString(MSGID_NO_ITEM_IS_SELECTED));
    // The list is sorted, so the selected position is not the index in groups_. The index has to
    // come from the item data.
    const auto index = static_cast<size_t>(SendDlgItemMessage(hwnd, FCMIGR_IDC_GROUPS, LB_GETITEMDATA, at, 0));
    if (index >= groups_.size())
        return refuse(RingString(MSGID_NO_ITEM_IS_SELECTED));
    const FCMigrationGroup& group = groups_[index];
    tagHCHPID* chpid = fcmigr_chpidOfPort(group.first);
    if (!isEligible(chpid))
        return refuse(RingString(MSGID_TARGET_PORT_MUST_BE_CONNECTED));
    state_.target = chpid;
    state_.firstSocket = group.first->lpDirSoc;
    state_.director = group.first->lpDirSoc->lpDir;
    // Next may be pressed again after a return to this page, so the ports of an earlier choice
    // must go first.
    state_.displaced.clear();
    // Starts at 1 because the first port is the one being converted. For a group of 4 starting at
    // port 10 hex, ports 11, 12 and 13 are examined, and the installed ones count as displaced.
    for (uint32_t k = 1; k < group.size; ++k) {
        tagDIRSOC* socket = dir_findDirSoc(state_.director, static_cast<int32_t>(group.first->ulPortNum + k));
        if (socket == nullptr || !gettargs_isInstalled(socket))
            continue;
        if (const std::string problem = displacedProblem(socket); !problem.empty()) {
            // No half-filled list may stay behind on a refusal. The target, socket and director
            // are already set, but the next attempt that gets past the eligibility test overwrites
            // them.
            state_.displaced.clear();
            return refuse(problem);
        }
        state_.displaced.push_back(socket);
    }
    setMessageResult(0);
    return 1;
}

// Empties the list box together with groups_, because its items are indexes into that vector.
// Resetting initialised_ makes the next activation read the switches again.
void FCMigrationDialog2::forget()
{
    SendDlgItemMessage(hwnd, FCMIGR_IDC_GROUPS, LB_RESETCONTENT, 0, 0);
    groups_.clear();
    eligible_.clear();
    initialised_ = false;
}

LRESULT FCMigrationDialog2::onWizBack(PSHNOTIFY*)
{
    forget();
    setMessageResult(0);
    return 1;
}

namespace {

// Owns the shared state and the six pages. The order of the addPage calls is the order the user
// walks through, and their number has to match FCMIGR_PAGES.
class FCMigrationWizard : public Wizard {
public:
    FCMigrationWizard()
        : Wizard(RingString(MSGID_CONVERT_TAMBO_PORT_TO_FC_5326), FCMIGR_PAGES), welcome_(FCMIGR_WELCOME_HELP),
          groupPage_(state_), sourcePage_(GETSCHPS_CONVERT_HELP, state_.target, state_.queryType, state_.chosen, false),
          disconnectPage_(state_), targetPage_(GETTARGS_CONVERT_HELP, &state_.director, &state_.disconnect,
                                               &state_.displaced, &state_.pairs, &state_.moveNames),
          summaryPage_(state_)
    {
        addPage(FCMIGR_WELCOME_PAGE, &welcome_, true);
        addPage(FCMIGR_GROUP_PAGE, &groupPage_, true);
        addPage(GETSCHPS_CONVERT_PAGE, &sourcePage_, true);
        addPage(FCMIGR_DISCONNECT_PAGE, &disconnectPage_, true);
        addPage(GETTARGS_CONVERT_PAGE, &targetPage_, true);
        addPage(FCMIGR_SUMMARY_PAGE, &summaryPage_, true);
    }

private:
    // Has to stay ahead of the pages: members are constructed in declaration order, and the pages
    // are given this state or parts of it. It is also destroyed after them.
    FCMigrationState state_;
    WizDialog welcome_;
    FCMigrationDialog2 groupPage_;
    GetSourceChpidsDialog sourcePage_;
    FCMigrationDialog4 disconnectPage_;
    GetTargetPortsDialog targetPage_;
    FCMigrationDialog6 summaryPage_;
};

} // namespace

void fcmigr_runWizard(HWND parent)
{
    // The state lives in this local object, so each run starts afresh and nothing is carried over
    // from an earlier one.
    FCMigrationWizard wizard;
    wizard.run(parent, false);
}

// Ignores its parameters and returns 1 whether the user finished or cancelled the wizard.
int32_t runFCMigrationWizard(UINT, int32_t*, int32_t*)
{
    fcmigr_runWizard(main_getMainHwnd());
    return 1;
}

namespace {

// Gives the pages built here a common caption, font and size of 320 by 180 dialog units, so the
// items must be laid out within that area.
PlatDialog fcmigrPage(int id, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr,
                      static_cast<UINT>(id),
                      RingString(MSGID_CONVERT_TAMBO_PORT_TO_FC_5326),
                      WS_CHILD | DS_SETFONT,
                      0,
                      0,
                      320,
                      180,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// The welcome page's numbered steps.
std::vector<PlatDialogItem> fcmigrWelcomeItems()
{
    std::vector<PlatDialogItem> items{
        DlgLText("This utility helps you install a Fibre Channel port card on switch and rearrange Tambo ports to "
                 "accommodate it.",
                 -1, 7, 7, 306, 16),
        DlgLText("In order to use this utility, you must have at least one FC-eligible port connected to an "
                 "FCV-eligible CHPID.  You may need to use the \"Move Port Connections\" wizard to ensure that your "
                 "target port is connected to an appropriate CHPID.",
                 -1, 7, 26, 306, 24),
        DlgLText("The process has up to five steps:", -1, 7, 54, 306, 8),
    };
    const char* steps[] = {
        "Choose an Tambo port to be converted to an FC port.",
        "Optionally choose CHPIDs on the same switch to be aggregated to the CHPID connected to the target port.",
        "Optionally choose the aggregated CHPIDs that are to be disconnected from the target switch.",
        "Pick destination ports for any connections displaced by the FC port card.",
        "Examine a summary of the changes that are to be made, and click \"Finish\" to execute the operation.",
    };
    // Five steps of 16 units run from 66 to 146, just above the closing text at 148. A sixth step
    // would overlap that text, and the loop count must agree with both arrays.
    int y = 66;
    for (int i = 0; i < 5; ++i) {
        static const char* numbers[] = {"1.", "2.", "3.", "4.", "5."};
        items.push_back(DlgLText(numbers[i], -1, 14, y, 10, 8));
        items.push_back(DlgLText(steps[i], -1, 26, y, 287, 16));
        y += 16;
    }
    items.push_back(DlgLText("No updates are performed until the Finish button is clicked in the last step. It is "
                             "safe to preview the entire process as a dry run.",
                             -1, 7, 148, 306, 16));
    items.push_back(DlgLText("Click Next to begin.", -1, 7, 168, 306, 8));
    return items;
}

} // namespace

void fcmigr_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, fcmigrPage(FCMIGR_WELCOME_PAGE, fcmigrWelcomeItems()));
    // LBS_SORT on an owner-drawn list without strings is what leads to the onCompareItem calls,
    // and LBS_NOTIFY is needed for the double click handled in onCommand.
    plat_registerDialog(
        module, fcmigrPage(FCMIGR_GROUP_PAGE,
                           {
                               DlgLText("Choose the Tambo port group that you want to convert to an FC port.", -1, 7, 7,
                                        306, 8),
                               DlgLText("Ports", -1, 7, 24, 60, 8),
                               DlgLText("CHPID to be converted to FCV", FCMIGR_IDC_CHPID_COLUMN, 72, 24, 200, 8),
                               DlgListBox(FCMIGR_IDC_GROUPS, 7, 34, 306, 138,
                                          LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                              WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                           }));
    fcmigr_registerDisconnectTemplate(module);
    fcmigr_registerSummaryTemplate(module);
}
