// The add, copy and edit group dialog: the group's name and description
// and its members moved between the unassigned and the assigned list; OK
// makes the change on the host at once and stays open when the host
// refuses it.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstring>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "hi/hproc.h"
#include "main/nubo/nubogrouptab.h"
#include "main/nubo/nubopolicy.h"
#include "main/selectedrows.h"
#include "main/windialog.h"
#include "objs/oclcpp.h"

namespace {

// What the processor filter reads of its edit text at most.
constexpr int FILTER_SIZE = 64;

template <class Kind> class NuboGroupDialog : public WinDialog {
public:
    using Member = typename Kind::Member;

    explicit NuboGroupDialog(NuboGroupDialogData<Kind>& data)
        : WinDialog(NuboGroupUi<Kind>::look.dialogHelp, 0), data_(data)
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    static const NuboGroupLook& look() { return NuboGroupUi<Kind>::look; }
    void fill(int listId, const std::vector<Member*>& members, bool assigned);
    void refill();
    void setTransferButtons();
    void transfer();
    void fillFilter();
    bool hasSelection(int listId) const { return SendDlgItemMessage(hwnd, listId, LB_GETSELCOUNT, 0, 0) > 0; }
    std::vector<Member*> selectedMembers(int listId) const;

    NuboGroupDialogData<Kind>& data_;
};

template <class Kind> BOOL NuboGroupDialog<Kind>::onInitDialog(HWND focusControl)
{
    if (data_.command != NUBO_IDC_GROUP_ADD) {
        data_.group = data_.selected.front();
        data_.members = data_.group->members;
    }
    SetDlgItemText(hwnd, look().nameId, "");
    SetDlgItemText(hwnd, look().descriptionId, "");
    SendDlgItemMessage(hwnd, look().nameId, EM_LIMITTEXT, NUBO_GROUP_NAME_LEN, 0);
    SendDlgItemMessage(hwnd, look().descriptionId, EM_LIMITTEXT, NUBO_GROUP_DESCRIPTION_LEN, 0);
    const int mode = data_.command == NUBO_IDC_GROUP_ADD ? 0 : data_.command == NUBO_IDC_GROUP_COPY ? 1 : 2;
    SetWindowText(hwnd, look().captions[mode]);
    if (mode >= 1)
        SetDlgItemText(hwnd, look().descriptionId, data_.group->description);
    if (mode == 2) {
        SetDlgItemText(hwnd, look().nameId, data_.group->name);
        gen_cmdisable(hwnd, look().nameId);
    }
    if (look().filterId != 0) {
        gen_comboClearListbox(hwnd, look().filterId);
        gen_addComboItemWithData(hwnd, look().filterId, "*", 0);
        SendDlgItemMessage(hwnd, look().filterId, CB_SETCURSEL, 0, 0);
    }
    setTransferButtons();
    PostMessage(hwnd, NUBO_WM_REFILL, 0, 0);
    return WinDialog::onInitDialog(focusControl);
}

template <class Kind> LRESULT NuboGroupDialog<Kind>::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != NUBO_WM_REFILL)
        return WinDialog::handleMessage(message, wParam, lParam);
    refill();
    return 1;
}

template <class Kind> void NuboGroupDialog<Kind>::fill(int listId, const std::vector<Member*>& members, bool assigned)
{
    HWND list = GetDlgItem(hwnd, listId);
    char filter[FILTER_SIZE] = "";
    if (look().filterId != 0)
        gen_GetDlgItemText(hwnd, look().filterId, filter, sizeof filter);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    HDC dc = GetDC(list);
    SIZE extent{};
    GetTextExtentPoint32(dc, "W", 1, &extent);
    ReleaseDC(list, dc);
    const int w = static_cast<uint16_t>(extent.cx / 4 * 3);
    const std::vector<int> stops = NuboGroupUi<Kind>::tabStops(w);
    SendMessage(list, LB_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(stops.data()));
    for (Member* member : members) {
        const bool in = std::find(data_.members.begin(), data_.members.end(), member) != data_.members.end();
        if (assigned || (!in && NuboGroupUi<Kind>::passes(member, filter)))
            gen_addListboxItemWithData(hwnd, listId, NuboGroupUi<Kind>::line(member).c_str(),
                                       reinterpret_cast<LPARAM>(member));
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

template <class Kind> void NuboGroupDialog<Kind>::refill()
{
    fill(look().unassignedId, data_.candidates, false);
    fill(look().assignedId, data_.members, true);
    setTransferButtons();
}

template <class Kind> void NuboGroupDialog<Kind>::setTransferButtons()
{
    gen_dualListBoxes_setButtonStates(hwnd, NUBO_IDC_GROUP_UNASSIGN, NUBO_IDC_GROUP_ASSIGN, look().unassignedId,
                                      look().assignedId);
}

template <class Kind> std::vector<typename Kind::Member*> NuboGroupDialog<Kind>::selectedMembers(int listId) const
{
    std::vector<Member*> out;
    for (int row : selectedrows_get(GetDlgItem(hwnd, listId), hwnd))
        out.push_back(
            reinterpret_cast<Member*>(SendDlgItemMessage(hwnd, listId, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
    return out;
}

template <class Kind> void NuboGroupDialog<Kind>::transfer()
{
    // With a selection in both lists the assigned one decides.
    const bool remove = hasSelection(look().assignedId);
    if (!remove && !hasSelection(look().unassignedId))
        return;
    const int from = remove ? look().assignedId : look().unassignedId;
    for (Member* member : selectedMembers(from)) {
        const auto at = std::find(data_.members.begin(), data_.members.end(), member);
        if (remove && at != data_.members.end())
            data_.members.erase(at);
        else if (!remove && at == data_.members.end())
            data_.members.push_back(member);
    }
    gen_dualListBoxes_transferSelections(hwnd, from, remove ? look().unassignedId : look().assignedId, 1);
    setTransferButtons();
    PostMessage(hwnd, NUBO_WM_REFILL, 0, 0);
}

template <class Kind> void NuboGroupDialog<Kind>::fillFilter()
{
    const int id = look().filterId;
    gen_comboClearListbox(hwnd, id);
    gen_addComboItemWithData(hwnd, id, "*", 0);
    OclTemplate<tagHPROC> procs(16);
    HProc_allSet(procs.getOclRef());
    for (tagHPROC* proc : procs.toVector())
        gen_addComboItemWithData(hwnd, id, proc->szProcId, 0);
    gen_comboSelText(hwnd, id, "*");
    gen_comboSelEditFieldInList(hwnd, id);
}

template <class Kind> LRESULT NuboGroupDialog<Kind>::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == look().filterId && id != 0) {
        if (notificationCode == CBN_DROPDOWN)
            fillFilter();
        else if (notificationCode == CBN_KILLFOCUS || notificationCode == CBN_CLOSEUP)
            PostMessage(hwnd, NUBO_WM_REFILL, 0, 0);
        return 0;
    }
    if (id == look().unassignedId || id == look().assignedId) {
        if (notificationCode == LBN_SELCHANGE && hasSelection(id)) {
            gen_listboxClearSelections(hwnd, id == look().assignedId ? look().unassignedId : look().assignedId);
            setTransferButtons();
        } else if (notificationCode == LBN_SELCHANGE) {
            setTransferButtons();
        } else if (notificationCode == LBN_DBLCLK) {
            transfer();
        }
        return 0;
    }
    if ((id == NUBO_IDC_GROUP_ASSIGN || id == NUBO_IDC_GROUP_UNASSIGN) && notificationCode == BN_CLICKED) {
        transfer();
        return 0;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

template <class Kind> LRESULT NuboGroupDialog<Kind>::onOK()
{
    char name[NUBO_GROUP_NAME_LEN + 1] = "";
    if (gen_GetDlgItemText(hwnd, look().nameId, name, sizeof name) == 0) {
        gen_invalidEditValue(hwnd, look().nameId);
        return 0;
    }
    std::strcpy(data_.name, name);
    gen_GetDlgItemText(hwnd, look().descriptionId, data_.description, sizeof data_.description);
    if (data_.command == NUBO_IDC_GROUP_EDIT) {
        if (NuboGroups<Kind>::updateGroup(*data_.group, data_.description, data_.members) != 0) {
            SetFocus(GetDlgItem(hwnd, look().descriptionId));
            return 0;
        }
    } else {
        if (NuboGroups<Kind>::addGroup(data_.name, data_.description, data_.members) != 0) {
            SetFocus(GetDlgItem(hwnd, look().nameId));
            return 0;
        }
        auto group = std::make_unique<typename Kind::Group>();
        std::strcpy(group->name, data_.name);
        std::strcpy(group->description, data_.description);
        group->members = data_.members;
        data_.groups->push_back(std::move(group));
    }
    data_.sheet->setChanged(1);
    EndDialog(hwnd, IDOK);
    return 0;
}

} // namespace

template <class Kind> void runGroupDialog(HWND tab, NuboGroupDialogData<Kind>& data)
{
    NuboGroupDialog<Kind> dialog(data);
    dialog.doModal(tab, NuboGroupUi<Kind>::look.dialogTemplate);
}

template void runGroupDialog(HWND tab, NuboGroupDialogData<NuboLpGroupKind>& data);
template void runGroupDialog(HWND tab, NuboGroupDialogData<NuboOsGroupKind>& data);
