// The Assign Partitions dialog: the unassigned, access and candidate lists
// of a CHPID or a group, the moves between them, and the OK that applies
// them in a unit of work of its own or the caller's.
#include "main/assignparts.h"

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "assignapply.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/objname.h"
#include "hi/hchpid.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/command.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/set.h"
#include "objs/utilwin.h"

namespace {

// Shows one set of partition lists for a CHPID or a whole group and writes the outcome back when
// OK is pressed. The list boxes themselves hold the working state: items carry partition pointers,
// moves shift them between boxes, and onOK reads the access and candidate boxes back into sets for
// assignparts_apply. Filling has a fixed order, because the unassigned list is what remains after
// the two assigned lists are on screen, and the texts depend on which channel subsystems that step
// left out. The lists are built from the first CHPID of the group, so a group makes sense when
// chpid_haveSameAssignments holds for it.
constexpr char ALL_SHOWN[] = "All eligible partitions of all defined channel subsystems are shown.";
constexpr char NOT_SPANNABLE[] = "CHPID type under focus can not be defined as spanned CHPID.";
// Indexed by ulAccessMode - 1, so the order must follow the mode values: mode 1 gives the
// 'Dedicated' text and mode 4 the 'Spanned' one.
constexpr const char* MODE_TEXTS[] = {
    "Current CHPID Mode is 'Dedicated'.",
    "Current CHPID Mode is 'Reconfigurable'.",
    "Current CHPID Mode is 'Shared'.",
    "Current CHPID Mode is 'Spanned'.",
};

PlatDialog assignPartitionsTemplate()
{
    // With LBS_EXTENDEDSEL these are multiple-selection lists, so the code has to use LB_SETSEL,
    // LB_GETSELCOUNT and LB_GETSELITEMS. The single-selection messages LB_SETCURSEL and
    // LB_GETCURSEL would not do here.
    constexpr DWORD list = LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The text of the ASSIGNPARTS_IDC_NOT_SHOWN control is a format as well as a label: showTexts
    // reads it back from the control and fills in its %s. A change of wording must keep exactly
    // one %s.
    return dlgtemplate_standard(
        ASSIGNPARTS_DIALOG, "Assign Partitions", 300, 196,
        {
            DlgLText("&Unassigned Partitions:", -1, 6, 6, 90, 8),
            DlgListBox(ASSIGNPARTS_IDC_UNASSIGNED, 6, 16, 90, 130, list),
            DlgPushButton("Add >>", ASSIGNPARTS_IDC_ADD_ACCESS, 104, 30, 56, 14, WS_TABSTOP),
            DlgPushButton("<< Remove", ASSIGNPARTS_IDC_REMOVE_ACCESS, 104, 48, 56, 14, WS_TABSTOP),
            DlgLText("&Access list:", -1, 168, 6, 90, 8),
            DlgListBox(ASSIGNPARTS_IDC_ACCESS, 168, 16, 90, 60, list),
            DlgPushButton("Add >>", ASSIGNPARTS_IDC_ADD_CANDIDATE, 104, 96, 56, 14, WS_TABSTOP),
            DlgPushButton("<< Remove", ASSIGNPARTS_IDC_REMOVE_CANDIDATE, 104, 114, 56, 14, WS_TABSTOP),
            DlgLText("&Candidate list:", -1, 168, 80, 90, 8),
            DlgListBox(ASSIGNPARTS_IDC_CANDIDATE, 168, 90, 90, 56, list),
            DlgLText("Current CHPID mode is <mode>.", ASSIGNPARTS_IDC_MODE, 6, 150, 288, 8),
            DlgLText("Partitions of channel subsystem(s) %s not shown as other CHPID(s) having the same ID are "
                     "defined in those channel subsystem(s).",
                     ASSIGNPARTS_IDC_NOT_SHOWN, 6, 160, 288, 16),
        },
        DlgButtonRow{70, 178, 60, true});
}

// Such entries are kept out of the unassigned list. The name counts as reserved when it is a lone
// asterisk, an asterisk padded with blanks to eight characters, or starts with the byte 0xFF. The
// cast is needed because a signed char holding that byte would compare as -1.
bool isReserved(const tagHPART* part)
{
    return std::strcmp(part->szName, "*") == 0 || std::strcmp(part->szName, "*       ") == 0 ||
           static_cast<unsigned char>(part->szName[0]) == 0xFF;
}

// Without XMP the text is the name cut to 8 characters. On an XMP processor the channel subsystem
// comes first in hex and the cut is at 10, which leaves room for a one-digit prefix, the dot and 8
// characters: subsystem 1 and PART1 give "1.PART1".
std::string itemText(const tagHPART* part, bool xmp)
{
    char name[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(part, name, sizeof name);
    std::string text = name;
    if (!xmp)
        return text.substr(0, 8);
    char css[12] = {};
    wsprintf(css, "%lX.", static_cast<unsigned long>(part->ulCssId));
    return (css + text).substr(0, 10);
}

// The flag picks the list: true reads the access partitions, false the candidate partitions.
std::vector<tagHPART*> partsOf(tagHCHPID* chpid, bool access)
{
    OclTemplate<tagHPART> set(8);
    if (access)
        HChpid_accessHPartSet(chpid, set.getOclRef());
    else
        HChpid_candidateHPartSet(chpid, set.getOclRef());
    return set.toVector();
}

std::vector<tagHCS*> cssesOf(tagHPROC* proc)
{
    OclTemplate<tagHCS> set(8);
    HProc_HCSSet(proc, set.getOclRef());
    return set.toVector();
}

class AssignPartitionsDialog : public WinDialog {
public:
    AssignPartitionsDialog(std::vector<tagHCHPID*> chpids, bool ownUnit)
        : WinDialog(ASSIGNPARTS_HELP, 1), chpids_(std::move(chpids)), ownUnit_(ownUnit)
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    tagHCHPID* first() const { return chpids_.front(); }
    bool xmp() const { return HProc_isXMP(first()->lpChpidProc); }
    // Mode 1 is the dedicated mode, as in MODE_TEXTS. It keeps the button that adds candidates
    // disabled, see enable.
    bool dedicated() const { return first()->ulAccessMode == 1; }
    void add(int list, tagHPART* part, bool select);
    void fillAssigned(int list, bool access);
    void fillUnassigned(bool shown[CSS_COUNT]);
    void showTexts(const bool shown[CSS_COUNT]);
    void selectFirst(int list, std::initializer_list<int> offWhenEmpty);
    void enable(std::initializer_list<int> on, std::initializer_list<int> off);
    void selected(int list);
    void move(int from, int to);
    OCL partsIn(int list, OclTemplate<tagHPART>& set);

    // Must not be empty, since first() takes the front element. The dialog uses the CHPIDs by
    // pointer and does not delete them.
    std::vector<tagHCHPID*> chpids_;
    // True when onOK has to start, end or back out the unit of work itself; false when the caller
    // has one open around the dialog.
    bool ownUnit_;
};

void AssignPartitionsDialog::add(int list, tagHPART* part, bool select)
{
    // The index returned by LB_ADDSTRING is used for the next messages, so the data and the
    // selection go to the new item wherever the list box placed it.
    const LRESULT at =
        SendDlgItemMessage(hwnd, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(itemText(part, xmp()).c_str()));
    // The pointer in the item data is the partition's identity in this dialog. move and partsIn
    // read it back from there and do not parse the text.
    SendDlgItemMessage(hwnd, list, LB_SETITEMDATA, at, reinterpret_cast<LPARAM>(part));
    if (select)
        SendDlgItemMessage(hwnd, list, LB_SETSEL, TRUE, at);
}

// A CHPID that does not span contributes just its own partitions. Otherwise the list is gathered
// over the channel subsystems of the processor, from the CHPID itself in its own subsystem and
// from the CHPID with the same number in the others.
void AssignPartitionsDialog::fillAssigned(int list, bool access)
{
    tagHCHPID* chpid = first();
    if (!assignparts_spansCss(chpid)) {
        for (tagHPART* part : partsOf(chpid, access))
            add(list, part, false);
        return;
    }
    for (tagHCS* cs : cssesOf(chpid->lpChpidProc)) {
        tagHCHPID* instance = cs->ulCssId == chpid->ulCssId
                                  ? chpid
                                  : assignparts_chpidInCss(chpid->lpChpidProc, cs->ulCssId, chpid->ulChpid);
        if (instance == nullptr)
            continue;
        // The same number in another subsystem may be an independent CHPID. It is taken as part of
        // this one if it is spanned and has an equal subsystem mask; otherwise its partitions are
        // left out.
        if (instance != chpid && (instance->ulAccessMode != CHPID_ACCESS_SPAN || instance->bCssMask != chpid->bCssMask))
            continue;
        for (tagHPART* part : partsOf(instance, access))
            add(list, part, false);
    }
}

// The flags in shown must be true on entry; this method clears those of the subsystems it leaves
// out, and showTexts reports them. The access and candidate boxes must be filled before the call,
// because their contents are subtracted from the eligible partitions.
void AssignPartitionsDialog::fillUnassigned(bool shown[CSS_COUNT])
{
    tagHCHPID* chpid = first();
    std::vector<tagHPART*> candidates;
    OclTemplate<tagHPART> assigned(16);
    // Both calls add to the same set, so it ends up as the union of the two lists.
    partsIn(ASSIGNPARTS_IDC_ACCESS, assigned);
    partsIn(ASSIGNPARTS_IDC_CANDIDATE, assigned);
    auto consider = [&](tagHCP* hcp) {
        OclTemplate<tagHPART> parts(16);
        HCP_HPartSet(hcp, parts.getOclRef());
        for (tagHPART* part : parts.toVector())
            candidates.push_back(part);
    };
    // Without spanning, the partitions of the CHPID's own HCP are the eligible ones, and the shown
    // flags stay untouched.
    if (!assignparts_spansCss(chpid)) {
        consider(HChpid_getHCP(chpid));
    } else {
        for (tagHCS* cs : cssesOf(chpid->lpChpidProc)) {
            const uint32_t css = cs->ulCssId;
            for (tagHCHPID* member : chpids_) {
                tagHCHPID* other = assignparts_chpidInCss(member->lpChpidProc, css, member->ulChpid);
                // One conflicting member is enough to hide a subsystem for the whole group. If the
                // group is 10 and 11 and subsystem 2 has an unrelated CHPID 11, the partitions of
                // subsystem 2 are not offered for 10 either.
                if (other != nullptr && other != member &&
                    (other->ulAccessMode != CHPID_ACCESS_SPAN || other->bCssMask != member->bCssMask))
                    shown[css] = false;
            }
            // The first CHPID's own subsystem is shown whatever the member loop found. This has to
            // come before the test below, which would otherwise skip it after a conflict.
            shown[chpid->ulCssId] = true;
            if (shown[css])
                consider(HProc_getHCP(chpid->lpChpidProc, css));
        }
    }
    for (tagHPART* part : candidates)
        if (!isReserved(part) && !set_in(assigned.getOcl(), reinterpret_cast<intptr_t>(part)))
            add(ASSIGNPARTS_IDC_UNASSIGNED, part, false);
}

// The mode line comes straight from the access mode, while the second line is picked in steps
// where a later one overrides an earlier one. The method fits a single call per dialog, as it
// replaces the format text it reads from the control.
void AssignPartitionsDialog::showTexts(const bool shown[CSS_COUNT])
{
    const uint32_t mode = first()->ulAccessMode;
    LOCALASSERT(mode >= 1 && mode <= 4);
    SetDlgItemText(hwnd, ASSIGNPARTS_IDC_MODE, MODE_TEXTS[mode - 1]);
    std::string left;
    // A subsystem the processor does not define keeps its true flag from onInitDialog and so is
    // not listed. With flags 1 and 3 cleared and the CHPID in subsystem 0, the result is "1, 3".
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (css == first()->ulCssId || shown[css])
            continue;
        left += (left.empty() ? "" : ", ") + std::to_string(css);
    }
    std::string text = ALL_SHOWN;
    if (!left.empty()) {
        char format[RINGSTRING_SIZE] = {};
        GetDlgItemText(hwnd, ASSIGNPARTS_IDC_NOT_SHOWN, format, sizeof format);
        char filled[RINGSTRING_SIZE] = {};
        wsprintf(filled, format, left.c_str());
        text = filled;
    }
    // For a dedicated or reconfigurable CHPID, or without XMP, other subsystems play no part and
    // the line is blanked. The type check comes after it, so the text about a type that can't be
    // spanned appears even in these cases.
    if (mode == 1 || mode == 2 || !xmp())
        text.clear();
    if (!assignparts_isSpannableType(first()->ulType))
        text = NOT_SPANNABLE;
    SetDlgItemText(hwnd, ASSIGNPARTS_IDC_NOT_SHOWN, text.c_str());
}

// Windows sends no LBN_SELCHANGE for a selection made with LB_SETSEL, so selected() does not run
// from here. The buttons that need an item from this list are therefore turned off directly when
// it is empty.
void AssignPartitionsDialog::selectFirst(int list, std::initializer_list<int> offWhenEmpty)
{
    if (SendDlgItemMessage(hwnd, list, LB_GETCOUNT, 0, 0) > 0)
        SendDlgItemMessage(hwnd, list, LB_SETSEL, TRUE, 0);
    else
        enable({}, offWhenEmpty);
}

// The ids in off are handled last and win if an id is in both lists. For a dedicated CHPID the
// button that adds candidates stays disabled even when a caller asks for it, so callers need not
// check the mode.
void AssignPartitionsDialog::enable(std::initializer_list<int> on, std::initializer_list<int> off)
{
    for (int id : on)
        EnableWindow(GetDlgItem(hwnd, id), !(id == ASSIGNPARTS_IDC_ADD_CANDIDATE && dedicated()));
    for (int id : off)
        EnableWindow(GetDlgItem(hwnd, id), FALSE);
}

BOOL AssignPartitionsDialog::onInitDialog(HWND focusControl)
{
    bool shown[CSS_COUNT];
    for (bool& flag : shown)
        flag = true;
    // The order matters: the two assigned lists feed fillUnassigned, which in turn settles the
    // flags showTexts reads.
    fillAssigned(ASSIGNPARTS_IDC_ACCESS, true);
    fillAssigned(ASSIGNPARTS_IDC_CANDIDATE, false);
    selectFirst(ASSIGNPARTS_IDC_ACCESS, {ASSIGNPARTS_IDC_REMOVE_ACCESS});
    selectFirst(ASSIGNPARTS_IDC_CANDIDATE, {ASSIGNPARTS_IDC_REMOVE_CANDIDATE});
    // selectFirst disables buttons just for an empty list, so the dedicated case needs its own
    // call before the user makes a first selection.
    if (dedicated())
        enable({}, {ASSIGNPARTS_IDC_ADD_CANDIDATE});
    fillUnassigned(shown);
    selectFirst(ASSIGNPARTS_IDC_UNASSIGNED, {ASSIGNPARTS_IDC_ADD_ACCESS, ASSIGNPARTS_IDC_ADD_CANDIDATE});
    showTexts(shown);
    return WinDialog::onInitDialog(focusControl);
}

// A selection in one list clears the two others.
void AssignPartitionsDialog::selected(int list)
{
    // Index -1 makes LB_SETSEL act on all items of the list. Clearing the others leaves one source
    // for a move, and the buttons enabled below are those that move out of that list.
    for (int other : {ASSIGNPARTS_IDC_UNASSIGNED, ASSIGNPARTS_IDC_ACCESS, ASSIGNPARTS_IDC_CANDIDATE})
        if (other != list)
            SendDlgItemMessage(hwnd, other, LB_SETSEL, FALSE, -1);
    if (list == ASSIGNPARTS_IDC_UNASSIGNED)
        enable({ASSIGNPARTS_IDC_ADD_ACCESS, ASSIGNPARTS_IDC_ADD_CANDIDATE},
               {ASSIGNPARTS_IDC_REMOVE_ACCESS, ASSIGNPARTS_IDC_REMOVE_CANDIDATE});
    else if (list == ASSIGNPARTS_IDC_ACCESS)
        enable({ASSIGNPARTS_IDC_REMOVE_ACCESS},
               {ASSIGNPARTS_IDC_ADD_ACCESS, ASSIGNPARTS_IDC_ADD_CANDIDATE, ASSIGNPARTS_IDC_REMOVE_CANDIDATE});
    else
        enable({ASSIGNPARTS_IDC_REMOVE_CANDIDATE},
               {ASSIGNPARTS_IDC_ADD_ACCESS, ASSIGNPARTS_IDC_ADD_CANDIDATE, ASSIGNPARTS_IDC_REMOVE_ACCESS});
}

void AssignPartitionsDialog::move(int from, int to)
{
    // A negative count is the list box's error value, so the test below covers it together with an
    // empty selection.
    const int count = static_cast<int>(SendDlgItemMessage(hwnd, from, LB_GETSELCOUNT, 0, 0));
    if (count <= 0)
        return;
    std::vector<int> items(static_cast<size_t>(count));
    SendDlgItemMessage(hwnd, from, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(items.data()));
    // The old selection of the target is dropped so that afterwards just the moved partitions are
    // selected there and can be moved back at once.
    SendDlgItemMessage(hwnd, to, LB_SETSEL, FALSE, -1);
    // The indexes arrive in ascending order and are worked off from the end, because a deletion
    // shifts the items behind it. With 1 and 3 selected, removing 3 first leaves index 1 valid;
    // removing 1 first would turn 3 into 2.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* part = reinterpret_cast<tagHPART*>(SendDlgItemMessage(hwnd, from, LB_GETITEMDATA, *it, 0));
        SendDlgItemMessage(hwnd, from, LB_DELETESTRING, *it, 0);
        add(to, part, true);
    }
    // The moved items are now selected in the target, so the buttons leading out of it are enabled
    // and the ones just used are disabled.
    if (to == ASSIGNPARTS_IDC_UNASSIGNED)
        enable({ASSIGNPARTS_IDC_ADD_ACCESS, ASSIGNPARTS_IDC_ADD_CANDIDATE},
               {from == ASSIGNPARTS_IDC_ACCESS ? ASSIGNPARTS_IDC_REMOVE_ACCESS : ASSIGNPARTS_IDC_REMOVE_CANDIDATE});
    else
        enable({to == ASSIGNPARTS_IDC_ACCESS ? ASSIGNPARTS_IDC_REMOVE_ACCESS : ASSIGNPARTS_IDC_REMOVE_CANDIDATE},
               {ASSIGNPARTS_IDC_ADD_ACCESS, ASSIGNPARTS_IDC_ADD_CANDIDATE});
}

// Adds to what the set already holds and skips partitions in it, which lets fillUnassigned collect
// two lists in one set. The returned OCL belongs to the set passed in and is usable as long as
// that set lives.
OCL AssignPartitionsDialog::partsIn(int list, OclTemplate<tagHPART>& set)
{
    const int count = static_cast<int>(SendDlgItemMessage(hwnd, list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        auto* part = reinterpret_cast<tagHPART*>(SendDlgItemMessage(hwnd, list, LB_GETITEMDATA, i, 0));
        if (!set_in(set.getOcl(), reinterpret_cast<intptr_t>(part)))
            set.add(part);
    }
    return set.getOcl();
}

LRESULT AssignPartitionsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    struct Move {
        int button;
        int from;
        int to;
    };
    // One row per button, naming the list it empties and the list it fills. A new move needs a row
    // here and its button in the enable calls.
    constexpr Move MOVES[] = {
        {ASSIGNPARTS_IDC_ADD_ACCESS, ASSIGNPARTS_IDC_UNASSIGNED, ASSIGNPARTS_IDC_ACCESS},
        {ASSIGNPARTS_IDC_REMOVE_ACCESS, ASSIGNPARTS_IDC_ACCESS, ASSIGNPARTS_IDC_UNASSIGNED},
        {ASSIGNPARTS_IDC_ADD_CANDIDATE, ASSIGNPARTS_IDC_UNASSIGNED, ASSIGNPARTS_IDC_CANDIDATE},
        {ASSIGNPARTS_IDC_REMOVE_CANDIDATE, ASSIGNPARTS_IDC_CANDIDATE, ASSIGNPARTS_IDC_UNASSIGNED},
    };
    // A double click in a list acts as the button that moves out of it.
    constexpr Move DOUBLE_CLICKS[] = {MOVES[0], MOVES[1], MOVES[3]};
    for (const Move& m : MOVES) {
        if (id == m.button && notificationCode == BN_CLICKED) {
            move(m.from, m.to);
            return 0;
        }
    }
    if (id == ASSIGNPARTS_IDC_UNASSIGNED || id == ASSIGNPARTS_IDC_ACCESS || id == ASSIGNPARTS_IDC_CANDIDATE) {
        if (notificationCode == LBN_SELCHANGE)
            selected(id);
        // From the unassigned list a double click goes to the access list, since the row for
        // adding candidates is left out of DOUBLE_CLICKS. The three rows have different sources,
        // so one double click causes one move.
        if (notificationCode == LBN_DBLCLK)
            for (const Move& m : DOUBLE_CLICKS)
                if (m.from == id)
                    move(m.from, m.to);
        return 0;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

// The ways that return without EndDialog leave the dialog open with its lists as the user arranged
// them, so OK can be tried again or the dialog cancelled.
LRESULT AssignPartitionsDialog::onOK()
{
    // A nonzero answer means the host lacks the needed level. The check stands before uow_start,
    // so there is no unit to back out.
    if (hi_rhomSupports(ASSIGNPARTS_HOST_LEVEL) != 0) {
        main_showHostUpdateRequired(MSGID_FUNCTION_IN_KWB_THAT_YOU, hwnd, ASSIGNPARTS_HOST_FIX_REPORT);
        return 0;
    }
    if (ownUnit_ && !uow_start(__FILE_NAME__, __LINE__))
        return 0;
    OclTemplate<tagHPART> access(16);
    OclTemplate<tagHPART> candidate(16);
    partsIn(ASSIGNPARTS_IDC_ACCESS, access);
    partsIn(ASSIGNPARTS_IDC_CANDIDATE, candidate);
    if (!assignparts_apply(hwnd, chpids_, access.getOcl(), candidate.getOcl())) {
        // A unit started here is backed out so that a partly applied group does not remain. With
        // the caller's unit nothing is undone at this point, and ending or backing it out is left
        // to the caller.
        if (ownUnit_)
            uow_backout();
        return 0;
    }
    if (ownUnit_) {
        uow_markForUpdate();
        if (!uow_end(RingString(MSGID_CHANGES_TO_PARTITION_ASSIGNMENTS)))
            return 0;
    }
    EndDialog(hwnd, IDOK);
    return 0;
}

// Compares the access lists and then the candidate lists, as sets of partition pointers, and stops
// at the first difference. Two CHPIDs agree if they refer to the same partition objects.
bool sameLists(tagHCHPID* a, tagHCHPID* b)
{
    for (bool access : {true, false}) {
        OclTemplate<tagHPART> left(8);
        OclTemplate<tagHPART> right(8);
        for (tagHPART* part : partsOf(a, access))
            left.add(part);
        for (tagHPART* part : partsOf(b, access))
            right.add(part);
        if (!set_equiv(left.getOcl(), right.getOcl()))
            return false;
    }
    return true;
}

} // namespace

// The template is registered under ASSIGNPARTS_DIALOG, the id main_runDlgAssignPartitions opens,
// so this must run before the first opening.
void assignparts_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, assignPartitionsTemplate());
}

// The array is copied, but the CHPIDs it points to must stay valid while the dialog is open. Pass
// ownUnit as 0 when a unit of work is already running; the result is 1 if the dialog ended with
// OK.
int32_t main_runDlgAssignPartitions(int32_t count, tagHCHPID** chpids, int32_t ownUnit, HWND owner)
{
    LOCALASSERT(count > 0 && chpids != nullptr);
    for (int32_t i = 0; i < count; ++i)
        LOCALASSERT(chpids[i] != nullptr && chpids[i]->hdr.type == TYPE_HCHPID);
    AssignPartitionsDialog dialog(std::vector<tagHCHPID*>(chpids, chpids + count), ownUnit != 0);
    return dialog.doModal(owner, ASSIGNPARTS_DIALOG) ? 1 : 0;
}

// Needs at least one CHPID, and a single one gives 1. Mode, type, subsystem mask and both lists
// are compared with the first CHPID, and for spanned CHPIDs the instances in the other subsystems
// too.
int32_t chpid_haveSameAssignments(tagHCHPID** chpids, int32_t count)
{
    tagHCHPID* first = chpids[0];
    for (int32_t i = 1; i < count; ++i) {
        tagHCHPID* chpid = chpids[i];
        if (chpid->ulAccessMode != first->ulAccessMode || chpid->ulType != first->ulType ||
            chpid->bCssMask != first->bCssMask || !sameLists(chpid, first))
            return 0;
        if (first->ulAccessMode != CHPID_ACCESS_SPAN)
            continue;
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            if ((first->bCssMask & assignparts_cssBit(css)) == 0)
                continue;
            tagHCHPID* mine = HChpid_instanceInCSS(chpid, css);
            tagHCHPID* firsts = HChpid_instanceInCSS(first, css);
            // An instance missing on both sides counts as equal, one missing on a single side as a
            // difference. The lists are compared when both exist.
            if ((mine == nullptr) != (firsts == nullptr) || (mine != nullptr && !sameLists(mine, firsts)))
                return 0;
        }
    }
    return 1;
}

// Handles a single message id and returns 0 without showing anything for others. The message text
// is a format that takes the suffix.
int32_t main_showHostUpdateRequired(int32_t messageId, HWND /*reserved*/, const char* suffix)
{
    if (messageId != MSGID_FUNCTION_IN_KWB_THAT_YOU)
        return 0;
    char text[RINGSTRING_SIZE] = {};
    wsprintf(text, RingString(messageId), suffix);
    ScopedCursor busy;
    gen_messageWarning(text);
    return 1;
}

// The selection must be a path. One without a CHPID opens nothing, and the command returns 1 in
// either case.
int32_t chpidcmd_assignPartitions(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && selected->type == TYPE_PATH);
    tagHCHPID* chpid = path_findHChpid(record_as<tagPATH>(selected));
    if (chpid != nullptr)
        main_runDlgAssignPartitions(1, &chpid, 1, main_getHWndDisplay());
    return 1;
}
