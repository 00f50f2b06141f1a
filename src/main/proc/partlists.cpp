// "Update CHPID Access and Candidate Lists": the CHPIDs a partition may
// use, with the partition in their access list, their candidate list or
// neither as the user moves them; OK checks every CHPID's rules first and
// changes the host second, inside the caller's unit of work.
#include "main/partlists.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/hitext.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "main/assignparts.h"
#include "main/dlgtemplate.h"
#include "main/listview.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t LISTS_WAIT_CURSOR = 32514;
// Dedicated CHPIDs are kept out of the dialog altogether, see macpart_eligibleChpids.
constexpr uint32_t LISTS_MODE_DED = 1;
constexpr uint32_t LISTS_MANAGED = 'Y';
constexpr char LISTS_YES[] = "Yes";
constexpr char LISTS_NO[] = "No";

// The values are the column positions in kListColumns, because cellText switches on the column
// number the list view reports. A column added or moved has to change in both places.
enum PartListCell { CHPID_CELL, TYPE_CELL, MODE_CELL, ACCESS_CELL, CANDIDATE_CELL };

struct PartListColumn {
    const char* title;
    int width;
};

constexpr PartListColumn kListColumns[] = {
    {"CHPID", 75}, {"Type", 36}, {"Mode", 36}, {"Access List", 60}, {"Candidate List", 70},
};

// Asks the CHPID's current lists, while inAccess and inCandidate tell what the user has chosen so
// far. onOK compares the two to find the additions.
bool partitionInList(tagHCHPID* chpid, tagHPART* part, bool access)
{
    OclTemplate<tagHPART> set(8);
    if (access)
        HChpid_accessHPartSet(chpid, set.getOclRef());
    else
        HChpid_candidateHPartSet(chpid, set.getOclRef());
    const std::vector<tagHPART*> parts = set.toVector();
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// Keeps the user's choices in two sets and touches no record until OK. The list view holds only
// CHPID pointers and asks for each cell's text through HLVN_GETTEXT, so a change to the sets shows
// after a repaint.
class UpdateCHPIDAccessCandListDialog : public WinDialog {
public:
    UpdateCHPIDAccessCandListDialog(tagHCP* hcp, tagHPART* part) : WinDialog(PARTLISTS_HELP, 0), hcp_(hcp), part_(part)
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void move(int id);
    void updateButtons();
    const char* cellText(tagHCHPID* chpid, int column);
    bool inAccess(tagHCHPID* chpid) const { return access_.count(chpid) != 0; }
    bool inCandidate(tagHCHPID* chpid) const { return candidate_.count(chpid) != 0; }

    tagHCP* hcp_;
    tagHPART* part_;
    // Stays null until onInitDialog has found the control, so the handlers test it before use.
    ListView* list_ = nullptr;
    // The rows in the list's order, and the partition's lists as the user
    // wants them.
    std::vector<tagHCHPID*> rows_;
    // Start as the current lists and change only in move, so a row the user never moves keeps its
    // old state.
    std::unordered_set<tagHCHPID*> access_;
    std::unordered_set<tagHCHPID*> candidate_;
    // Buffer behind the text cellText returns. It is a member so that the pointer stays valid
    // after the return; the next call overwrites it.
    char cell_[RINGSTRING_SIZE] = {};
};

BOOL UpdateCHPIDAccessCandListDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    std::vector<tagHCHPID*> chpids;
    {
        ScopedCursor wait(LISTS_WAIT_CURSOR);
        chpids = macpart_eligibleChpids(hcp_);
    }
    // With no CHPID to assign, the dialog closes at once and reports success, leaving list_ null.
    if (chpids.empty()) {
        EndDialog(hwnd, IDOK);
        return TRUE;
    }
    ScopedCursor wait(LISTS_WAIT_CURSOR);
    char format[RINGSTRING_SIZE] = {};
    char prompt[RINGSTRING_SIZE] = {};
    // The prompt's template text is itself the format: its one %s takes the partition's name, so a
    // changed prompt must keep exactly that place.
    GetDlgItemText(hwnd, PARTLISTS_IDC_PROMPT, format, sizeof format);
    wsprintf(prompt, format, part_->szName);
    SetDlgItemText(hwnd, PARTLISTS_IDC_PROMPT, prompt);
    list_ = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, PARTLISTS_IDC_LIST)));
    if (list_ == nullptr)
        throw DialogException("the CHPID list is not a list view");
    list_->removeAllColumns();
    for (const PartListColumn& column : kListColumns)
        list_->addColumn(column.title, column.width, DT_LEFT);
    list_->setHeaderButtons(false);
    list_->setMultipleSelection(true);
    list_->loadColumnWidths(PARTLISTS_LIST_NAME);
    gen_addScreenReaderHint(hwnd, RingString(MSGID_LIST_INCLUDES_COLUMNS_CHPID_TYPE));
    {
        // The quiet object lives only for this block, around the adding of all rows.
        ListViewQuietRows quiet(*list_);
        for (tagHCHPID* chpid : chpids)
            list_->addItem(reinterpret_cast<ListView::Item>(chpid), true);
    }
    rows_ = chpids;
    // Each list is looked up by itself, so a partition that is on both lists of a CHPID shows Yes
    // in both columns until the row is moved.
    for (tagHCHPID* chpid : chpids) {
        if (partitionInList(chpid, part_, true))
            access_.insert(chpid);
        if (partitionInList(chpid, part_, false))
            candidate_.insert(chpid);
    }
    updateButtons();
    return TRUE;
}

const char* UpdateCHPIDAccessCandListDialog::cellText(tagHCHPID* chpid, int column)
{
    cell_[0] = '\0';
    switch (column) {
    case CHPID_CELL:
        // Without a machine or a path on it the cell stays empty, as the buffer was cleared above.
        if (tagMACHINE* machine = HChpid_machine(chpid))
            if (tagPATH* path = HChpid_findPath(chpid, machine))
                nameObjectBarText(path, cell_, sizeof cell_);
        return cell_;
    case TYPE_CELL:
        return HChpid_szType(chpid);
    case MODE_CELL:
        return HChpid_szAccessMode(chpid);
    case ACCESS_CELL:
        return inAccess(chpid) ? LISTS_YES : LISTS_NO;
    case CANDIDATE_CELL:
        return inCandidate(chpid) ? LISTS_YES : LISTS_NO;
    default:
        return cell_;
    }
}

void UpdateCHPIDAccessCandListDialog::updateButtons()
{
    const BOOL any = list_ != nullptr && list_->getSelectionCount() > 0 ? TRUE : FALSE;
    for (int id : {PARTLISTS_IDC_ACCESS, PARTLISTS_IDC_CANDIDATE, PARTLISTS_IDC_EXCLUDE})
        EnableWindow(GetDlgItem(hwnd, id), any);
}

void UpdateCHPIDAccessCandListDialog::move(int id)
{
    // Zero means the host supports the function, so any other result shows the update notice and
    // leaves the choices as they were.
    if (hi_rhomSupports(ASSIGNPARTS_HOST_LEVEL) != 0) {
        main_showHostUpdateRequired(MSGID_FUNCTION_IN_KWB_THAT_YOU, hwnd, ASSIGNPARTS_HOST_FIX_REPORT);
        return;
    }
    const std::vector<int> rows = list_->getSelectedIndexVector();
    if (rows.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    // Taken off both lists first, so a moved CHPID ends on one list at most and Exclude needs no
    // branch of its own. Pressing Candidate on a row with Yes and No turns it into No and Yes.
    for (int row : rows) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(list_->getItemData(row));
        access_.erase(chpid);
        candidate_.erase(chpid);
        if (id == PARTLISTS_IDC_ACCESS)
            access_.insert(chpid);
        else if (id == PARTLISTS_IDC_CANDIDATE)
            candidate_.insert(chpid);
    }
    list_->repaint();
    updateButtons();
}

LRESULT UpdateCHPIDAccessCandListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case PARTLISTS_IDC_ACCESS:
    case PARTLISTS_IDC_CANDIDATE:
    case PARTLISTS_IDC_EXCLUDE:
        if (notificationCode == BN_CLICKED && list_ != nullptr)
            move(id);
        return 0;
    case PARTLISTS_IDC_LIST:
        if (list_ == nullptr)
            return 0;
        // The answer goes back through setNotifyText, not through the return value.
        if (notificationCode == HLVN_GETTEXT)
            list_->setNotifyText(
                cellText(reinterpret_cast<tagHCHPID*>(list_->getNotifyItem()), list_->getNotifyColumn()));
        else if (notificationCode == HLVN_SELCHANGE)
            updateButtons();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Example: 10 stays in access, 11 goes from candidate to access, 12 is excluded from access. Then
// access is {10, 11}, addedAccess is {11} and both candidate lists are empty. 12 appears nowhere;
// the update finds its removal by comparing the eligible CHPIDs' current lists with these.
LRESULT UpdateCHPIDAccessCandListDialog::onOK()
{
    ScopedCursor wait(LISTS_WAIT_CURSOR);
    OclTemplate<tagHCHPID> addedAccess(16);
    OclTemplate<tagHCHPID> access(16);
    OclTemplate<tagHCHPID> addedCandidate(16);
    OclTemplate<tagHCHPID> candidate(16);
    for (tagHCHPID* chpid : rows_) {
        if (inAccess(chpid)) {
            access.add(chpid);
            if (!partitionInList(chpid, part_, true))
                addedAccess.add(chpid);
        }
        if (inCandidate(chpid)) {
            candidate.add(chpid);
            if (!partitionInList(chpid, part_, false))
                addedCandidate.add(chpid);
        }
    }
    // Zero again means supported: the host then gets one request for the partition, otherwise one
    // per CHPID. Both functions share a signature and rules, so the calls below suit either.
    const auto update = hi_rhomSupports(PARTLISTS_HOST_LEVEL_ONE_REQUEST) == 0 ? HPart_updateHChpidConnections
                                                                               : HChpid_updateHPartConnections;
    // Check pass, apply 0. A broken rule or a declined question leaves the dialog open with the
    // user's choices intact.
    if (!update(addedAccess.getOcl(), addedCandidate.getOcl(), access.getOcl(), candidate.getOcl(), hcp_, part_, 0,
                hwnd))
        return 0;
    // Same lists with apply 1. The records must not change between the two calls, as the additions
    // were worked out from their present state.
    const bool applied = update(addedAccess.getOcl(), addedCandidate.getOcl(), access.getOcl(), candidate.getOcl(),
                                hcp_, part_, 1, hwnd);
    // Closes even when the change failed, as part of it may already have been made; the result 0
    // tells the caller.
    EndDialog(hwnd, applied ? IDOK : 0);
    return 0;
}

bool byChpidNumber(const tagHCHPID* a, const tagHCHPID* b)
{
    return a->ulChpid < b->ulChpid;
}

} // namespace

// Supplies both the dialog's rows and the CHPIDs the update functions rule on. A filter changed
// here therefore also decides which removals they notice.
std::vector<tagHCHPID*> macpart_eligibleChpids(tagHCP* hcp)
{
    ScopedCursor wait(LISTS_WAIT_CURSOR);
    OclTemplate<tagHCHPID> all(32);
    HCP_HChpidSet(hcp, all.getOclRef());
    std::vector<tagHCHPID*> eligible;
    // A CHPID without a path is kept; the null test must come first, as path_isNAPath is asked
    // only about a real path.
    for (tagHCHPID* chpid : all.toVector())
        if ((chpid->lpPath == nullptr || !path_isNAPath(chpid->lpPath)) && chpid->ulAccessMode != LISTS_MODE_DED &&
            chpid->eManaged != LISTS_MANAGED)
            eligible.push_back(chpid);
    // Stable, so CHPIDs with the same number keep the order in which HCP_HChpidSet gave them.
    std::stable_sort(eligible.begin(), eligible.end(), byChpidNumber);
    return eligible;
}

// True when the changes were applied or there was nothing to assign, false when applying them
// failed.
bool macpart_updateChpidAccessCandLists(HWND owner, tagHCP* hcp, tagHPART* part)
{
    ISHCP(hcp);
    LOCALASSERT(part != nullptr && part->hdr.type == TYPE_HPART);
    // The template names its list by the window class "ListView", which has to be registered
    // before the dialog creates its controls.
    ListView::registerClass();
    UpdateCHPIDAccessCandListDialog dialog(hcp, part);
    return dialog.doModal(owner, PARTLISTS_DIALOG);
}

// Builds the template in code. It has to be registered under PARTLISTS_DIALOG before doModal asks
// for that number, and its control ids are the ones onInitDialog and onCommand look for.
void partlists_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module,
        PlatDialog{
            nullptr,
            static_cast<UINT>(PARTLISTS_DIALOG),
            "Update CHPID Access and Candidate Lists",
            DLGTEMPLATE_STYLE,
            0,
            0,
            452,
            168,
            {
                DlgLText("Select CHPID(s) that should be granted access to partition %s.", PARTLISTS_IDC_PROMPT, 8, 6,
                         340, 10),
                DlgControl("", PARTLISTS_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP, 8, 20, 376, 120),
                DlgPushButton("Include in &Access list", PARTLISTS_IDC_ACCESS, 8, 146, 100, 14, WS_TABSTOP),
                DlgPushButton("Include in &Candidate list", PARTLISTS_IDC_CANDIDATE, 116, 146, 108, 14, WS_TABSTOP),
                DlgPushButton("&Exclude from list", PARTLISTS_IDC_EXCLUDE, 232, 146, 90, 14, WS_TABSTOP),
                DlgDefPushButton("OK", IDOK, 394, 20, 50, 14, WS_TABSTOP),
                DlgPushButton("Cancel", IDCANCEL, 394, 38, 50, 14, WS_TABSTOP),
                DlgPushButton("&Help", IDC_DIALOG_HELP, 394, 56, 50, 14, WS_TABSTOP),
            },
            DLGTEMPLATE_FONT,
            DLGTEMPLATE_FONT_SIZE,
        });
}
