// UNITS_DEVICES: a string's units, each followed by its devices in number
// order (a device of a Mult or Group set with a row of its own below it),
// drawn in the columns of the headings; and ASSIGN_TO_UNIT, which moves the
// devices selected there to a unit of this string or of any other that is
// not special, in one unit of work.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hos.h"
#include "di/objname.h"
#include "main/ctrl/strdialogs.h"
#include "main/ctrl/unitdialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "strsmall.h"
#include "unitrows.h"

namespace {

constexpr char kAssignText[] = "Assign devices to unit";

class AssignToUnitDialog : public WinDialog {
public:
    AssignToUnitDialog(tagHOS* hos, const std::vector<tagDEVICE*>& devices)
        : WinDialog(DEVCRE_ASSIGN_TO_UNIT_HELP, 1), hos_(hos), devices_(devices)
    {
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        char number[16] = {};
        std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(devices_.front()->lpHDev->ulDevId >> 16));
        SetDlgItemText(hwnd, DEVCRE_IDC_AU_NUMBER, number);
        SetDlgItemText(hwnd, DEVCRE_IDC_AU_COUNT, std::to_string(devices_.size()).c_str());
        SetDlgItemText(hwnd, DEVCRE_IDC_UNIT_LABEL,
                       RingStringFilled(MSGID_ASSIGN_DEVICE_S_FROM_TO, strsmall_name(hos_).c_str()).c_str());
        CheckRadioButton(hwnd, DEVCRE_IDC_AU_THIS_STRING, DEVCRE_IDC_AU_ALL_STRINGS, DEVCRE_IDC_AU_THIS_STRING);
        fill();
        return TRUE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if ((id == DEVCRE_IDC_AU_THIS_STRING || id == DEVCRE_IDC_AU_ALL_STRINGS) && code == BN_CLICKED)
            fill();
        else if (id == DEVCRE_IDC_UD_LIST && code == LBN_DBLCLK)
            onOK();
        else
            return 0;
        return 1;
    }
    LRESULT onOK() override
    {
        LPARAM data = 0;
        if (gen_listboxGetCurSelData(hwnd, DEVCRE_IDC_UD_LIST, &data) == 0 || data == 0)
            return 0;
        if (!uow_start(__FILE_NAME__, __LINE__))
            return 0;
        OclTemplate<tagDEVICE> moved(static_cast<int32_t>(devices_.size()));
        for (tagDEVICE* device : devices_)
            moved.add(device);
        if (hos_assignDevicesToUnit(moved.getOcl(), reinterpret_cast<tagUNIT*>(data)) == 0) {
            uow_backout();
            return 0;
        }
        uow_markForBuild();
        if (uow_end(kAssignText))
            EndDialog(hwnd, 1);
        return 0;
    }

private:
    bool allStrings() const { return IsDlgButtonChecked(hwnd, DEVCRE_IDC_AU_ALL_STRINGS) == BST_CHECKED; }
    // The unit chosen so far stays chosen where it is listed; else the
    // first device's.
    void fill()
    {
        LPARAM data = 0;
        auto* chosen =
            gen_listboxGetCurSelData(hwnd, DEVCRE_IDC_UD_LIST, &data) != 0 ? reinterpret_cast<tagUNIT*>(data) : nullptr;
        if (!allStrings() && chosen != nullptr && chosen->lpHos != hos_)
            chosen = nullptr;
        if (chosen == nullptr)
            chosen = devices_.front()->lpUnit;
        SendDlgItemMessage(hwnd, DEVCRE_IDC_UD_LIST, LB_RESETCONTENT, 0, 0);
        std::vector<tagHOS*> strings{hos_};
        if (allStrings()) {
            OclTemplate<tagHOS> all(64);
            hos_hosAllSet(all.getOclRef());
            strings = all.toVector();
        }
        for (tagHOS* hos : strings) {
            if (devcre_isSpecialString(hos))
                continue;
            for (tagUNIT* unit : strsmall_units(hos)) {
                char name[RINGSTRING_SIZE] = {};
                if (allStrings())
                    nameObjectBarText(unit, name, sizeof name);
                else
                    shortNameObjectBarText(unit, name, sizeof name);
                const LRESULT at =
                    gen_addListboxItemWithData(hwnd, DEVCRE_IDC_UD_LIST, name, reinterpret_cast<LPARAM>(unit));
                if (unit == chosen)
                    SendDlgItemMessage(hwnd, DEVCRE_IDC_UD_LIST, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
            }
        }
    }

    tagHOS* hos_;
    std::vector<tagDEVICE*> devices_;
};

class UnitsDevicesDialog : public WinDialog {
public:
    explicit UnitsDevicesDialog(tagHOS* hos) : WinDialog(DEVCRE_UNITS_DEVICES_HELP, 1), hos_(hos) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        result = 0;
        SetDlgItemText(hwnd, DEVCRE_IDC_UNIT_HEADING, strsmall_name(hos_).c_str());
        const LONG left = getDlgItemRect(DEVCRE_IDC_UNIT_LABEL).left;
        for (int id : {DEVCRE_IDC_UD_NUMBER_HEADING, DEVCRE_IDC_UD_TYPE_HEADING, DEVCRE_IDC_UNIT_SERIAL})
            columns_.push_back(static_cast<int>(getDlgItemRect(id).left - left));
        fill({});
        setButton();
        SetFocus(GetDlgItem(hwnd, DEVCRE_IDC_UD_LIST));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (id == DEVCRE_IDC_UD_LIST && code == LBN_SELCHANGE)
            setButton();
        else if (id == DEVCRE_IDC_UD_LIST && code == LBN_DBLCLK &&
                 IsWindowEnabled(GetDlgItem(hwnd, DEVCRE_IDC_UD_ASSIGN)))
            assign();
        else if (id == DEVCRE_IDC_UD_ASSIGN && code == BN_CLICKED)
            assign();
        else
            return 0;
        return 1;
    }
    LRESULT onOK() override
    {
        EndDialog(hwnd, 1);
        return 1;
    }
    void drawItem(HDC dc, const RECT& itemRect, int, int itemId, ULONG_PTR) override
    {
        const std::string text = unitrows_text(rows_.at(static_cast<size_t>(itemId)));
        TabbedTextOut(dc, itemRect.left + 2, itemRect.top, text.c_str(), static_cast<int>(text.size()),
                      static_cast<int>(columns_.size()), columns_.data(), itemRect.left + 2);
    }

private:
    void fill(const std::vector<tagDEVICE*>& moved);
    std::vector<tagDEVICE*> selectedDevices() const;
    void setButton()
    {
        if (selectedDevices().empty())
            gen_cmdisable(hwnd, DEVCRE_IDC_UD_ASSIGN);
        else
            gen_cmenable(hwnd, DEVCRE_IDC_UD_ASSIGN);
    }
    void assign();

    tagHOS* hos_;
    std::vector<int> columns_;
    std::vector<UnitRow> rows_;
};

void UnitsDevicesDialog::fill(const std::vector<tagDEVICE*>& moved)
{
    HWND list = GetDlgItem(hwnd, DEVCRE_IDC_UD_LIST);
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    rows_ = unitrows_build(hos_);
    const std::set<const tagDEVICE*> selected(moved.begin(), moved.end());
    int firstMoved = -1;
    int unitOfFirst = 0;
    int unitRow = 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const UnitRow& row = rows_[r];
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.object()));
        if (row.unit != nullptr)
            unitRow = static_cast<int>(r);
        if (row.device != nullptr && selected.count(row.device) != 0) {
            SendMessage(list, LB_SETSEL, TRUE, static_cast<LPARAM>(r));
            if (firstMoved < 0) {
                firstMoved = static_cast<int>(r);
                unitOfFirst = unitRow;
            }
        }
    }
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)), 0);
    if (firstMoved >= 0) {
        RECT client{};
        GetClientRect(list, &client);
        const auto height = static_cast<LONG>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        const LRESULT shownTop = SendMessage(list, LB_GETTOPINDEX, 0, 0);
        const LONG visible = height > 0 ? client.bottom / height : 0;
        if (firstMoved < shownTop || firstMoved >= shownTop + visible)
            SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(unitOfFirst), 0);
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

std::vector<tagDEVICE*> UnitsDevicesDialog::selectedDevices() const
{
    const LRESULT count = SendDlgItemMessage(hwnd, DEVCRE_IDC_UD_LIST, LB_GETSELCOUNT, 0, 0);
    std::vector<int> picked(count > 0 ? static_cast<size_t>(count) : 0);
    if (!picked.empty())
        SendDlgItemMessage(hwnd, DEVCRE_IDC_UD_LIST, LB_GETSELITEMS, picked.size(),
                           reinterpret_cast<LPARAM>(picked.data()));
    return unitrows_devicesOf(rows_, picked);
}

void UnitsDevicesDialog::assign()
{
    const std::vector<tagDEVICE*> devices = selectedDevices();
    if (devices.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    AssignToUnitDialog dialog(hos_, devices);
    if (!dialog.doModal(hwnd, DEVCRE_ASSIGN_TO_UNIT_DIALOG))
        return;
    cancelToClose();
    fill(devices);
    setButton();
}

PlatDialog unitsDevicesTemplate()
{
    constexpr DWORD list =
        LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(DEVCRE_UNITS_DEVICES_DIALOG, "Units/Devices", 300, 180,
                                {
                                    DlgLText("", DEVCRE_IDC_UNIT_HEADING, 6, 6, 230, 8, SS_NOPREFIX),
                                    DlgLText("&Unit Label", DEVCRE_IDC_UNIT_LABEL, 8, 20, 50, 8),
                                    DlgLText("Dev#", DEVCRE_IDC_UD_NUMBER_HEADING, 70, 20, 30, 8),
                                    DlgLText("Type", DEVCRE_IDC_UD_TYPE_HEADING, 110, 20, 50, 8),
                                    DlgLText("Serial Number", DEVCRE_IDC_UNIT_SERIAL, 170, 20, 60, 8),
                                    DlgListBox(DEVCRE_IDC_UD_LIST, 6, 30, 230, 144, list),
                                    DlgPushButton("&Assign...", DEVCRE_IDC_UD_ASSIGN, 244, 66, 50, 14, WS_TABSTOP),
                                },
                                DlgButtonRow{244, 6, 18, false});
}

PlatDialog assignTemplate()
{
    return dlgtemplate_standard(
        DEVCRE_ASSIGN_TO_UNIT_DIALOG, "Assign to Unit", 260, 150,
        {
            DlgLText("Device Number:", -1, 6, 8, 64, 8),
            DlgLText("", DEVCRE_IDC_AU_NUMBER, 74, 8, 40, 8, SS_NOPREFIX),
            DlgLText("Number of devices:", -1, 6, 20, 64, 8),
            DlgLText("", DEVCRE_IDC_AU_COUNT, 74, 20, 40, 8, SS_NOPREFIX),
            DlgLText("", DEVCRE_IDC_UNIT_LABEL, 6, 34, 190, 16, SS_NOPREFIX),
            DlgListBox(DEVCRE_IDC_UD_LIST, 6, 52, 190, 70, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgGroupBox("View", -1, 6, 124, 190, 22),
            DlgAutoRadioButton("&This string", DEVCRE_IDC_AU_THIS_STRING, 12, 133, 70, 10, WS_TABSTOP | WS_GROUP),
            DlgAutoRadioButton("&All strings", DEVCRE_IDC_AU_ALL_STRINGS, 100, 133, 70, 10),
        },
        DlgButtonRow{204, 6, 18, false});
}

} // namespace

void unitsdevs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, unitsDevicesTemplate());
    plat_registerDialog(module, assignTemplate());
}

int32_t devcre_showUnitsDevices(HWND owner, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    LOCALASSERT(!devcre_isSpecialString(hos));
    UnitsDevicesDialog dialog(hos);
    return dialog.doModal(owner, DEVCRE_UNITS_DEVICES_DIALOG) ? 1 : 0;
}
