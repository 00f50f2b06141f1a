// "LIST_ESOTERIC_DEVICES": the devices of an esoteric group as ranges that
// expand, each range head with the generic of its definition and that
// generic's preference; devices are added and removed in a unit of work.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/generic.h"
#include "di/hdevosocl.h"
#include "di/opsysops.h"
#include "di/sort.h"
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

// The row texts are made by a callback that knows no dialog, so the definitions and the state of
// the generic list are published through osdevdlg_openDefinitions and osdevdlg_genericsOpen. Both
// must be set before the list is registered and withdrawn when the dialog goes.
class EsotericDevicesDialog : public DeviceRangeDialog {
public:
    explicit EsotericDevicesDialog(tagHESOTERIC* esoteric)
        : DeviceRangeDialog(OsDevKind::listEsoteric, OSDEVLST_ESOTERIC_HELP), esoteric_(esoteric)
    {
    }
    // Covers a dialog that ends without onDestroy, as the published pointer would outlive
    // definitions_. The comparison leaves a pointer set by another dialog alone.
    ~EsotericDevicesDialog() override
    {
        if (osdevdlg_openDefinitions() == &definitions_)
            osdevdlg_openDefinitions() = nullptr;
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        // The configuration is reached through the group's EDT, so both links must be set.
        tagHEDT* edt = esoteric_->lpHEDT;
        tagHOPSYS* opsys = edt->lpHOpsys;
        int32_t generics = 0;
        // The result is kept because it decides two things later: whether rows look up a generic
        // at all, and whether onDestroy has a generic list to end.
        osdevdlg_genericsOpen() = generic_startList(opsys, nullptr, &generics);
        SetDlgItemText(hwnd, OSDEVLST_IDC_OPSYS, opsys->szId);
        SetDlgItemText(hwnd, OSDEVLST_IDC_EDT, edt->szId);
        SetDlgItemText(hwnd, OSDEVLST_IDC_ESOTERIC, esoteric_->szName);
        definitions_.load(opsys);
        osdevdlg_openDefinitions() = &definitions_;
        rebuild();
        // In dialog units. The column titles in the template stand 8 units to the right of the
        // last four stops, such as 54 for 46, so a moved stop needs its title moved too.
        const int tabs[] = {7, 14, 46, 89, 127};
        registerList(true, tabs, 5);
        updateButtons();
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
        case OSDEVLST_IDC_ADD:
            // The ranges are formed anew only when the add dialog reports success; otherwise the
            // list and its selection stay.
            if (osdevlst_addEsotericDevices(hwnd, esoteric_)) {
                cancelToClose();
                rebuild();
                updateButtons();
            }
            return TRUE;
        case OSDEVLST_IDC_REMOVE:
            remove();
            return TRUE;
        default:
            return FALSE;
        }
    }
    LRESULT onDestroy() override
    {
        // The flag is cleared before the base class releases the list, so a text made then would
        // not search the ended generic list. The definitions stay published until after that
        // release.
        if (osdevdlg_genericsOpen())
            generic_endList();
        osdevdlg_genericsOpen() = false;
        const LRESULT result = DeviceRangeDialog::onDestroy();
        osdevdlg_openDefinitions() = nullptr;
        return result;
    }

private:
    // Both device lists of the group, sorted by id, formed into ranges.
    void rebuild()
    {
        OclTemplate<tagHDEV> devices(64);
        // Either list may be null and is then skipped. Sorting after the two are joined puts
        // neighbouring devices together even when they come from different lists.
        for (tagVLA* vla : {esoteric_->vlaHDevs, esoteric_->vlaHDevs2})
            for (int32_t i = 0; vla != nullptr && i < vla_size(vla); ++i)
                devices.add(reinterpret_cast<tagHDEV*>(vla_get(vla, i)));
        sort_HDevSetById(devices.getOcl());
        refill(devices);
    }
    // Called after each rebuild as well as on LBN_SELCHANGE, because a list box sends no such
    // notice when a program changes its contents.
    void updateButtons() { EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_REMOVE), !selected().empty()); }
    // An empty selection has already been reported by selectedOrTell, so it ends quietly here. The
    // disconnection runs inside a unit of work: if it fails, the unit is backed out, and if the
    // unit fails to end, the method returns. Either way the rows stay as they were.
    void remove()
    {
        const std::vector<tagHDEV*> devices = selectedOrTell();
        if (devices.empty() || !osdevdlg_confirmed(hwnd, MSGID_ARE_YOU_SURE_YOU_WANT_5800))
            return;
        uow_start(__FILE_NAME__, __LINE__);
        // The temporary DeviceSet lives until the whole condition is evaluated, so its list is
        // valid throughout the call.
        if (!HEsoteric_makeHDevDisconnections(esoteric_, DeviceSet(devices).get(), hwnd)) {
            uow_backout();
            return;
        }
        if (!uow_end(RingString(MSGID_DISCONNECT_DEVICE_S_FROM_ESOTERIC)))
            return;
        rebuild();
        updateButtons();
        cancelToClose();
    }

    tagHESOTERIC* esoteric_;
    OsDefinitions definitions_;
};

// The order of the items is also the tab order, and the mnemonic of the Device title leads to the
// next control that takes the focus, the list box. LBS_USETABSTOPS is what makes the tabs in the
// row texts line up.
PlatDialog esotericDevicesTemplate()
{
    std::vector<PlatDialogItem> items{
        DlgLText("OS Config:", -1, 6, 6, 40, 8),
        DlgLText("", OSDEVLST_IDC_OPSYS, 48, 6, 50, 8),
        DlgLText("EDT:", -1, 6, 16, 40, 8),
        DlgLText("", OSDEVLST_IDC_EDT, 48, 16, 50, 8),
        DlgLText("Esoteric:", -1, 6, 26, 40, 8),
        DlgLText("", OSDEVLST_IDC_ESOTERIC, 48, 26, 50, 8),
        // Over the list's tab stops 14, 46, 89 and 127.
        DlgLText("&Device", -1, 22, 40, 30, 8),
        DlgLText("Type", -1, 54, 40, 36, 8),
        DlgLText("Generic", -1, 97, 40, 36, 8),
        DlgLText("Preference", -1, 135, 40, 44, 8),
        DlgListBox(OSDEVLST_IDC_LIST, 6, 50, 190, 120,
                   LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("&Add...", OSDEVLST_IDC_ADD, 204, 50, 50, 14, WS_TABSTOP),
        DlgPushButton("&Remove", OSDEVLST_IDC_REMOVE, 204, 68, 50, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 204, 138, 50, 14, WS_TABSTOP),
        DlgPushButton("Help", IDC_DIALOG_HELP, 204, 156, 50, 14, WS_TABSTOP),
    };
    return PlatDialog{OSDEVLST_ESOTERIC_DIALOG,
                      0,
                      "List Devices for Esoteric",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      260,
                      176,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Has to run before osdevlst_listEsotericDevices, which opens the dialog by the template's id.
void osdevesot_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, esotericDevicesTemplate());
}

// Builds one row with tabs between the columns. A head for 8 devices from 01A0, unit U, model M,
// generic G and given preference 5 reads "01A0,8", "U-M", "G", "*5"; a device below it has just
// its number and unit. The generic shown for a range is that of its head device.
void osdevlst_esotericDeviceText(const DeviceRangeList& ranges, OCL definitions, bool generics, const tagHDEV* device,
                                 int32_t level, char* buffer, int32_t size)
{
    const int32_t range = level == 0 ? ranges.findRangeIndex(device) : -1;
    const int32_t count = range < 0 ? 0 : ranges.countHDevsInRange(range);
    char number[16] = {};
    // The upper half of the id as four hex digits, so 0x00A00000 becomes 00A0.
    std::snprintf(number, sizeof number, "%04lX", static_cast<unsigned long>(device->ulDevId >> 16));
    std::string text = number;
    if (count > 1)
        text += "," + std::to_string(count);
    text += "\t";
    text += device->szDevUnit;
    if (device->szDevModel[0] != '\0')
        text += std::string("-") + device->szDevModel;
    if (level == 0) {
        // A definition or generic the host did not give leaves its columns
        // empty.
        int32_t index = -1;
        int32_t found = 0;
        if (definitions != nullptr)
            HDevOSOcl_findPred(definitions, device->ulDevId >> 16, device, &index, &found);
        const auto* definition = found != 0 ? reinterpret_cast<const tagHDEVOS*>(ocl_at(definitions, index)) : nullptr;
        const tagHDEVOSTEMP* temp = definition != nullptr ? definition->lpHDevOSTemp : nullptr;
        // The search is made only with the generic list open and the definition's lpHDevOSTemp
        // set; a negative result counts as no generic.
        const int32_t generic = generics && temp != nullptr ? generic_find(temp->szGenericId) : -1;
        if (generic >= 0) {
            char name[GENERIC_NAME_SIZE] = {};
            uint32_t preference = 0;
            int32_t given = 0;
            int32_t vio = 0;
            generic_get(generic, name, &preference, &given, &vio);
            text += std::string("\t") + name + "\t" + (given ? "*" : "") + std::to_string(preference);
        } else {
            text += "\t\t";
        }
    }
    // Text that does not fit is cut to size - 1 characters and still terminated. Passing it
    // through "%s" keeps a percent sign in a name from being read as a format.
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
}

bool osdevlst_listEsotericDevices(HWND owner, tagHESOTERIC* esoteric)
{
    if (esoteric == nullptr || moscfg_kindOf(reinterpret_cast<ExplbObject>(esoteric)) != TYPE_HESOTERIC)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    // Lives on the stack, which suffices because doModal returns only after the dialog has ended.
    EsotericDevicesDialog dialog(esoteric);
    return dialog.doModal(owner, OSDEVLST_ESOTERIC_DIALOG);
}
