// "LIST_OS_DEVICES": the devices defined to an OS configuration as ranges
// of consecutive numbers that expand into their devices, drawn in the
// columns of the device view and passed through the device filter; the
// selected ones are edited, added or removed, each change one unit of work,
// and the definitions are saved as a text file.
#include "main/opsys/osdevlst.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genwin.h"
#include "di/opsysops.h"
#include "graf/ownrtext.h"
#include "main/dev/devoscheck.h"
#include "main/devos.h"
#include "main/dlgtemplate.h"
#include "main/explb.h"
#include "main/filtercontext.h"
#include "main/listcache.h"
#include "main/savedlist.h"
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

// Lists the devices of one OS configuration on top of the shared device view. The list rows carry
// device pointers, while the columns come from the definitions, so paintRow goes back from a
// device to its definition through definitions_. After a change the definitions are loaded again
// before anything is drawn or rebuilt from them. While the dialog is open,
// osdevdlg_openDefinitions() points at its definitions_ member, so that pointer has to be cleared
// before the object goes.
class OsDevicesDialog : public DeviceViewDialog {
public:
    explicit OsDevicesDialog(tagHOPSYS* opsys) : DeviceViewDialog(OsDevKind::listOs, OSDEVLST_OS_HELP, opsys) {}
    ~OsDevicesDialog() override
    {
        // Covers an object that goes away without onDestroy having cleared the pointer, which
        // would otherwise refer to a dead member. The comparison leaves the definitions of another
        // list alone if they stand there by now.
        if (osdevdlg_openDefinitions() == &definitions_)
            osdevdlg_openDefinitions() = nullptr;
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, OSDEVLST_IDC_OPSYS, opsys_->szId);
        // Loaded and published before startView, because rebuild and paintRow read definitions_
        // and must not meet an empty set.
        definitions_.load(opsys_);
        osdevdlg_openDefinitions() = &definitions_;
        startView(DEVVIEW_MODE_PARAMETERS, false, true, false);
        // Reads state_.view.typeX, so it comes after startView, and again after each view command
        // that may move the columns.
        placeSchsHeader();
        updateButtons();
        return TRUE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        // The base class gets the command first. When it reports the command as handled, columns,
        // filter and selection may all have changed, so the header and the buttons are brought up
        // to date.
        if (viewCommand(id)) {
            placeSchsHeader();
            updateButtons();
            return TRUE;
        }
        switch (id) {
        case OSDEVLST_IDC_LIST:
            // A double click opens the edit only if explb_toggle returns false. A row that it did
            // toggle has used up the double click and is not edited.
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
        case OSDEVLST_IDC_ADD:
            add();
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
    LRESULT onDestroy() override
    {
        osdevdlg_openDefinitions() = nullptr;
        return DeviceViewDialog::onDestroy();
    }
    // The devices of the definitions that pass the filter, in definition
    // order.
    void rebuild() override
    {
        // Passing definitions can't outnumber the loaded ones, so their count is enough room. The
        // added one keeps the size above zero when the configuration has no devices.
        OclTemplate<tagHDEV> devices(ocl_size(definitions_.get()) + 1);
        for (const tagHDEVOS* definition : passing())
            devices.add(definition->lpHDev);
        refill(devices);
    }
    void paintRow(const DRAWITEMSTRUCT& item, const ExplbItem& row, const char* prefix) override
    {
        const auto* device = reinterpret_cast<const tagHDEV*>(row.object);
        // The row holds just the device, so its definition is looked up at each paint. This is why
        // reloading definitions_ and repainting is enough to show changed values.
        const tagHDEVOS* definition = definitions_.of(device);
        if (definition == nullptr) {
            // Gone with a change the list has not caught up with yet.
            DevViewRangeRow plain{&state_.view, device, prefix, rangeCount(row)};
            ownrtext_drawItem(&item, reinterpret_cast<LPARAM>(&plain), devview_paintRangeRow);
            return;
        }
        // The record lives on the stack and points into state_ and definitions_, so the paint
        // routine may use it during this call but must not keep it.
        DevViewOsRow record{&state_.view,    &state_.filter,     definition, prefix,
                            rangeCount(row), definitions_.get(), device};
        ownrtext_drawItem(&item, reinterpret_cast<LPARAM>(&record), devview_paintOsRow);
    }

private:
    // Collects the definitions that match the filter, in the order they were loaded. Both rebuild
    // and saveAs go through here, so the saved file holds the same devices as the list. The result
    // points into definitions_ and is stale after the next load.
    std::vector<const tagHDEVOS*> passing()
    {
        std::vector<const tagHDEVOS*> found;
        filtered([&](const DeviceFilter& filter) {
            for (const tagHDEVOS* definition : ocl_records<tagHDEVOS>(definitions_.get()))
                if (devfltr_matchesDeviceOsConnection(&filter, definition))
                    found.push_back(definition);
        });
        return found;
    }
    // The subchannel set stands where the view paints it, inside the type
    // column: both headers only as wide as their texts so that neither
    // hides the other.
    void placeSchsHeader()
    {
        // Turns the left edge of the list's client area into dialog coordinates by way of the
        // screen, since the view measures its columns from the list and the header is a child of
        // the dialog. With that edge at 12 and typeX at 40, the SCHS header goes to 12 + 2 * 40 =
        // 92.
        POINT origin{0, 0};
        ClientToScreen(list(), &origin);
        ScreenToClient(hwnd, &origin);
        fitHeader(OSDEVLST_IDC_TYPE, -1);
        fitHeader(OSDEVLST_IDC_SCHS, origin.x + 2 * state_.view.typeX);
    }
    // The header as wide as its text, at x unless x is negative.
    void fitHeader(int id, int32_t x)
    {
        HWND header = GetDlgItem(hwnd, id);
        char text[32] = {};
        GetWindowText(header, text, sizeof text);
        HDC dc = GetDC(header);
        // Without the header's own font the text would be measured in the default font of the
        // device context, and the width would not fit. The previous font goes back in before the
        // context is released.
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(header, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &extent);
        SelectObject(dc, previous);
        ReleaseDC(header, dc);
        RECT r{};
        GetWindowRect(header, &r);
        // GetWindowRect answers in screen coordinates but MoveWindow wants those of the parent,
        // hence the conversion. Top and height stay as they were, and only x and width can change.
        gen_rcScreenToClient(hwnd, &r);
        MoveWindow(header, x < 0 ? r.left : x, r.top, extent.cx, r.bottom - r.top, TRUE);
    }
    // Writes the definitions the filter passes; changes nothing.
    void saveAs()
    {
        OclTemplate<tagHDEVOS> records(ocl_size(definitions_.get()) + 1);
        for (const tagHDEVOS* definition : passing())
            records.add(const_cast<tagHDEVOS*>(definition));
        // Checked before any title is gathered, so an empty result ends with a message and no save
        // is started.
        if (records.size() == 0) {
            gen_messageError(RingString(MSGID_NO_DEVICE_DEFINED_FOR_SELECTED));
            return;
        }
        const std::vector<std::string> titles = osdevlst_saveTitles(records.getOcl());
        // Holds pointers into the strings of titles, so titles must stay alive and unchanged until
        // the save call returns.
        std::vector<const char*> names;
        for (const std::string& title : titles)
            names.push_back(title.c_str());
        FilterContext context;
        ListCache cache;
        SavedFilteredList saved(context, cache);
        saved.saveDeviceOsList(hwnd, records.getOcl(), names.data(), static_cast<int32_t>(names.size()),
                               "Device<->Operating System Definitions");
    }
    // The definitions loaded again, their devices formed into ranges.
    void reload()
    {
        // The order matters: rebuild reads definitions_, and updateButtons reads the selection
        // that the refilled list is left with.
        definitions_.load(opsys_);
        rebuild();
        updateButtons();
    }
    void updateButtons()
    {
        // With nothing selected all three buttons are off, with one device Edit and Remove are on,
        // and from two devices Group Edit is on as well.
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
        if (group && !devos_sameTypeAndModel(devices)) {
            gen_messageInfo(RingString(MSGID_ALL_DEVICES_SELECTED_FOR_GROUP));
            return;
        }
        OclTemplate<tagHOPSYS> opsyss(1);
        opsyss.add(opsys_);
        bool anyChange = false;
        // Each run is one call of the edit dialog. For three selected devices Edit makes three
        // runs of one device, while Group Edit makes one run of three.
        std::vector<std::vector<tagHDEV*>> runs;
        if (group)
            runs.push_back(devices);
        else
            for (tagHDEV* device : devices)
                runs.push_back({device});
        for (const std::vector<tagHDEV*>& run : runs) {
            int32_t changed = 0;
            const int32_t confirmedRun =
                devos_editDeviceOsDefinitions(hwnd, DeviceSet(run).get(), opsyss.getOcl(), &changed);
            // Noted before the test for cancel, so changes from this run or an earlier one still
            // refresh the list when the user stops halfway.
            anyChange = anyChange || changed != 0;
            if (confirmedRun == 0)
                break;
        }
        if (!anyChange)
            return;
        cancelToClose();
        // The changed definitions are read again; only a filter can make
        // devices leave the list.
        definitions_.load(opsys_);
        if (devfltr_getValue(&state_.filter)) {
            rebuild();
            updateButtons();
        } else {
            // The list is not refilled here, so selection and expanded ranges stay, and paintRow
            // picks up the new values from the reloaded definitions.
            InvalidateRect(list(), nullptr, TRUE);
        }
    }
    void add()
    {
        if (!osdevlst_addOsDevices(hwnd, opsys_))
            return;
        reload();
        cancelToClose();
    }
    void remove()
    {
        const std::vector<tagHDEV*> devices = selectedOrTell();
        // The question is asked only when something is selected, because the empty test comes
        // first.
        if (devices.empty() || !osdevdlg_confirmed(hwnd, MSGID_ARE_YOU_SURE_YOU_WANT_5798))
            return;
        OclTemplate<tagHOPSYS> opsyss(1);
        opsyss.add(opsys_);
        uow_start(__FILE_NAME__, __LINE__);
        // The temporary DeviceSet lives until the call has returned, so its collection is valid
        // throughout. A failed disconnection backs out the whole unit, and the list stays as it is
        // because nothing is reloaded.
        if (!HOpsysSet_makeHDevDisconnections(opsyss.getOcl(), DeviceSet(devices).get(), hwnd)) {
            uow_backout();
            return;
        }
        if (!uow_end(RingString(MSGID_DISCONNECT_DEVICE_S_FROM_OS_5799)))
            return;
        reload();
        cancelToClose();
    }

    // Owned by the dialog and reached from outside through osdevdlg_openDefinitions(). A load
    // replaces its contents, so definition pointers must not be held across one.
    OsDefinitions definitions_;
};

PlatDialog osDevicesTemplate()
{
    // Owner drawing is what brings rows to paintRow, extended selection is what makes Group Edit
    // possible, and LBS_NOTIFY delivers the selection changes and double clicks that onCommand
    // handles.
    constexpr DWORD listStyle = LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // WS_GROUP on Parameters opens the radio group and WS_GROUP on Columns ends it, so the four
    // view buttons between them exclude one another. The x and width given to the Type and SCHS
    // headers are starting values that placeSchsHeader adjusts.
    std::vector<PlatDialogItem> items{
        DlgLText("Devices defined for OS Config", -1, 6, 6, 104, 8),
        DlgLText("", OSDEVLST_IDC_OPSYS, 112, 6, 60, 8),
        DlgLText("De&vice", OSDEVLST_IDC_NUMBER, 14, 22, 40, 8),
        DlgLText("Type", OSDEVLST_IDC_TYPE, 44, 22, 20, 8),
        DlgLText("SCHS", OSDEVLST_IDC_SCHS, 110, 22, 24, 8),
        DlgListBox(OSDEVLST_IDC_LIST, 6, 32, 200, 120, listStyle),
        DlgAutoRadioButton("&Parameters", OSDEVLST_IDC_PARAMETERS, 6, 158, 56, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("&Serial Number", OSDEVLST_IDC_SERIAL, 64, 158, 60, 10),
        DlgAutoRadioButton("Con&trol Units", OSDEVLST_IDC_CONTROL_UNITS, 6, 170, 56, 10),
        DlgAutoRadioButton("&Description", OSDEVLST_IDC_DESCRIPTION, 64, 170, 60, 10),
        DlgPushButton("&Columns...", OSDEVLST_IDC_COLUMNS, 150, 158, 56, 14, WS_GROUP | WS_TABSTOP),
        DlgAutoCheckBox("&Use Filter", OSDEVLST_IDC_USE_FILTER, 6, 188, 56, 10, WS_TABSTOP),
        DlgPushButton("&Filter...", OSDEVLST_IDC_FILTER, 64, 186, 56, 14, WS_TABSTOP),
        DlgPushButton("Sa&ve As...", OSDEVLST_IDC_SAVE_AS, 150, 186, 56, 14, WS_TABSTOP),
        DlgGroupBox("Parameters", OSDEVLST_IDC_PARAMETER_GROUP, 212, 28, 68, 56),
        DlgPushButton("&Edit...", OSDEVLST_IDC_EDIT, 218, 42, 56, 14, WS_TABSTOP),
        DlgPushButton("&Group Edit...", OSDEVLST_IDC_GROUP_EDIT, 218, 62, 56, 14, WS_TABSTOP),
        DlgPushButton("&Add...", OSDEVLST_IDC_ADD, 218, 94, 56, 14, WS_TABSTOP),
        DlgPushButton("&Remove", OSDEVLST_IDC_REMOVE, 218, 112, 56, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 218, 168, 56, 14, WS_TABSTOP),
        DlgPushButton("&Help", IDC_DIALOG_HELP, 218, 186, 56, 14, WS_TABSTOP),
    };
    return PlatDialog{OSDEVLST_OS_DIALOG,
                      0,
                      "List Devices for OS Configuration",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      286,
                      206,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Has to run before osdevlst_listOsDevices, which opens its dialog by the name registered here.
void osdevlst_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, osDevicesTemplate());
    osdevadd_registerTemplates(module);
    osdevesot_registerTemplate(module);
}

// Gives eight fixed titles followed by each parameter name once, in order of first appearance. Two
// definitions with the parameters A, B and B, C yield eleven titles, ending in A, B, C. Without
// definitions the eight fixed ones remain.
std::vector<std::string> osdevlst_saveTitles(OCL definitions)
{
    std::vector<std::string> titles{"DEVICE<->OS",   "Device ID", "Device Type", "Control Units",
                                    "Serial Number", "VOLSER",    "Description", "Operating System"};
    std::unordered_set<std::string> seen;
    for (const tagHDEVOS* definition : ocl_records<tagHDEVOS>(definitions)) {
        const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
        // A definition without parameter data has a null temp and adds no titles.
        for (int32_t p = 0; temp != nullptr && p < vla_size(temp->vlaHDevOSParms); ++p) {
            const auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, p));
            // The length is bounded by the field, so a name that fills it completely needs no
            // terminator.
            const std::string name(parm->szParmName, strnlen(parm->szParmName, sizeof parm->szParmName));
            if (seen.insert(name).second)
                titles.push_back(name);
        }
    }
    return titles;
}

bool osdevlst_listOsDevices(HWND owner, tagHOPSYS* opsys)
{
    // Null is tested first, so the kind is never asked of a null pointer. Any object other than an
    // OS configuration is a programming error and ends in the assertion.
    if (opsys == nullptr || moscfg_kindOf(reinterpret_cast<ExplbObject>(opsys)) != TYPE_HOPSYS)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    OsDevicesDialog dialog(opsys);
    return dialog.doModal(owner, OSDEVLST_OS_DIALOG);
}
