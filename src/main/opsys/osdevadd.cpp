// "ADD_OS_DEVICES" and "ADD_ESOTERIC_DEVICES": the devices that may still
// be defined to an OS configuration, or join an esoteric group, as ranges
// in the columns of the device view, through the device filter.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/opsysops.h"
#include "di/sort.h"
#include "graf/ownrtext.h"
#include "hi/hdev.h"
#include "main/dev/devoscheck.h"
#include "main/devos.h"
#include "main/dlgtemplate.h"
#include "main/explb.h"
#include "main/opsys/osdevlst.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"

#include "opsysdlgs.h"
#include "osdevdlg.h"

namespace {

// The definitions the add dialog reads: the open list's when it lists this
// configuration, else loaded for this run.
class DefinitionsOf {
public:
    explicit DefinitionsOf(const tagHOPSYS* opsys)
    {
        const OsDefinitions* open = osdevdlg_openDefinitions();
        // Compared by address, so it must be the very same configuration record. The open list's
        // definitions are borrowed, not copied, and must outlast this object.
        if (open != nullptr && open->opsys() == opsys) {
            used_ = open;
            return;
        }
        own_.load(opsys);
        // used_ may point into this very object, so an instance has to stay where it was built; a
        // copy would still refer to the own_ of its source.
        used_ = &own_;
    }
    const OsDefinitions& get() const { return *used_; }

private:
    OsDefinitions own_;
    const OsDefinitions* used_ = nullptr;
};

// What both add dialogs do alike: OK or a double click that does not
// expand takes the selection.
class AddDevicesDialog : public DeviceViewDialog {
public:
    // The definitions are found or loaded during construction, so they are ready before the window
    // exists and rebuild asks for them.
    AddDevicesDialog(OsDevKind kind, int32_t helpId, tagHOPSYS* opsys)
        : DeviceViewDialog(kind, helpId, opsys), definitions_(opsys)
    {
    }

protected:
    LRESULT onCommand(int id, HWND, int code) override
    {
        // The commands of the shared view go first; only what viewCommand leaves is looked at
        // here.
        if (viewCommand(id))
            return TRUE;
        // explb_toggle is tried first, so a double click on a row that can expand changes the
        // tree, and only one that toggled nothing counts as OK.
        if (id == OSDEVLST_IDC_LIST && code == LBN_DBLCLK && !explb_toggle(list(), -1))
            onOK();
        return id == OSDEVLST_IDC_LIST ? TRUE : FALSE;
    }
    LRESULT onOK() override
    {
        const std::vector<tagHDEV*> devices = selectedOrTell();
        // The dialog ends only when something was selected and `take` succeeded. In the other
        // cases it stays open, so the selection can be changed and OK pressed again.
        if (!devices.empty() && take(devices))
            EndDialog(hwnd, IDOK);
        return TRUE;
    }
    // True when the devices were added.
    virtual bool take(const std::vector<tagHDEV*>& devices) = 0;

    DefinitionsOf definitions_;
};

// Starts from all host devices and leaves out those that already have a definition in this
// configuration. The definition itself is entered in a further dialog, opened by `take`.
class AddOsDevicesDialog : public AddDevicesDialog {
public:
    explicit AddOsDevicesDialog(tagHOPSYS* opsys) : AddDevicesDialog(OsDevKind::addOs, OSDEVLST_ADD_OS_HELP, opsys) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, OSDEVLST_IDC_OPSYS, opsys_->szId);
        startView(DEVVIEW_MODE_CONTROL_UNITS, true, false, true);
        return TRUE;
    }
    // Every host device that is no coupling-facility device, passes the
    // filter and is not defined to the configuration, sorted by id.
    void rebuild() override
    {
        OclTemplate<tagHDEV> all(256);
        HDev_allSet(all.getOclRef());
        // The extra one keeps the requested size above 0 when the host has no devices.
        OclTemplate<tagHDEV> devices(all.size() + 1);
        filtered([&](const DeviceFilter& filter) {
            // The tests run from left to right and stop at the first that fails, so the definition
            // lookup is made only for devices that passed the flag and the filter.
            for (tagHDEV* device : all.toVector())
                if (device->eCFFlag != 'Y' && devfltr_matchesDevice(&filter, device) &&
                    definitions_.get().of(device) == nullptr)
                    devices.add(device);
        });
        sort_HDevSetById(devices.getOcl());
        refill(devices);
    }
    void paintRow(const DRAWITEMSTRUCT& item, const ExplbItem& row, const char* prefix) override
    {
        // The record lives on the stack and is passed by address, which suffices because it is
        // needed only during the draw call.
        DevViewRangeRow record{&state_.view, reinterpret_cast<const tagHDEV*>(row.object), prefix, rangeCount(row)};
        ownrtext_drawItem(&item, reinterpret_cast<LPARAM>(&record), devview_paintRangeRow);
    }
    // Of one type and model, defined through DEVICE_OSCONFIG.
    bool take(const std::vector<tagHDEV*>& devices) override
    {
        // A mixed selection, such as two devices of one model and one of another, is refused here,
        // and the false keeps this dialog open.
        if (!devos_sameTypeAndModel(devices)) {
            gen_messageInfo(RingString(MSGID_ALL_DEVICES_SELECTED_FOR_THIS));
            return false;
        }
        OclTemplate<tagHOPSYS> opsyss(1);
        opsyss.add(opsys_);
        int32_t changed = 0;
        // Success is judged by the return value; `changed` is only there to receive the count. No
        // unit of work is started at this level, unlike in the esoteric dialog below.
        return devos_editDeviceOsDefinitions(hwnd, DeviceSet(devices).get(), opsyss.getOcl(), &changed) != 0;
    }
};

// A group keeps its devices in two arrays, either of which may be null, and a device in one of
// them is a member. Devices are compared by address.
bool inGroup(const tagHESOTERIC* esoteric, const tagHDEV* device)
{
    for (const tagVLA* vla : {esoteric->vlaHDevs, esoteric->vlaHDevs2})
        for (int32_t i = 0; vla != nullptr && i < vla_size(vla); ++i)
            if (reinterpret_cast<const tagHDEV*>(vla_get(vla, i)) == device)
                return true;
    return false;
}

class AddEsotericDevicesDialog : public AddDevicesDialog {
public:
    // The configuration is reached through the group's EDT, so both links must be set before the
    // dialog is constructed.
    explicit AddEsotericDevicesDialog(tagHESOTERIC* esoteric)
        : AddDevicesDialog(OsDevKind::addEsoteric, OSDEVLST_ADD_ESOTERIC_HELP, esoteric->lpHEDT->lpHOpsys),
          esoteric_(esoteric)
    {
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        // The template's text is the format; the names only fill it.
        char format[128] = {};
        // The control supplies the format and then receives the result, so this can run only once
        // per window. For group TAPE of EDT 01 in OS1 the text becomes "Select I/O Devices to add
        // to Esoteric 01.TAPE in OS Config OS1".
        GetDlgItemText(hwnd, OSDEVLST_IDC_OPSYS, format, sizeof format);
        const std::string group = std::string(esoteric_->lpHEDT->szId) + "." + esoteric_->szName;
        char text[256] = {};
        std::snprintf(text, sizeof text, format, group.c_str(), opsys_->szId);
        SetDlgItemText(hwnd, OSDEVLST_IDC_OPSYS, text);
        startView(DEVVIEW_MODE_CONTROL_UNITS, false, false, false);
        return TRUE;
    }
    // The devices of the configuration's definitions that may not sit in an
    // alternate subchannel set, are not in the group and pass the filter,
    // in definition order.
    void rebuild() override
    {
        // Starts from the configuration's definitions and not from all devices: only a device
        // defined here can be offered, and paintRow needs its definition to draw the row.
        const OCL all = definitions_.get().get();
        OclTemplate<tagHDEV> devices(ocl_size(all) + 1);
        filtered([&](const DeviceFilter& filter) {
            for (const tagHDEVOS* definition : ocl_records<tagHDEVOS>(all)) {
                tagHDEV* device = definition->lpHDev;
                if (!HDev_isAlternateSCHSAllowed(device) && !inGroup(esoteric_, device) &&
                    devfltr_matchesDevice(&filter, device))
                    devices.add(device);
            }
        });
        refill(devices);
    }
    void paintRow(const DRAWITEMSTRUCT& item, const ExplbItem& row, const char* prefix) override
    {
        const auto* device = reinterpret_cast<const tagHDEV*>(row.object);
        // The rows come from the same definitions in rebuild, so the lookup is expected to
        // succeed; a device without one leaves its row undrawn.
        const tagHDEVOS* definition = definitions_.get().of(device);
        if (definition == nullptr)
            return;
        DevViewOsRow record{&state_.view,    &state_.filter,           definition, prefix,
                            rangeCount(row), definitions_.get().get(), device};
        ownrtext_drawItem(&item, reinterpret_cast<LPARAM>(&record), devview_paintOsRow);
    }
    // Joined to the group in a unit of work of their own.
    bool take(const std::vector<tagHDEV*>& devices) override
    {
        uow_start(__FILE_NAME__, __LINE__);
        // The selection joins as a whole or not at all: a refusal backs out the unit and leaves
        // the dialog open.
        if (!HEsoteric_makeHDevConnections(esoteric_, DeviceSet(devices).get(), hwnd)) {
            uow_backout();
            return false;
        }
        return uow_end(RingString(MSGID_CONNECT_DEVICE_S_TO_ESOTERIC)) != 0;
    }

private:
    tagHESOTERIC* esoteric_;
};

// LBS_NOTIFY is what lets the double click reach onCommand, LBS_EXTENDEDSEL allows several rows to
// be taken at once, and LBS_OWNERDRAWFIXED leads to the paintRow calls.
constexpr DWORD kListStyle = LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The controls both add templates have below their first line.
std::vector<PlatDialogItem> addItems(std::vector<PlatDialogItem> items)
{
    // The temporary vector makes the items movable, which the elements of a bare initializer list
    // are not. Their order matters: WS_GROUP on the first radio button opens the group, and on the
    // check box it closes it, so that the three view buttons exclude one another.
    for (PlatDialogItem& item : std::vector<PlatDialogItem>{
             DlgLText("De&vice", OSDEVLST_IDC_NUMBER, 14, 22, 40, 8),
             DlgLText("Type", OSDEVLST_IDC_TYPE, 44, 22, 20, 8),
             DlgListBox(OSDEVLST_IDC_LIST, 6, 32, 200, 120, kListStyle),
             DlgAutoRadioButton("Con&trol Units", OSDEVLST_IDC_CONTROL_UNITS, 6, 158, 56, 10, WS_GROUP | WS_TABSTOP),
             DlgAutoRadioButton("&Serial Number", OSDEVLST_IDC_SERIAL, 64, 158, 60, 10),
             DlgAutoRadioButton("&Description", OSDEVLST_IDC_DESCRIPTION, 128, 158, 60, 10),
             DlgAutoCheckBox("&Use Filter", OSDEVLST_IDC_USE_FILTER, 6, 176, 56, 10, WS_GROUP | WS_TABSTOP),
             DlgPushButton("&Filter...", OSDEVLST_IDC_FILTER, 64, 174, 56, 14, WS_TABSTOP),
             DlgDefPushButton("OK", IDOK, 212, 32, 50, 14, WS_TABSTOP),
             DlgPushButton("Cancel", IDCANCEL, 212, 50, 50, 14, WS_TABSTOP),
             DlgPushButton("Help", IDC_DIALOG_HELP, 212, 68, 50, 14, WS_TABSTOP),
         })
        items.push_back(std::move(item));
    return items;
}

// The caller's items are placed before the common ones, so the texts of the first line also come
// first in the control order.
PlatDialog addTemplate(const char* name, const char* caption, std::vector<PlatDialogItem> items)
{
    return PlatDialog{name,
                      0,
                      caption,
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      268,
                      194,
                      addItems(std::move(items)),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void osdevadd_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, addTemplate(OSDEVLST_ADD_OS_DIALOG, "Add I/O Devices to OS Configuration",
                                            {
                                                DlgLText("Add devices to OS Config", -1, 6, 6, 90, 8),
                                                DlgLText("", OSDEVLST_IDC_OPSYS, 98, 6, 60, 8),
                                            }));
    // The text must keep two %s, for the group and then the configuration, because onInitDialog
    // uses it as its format with exactly these two arguments.
    plat_registerDialog(module, addTemplate(OSDEVLST_ADD_ESOTERIC_DIALOG, "Add I/O Devices to Esoteric",
                                            {
                                                DlgLText("Select I/O Devices to add to Esoteric %s in OS Config %s",
                                                         OSDEVLST_IDC_OPSYS, 6, 6, 256, 8),
                                            }));
}

bool osdevlst_addOsDevices(HWND owner, tagHOPSYS* opsys)
{
    // Checked ahead of the dialog's construction, which already looks up or loads the definitions
    // of this configuration.
    if (opsys == nullptr || moscfg_kindOf(reinterpret_cast<ExplbObject>(opsys)) != TYPE_HOPSYS)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    AddOsDevicesDialog dialog(opsys);
    return dialog.doModal(owner, OSDEVLST_ADD_OS_DIALOG);
}

bool osdevlst_addEsotericDevices(HWND owner, tagHESOTERIC* esoteric)
{
    // Must come before the constructor, which at once follows the group's links to its EDT and
    // configuration.
    if (esoteric == nullptr || moscfg_kindOf(reinterpret_cast<ExplbObject>(esoteric)) != TYPE_HESOTERIC)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    AddEsotericDevicesDialog dialog(esoteric);
    // True only when `take` succeeded and the dialog ended with IDOK. The dialog object sits on
    // the stack, which works because doModal returns after the window has closed.
    return dialog.doModal(owner, OSDEVLST_ADD_ESOTERIC_DIALOG);
}
