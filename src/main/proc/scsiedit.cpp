#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "hi/hiscsi.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/scsitest.h"
#include "objs/op.h"

namespace {

constexpr char EDIT_END_OF_LIST[] = "<end of list>";
constexpr int EDIT_VALUE_TEXT_MAX = 2047;
constexpr uint32_t EDIT_TYPE_NAMES = 10;
constexpr uint32_t EDIT_BYTE_MAX = 255;

std::string editText(HWND dialog, int id, int capacity)
{
    std::string t(static_cast<size_t>(capacity) + 1, '\0');
    t.resize(GetDlgItemText(dialog, id, t.data(), capacity + 1));
    return t;
}

uint8_t editByteField(HWND dialog, int id)
{
    const unsigned long v = std::strtoul(editText(dialog, id, 16).c_str(), nullptr, 10);
    return static_cast<uint8_t>(v > EDIT_BYTE_MAX ? EDIT_BYTE_MAX : v);
}

void editSetNumber(HWND dialog, int id, unsigned value)
{
    SetDlgItemText(dialog, id, std::to_string(value).c_str());
}

void editEnable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

int editSelection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}

// Refills a list of `items` and "<end of list>", `selected` chosen (the end
// when out of range); Update and Delete only for an item.
void editFillList(HWND dialog, int id, const std::vector<std::string>& items, int selected, int update, int remove)
{
    SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(EDIT_END_OF_LIST));
    const int at =
        selected >= 0 && selected <= static_cast<int>(items.size()) ? selected : static_cast<int>(items.size());
    SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    editEnable(dialog, update, at < static_cast<int>(items.size()));
    editEnable(dialog, remove, at < static_cast<int>(items.size()));
}

// The selection after the item at `at` of a list of `count` was deleted.
int editAfterDelete(int at, size_t count)
{
    return at >= static_cast<int>(count) && at > 0 ? at - 1 : at;
}

// --- the parameter editor ---------------------------------------------

struct ParmEditor {
    ScsiParm parm;
    ScsiRefusal refused = nullptr;
    bool settingType = false;
};

ParmEditor* g_parm = nullptr;

bool editCompoundType(HWND dialog)
{
    return editByteField(dialog, MACPROC_IDC_SCSIPARM_TYPE) == SCSIREC_TYPE_COMPOUND;
}

void editShowLengths(HWND dialog, ParmEditor& e)
{
    char shown[64];
    const uint32_t length = scsirec_parmLength(e.parm);
    std::snprintf(shown, sizeof shown, "%d = 0x%x", static_cast<int>(length), length);
    SetDlgItemText(dialog, MACPROC_IDC_SCSIPARM_LENGTH, shown);
    if (!editCompoundType(dialog))
        editSetNumber(dialog, MACPROC_IDC_SCSIPARM_COUNT, static_cast<unsigned>(e.parm.values.size()));
}

void editShowValues(HWND dialog, ParmEditor& e, int selected)
{
    std::vector<std::string> items;
    for (size_t k = 0; k < e.parm.values.size(); ++k)
        items.push_back(std::to_string(k) + " = \"" + e.parm.values[k] + "\"");
    editFillList(dialog, MACPROC_IDC_SCSIPARM_VALUES, items, selected, MACPROC_IDC_SCSIPARM_UPDATE_VALUE,
                 MACPROC_IDC_SCSIPARM_DELETE_VALUE);
    editShowLengths(dialog, e);
}

void parmInit(HWND dialog, ParmEditor& e)
{
    SetWindowText(dialog,
                  e.parm.compound == 0 ? "(HOM Test) Define new SCSI parameter" : "(HOM Test) Update SCSI parameter");
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSIPARM_NAME, EM_LIMITTEXT, 16, 0);
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSIPARM_VALUE, EM_LIMITTEXT, EDIT_VALUE_TEXT_MAX, 0);
    SetDlgItemText(dialog, MACPROC_IDC_SCSIPARM_NAME, e.parm.name.c_str());
    editSetNumber(dialog, MACPROC_IDC_SCSIPARM_ID, e.parm.id);
    editSetNumber(dialog, MACPROC_IDC_SCSIPARM_PARENT, e.parm.parent);
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSIPARM_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("-------"));
    for (uint32_t t = 1; t < EDIT_TYPE_NAMES; ++t)
        SendDlgItemMessage(dialog, MACPROC_IDC_SCSIPARM_TYPES, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(hi_GetParmTypeName(t)));
    editSetNumber(dialog, MACPROC_IDC_SCSIPARM_TYPE, e.parm.type);
    const std::string compound = e.parm.compound == 0 ? std::string() : std::string(1, e.parm.compound);
    SetDlgItemText(dialog, MACPROC_IDC_SCSIPARM_COMPOUND, compound.c_str());
    editSetNumber(dialog, MACPROC_IDC_SCSIPARM_COUNT, e.parm.count);
    editSetNumber(dialog, MACPROC_IDC_SCSIPARM_LEVEL, e.parm.level);
    editShowValues(dialog, e, 0);
}

// Typing a type number shows its name; codes past the table show the first.
void editTypeTyped(HWND dialog)
{
    const uint8_t type = editByteField(dialog, MACPROC_IDC_SCSIPARM_TYPE);
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSIPARM_TYPES, CB_SETCURSEL, type < EDIT_TYPE_NAMES ? type : 0, 0);
}

void editTypeChosen(HWND dialog, ParmEditor& e)
{
    const auto at = static_cast<int>(SendDlgItemMessage(dialog, MACPROC_IDC_SCSIPARM_TYPES, CB_GETCURSEL, 0, 0));
    if (at <= 0)
        return;
    e.settingType = true;
    editSetNumber(dialog, MACPROC_IDC_SCSIPARM_TYPE, static_cast<unsigned>(at));
    e.settingType = false;
}

void editValueCommand(HWND dialog, ParmEditor& e, int id)
{
    const int at = editSelection(dialog, MACPROC_IDC_SCSIPARM_VALUES);
    const std::string value = editText(dialog, MACPROC_IDC_SCSIPARM_VALUE, EDIT_VALUE_TEXT_MAX);
    std::string why;
    const bool onValue = at >= 0 && at < static_cast<int>(e.parm.values.size());
    if (id == MACPROC_IDC_SCSIPARM_INSERT_VALUE) {
        if (!scsirec_fits(e.parm, true, value.size(), why)) {
            e.refused(why);
            return;
        }
        const size_t where = onValue ? static_cast<size_t>(at) : e.parm.values.size();
        e.parm.values.insert(e.parm.values.begin() + static_cast<std::ptrdiff_t>(where), value);
        editShowValues(dialog, e, static_cast<int>(where) + 1);
    } else if (id == MACPROC_IDC_SCSIPARM_UPDATE_VALUE && onValue) {
        ScsiParm changed = e.parm;
        changed.values[static_cast<size_t>(at)] = value;
        if (!scsirec_fits(changed, false, 0, why)) {
            e.refused(why);
            return;
        }
        e.parm = std::move(changed);
        editShowValues(dialog, e, at);
    } else if (id == MACPROC_IDC_SCSIPARM_DELETE_VALUE && onValue) {
        e.parm.values.erase(e.parm.values.begin() + at);
        editShowValues(dialog, e, editAfterDelete(at, e.parm.values.size()));
    }
}

void parmDone(HWND dialog, ParmEditor& e)
{
    e.parm.name = editText(dialog, MACPROC_IDC_SCSIPARM_NAME, 16);
    e.parm.id = editByteField(dialog, MACPROC_IDC_SCSIPARM_ID);
    e.parm.parent = editByteField(dialog, MACPROC_IDC_SCSIPARM_PARENT);
    e.parm.type = editByteField(dialog, MACPROC_IDC_SCSIPARM_TYPE);
    const std::string compound = editText(dialog, MACPROC_IDC_SCSIPARM_COMPOUND, 1);
    e.parm.compound = compound == "Y" || compound == "y" ? 'Y' : 'N';
    e.parm.count = e.parm.type == SCSIREC_TYPE_COMPOUND ? editByteField(dialog, MACPROC_IDC_SCSIPARM_COUNT)
                                                        : static_cast<uint8_t>(e.parm.values.size());
    e.parm.level = editByteField(dialog, MACPROC_IDC_SCSIPARM_LEVEL);
    e.parm.length = static_cast<uint16_t>(scsirec_parmLength(e.parm));
    EndDialog(dialog, 1);
}

INT_PTR parmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (g_parm == nullptr)
        return FALSE;
    ParmEditor& e = *g_parm;
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        parmInit(dialog, e);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == MACPROC_IDC_SCSIPARM_TYPE && code == EN_CHANGE && !e.settingType) {
            editTypeTyped(dialog);
        } else if (id == MACPROC_IDC_SCSIPARM_TYPES && code == CBN_SELCHANGE) {
            editTypeChosen(dialog, e);
        } else if (id == MACPROC_IDC_SCSIPARM_VALUES && code == LBN_SELCHANGE) {
            const int at = editSelection(dialog, id);
            const bool onValue = at >= 0 && at < static_cast<int>(e.parm.values.size());
            if (onValue)
                SetDlgItemText(dialog, MACPROC_IDC_SCSIPARM_VALUE, e.parm.values[static_cast<size_t>(at)].c_str());
            editEnable(dialog, MACPROC_IDC_SCSIPARM_UPDATE_VALUE, onValue);
            editEnable(dialog, MACPROC_IDC_SCSIPARM_DELETE_VALUE, onValue);
        } else if (code == BN_CLICKED) {
            if (id == IDOK)
                parmDone(dialog, e);
            else if (id == IDCANCEL)
                EndDialog(dialog, 0);
            else
                editValueCommand(dialog, e, id);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// --- the device editor -----------------------------------------------

struct DeviceEditor {
    ScsiDevice device;
    ScsiRefusal refused = nullptr;
};

DeviceEditor* g_device = nullptr;

void editShowParms(HWND dialog, DeviceEditor& e, int selected)
{
    std::vector<std::string> names;
    for (const ScsiParm& parm : e.device.parms)
        names.push_back(parm.name);
    editFillList(dialog, MACPROC_IDC_SCSIDEV_PARMS, names, selected, MACPROC_IDC_SCSIDEV_UPDATE,
                 MACPROC_IDC_SCSIDEV_DELETE);
    SetDlgItemText(dialog, MACPROC_IDC_SCSIDEV_COUNT, std::to_string(e.device.parms.size()).c_str());
    char shown[64];
    const uint32_t length = scsirec_deviceLength(e.device);
    std::snprintf(shown, sizeof shown, "%ld = 0x%lx", static_cast<long>(length), static_cast<unsigned long>(length));
    SetDlgItemText(dialog, MACPROC_IDC_SCSIDEV_LENGTH, shown);
}

void deviceInit(HWND dialog, DeviceEditor& e)
{
    SetWindowText(dialog, e.device.name.empty() ? "(HOM Test) Add SCSI device" : "(HOM Test) Update SCSI device");
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSIDEV_NAME, EM_LIMITTEXT, 16, 0);
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSIDEV_DESCRIPTION, EM_LIMITTEXT, 32, 0);
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSIDEV_UNIT, EM_LIMITTEXT, 8, 0);
    SetDlgItemText(dialog, MACPROC_IDC_SCSIDEV_NAME, e.device.name.c_str());
    SetDlgItemText(dialog, MACPROC_IDC_SCSIDEV_DESCRIPTION, e.device.description.c_str());
    SetDlgItemText(dialog, MACPROC_IDC_SCSIDEV_UNIT, e.device.unit.c_str());
    editShowParms(dialog, e, 0);
}

void editParmCommand(HWND dialog, DeviceEditor& e, int id)
{
    const int at = editSelection(dialog, MACPROC_IDC_SCSIDEV_PARMS);
    const bool onParm = at >= 0 && at < static_cast<int>(e.device.parms.size());
    if (id == MACPROC_IDC_SCSIDEV_INSERT) {
        ScsiParm parm;
        if (macproc_runScsiParmDialog(dialog, &parm, e.refused) != 1)
            return;
        const size_t where = onParm ? static_cast<size_t>(at) : e.device.parms.size();
        e.device.parms.insert(e.device.parms.begin() + static_cast<std::ptrdiff_t>(where), std::move(parm));
        editShowParms(dialog, e, static_cast<int>(where));
    } else if (id == MACPROC_IDC_SCSIDEV_UPDATE && onParm) {
        if (macproc_runScsiParmDialog(dialog, &e.device.parms[static_cast<size_t>(at)], e.refused) == 1)
            editShowParms(dialog, e, at);
    } else if (id == MACPROC_IDC_SCSIDEV_DELETE && onParm) {
        e.device.parms.erase(e.device.parms.begin() + at);
        editShowParms(dialog, e, editAfterDelete(at, e.device.parms.size()));
    }
}

bool deviceGo(HWND dialog, DeviceEditor& e, LHOII** record)
{
    e.device.name = editText(dialog, MACPROC_IDC_SCSIDEV_NAME, 16);
    e.device.description = editText(dialog, MACPROC_IDC_SCSIDEV_DESCRIPTION, 32);
    e.device.unit = editText(dialog, MACPROC_IDC_SCSIDEV_UNIT, 8);
    std::string why;
    LHOII* built = scsirec_build(e.device, why);
    if (built == nullptr) {
        e.refused(why);
        return false;
    }
    op_freeMem(*record);
    *record = built;
    return true;
}

LHOII** g_record = nullptr;

INT_PTR deviceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (g_device == nullptr)
        return FALSE;
    DeviceEditor& e = *g_device;
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        deviceInit(dialog, e);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == MACPROC_IDC_SCSIDEV_PARMS && code == LBN_SELCHANGE) {
            const int at = editSelection(dialog, id);
            const bool onParm = at >= 0 && at < static_cast<int>(e.device.parms.size());
            editEnable(dialog, MACPROC_IDC_SCSIDEV_UPDATE, onParm);
            editEnable(dialog, MACPROC_IDC_SCSIDEV_DELETE, onParm);
        } else if (code == BN_CLICKED) {
            if (id == IDOK) {
                if (deviceGo(dialog, e, g_record))
                    EndDialog(dialog, 1);
            } else if (id == IDCANCEL) {
                EndDialog(dialog, 0);
            } else {
                editParmCommand(dialog, e, id);
            }
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

int32_t macproc_runScsiParmDialog(HWND owner, ScsiParm* parm, ScsiRefusal refused)
{
    ParmEditor editor;
    editor.parm = *parm;
    editor.refused = refused;
    ParmEditor* outer = g_parm;
    g_parm = &editor;
    const INT_PTR result = DialogBoxParam(main_getModule(), MACPROC_SCSI_PARM_DIALOG, owner, parmProc, 0);
    g_parm = outer;
    if (result != 1)
        return 0;
    *parm = std::move(editor.parm);
    return 1;
}

int32_t macproc_runScsiDeviceDialog(HWND owner, LHOII** record, ScsiRefusal refused)
{
    DeviceEditor editor;
    editor.refused = refused;
    std::string why;
    // The editor works on what can be read of the record.
    if (!scsirec_read(*record, editor.device, why))
        refused(why);
    DeviceEditor* outer = g_device;
    LHOII** outerRecord = g_record;
    g_device = &editor;
    g_record = record;
    const INT_PTR result = DialogBoxParam(main_getModule(), MACPROC_SCSI_DEVICE_DIALOG, owner, deviceProc, 0);
    g_device = outer;
    g_record = outerRecord;
    return result == 1 ? 1 : 0;
}

void macproc_registerScsiEditTemplates(HINSTANCE module)
{
    constexpr DWORD editStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr DWORD listStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(
        module, PlatDialog{
                    MACPROC_SCSI_DEVICE_DIALOG,
                    0,
                    "(HOM Test) Update SCSI device",
                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    0,
                    0,
                    300,
                    200,
                    {
                        DlgLText("OIIDEVN: Device Name", -1, 8, 10, 90, 8),
                        DlgEditText(MACPROC_IDC_SCSIDEV_NAME, 100, 8, 90, 12, editStyle),
                        DlgLText("OIIDESCR: Description", -1, 8, 26, 90, 8),
                        DlgEditText(MACPROC_IDC_SCSIDEV_DESCRIPTION, 100, 24, 190, 12, editStyle),
                        DlgLText("OIIUNIT: Unit Name", -1, 8, 42, 90, 8),
                        DlgEditText(MACPROC_IDC_SCSIDEV_UNIT, 100, 40, 90, 12, editStyle),
                        DlgLText("# params defined:", -1, 8, 58, 90, 8),
                        DlgLText("", MACPROC_IDC_SCSIDEV_COUNT, 100, 58, 90, 8),
                        DlgLText("length of LHOII:", -1, 8, 70, 90, 8),
                        DlgLText("", MACPROC_IDC_SCSIDEV_LENGTH, 100, 70, 90, 8),
                        DlgLText("Select Parameter", -1, 8, 86, 120, 8),
                        DlgListBox(MACPROC_IDC_SCSIDEV_PARMS, 8, 96, 182, 74, listStyle),
                        DlgPushButton("Insert Parameter", MACPROC_IDC_SCSIDEV_INSERT, 198, 96, 92, 14, WS_TABSTOP),
                        DlgPushButton("Update Parameter", MACPROC_IDC_SCSIDEV_UPDATE, 198, 114, 92, 14, WS_TABSTOP),
                        DlgPushButton("Delete Parameter", MACPROC_IDC_SCSIDEV_DELETE, 198, 132, 92, 14, WS_TABSTOP),
                        DlgDefPushButton("Go!", IDOK, 178, 180, 54, 14, WS_TABSTOP),
                        DlgPushButton("Cancel", IDCANCEL, 236, 180, 54, 14, WS_TABSTOP),
                    },
                    "MS Sans Serif",
                    8,
                });
    plat_registerDialog(
        module,
        PlatDialog{
            MACPROC_SCSI_PARM_DIALOG,
            0,
            "(HOM Test) Update SCSI parameter",
            DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            0,
            320,
            250,
            {
                DlgLText("OIDPNAME: parameter name", -1, 8, 10, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_NAME, 120, 8, 90, 12, editStyle),
                DlgLText("OIDPID: parameter ID", -1, 8, 26, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_ID, 120, 24, 40, 12, editStyle),
                DlgLText("OIDPPAR: parent parameter ID", -1, 8, 42, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_PARENT, 120, 40, 40, 12, editStyle),
                DlgLText("OIDPTYPE: parameter type", -1, 8, 58, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_TYPE, 120, 56, 40, 12, editStyle),
                DlgComboBox(MACPROC_IDC_SCSIPARM_TYPES, 166, 56, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                DlgLText("OIDPCMPD: compound (Y/N)", -1, 8, 74, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_COMPOUND, 120, 72, 20, 12, editStyle),
                DlgLText("OIDPLEN: length (calculated)", -1, 8, 90, 110, 8),
                DlgLText("", MACPROC_IDC_SCSIPARM_LENGTH, 120, 90, 90, 8),
                DlgLText("OIDPCNT: value count", -1, 8, 106, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_COUNT, 120, 104, 40, 12, editStyle),
                DlgLText("OIDPLVL: sequence level", -1, 8, 122, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_LEVEL, 120, 120, 40, 12, editStyle),
                DlgLText("select value", -1, 8, 140, 110, 8),
                DlgListBox(MACPROC_IDC_SCSIPARM_VALUES, 8, 150, 202, 50, listStyle),
                DlgLText("edit value", -1, 8, 204, 110, 8),
                DlgEditText(MACPROC_IDC_SCSIPARM_VALUE, 8, 214, 202, 12, editStyle),
                DlgPushButton("Insert Value", MACPROC_IDC_SCSIPARM_INSERT_VALUE, 218, 150, 92, 14, WS_TABSTOP),
                DlgPushButton("Update Value", MACPROC_IDC_SCSIPARM_UPDATE_VALUE, 218, 168, 92, 14, WS_TABSTOP),
                DlgPushButton("Delete Value", MACPROC_IDC_SCSIPARM_DELETE_VALUE, 218, 186, 92, 14, WS_TABSTOP),
                DlgDefPushButton("Done", IDOK, 198, 230, 54, 14, WS_TABSTOP),
                DlgPushButton("Cancel", IDCANCEL, 256, 230, 54, 14, WS_TABSTOP),
            },
            "MS Sans Serif",
            8,
        });
}
