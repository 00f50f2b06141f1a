// "Define Matrix Set": the visualised configuration of every director and
// crossbar switch chosen at once, one row each, the rows made from the
// template's row and scrolled inside its frame.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "di/dircfgr.h"
#include "di/dirsoc.h"
#include "di/genwin.h"
#include "di/objbar.h"
#include "di/sort.h"
#include "di/switch.h"
#include "hi/hswitch.h"
#include "main/dir/dcfgcollect.h"
#include "main/dir/matsets.h"
#include "main/dlgtemplate.h"
#include "main/scrollrows.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"

namespace {

constexpr int32_t HELP_CHOOSE = 5710;
// The last id a row may take: ids are 16 bits.
constexpr int32_t LAST_CONTROL_ID = 65535;

// The records of the type in the order the sort gives.
template <typename Record> std::vector<Record*> sortedRecords(OBJTYPEID type, void (*sort)(OCL))
{
    std::vector<Record*> records;
    collectObjectsOfType(type, records);
    OCL list = ocl_new(static_cast<int32_t>(records.size()) + 1);
    for (Record* record : records)
        list = ocl_add(list, reinterpret_cast<intptr_t>(record));
    sort(list);
    std::vector<Record*> sorted;
    for (int32_t i = 0, n = ocl_size(list); i < n; ++i)
        sorted.push_back(reinterpret_cast<Record*>(ocl_at(list, i)));
    ocl_del(list);
    return sorted;
}

tagHSWITCHCONFIG* chosenConfig(HWND combo)
{
    const LRESULT at = SendMessage(combo, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return nullptr;
    return reinterpret_cast<tagHSWITCHCONFIG*>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

bool isSwitchHeld(const tagHSWITCHCONFIG* config)
{
    return config != nullptr && config->ulLocation == HSWITCHCONFIG_IN_SWITCH;
}

PlatDialog chooseTemplate()
{
    return dlgtemplate_standard(
        MATSET_CHOOSE_DIALOG, "Define Matrix Set", 282, 132,
        {
            DlgControl("", MATSET_IDC_FRAME, WC_STATIC, SS_ETCHEDFRAME, 6, 6, 196, 120),
            DlgLText("", MATSET_IDC_ROW_LABEL, 12, 14, 86, 8),
            DlgComboBox(MATSET_IDC_ROW_COMBO, 100, 12, 84, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("", MATSET_IDC_NEXT_ROW_LABEL, 12, 30, 86, 8),
            DlgControl("", MATSET_IDC_SCROLL, WC_SCROLLBAR, SBS_VERT, 191, 7, 10, 118),
            DlgPushButton("&Clear", MATSET_IDC_CLEAR, 212, 60, 50, 14, WS_TABSTOP),
            DlgAutoCheckBox("Show (&S) matrices", MATSET_IDC_SHOW_SWITCH_HELD, 206, 84, 74, 10, WS_TABSTOP),
        },
        DlgButtonRow{212, 8, 17, false});
}

} // namespace

void matsetchoose_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, chooseTemplate());
}

ChooseMatrixSetDialog::ChooseMatrixSetDialog() : WinDialog(HELP_CHOOSE, 0) {}

bool ChooseMatrixSetDialog::run(HWND owner)
{
    return doModal(owner, MATSET_CHOOSE_DIALOG);
}

bool main_defineMatrixSet(HWND owner)
{
    ChooseMatrixSetDialog dialog;
    return dialog.run(owner);
}

BOOL ChooseMatrixSetDialog::onInitDialog(HWND focusControl)
{
    layOutFrame();
    dirs_ = sortedRecords<tagDIR>(TYPE_DIR, sort_dirsByNumber);
    switches_ = sortedRecords<tagSWITCH>(TYPE_SWITCH, sort_switchesByLabel);
    // Two ids a row: a count that would pass the last id is refused rather
    // than wrapped onto other controls.
    if (rowCount() > 0 && matset_comboId(rowCount() - 1) > LAST_CONTROL_ID)
        throw DialogException("too many switches for the rows' control ids");
    createRows();
    updateShowBox();
    const HWND bar = GetDlgItem(hwnd, MATSET_IDC_SCROLL);
    if (rowCount() > fit_) {
        SetScrollRange(bar, SB_CTL, 0, rowCount() - fit_, FALSE);
        SetScrollPos(bar, SB_CTL, 0, TRUE);
    } else {
        ShowWindow(bar, SW_HIDE);
    }
    showRowsFrom(0, false);
    WinDialog::onInitDialog(focusControl);
    if (rowCount() == 0)
        return TRUE;
    SetFocus(GetDlgItem(hwnd, matset_comboId(0)));
    return FALSE;
}

// The template's row is only a pattern; the whole rows that fit in the
// frame decide its height, and what is left below the last goes.
void ChooseMatrixSetDialog::layOutFrame()
{
    for (int id : {MATSET_IDC_ROW_LABEL, MATSET_IDC_ROW_COMBO, MATSET_IDC_NEXT_ROW_LABEL})
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
    pitch_ = getDlgItemRect(MATSET_IDC_NEXT_ROW_LABEL).top - getDlgItemRect(MATSET_IDC_ROW_LABEL).top;
    const HWND frame = GetDlgItem(hwnd, MATSET_IDC_FRAME);
    RECT client{};
    GetClientRect(frame, &client);
    const RECT outer = getDlgItemRect(MATSET_IDC_FRAME);
    fit_ = pitch_ > 0 ? (client.bottom - client.top) / pitch_ : 0;
    if (fit_ < 1)
        throw DialogException("no row fits in the frame");
    firstTop_ = outer.top + ((outer.bottom - outer.top) - (client.bottom - client.top)) / 2;
    const int32_t leftover = (client.bottom - client.top) - fit_ * pitch_;
    if (leftover <= 0)
        return;
    const RECT bar = getDlgItemRect(MATSET_IDC_SCROLL);
    MoveWindow(frame, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top - leftover, FALSE);
    MoveWindow(GetDlgItem(hwnd, MATSET_IDC_SCROLL), bar.left, bar.top, bar.right - bar.left,
               bar.bottom - bar.top - leftover, FALSE);
    const RECT whole = getWindowRect();
    setSize(whole.right - whole.left, whole.bottom - whole.top - leftover);
}

void ChooseMatrixSetDialog::createRows()
{
    const RECT label = getDlgItemRect(MATSET_IDC_ROW_LABEL);
    const RECT combo = getDlgItemRect(MATSET_IDC_ROW_COMBO);
    for (int32_t row = 0; row < rowCount(); ++row) {
        const HWND rowLabel =
            gen_createControlFromTemplate(hwnd, MATSET_IDC_ROW_LABEL, matset_labelId(row), label.left, label.top);
        const HWND rowCombo =
            gen_createControlFromTemplate(hwnd, MATSET_IDC_ROW_COMBO, matset_comboId(row), combo.left, combo.top);
        if (rowLabel == nullptr || rowCombo == nullptr)
            throw DialogException("a row's controls could not be made");
        const void* object = isDirectorRow(row) ? static_cast<const void*>(dirs_[static_cast<size_t>(row)])
                                                : switches_[static_cast<size_t>(row) - dirs_.size()];
        char name[RINGSTRING_SIZE] = "";
        objectBarText(object, name, sizeof name, 0);
        SetWindowText(rowLabel, name);
        if (isDirectorRow(row))
            dir_fillVConfigCombo(dirs_[static_cast<size_t>(row)], rowCombo, true);
        else
            switch_fillVConfigCombo(switches_[static_cast<size_t>(row) - dirs_.size()], rowCombo);
    }
}

void ChooseMatrixSetDialog::showRowsFrom(int32_t first, bool upward)
{
    first_ = first;
    const auto place = [this](int32_t row) {
        const bool shown = row >= first_ && row < first_ + fit_;
        for (int id : {matset_labelId(row), matset_comboId(row)}) {
            const HWND control = GetDlgItem(hwnd, id);
            if (shown) {
                const RECT at = getChildRect(control);
                const int32_t y = (row - first_) * pitch_ + firstTop_ + (pitch_ - (at.bottom - at.top)) / 2;
                // Moved only: a combo keeps the height its list drops to.
                SetWindowPos(control, nullptr, at.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
            ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
        }
    };
    // Rows move over each other's places: the order keeps a moved row from
    // standing over one not yet moved.
    if (upward)
        for (int32_t row = rowCount() - 1; row >= 0; --row)
            place(row);
    else
        for (int32_t row = 0; row < rowCount(); ++row)
            place(row);
}

void ChooseMatrixSetDialog::scroll(int request, int position)
{
    const std::optional<int> to = scrollrows_firstRow(request, position, first_, fit_ - 1, rowCount() - fit_);
    if (!to)
        return;
    SetScrollPos(GetDlgItem(hwnd, MATSET_IDC_SCROLL), SB_CTL, *to, TRUE);
    showRowsFrom(*to, *to < first_);
}

// Showing a switch-held configuration needs the switch-held ones listed, so
// the box cannot be cleared while one is chosen.
void ChooseMatrixSetDialog::updateShowBox()
{
    bool switchHeld = false;
    for (int32_t row = 0; row < static_cast<int32_t>(dirs_.size()); ++row)
        switchHeld = switchHeld || isSwitchHeld(chosenConfig(GetDlgItem(hwnd, matset_comboId(row))));
    const HWND box = GetDlgItem(hwnd, MATSET_IDC_SHOW_SWITCH_HELD);
    if (switchHeld)
        CheckDlgButton(hwnd, MATSET_IDC_SHOW_SWITCH_HELD, BST_CHECKED);
    EnableWindow(box, switchHeld ? FALSE : TRUE);
}

void ChooseMatrixSetDialog::refillDirectorCombo(int32_t row)
{
    tagDIR* dir = dirs_[static_cast<size_t>(row)];
    bool withSwitchHeld = IsDlgButtonChecked(hwnd, MATSET_IDC_SHOW_SWITCH_HELD) == BST_CHECKED;
    if (withSwitchHeld && dir->lpHSwitch != nullptr) {
        // The switch's own list, read again in a unit that records nothing.
        uow_startNull(__FILE_NAME__, __LINE__);
        withSwitchHeld = dircfgr_refreshSwitchConfigs(dir->lpHSwitch, nullptr) != FALSE;
        uow_end("");
    }
    dir_fillVConfigCombo(dir, GetDlgItem(hwnd, matset_comboId(row)), withSwitchHeld);
}

LRESULT ChooseMatrixSetDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, MATSET_IDC_SCROLL)) {
        scroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
        return 0;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

LRESULT ChooseMatrixSetDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == MATSET_IDC_CLEAR && notificationCode == BN_CLICKED) {
        const std::string none = RingString(MSGID_NONE);
        for (int32_t row = 0; row < rowCount(); ++row)
            SendDlgItemMessage(hwnd, matset_comboId(row), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(none.c_str()));
        updateShowBox();
        return 0;
    }
    const int32_t row = (id - MATSET_IDC_FIRST_LABEL - 1) / 2;
    if (id >= MATSET_IDC_FIRST_LABEL && (id - MATSET_IDC_FIRST_LABEL) % 2 == 1 && row < rowCount() &&
        isDirectorRow(row)) {
        if (notificationCode == CBN_DROPDOWN) {
            refillDirectorCombo(row);
            return 0;
        }
        if (notificationCode == CBN_SELCHANGE) {
            updateShowBox();
            return 0;
        }
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT ChooseMatrixSetDialog::onOK()
{
    // Switch-held choices are read first: one that cannot be read keeps the
    // dialog open on its row with nothing set.
    // The reads change the model's copies of the switches' matrices, in a
    // unit that records nothing.
    for (int32_t row = 0; row < static_cast<int32_t>(dirs_.size()); ++row) {
        const HWND combo = GetDlgItem(hwnd, matset_comboId(row));
        tagHSWITCHCONFIG* config = chosenConfig(combo);
        if (!isSwitchHeld(config))
            continue;
        uow_startNull(__FILE_NAME__, __LINE__);
        const bool read = dircfgr_refreshPortConfigs(config, nullptr, hwnd) != FALSE;
        uow_end("");
        if (!read) {
            SetFocus(combo);
            return 0;
        }
    }
    // A director shows its configuration without a log: the null unit's end
    // commits the last change, whose Undo could otherwise free the
    // configuration now shown. The diagram is rebuilt by the caller.
    bool directorChanges = false;
    for (int32_t row = 0; row < static_cast<int32_t>(dirs_.size()); ++row)
        directorChanges = directorChanges || chosenConfig(GetDlgItem(hwnd, matset_comboId(row))) !=
                                                 dirs_[static_cast<size_t>(row)]->lpVisConfig;
    if (directorChanges) {
        uow_startNull(__FILE_NAME__, __LINE__);
        for (int32_t row = 0; row < static_cast<int32_t>(dirs_.size()); ++row)
            dir_setVConfigFromCombo(dirs_[static_cast<size_t>(row)], GetDlgItem(hwnd, matset_comboId(row)));
        uow_end("");
        setPositionDirty(1);
    }
    for (int32_t row = static_cast<int32_t>(dirs_.size()); row < rowCount(); ++row) {
        if (switch_setVConfigFromCombo(switches_[static_cast<size_t>(row) - dirs_.size()],
                                       GetDlgItem(hwnd, matset_comboId(row))))
            setTextDirty(1);
    }
    EndDialog(hwnd, 1);
    return 0;
}
