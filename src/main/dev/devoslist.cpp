// LIST_DEVICE_OSCONFIGS: every OS configuration with a mark where the first
// device of a set is defined to it, from which the set is defined to the
// chosen configurations (DEVICE_OSCONFIG), removed from them, or included in
// their esoterics (INCLUDE_DEVICES_IN_ESOTERICS).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "devdlgs.h"
#include "devosshared.h"
#include "devtext.h"
#include "di/dierror.h"
#include "di/gen.h"
#include "di/opsysops.h"
#include "graf/ownrtext.h"
#include "hi/hopsys.h"
#include "main/dev/devoscheck.h"
#include "main/devcre5.h"
#include "main/devos.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"

namespace {

// Has to equal the number of tab-separated fields that drawRow builds, and the number of offsets
// onInitDialog fills.
constexpr int COLUMNS = 4;
// The most device numbers the esoterics warning lists.
constexpr size_t LISTED_NUMBERS = 8;

// The device number is the upper half of the id, shown as at least four hex digits: 0x01A30002
// gives "01A3", and the lower 16 bits are dropped.
std::string deviceNumberText(uint32_t devId)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04lX", static_cast<unsigned long>(devId >> 16));
    return text;
}

// Each list item is a configuration's record pointer and no text is stored, so rows are composed
// from the records whenever they are drawn. The buttons and a double click act on the selected
// records through define, remove and esoterics; after a change the list is repainted, not
// refilled.
class DeviceOsListDialog : public WinDialog {
public:
    explicit DeviceOsListDialog(OCL devices)
        : WinDialog(DEVOS_LIST_HELP, 1), deviceSet_(devices), devices_(ocl_records<tagHDEV>(devices))
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND, int code) override;
    void onMeasureItem(int, int, ULONG_PTR, UINT&, UINT& itemHeight) override;
    int onCompareItem(int, int, ULONG_PTR itemData1, int, ULONG_PTR itemData2) override;

private:
    HWND list() const { return GetDlgItem(hwnd, DEVOS_IDC_LIST); }
    void drawRow(const DRAWITEMSTRUCT& item);
    std::vector<tagHOPSYS*> selected() const;
    void updateButtons();
    void changed();
    void define(const std::vector<tagHOPSYS*>& opsyss);
    void remove(const std::vector<tagHOPSYS*>& opsyss);
    void esoterics(const std::vector<tagHOPSYS*>& opsyss);

    // The same devices in two forms: the set is what the host operations and other dialogs take,
    // the vector is what the loops here run over.
    OCL deviceSet_;
    std::vector<tagHDEV*> devices_;
    int32_t offsets_[COLUMNS] = {};
};

BOOL DeviceOsListDialog::onInitDialog(HWND)
{
    devos_showDevices(hwnd, deviceSet_, true);
    const RECT defined = getDlgItemRect(DEVOS_IDC_DEFINED_HEADER);
    // The first column is centred under its heading by the width of a check mark: a heading 60
    // wide and a mark 14 wide give (60 - 14) / 2 = 23. The other columns start where their
    // headings do, measured from the first heading's left edge.
    offsets_[0] = (defined.right - defined.left - static_cast<int32_t>(LOWORD(GetMenuCheckMarkDimensions()))) / 2;
    // The order must match that of the fields in drawRow, because the offsets are assigned by
    // position.
    const int headers[] = {DEVOS_IDC_OPSYS_HEADER, DEVOS_IDC_TYPE_HEADER, DEVOS_IDC_DESCRIPTION_HEADER_LIST};
    for (int i = 0; i < 3; ++i)
        offsets_[i + 1] = getDlgItemRect(headers[i]).left - defined.left;
    OclTemplate<tagHOPSYS> all(16);
    HOpsys_allSet(all.getOclRef());
    // Redrawing is off during the fill, so the list is painted once and not after each insertion.
    SendMessage(list(), WM_SETREDRAW, FALSE, 0);
    // The list is owner-drawn without LBS_HASSTRINGS, so the pointer passed as the string becomes
    // the item's data. Being sorted as well, the list asks onCompareItem where each new item
    // belongs.
    for (tagHOPSYS* opsys : all.toVector())
        SendMessage(list(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(opsys));
    SendMessage(list(), WM_SETREDRAW, TRUE, 0);
    gen_addScreenReaderHint(hwnd, RingString(MSGID_OS_CONFIGURATIONS_THAT_HAVE_DEVICES));
    updateButtons();
    return TRUE;
}

void DeviceOsListDialog::onMeasureItem(int, int, ULONG_PTR, UINT&, UINT& itemHeight)
{
    itemHeight = HIWORD(GetMenuCheckMarkDimensions());
}

// Both items are records, not strings, so the order is that of their ids under lstrcmp.
int DeviceOsListDialog::onCompareItem(int, int, ULONG_PTR itemData1, int, ULONG_PTR itemData2)
{
    return lstrcmp(reinterpret_cast<const tagHOPSYS*>(itemData1)->szId,
                   reinterpret_cast<const tagHOPSYS*>(itemData2)->szId);
}

void DeviceOsListDialog::drawRow(const DRAWITEMSTRUCT& item)
{
    // Nothing is drawn for a mere focus change, nor for item -1, which an empty list reports and
    // which has no record behind it.
    if (item.itemAction == ODA_FOCUS || item.itemID == static_cast<UINT>(-1))
        return;
    const auto* opsys = reinterpret_cast<const tagHOPSYS*>(item.itemData);
    // The mark is worked out anew at each drawing, so repainting is enough to show a changed
    // definition. Tabs separate the fields and must agree with offsets_.
    const std::string text = std::string(devos_definitionOf(devices_[0], opsys) != nullptr ? "Y" : "N") + "\t" +
                             devtext_slot(opsys->szId) + "\t" + devos_kindName(opsys->ulType) + "\t" +
                             devtext_slot(opsys->szDescription);
    ownrtext_drawTextInColumns(&item, text.c_str(), offsets_, COLUMNS, 0, FALSE);
}

LRESULT DeviceOsListDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Drawing requests for this list are answered here, with 1 for handled; every other message
    // goes to the base class.
    if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(DEVOS_IDC_LIST)) {
        drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

std::vector<tagHOPSYS*> DeviceOsListDialog::selected() const
{
    // Collects the records in list order, which is by id, so the dialogs for several
    // configurations come up in that order. The vector is a snapshot and does not follow later
    // selection changes.
    std::vector<tagHOPSYS*> chosen;
    for (int i = 0, n = static_cast<int>(SendMessage(list(), LB_GETCOUNT, 0, 0)); i < n; ++i)
        if (SendMessage(list(), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            chosen.push_back(
                reinterpret_cast<tagHOPSYS*>(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return chosen;
}

// The three actions need at least one selected configuration. This runs once after the fill and
// then at each selection change.
void DeviceOsListDialog::updateButtons()
{
    const BOOL any = SendMessage(list(), LB_GETSELCOUNT, 0, 0) > 0;
    for (int id : {DEVOS_IDC_DEFINE, DEVOS_IDC_REMOVE, DEVOS_IDC_ESOTERICS})
        EnableWindow(GetDlgItem(hwnd, id), any);
}

// Invalidating the whole list makes drawRow look up each definition again.
void DeviceOsListDialog::changed()
{
    InvalidateRect(list(), nullptr, TRUE);
    cancelToClose();
}

// Opens the definition dialog once per configuration, each time with a set of one. A result of 0
// ends the run and leaves the remaining configurations untouched, while those already done stay
// done.
void DeviceOsListDialog::define(const std::vector<tagHOPSYS*>& opsyss)
{
    for (tagHOPSYS* opsys : opsyss) {
        OclTemplate<tagHOPSYS> one(1);
        one.add(opsys);
        // Reset for each configuration, so one that was passed without an edit does not cause a
        // repaint because of an earlier one.
        int32_t edited = 0;
        if (devos_editDeviceOsDefinitions(hwnd, deviceSet_, one.getOcl(), &edited) == 0)
            return;
        if (edited)
            changed();
    }
}

void DeviceOsListDialog::remove(const std::vector<tagHOPSYS*>& opsyss)
{
    // A single definition among all pairs of device and configuration is enough to go on; only if
    // there is none is the user told so and nothing asked of the host.
    bool anyDefined = false;
    for (const tagHOPSYS* opsys : opsyss)
        for (const tagHDEV* device : devices_)
            anyDefined = anyDefined || devos_definitionOf(device, opsys) != nullptr;
    if (!anyDefined) {
        char text[128] = {};
        // The two endings follow the two counts separately: one device and two configurations give
        // "The device is not defined to the selected OS configurations".
        std::snprintf(text, sizeof text, "The device%s not defined to the selected OS configuration%s",
                      devices_.size() == 1 ? " is" : "s are", opsyss.size() == 1 ? "" : "s");
        int pressed = IDOK;
        gen_messageBox(&pressed, hwnd, text, main_getCaption(), MB_OK);
        return;
    }
    // Starting from IDNO means that only an explicit Yes leads to the removal.
    int pressed = IDNO;
    gen_messageBox(&pressed, hwnd, RingString(MSGID_ARE_YOU_SURE_YOU_WANT_3521), main_getCaption(), MB_YESNO);
    if (pressed != IDYES)
        return;
    OclTemplate<tagHOPSYS> set(static_cast<int32_t>(opsyss.size()));
    for (tagHOPSYS* opsys : opsyss)
        set.add(opsys);
    // All chosen configurations are handled in one unit of work, so a failure backs out the whole
    // removal, not just one configuration's part. The list is repainted only when uow_end
    // succeeds.
    uow_start(__FILE_NAME__, __LINE__);
    if (!HOpsysSet_makeHDevDisconnections(set.getOcl(), deviceSet_, hwnd)) {
        uow_backout();
        return;
    }
    if (uow_end(RingString(MSGID_DISCONNECT_DEVICE_S_FROM_OS)))
        changed();
}

void DeviceOsListDialog::esoterics(const std::vector<tagHOPSYS*>& opsyss)
{
    for (tagHOPSYS* opsys : opsyss) {
        // Every device of the set has to be defined to the configuration before its esoterics can
        // be chosen. The test is made as each configuration's turn comes, so a gap in the second
        // one stops the run after the first has been dealt with.
        std::vector<const tagHDEV*> undefined;
        for (const tagHDEV* device : devices_)
            if (devos_definitionOf(device, opsys) == nullptr)
                undefined.push_back(device);
        if (!undefined.empty()) {
            char head[RINGSTRING_SIZE] = {};
            std::snprintf(head, sizeof head, RingString(MSGID_FOLLOWING_DEVICE_MUST_BE_DEFINED),
                          undefined.size() == 1 ? "" : "s", devtext_slot(opsys->szId).c_str());
            std::string text = head;
            // With ten undefined devices the text gets the first eight numbers, separated by
            // commas, and then ",..." for the other two.
            for (size_t i = 0; i < undefined.size() && i < LISTED_NUMBERS; ++i)
                text += (i == 0 ? "    " : ",") + deviceNumberText(undefined[i]->ulDevId);
            if (undefined.size() > LISTED_NUMBERS)
                text += ",...";
            int pressed = IDOK;
            gen_messageBox(&pressed, hwnd, text.c_str(), main_getCaption(), MB_OK | MB_ICONWARNING);
            return;
        }
        // A result of 0 ends the run, so the remaining configurations are not offered.
        if (devos_includeInEsoterics(hwnd, deviceSet_, opsys) == 0)
            return;
        changed();
    }
}

LRESULT DeviceOsListDialog::onCommand(int id, HWND, int code)
{
    // A double click in the list counts as Define: the id is replaced and the code below runs as
    // for the button. A selection change only refreshes the buttons.
    if (id == DEVOS_IDC_LIST) {
        if (code == LBN_SELCHANGE)
            updateButtons();
        if (code != LBN_DBLCLK)
            return 0;
        id = DEVOS_IDC_DEFINE;
    } else if (code != BN_CLICKED || (id != DEVOS_IDC_DEFINE && id != DEVOS_IDC_REMOVE && id != DEVOS_IDC_ESOTERICS)) {
        return 0;
    }
    const std::vector<tagHOPSYS*> opsyss = selected();
    // Guards the three actions, which therefore get at least one configuration.
    if (opsyss.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return 0;
    }
    if (id == DEVOS_IDC_DEFINE)
        define(opsyss);
    else if (id == DEVOS_IDC_REMOVE)
        remove(opsyss);
    else
        esoterics(opsyss);
    return 0;
}

// onInitDialog reads the column positions from the heading controls, so moving a heading here
// moves its column in the list as well.
PlatDialog listTemplate()
{
    constexpr DWORD list = LBS_OWNERDRAWFIXED | LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL |
                           WS_BORDER | WS_TABSTOP;
    constexpr int w = 56, h = 14;
    return PlatDialog{DEVOS_LIST_DIALOG,
                      0,
                      "List Device <==> OS Configuration Definitions",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      330,
                      176,
                      {
                          DlgLText("Device number:", -1, 6, 6, 60, 8),
                          DlgLText("", DEVOS_IDC_NUMBER, 70, 6, 60, 8),
                          DlgLText("Number of devices:", -1, 6, 18, 64, 8),
                          DlgLText("", DEVOS_IDC_COUNT, 70, 18, 40, 8),
                          DlgLText(DEVCRE5_NOT_CONSECUTIVE, DEVOS_IDC_GAP, 120, 18, 130, 8, 0, WS_VISIBLE),
                          DlgCText("Defined", DEVOS_IDC_DEFINED_HEADER, 8, 36, 30, 8),
                          DlgLText("OS Config", DEVOS_IDC_OPSYS_HEADER, 42, 36, 44, 8),
                          DlgLText("Type", DEVOS_IDC_TYPE_HEADER, 90, 36, 30, 8),
                          DlgLText("Description", DEVOS_IDC_DESCRIPTION_HEADER_LIST, 124, 36, 120, 8),
                          DlgListBox(DEVOS_IDC_LIST, 6, 46, 252, 122, list),
                          DlgPushButton("&Define...", DEVOS_IDC_DEFINE, 268, 46, w, h, WS_TABSTOP),
                          DlgPushButton("&Remove", DEVOS_IDC_REMOVE, 268, 64, w, h, WS_TABSTOP),
                          DlgPushButton("&Esoterics...", DEVOS_IDC_ESOTERICS, 268, 82, w, h, WS_TABSTOP),
                          DlgDefPushButton("Cancel", IDCANCEL, 268, 6, w, h, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 268, 24, w, h, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// An unknown kind gives an empty string and not null, so drawRow can append the result directly.
const char* devos_kindName(uint32_t kind)
{
    return kind == 1 ? "KRQ" : kind == 2 ? "Hollo" : "";
}

void devos_showDevices(HWND dialog, OCL devices, bool lowest)
{
    tagHDEV* shown = reinterpret_cast<tagHDEV*>(ocl_at(devices, 0));
    if (lowest) {
        // With lowest, the call reorders the caller's own set and sets shown to the device to
        // display. The gap note is touched only in this case, as the esoterics dialog, which
        // passes false, has no such control.
        const int32_t gap = devcre5_sortAndCheckConsecutive(devices, &shown);
        ShowWindow(GetDlgItem(dialog, DEVOS_IDC_GAP), gap != 0 ? SW_SHOW : SW_HIDE);
    }
    // Three devices starting at 01A3 show "01A3, ..." with lowest, and plain "01A3" without it or
    // for a single device.
    const std::string number = deviceNumberText(shown->ulDevId) + (lowest && ocl_size(devices) > 1 ? ", ..." : "");
    SetDlgItemText(dialog, DEVOS_IDC_NUMBER, number.c_str());
    SetDlgItemText(dialog, DEVOS_IDC_COUNT, std::to_string(ocl_size(devices)).c_str());
}

int32_t devos_listDeviceOsConfigs(HWND owner, OCL devices)
{
    // The set must not be empty. The two checks that follow each return 0 before any dialog is
    // opened, so the list comes up only for devices of one type and model.
    LOCALASSERT(ocl_size(devices) > 0);
    if (errmess_complainIfNoDeepData(owner))
        return 0;
    if (!devos_sameTypeAndModel(ocl_records<tagHDEV>(devices))) {
        gen_messageInfo(RingString(MSGID_ALL_OF_DEVICES_MUST_BE));
        return 0;
    }
    DeviceOsListDialog dialog(devices);
    return dialog.doModal(owner, DEVOS_LIST_DIALOG) ? 1 : 0;
}

void devoslist_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, listTemplate());
}
