// "LIST_OS_DEVICES" and "LIST_ESOTERIC_DEVICES": the devices defined to an
// OS configuration, or held by an esoteric group, as ranges of consecutive
// numbers that expand into their devices; the selected ones are edited or
// removed, each change one unit of work.
#include "main/opsys/osdevlst.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/devrnge.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/hdevosocl.h"
#include "di/opsysops.h"
#include "di/sort.h"
#include "hi/hopsys.h"
#include "main/devos.h"
#include "main/dlgtemplate.h"
#include "main/explb.h"
#include "main/filtercontext.h"
#include "main/listcache.h"
#include "main/mainlib.h"
#include "main/savedlist.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"

#include "opsysdlgs.h"

namespace {

// The ranges of the list that is open; the list box's callbacks read them.
const DeviceRangeList*& openRanges()
{
    static const DeviceRangeList* ranges = nullptr;
    return ranges;
}

int32_t rangeChildren(ExplbObject object, int32_t level, OCL* children)
{
    const DeviceRangeList& ranges = *openRanges();
    int32_t added = 0;
    if (level < 0) {
        for (int32_t r = 0; r < ranges.rangeCount(); ++r, ++added)
            *children = ocl_add(*children, reinterpret_cast<ExplbObject>(ranges.getHDev(r, 0)));
    } else if (level == 0) {
        const int32_t range = ranges.findRangeIndex(reinterpret_cast<const tagHDEV*>(object));
        const int32_t count = range < 0 ? 0 : ranges.countHDevsInRange(range);
        for (int32_t p = 0; count > 1 && p < count; ++p, ++added)
            *children = ocl_add(*children, reinterpret_cast<ExplbObject>(ranges.getHDev(range, p)));
    }
    return added;
}

void rangeText(ExplbObject object, int32_t level, LPSTR buffer, int32_t size)
{
    osdevlst_deviceText(*openRanges(), reinterpret_cast<const tagHDEV*>(object), level, buffer, size);
}

bool sameTypeAndModel(const std::vector<tagHDEV*>& devices)
{
    for (const tagHDEV* d : devices)
        if (std::strncmp(d->szDevUnit, devices[0]->szDevUnit, sizeof d->szDevUnit) != 0 ||
            std::strncmp(d->szDevModel, devices[0]->szDevModel, sizeof d->szDevModel) != 0)
            return false;
    return true;
}

// The devices as the host operations take them.
class DeviceSet {
public:
    explicit DeviceSet(const std::vector<tagHDEV*>& devices) : set_(static_cast<int32_t>(devices.size()) + 1)
    {
        for (tagHDEV* device : devices)
            set_.add(device);
    }
    OCL get() { return set_.getOcl(); }

private:
    OclTemplate<tagHDEV> set_;
};

bool confirmed(HWND dialog, int32_t question)
{
    int pressed = IDNO;
    gen_messageBox(&pressed, dialog, RingString(question), main_getCaption(), MB_YESNO);
    return pressed == IDYES;
}

// What both lists share: the ranges in an expandable list with texts, the
// selection, and a change that renames Cancel.
class DeviceRangeDialog : public WinDialog {
public:
    explicit DeviceRangeDialog(int32_t helpId) : WinDialog(helpId, 2) {}

protected:
    HWND list() const { return GetDlgItem(hwnd, OSDEVLST_IDC_LIST); }
    void registerList(const int* tabs, int tabCount)
    {
        SendMessage(list(), LB_SETTABSTOPS, static_cast<WPARAM>(tabCount), reinterpret_cast<LPARAM>(tabs));
        gen_prepareCustomizedListbox(list());
        openRanges() = &ranges_;
        explb_init(list(), 1, rangeChildren, rangeText);
    }
    // The ranges of the devices built anew and the list filled again.
    void refill(const OclTemplate<tagHDEV>& devices)
    {
        ranges_.collectRanges(devices, nullptr);
        explb_refill(list(), -1);
    }
    std::vector<tagHDEV*> selected() const { return osdevlst_selectedDevices(list(), ranges_); }
    // The selected devices, or message 2011 and none.
    std::vector<tagHDEV*> selectedOrTell() const
    {
        std::vector<tagHDEV*> devices = selected();
        if (devices.empty())
            gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return devices;
    }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == EXPLB_KEYDOWN)
            return keyAnswer(explb_canExpandKey(list(), wParam, &keyRow_));
        if (message == EXPLB_KEYUP)
            return keyAnswer(explb_onExpandKey(list(), wParam, keyRow_));
        return WinDialog::handleMessage(message, wParam, lParam);
    }
    LRESULT onDestroy() override
    {
        explb_free(list());
        openRanges() = nullptr;
        ranges_ = DeviceRangeList();
        return 0;
    }

    DeviceRangeList ranges_;

private:
    LRESULT keyAnswer(LRESULT value)
    {
        SetWindowLongPtr(hwnd, DWLP_MSGRESULT, value);
        return TRUE;
    }

    int32_t keyRow_ = -1;
};

class OsDevicesDialog : public DeviceRangeDialog {
public:
    explicit OsDevicesDialog(tagHOPSYS* opsys) : DeviceRangeDialog(OSDEVLST_OS_HELP), opsys_(opsys) {}
    ~OsDevicesDialog() override
    {
        if (definitions_ != nullptr)
            ocl_del(definitions_);
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, OSDEVLST_IDC_OPSYS, opsys_->szId);
        const int tabs[] = {12, 52};
        registerList(tabs, 2);
        reload();
        return TRUE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        switch (id) {
        case OSDEVLST_IDC_LIST:
            if (code == LBN_SELCHANGE)
                updateButtons();
            else if (code == LBN_DBLCLK && !explb_toggle(list(), -1))
                edit(false);
            return TRUE;
        case OSDEVLST_IDC_EDIT:
            edit(false);
            return TRUE;
        case OSDEVLST_IDC_GROUP_EDIT:
            edit(true);
            return TRUE;
        case OSDEVLST_IDC_REMOVE:
            remove();
            return TRUE;
        case OSDEVLST_IDC_SAVE_AS:
            saveAs();
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // Writes the definitions; changes nothing.
    void saveAs()
    {
        if (ocl_size(definitions_) == 0) {
            gen_messageError(RingString(MSGID_NO_DEVICE_DEFINED_FOR_SELECTED));
            return;
        }
        const std::vector<std::string> titles = osdevlst_saveTitles(definitions_);
        std::vector<const char*> names;
        for (const std::string& title : titles)
            names.push_back(title.c_str());
        FilterContext context;
        ListCache cache;
        SavedFilteredList list(context, cache);
        list.saveOSDeviceListToTextFile(hwnd, definitions_, names.data(), static_cast<int32_t>(names.size()),
                                        "Device<->Operating System Definitions");
    }
    // The configuration's definitions loaded and sorted again, their devices
    // in that order formed into ranges.
    void reload()
    {
        if (definitions_ != nullptr)
            ocl_del(definitions_);
        definitions_ = ocl_new(64);
        hiHOpsys_HDevOSSet(opsys_, &definitions_);
        HDevOSOcl_sort(definitions_);
        OclTemplate<tagHDEV> devices(ocl_size(definitions_) + 1);
        for (const tagHDEVOS* definition : ocl_records<tagHDEVOS>(definitions_))
            devices.add(definition->lpHDev);
        refill(devices);
        updateButtons();
    }
    void updateButtons()
    {
        const size_t n = selected().size();
        EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_EDIT), n > 0);
        EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_REMOVE), n > 0);
        EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_GROUP_EDIT), n > 1);
    }
    // Each device on its own, stopping at the first cancel; as a group, once
    // for them all when they are of one type and model.
    void edit(bool group)
    {
        const std::vector<tagHDEV*> devices = selectedOrTell();
        if (devices.empty())
            return;
        if (group && !sameTypeAndModel(devices)) {
            gen_messageInfo(RingString(MSGID_ALL_DEVICES_SELECTED_FOR_GROUP));
            return;
        }
        OclTemplate<tagHOPSYS> opsyss(1);
        opsyss.add(opsys_);
        bool anyChange = false;
        const std::vector<std::vector<tagHDEV*>> runs =
            group ? std::vector<std::vector<tagHDEV*>>{devices} : [&devices] {
                std::vector<std::vector<tagHDEV*>> one;
                for (tagHDEV* device : devices)
                    one.push_back({device});
                return one;
            }();
        for (const std::vector<tagHDEV*>& run : runs) {
            int32_t changed = 0;
            const int32_t confirmedRun =
                devos_editDeviceOsDefinitions(hwnd, DeviceSet(run).get(), opsyss.getOcl(), &changed);
            anyChange = anyChange || changed != 0;
            if (confirmedRun == 0)
                break;
        }
        if (anyChange) {
            cancelToClose();
            InvalidateRect(list(), nullptr, TRUE);
        }
    }
    void remove()
    {
        const std::vector<tagHDEV*> devices = selectedOrTell();
        if (devices.empty() || !confirmed(hwnd, MSGID_ARE_YOU_SURE_YOU_WANT_5798))
            return;
        OclTemplate<tagHOPSYS> opsyss(1);
        opsyss.add(opsys_);
        uow_start(__FILE_NAME__, __LINE__);
        if (!HOpsysSet_makeHDevDisconnections(opsyss.getOcl(), DeviceSet(devices).get(), hwnd)) {
            uow_backout();
            return;
        }
        if (!uow_end(RingString(MSGID_DISCONNECT_DEVICE_S_FROM_OS_5799)))
            return;
        reload();
        cancelToClose();
    }

    tagHOPSYS* opsys_;
    OCL definitions_ = nullptr;
};

class EsotericDevicesDialog : public DeviceRangeDialog {
public:
    explicit EsotericDevicesDialog(tagHESOTERIC* esoteric)
        : DeviceRangeDialog(OSDEVLST_ESOTERIC_HELP), esoteric_(esoteric)
    {
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        const tagHEDT* edt = esoteric_->lpHEDT;
        SetDlgItemText(hwnd, OSDEVLST_IDC_OPSYS, edt->lpHOpsys->szId);
        SetDlgItemText(hwnd, OSDEVLST_IDC_EDT, edt->szId);
        SetDlgItemText(hwnd, OSDEVLST_IDC_ESOTERIC, esoteric_->szName);
        const int tabs[] = {7, 14, 46, 89, 127};
        registerList(tabs, 5);
        rebuild();
        return TRUE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        switch (id) {
        case OSDEVLST_IDC_LIST:
            if (code == LBN_SELCHANGE)
                updateButtons();
            else if (code == LBN_DBLCLK)
                explb_toggle(list(), -1);
            return TRUE;
        case OSDEVLST_IDC_REMOVE:
            remove();
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // Both device lists of the group, sorted by id, formed into ranges.
    void rebuild()
    {
        OclTemplate<tagHDEV> devices(64);
        for (tagVLA* vla : {esoteric_->vlaHDevs, esoteric_->vlaHDevs2})
            for (int32_t i = 0; vla != nullptr && i < vla_size(vla); ++i)
                devices.add(reinterpret_cast<tagHDEV*>(vla_get(vla, i)));
        sort_HDevSetById(devices.getOcl());
        refill(devices);
        updateButtons();
    }
    void updateButtons() { EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_REMOVE), !selected().empty()); }
    void remove()
    {
        const std::vector<tagHDEV*> devices = selectedOrTell();
        if (devices.empty() || !confirmed(hwnd, MSGID_ARE_YOU_SURE_YOU_WANT_5800))
            return;
        uow_start(__FILE_NAME__, __LINE__);
        if (!HEsoteric_makeHDevDisconnections(esoteric_, DeviceSet(devices).get(), hwnd)) {
            uow_backout();
            return;
        }
        if (!uow_end(RingString(MSGID_DISCONNECT_DEVICE_S_FROM_ESOTERIC)))
            return;
        rebuild();
        cancelToClose();
    }

    tagHESOTERIC* esoteric_;
};

PlatDialog osDevicesTemplate()
{
    std::vector<PlatDialogItem> items{
        DlgLText("Devices defined for OS Config", -1, 6, 6, 104, 8),
        DlgLText("", OSDEVLST_IDC_OPSYS, 112, 6, 60, 8),
        DlgLText("De&vice", -1, 18, 22, 40, 8),
        DlgLText("Type", -1, 58, 22, 40, 8),
        DlgListBox(OSDEVLST_IDC_LIST, 6, 32, 160, 140,
                   LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("&Edit...", OSDEVLST_IDC_EDIT, 174, 32, 56, 14, WS_TABSTOP),
        DlgPushButton("&Group Edit...", OSDEVLST_IDC_GROUP_EDIT, 174, 50, 56, 14, WS_TABSTOP),
        DlgPushButton("&Remove", OSDEVLST_IDC_REMOVE, 174, 68, 56, 14, WS_TABSTOP),
        DlgPushButton("Sa&ve As...", OSDEVLST_IDC_SAVE_AS, 174, 86, 56, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 174, 140, 56, 14, WS_TABSTOP),
        DlgPushButton("&Help", IDC_DIALOG_HELP, 174, 158, 56, 14, WS_TABSTOP),
    };
    return PlatDialog{OSDEVLST_OS_DIALOG,
                      0,
                      "List Devices for OS Configuration",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      236,
                      178,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

PlatDialog esotericDevicesTemplate()
{
    std::vector<PlatDialogItem> items{
        DlgLText("OS Config:", -1, 6, 6, 40, 8),
        DlgLText("", OSDEVLST_IDC_OPSYS, 48, 6, 50, 8),
        DlgLText("EDT:", -1, 6, 16, 40, 8),
        DlgLText("", OSDEVLST_IDC_EDT, 48, 16, 50, 8),
        DlgLText("Esoteric:", -1, 6, 26, 40, 8),
        DlgLText("", OSDEVLST_IDC_ESOTERIC, 48, 26, 50, 8),
        DlgLText("&Device", -1, 18, 40, 34, 8),
        DlgLText("Type", -1, 52, 40, 40, 8),
        DlgListBox(OSDEVLST_IDC_LIST, 6, 50, 160, 120,
                   LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("&Remove", OSDEVLST_IDC_REMOVE, 174, 50, 50, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 174, 138, 50, 14, WS_TABSTOP),
        DlgPushButton("Help", IDC_DIALOG_HELP, 174, 156, 50, 14, WS_TABSTOP),
    };
    return PlatDialog{OSDEVLST_ESOTERIC_DIALOG,
                      0,
                      "List Devices for Esoteric",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      230,
                      176,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void osdevlst_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, osDevicesTemplate());
    plat_registerDialog(module, esotericDevicesTemplate());
}

std::vector<tagHDEV*> osdevlst_selectedDevices(HWND listBox, const DeviceRangeList& ranges)
{
    std::vector<tagHDEV*> devices;
    std::unordered_set<const tagHDEV*> seen;
    const auto add = [&](tagHDEV* device) {
        if (seen.insert(device).second)
            devices.push_back(device);
    };
    for (int32_t row = 0, n = static_cast<int32_t>(SendMessage(listBox, LB_GETCOUNT, 0, 0)); row < n; ++row) {
        if (SendMessage(listBox, LB_GETSEL, static_cast<WPARAM>(row), 0) <= 0)
            continue;
        auto* device = reinterpret_cast<tagHDEV*>(explb_getItemObject(listBox, row));
        add(device);
        if (explb_getItemLevel(listBox, row) != 0)
            continue;
        if (const int32_t range = ranges.findRangeIndex(device); range >= 0)
            for (int32_t p = 0; p < ranges.countHDevsInRange(range); ++p)
                add(ranges.getHDev(range, p));
    }
    return devices;
}

void osdevlst_deviceText(const DeviceRangeList& ranges, const tagHDEV* device, int32_t level, char* buffer,
                         int32_t size)
{
    const int32_t range = level == 0 ? ranges.findRangeIndex(device) : -1;
    const int32_t count = range < 0 ? 0 : ranges.countHDevsInRange(range);
    char number[16] = {};
    std::snprintf(number, sizeof number, "%04lX", static_cast<unsigned long>(device->ulDevId >> 16));
    std::string text = number;
    if (count > 1)
        text += "," + std::to_string(count);
    text += "\t";
    text += device->szDevUnit;
    if (device->szDevModel[0] != '\0')
        text += std::string("-") + device->szDevModel;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
}

std::vector<std::string> osdevlst_saveTitles(OCL definitions)
{
    std::vector<std::string> titles{"DEVICE<->OS",   "Device ID", "Device Type", "Control Units",
                                    "Serial Number", "VOLSER",    "Description", "Operating System"};
    std::unordered_set<std::string> seen;
    for (const tagHDEVOS* definition : ocl_records<tagHDEVOS>(definitions)) {
        const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
        for (int32_t p = 0; temp != nullptr && p < vla_size(temp->vlaHDevOSParms); ++p) {
            const auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, p));
            const std::string name(parm->szParmName, strnlen(parm->szParmName, sizeof parm->szParmName));
            if (seen.insert(name).second)
                titles.push_back(name);
        }
    }
    return titles;
}

bool osdevlst_listOsDevices(HWND owner, tagHOPSYS* opsys)
{
    if (opsys == nullptr || moscfg_kindOf(reinterpret_cast<ExplbObject>(opsys)) != TYPE_HOPSYS)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    OsDevicesDialog dialog(opsys);
    return dialog.doModal(owner, OSDEVLST_OS_DIALOG);
}

bool osdevlst_listEsotericDevices(HWND owner, tagHESOTERIC* esoteric)
{
    if (esoteric == nullptr || moscfg_kindOf(reinterpret_cast<ExplbObject>(esoteric)) != TYPE_HESOTERIC)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    EsotericDevicesDialog dialog(esoteric);
    return dialog.doModal(owner, OSDEVLST_ESOTERIC_DIALOG);
}
