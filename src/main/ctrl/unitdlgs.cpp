// CREATE_UNIT and EDIT_UNIT: a unit's label, serial number and installed
// flag, each change in one unit of work; the edit can give the serial
// number to all the unit's devices on the host, after showing which of
// them had another.
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/devrnge.h"
#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/join2.h"
#include "di/objname.h"
#include "di/sort.h"
#include "main/ctrl/unitdialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/undo.h"

namespace {

constexpr int32_t UNIT_LABEL_SIZE = 16;
constexpr int32_t UNIT_SERIAL_SIZE = 10;
constexpr uint16_t UNIT_NOT_INSTALLED = 0x1;
// Ranges listed before the rest are counted.
constexpr int32_t UNIT_LISTED_RANGES = 9;
constexpr char kEditUnitText[] = "Edit unit %s";

const VALUETEXT kUnitFields[] = {{DEVCRE_IDC_UNIT_SERIAL, "DVISER"}};

// The apply choice of EDIT_UNIT while the program runs; none before its
// first use.
std::optional<bool>& applyRemembered()
{
    static std::optional<bool> apply;
    return apply;
}

// What OK read: the label, and a serial number of at most the unit's 10
// characters whatever the control held.
struct UnitValues {
    char label[UNIT_LABEL_SIZE + 1] = {};
    char serial[UNIT_SERIAL_SIZE + 1] = {};
    bool installed = true;
};

UnitValues readUnitValues(HWND dialog)
{
    UnitValues v;
    GetDlgItemText(dialog, DEVCRE_IDC_UNIT_LABEL, v.label, sizeof v.label);
    GetDlgItemText(dialog, DEVCRE_IDC_UNIT_SERIAL, v.serial, sizeof v.serial);
    v.installed = IsDlgButtonChecked(dialog, DEVCRE_IDC_UNIT_INSTALLED) == BST_CHECKED;
    return v;
}

void storeUnitFlag(tagUNIT* unit, bool installed)
{
    unit->wFlags =
        static_cast<uint16_t>(installed ? unit->wFlags & ~UNIT_NOT_INSTALLED : unit->wFlags | UNIT_NOT_INSTALLED);
}

std::string trimmedSerial(const char* text)
{
    std::string s = text;
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

int32_t serialDiffers(const tagHDEV* first, const tagHDEV* candidate)
{
    return lstrcmp(first->szSerial, candidate->szSerial) != 0 ? 1 : 0;
}

std::string rangeDeviceText(const char* format, const tagHDEV* hdev, int32_t count)
{
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(hdev->ulDevId >> 16), count);
    return text;
}

class CreateUnitDialog : public WinDialog {
public:
    explicit CreateUnitDialog(tagHOS* hos) : WinDialog(DEVCRE_CREATE_UNIT_HELP, 1), hos_(hos) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        SendDlgItemMessage(hwnd, DEVCRE_IDC_UNIT_SERIAL, EM_LIMITTEXT, UNIT_SERIAL_SIZE, 0);
        SendDlgItemMessage(hwnd, DEVCRE_IDC_UNIT_LABEL, EM_LIMITTEXT, UNIT_LABEL_SIZE, 0);
        CheckDlgButton(hwnd, DEVCRE_IDC_UNIT_INSTALLED, BST_CHECKED);
        return TRUE;
    }
    LRESULT onOK() override
    {
        const UnitValues v = readUnitValues(hwnd);
        if (!uow_start(__FILE_NAME__, __LINE__))
            return 0;
        tagUNIT* unit = unit_addToHos(hos_, v.label);
        lstrcpyn(unit->szSerial, v.serial, sizeof unit->szSerial);
        storeUnitFlag(unit, v.installed);
        uow_markForBuild();
        if (uow_end(RingStringFilled(MSGID_CREATE_UNIT, v.label).c_str()))
            EndDialog(hwnd, 1);
        return 0;
    }

private:
    tagHOS* hos_;
};

class EditUnitDialog : public WinDialog {
public:
    explicit EditUnitDialog(tagUNIT* unit) : WinDialog(DEVCRE_EDIT_UNIT_HELP, 1), unit_(unit) {}

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    // Whether the user goes on with giving the serial number to the
    // devices listed as having another.
    bool confirmSerials(OclTemplate<tagHDEV>& devices, const char* serial) const;

    tagUNIT* unit_;
};

BOOL EditUnitDialog::onInitDialog(HWND)
{
    result = 0;
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(unit_, name, sizeof name);
    SetDlgItemText(hwnd, DEVCRE_IDC_UNIT_HEADING, name);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_UNIT_SERIAL, EM_LIMITTEXT, UNIT_SERIAL_SIZE, 0);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_UNIT_LABEL, EM_LIMITTEXT, UNIT_LABEL_SIZE, 0);
    SetDlgItemText(hwnd, DEVCRE_IDC_UNIT_LABEL, unit_->szName);
    SetDlgItemText(hwnd, DEVCRE_IDC_UNIT_SERIAL, unit_->szSerial);
    CheckDlgButton(hwnd, DEVCRE_IDC_UNIT_INSTALLED,
                   (unit_->wFlags & UNIT_NOT_INSTALLED) == 0 ? BST_CHECKED : BST_UNCHECKED);
    if (!applyRemembered().has_value())
        applyRemembered() = getKWBMode() != KWBMODE_STANDALONE;
    CheckDlgButton(hwnd, DEVCRE_IDC_UNIT_APPLY_SERIAL, *applyRemembered() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT EditUnitDialog::onCommand(int id, HWND, int code)
{
    if (id != DEVCRE_IDC_UNIT_INFO || code != BN_CLICKED)
        return 0;
    if (userflds_editUserData(hwnd, unit_->lpUserFields, &unit_->hdr) != 0)
        cancelToClose();
    return 1;
}

bool EditUnitDialog::confirmSerials(OclTemplate<tagHDEV>& devices, const char* serial) const
{
    DeviceRangeList ranges;
    ranges.collectRanges(devices, &serialDiffers);
    std::string lines;
    int32_t differing = 0;
    int32_t listed = 0;
    for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
        const tagHDEV* first = ranges.getHDev(r, 0);
        if (first->szSerial[0] == '\0' || lstrcmp(first->szSerial, serial) == 0)
            continue;
        if (++differing > UNIT_LISTED_RANGES) {
            char more[RINGSTRING_SIZE] = {};
            std::snprintf(more, sizeof more, RingString(MSGID_PLUS_MORE_DEVICES), devices.size() - listed);
            lines += more;
            break;
        }
        const int32_t count = ranges.countHDevsInRange(r);
        listed += count;
        const std::string what = count == 1 ? rangeDeviceText(RingString(MSGID_DEVICE), first, count)
                                            : rangeDeviceText(RingString(MSGID_DEVICES), first, count);
        char line[RINGSTRING_SIZE] = {};
        std::snprintf(line, sizeof line, RingString(MSGID_OLD_SERIAL_NUMBER), what.c_str(), first->szSerial);
        lines += line;
    }
    if (lines.empty())
        return true;
    int pressed = 0;
    const std::string text = std::string(RingString(MSGID_FOLLOWING_DEVICE_SERIAL_NUMBERS_ARE)) + lines;
    gen_messageBox(&pressed, hwnd, text.c_str(), oglobals_getAppName(), MB_OKCANCEL);
    return pressed == IDOK;
}

LRESULT EditUnitDialog::onOK()
{
    const UnitValues v = readUnitValues(hwnd);
    const bool apply = IsDlgButtonChecked(hwnd, DEVCRE_IDC_UNIT_APPLY_SERIAL) == BST_CHECKED;
    applyRemembered() = apply;
    OclTemplate<tagHDEV> devices(16);
    unit_HDevSet(unit_, devices.getOclRef());
    sort_HDevSetById(devices.getOcl());
    if (apply && !confirmSerials(devices, v.serial))
        return 0;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    if (apply && devices.size() > 0) {
        // The host takes a blank for "no serial number".
        const char* serial = v.serial[0] != '\0' ? v.serial : " ";
        if (HDev_updateGroup(devices.getOcl(), nullptr, nullptr, nullptr, serial, nullptr, nullptr, hwnd) == 0) {
            gen_focusOnFieldInError(hwnd, kUnitFields, static_cast<int32_t>(std::size(kUnitFields)));
            uow_backout();
            return 0;
        }
    }
    undo_save(&unit_->hdr);
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, kEditUnitText, unit_->szName);
    lstrcpyn(unit_->szName, v.label, sizeof unit_->szName);
    lstrcpyn(unit_->szSerial, trimmedSerial(v.serial).c_str(), sizeof unit_->szSerial);
    storeUnitFlag(unit_, v.installed);
    uow_markForUpdate();
    if (uow_end(text)) {
        result = 1;
        EndDialog(hwnd, 1);
    }
    return 0;
}

PlatDialog createUnitTemplate()
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(
        DEVCRE_CREATE_UNIT_DIALOG, "Create Unit", 236, 76,
        {
            DlgLText("Serial &Number:", -1, 6, 8, 60, 8),
            DlgEditText(DEVCRE_IDC_UNIT_SERIAL, 70, 6, 70, 12, edit),
            DlgLText("&Label:", -1, 6, 26, 60, 8),
            DlgEditText(DEVCRE_IDC_UNIT_LABEL, 70, 24, 90, 12, edit),
            DlgAutoCheckBox("Physically &Installed", DEVCRE_IDC_UNIT_INSTALLED, 6, 42, 100, 10, WS_TABSTOP),
        },
        DlgButtonRow{180, 6, 18, false});
}

PlatDialog editUnitTemplate()
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(
        DEVCRE_EDIT_UNIT_DIALOG, "Edit Unit", 256, 104,
        {
            DlgLText("", DEVCRE_IDC_UNIT_HEADING, 6, 6, 180, 8, SS_NOPREFIX),
            DlgLText("Serial &Number:", -1, 6, 24, 60, 8),
            DlgEditText(DEVCRE_IDC_UNIT_SERIAL, 70, 22, 70, 12, edit),
            DlgLText("&Label:", -1, 6, 42, 60, 8),
            DlgEditText(DEVCRE_IDC_UNIT_LABEL, 70, 40, 90, 12, edit),
            DlgAutoCheckBox("Physically &Installed", DEVCRE_IDC_UNIT_INSTALLED, 6, 58, 120, 10, WS_TABSTOP),
            DlgAutoCheckBox("Apply serial number to all de&vices in unit", DEVCRE_IDC_UNIT_APPLY_SERIAL, 6, 72, 180, 10,
                            WS_TABSTOP),
            DlgPushButton("In&fo...", DEVCRE_IDC_UNIT_INFO, 6, 86, 50, 14, WS_TABSTOP),
        },
        DlgButtonRow{200, 6, 18, false});
}

} // namespace

void unitdlgs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, createUnitTemplate());
    plat_registerDialog(module, editUnitTemplate());
}

int32_t devcre_createUnit(HWND owner, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    CreateUnitDialog dialog(hos);
    return dialog.doModal(owner, DEVCRE_CREATE_UNIT_DIALOG) ? 1 : 0;
}

int32_t devcre_editUnit(HWND owner, tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    EditUnitDialog dialog(unit);
    return dialog.doModal(owner, DEVCRE_EDIT_UNIT_DIALOG) ? 1 : 0;
}

void devcre_forgetUnitSerialChoice()
{
    applyRemembered().reset();
}
