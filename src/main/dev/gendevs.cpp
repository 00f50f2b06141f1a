// "List Devices for Generic": the device-OS records of a generic in ranges
// of consecutive numbers of one type and model, each range expandable into
// its devices.
#include "main/dev/generics.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/generic.h"
#include "hi/hdev.h"
#include "main/dlgtemplate.h"
#include "main/explb.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"

#include "devdlgs.h"
#include "devtext.h"

namespace {

// The first record of a range and its device count (0 for one device).
struct DeviceRange {
    // Not owned: it points into the records gathered by generic_runListDevices, which keeps them
    // until the dialog has closed.
    const tagHDEVOS* first;
    int32_t count;
};

// A child's object: its range's place plus 1 above these bits, its own
// place from 1 below them; a range's object is its place plus 1.
constexpr int CHILD_SHIFT = 20;

// The ranges of the dialog that is open; the list box's callbacks read them.
std::vector<DeviceRange>*& openRanges()
{
    static std::vector<DeviceRange>* ranges = nullptr;
    return ranges;
}

// The device number is the upper half of ulDevId: 0x0A200000 gives 0x0A20. The lower half is not
// part of the number, and rangeExtends compares it separately.
uint32_t rangeNumberOf(const tagHDEVOS* record)
{
    return record->lpHDev->ulDevId >> 16;
}

// Compares neighbours only, so the records must come in ascending order for ranges to form. With
// equal types and lower halves, 0A20, 0A21, 0A23 make a range of two and a single device, since
// 0A23 is not 0A21 plus 1.
bool rangeExtends(const tagHDEVOS* previous, const tagHDEVOS* next)
{
    return rangeNumberOf(next) == rangeNumberOf(previous) + 1 &&
           (next->lpHDev->ulDevId & 0xFFFF) == (previous->lpHDev->ulDevId & 0xFFFF) &&
           devtext_definitionType(next) == devtext_definitionType(previous);
}

// A record whose device may sit in an alternate subchannel set starts no
// range; extending one does not ask.
std::vector<DeviceRange> deviceRangesOf(const std::vector<tagHDEVOS*>& records)
{
    std::vector<DeviceRange> ranges;
    // The loop has no step of its own: each pass moves i past one skipped record or past a whole
    // range.
    for (size_t i = 0; i < records.size();) {
        if (HDev_isAlternateSCHSAllowed(records[i]->lpHDev)) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        // Each candidate is compared with the record before it, not with the first of the range,
        // because the number has to rise by 1 each time.
        while (end < records.size() && rangeExtends(records[end - 1], records[end]))
            ++end;
        const auto n = static_cast<int32_t>(end - i);
        // A single device is stored with count 0, which makes rangeChildren return no children for
        // it and rangeText leave out the count.
        ranges.push_back(DeviceRange{records[i], n > 1 ? n : 0});
        i = end;
    }
    return ranges;
}

// Supplies the tree to the expandable list box. A negative level asks for the top rows, one per
// range; level 0 asks for the devices of the range in object; a device has no children. The result
// is the number of objects added.
int32_t rangeChildren(ExplbObject object, int32_t level, OCL* children)
{
    const std::vector<DeviceRange>& ranges = *openRanges();
    int32_t added = 0;
    if (level < 0) {
        for (size_t r = 0; r < ranges.size(); ++r, ++added)
            *children = ocl_add(*children, static_cast<ExplbObject>(r + 1));
    } else if (level == 0) {
        const int32_t count = ranges[static_cast<size_t>(object - 1)].count;
        // The third device of the second range becomes 2 << 20 | 3 = 2097155. Counting both places
        // from 1 keeps every object different from 0.
        for (int32_t p = 1; p <= count; ++p, ++added)
            *children = ocl_add(*children, object << CHILD_SHIFT | p);
    }
    return added;
}

void rangeText(ExplbObject object, int32_t level, LPSTR buffer, int32_t size)
{
    // Undoes the numbering of rangeChildren: a top row holds its place plus 1 directly, a device
    // holds it above CHILD_SHIFT. 2097155 >> 20 is 2, so index 1.
    const size_t r = static_cast<size_t>((level == 0 ? object : object >> CHILD_SHIFT) - 1);
    const DeviceRange& range = (*openRanges())[r];
    const uint32_t first = rangeNumberOf(range.first);
    // A range of three from 0A20 reads "0A20,3" before the tab. Its second device shows 0A20 + 2 -
    // 1 = 0A21. The type of the first record serves them all, because rangeExtends admits equal
    // types only.
    if (level == 0 && range.count > 1)
        std::snprintf(buffer, static_cast<size_t>(size), "%04X,%d\t%s", first, range.count,
                      devtext_definitionType(range.first).c_str());
    else
        std::snprintf(buffer, static_cast<size_t>(size), "%04X\t%s",
                      level == 0 ? first : first + static_cast<uint32_t>(object & ((1 << CHILD_SHIFT) - 1)) - 1,
                      devtext_definitionType(range.first).c_str());
}

// Lives on the stack of generic_runListDevices for as long as the modal dialog runs.
struct GenericDevicesParams {
    int32_t index;
    std::vector<DeviceRange> ranges;
    // Filled when a key goes down and used when it comes up, so both halves of a key press concern
    // the same row.
    int32_t keyRow = -1;
};

// Null until WM_INITDIALOG has stored the pointer, so it must not be followed for messages that
// arrive earlier.
GenericDevicesParams* devicesParamsOf(HWND dialog)
{
    return reinterpret_cast<GenericDevicesParams*>(GetWindowLongPtr(dialog, DWLP_USER));
}

PlatDialog genericDevicesTemplate()
{
    std::vector<PlatDialogItem> items = genid_items();
    // The temporary vector lives until the loop ends, and the reference is not const so that each
    // item can be moved out of it.
    for (PlatDialogItem& item : std::vector<PlatDialogItem>{
             DlgLText("Device", -1, 18, 44, 34, 8),
             DlgLText("Type", -1, 53, 44, 40, 8),
             DlgListBox(GENERIC_IDC_LIST, 6, 54, 130, 106,
                        LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
             DlgPushButton("Cancel", IDCANCEL, 144, 6, 50, 14, WS_TABSTOP),
             DlgPushButton("Help", IDC_DIALOG_HELP, 144, 24, 50, 14, WS_TABSTOP),
         })
        items.push_back(std::move(item));
    return PlatDialog{GENERIC_DEVICES_DIALOG,
                      0,
                      "List Devices for Generic",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      200,
                      170,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

void initGenericDevices(HWND dialog, GenericDevicesParams& p)
{
    char name[GENERIC_NAME_SIZE] = {};
    genid_show(dialog, p.index, name);
    HWND list = GetDlgItem(dialog, GENERIC_IDC_LIST);
    const int tabs[] = {6, 12, 47};
    SendMessage(list, LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(tabs));
    gen_prepareCustomizedListbox(list);
    // Has to precede explb_init, which receives the two callbacks that read this pointer.
    openRanges() = &p.ranges;
    explb_init(list, 1, rangeChildren, rangeText);
}

// A key of the list box's, answered in the dialog's result slot.
INT_PTR keyAnswer(HWND dialog, LRESULT value)
{
    // A dialog procedure's return value says only whether the message was handled; the sender of
    // the message gets the value stored here.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, value);
    return TRUE;
}

INT_PTR CALLBACK genericDevicesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        initGenericDevices(dialog, *devicesParamsOf(dialog));
        return TRUE;
    case EXPLB_KEYDOWN:
        return keyAnswer(
            dialog, explb_canExpandKey(GetDlgItem(dialog, GENERIC_IDC_LIST), wParam, &devicesParamsOf(dialog)->keyRow));
    case EXPLB_KEYUP:
        return keyAnswer(
            dialog, explb_onExpandKey(GetDlgItem(dialog, GENERIC_IDC_LIST), wParam, devicesParamsOf(dialog)->keyRow));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, GENERIC_DEVICES_HELP);
            return TRUE;
        case GENERIC_IDC_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK)
                explb_toggle(GetDlgItem(dialog, GENERIC_IDC_LIST), -1);
            return TRUE;
        default:
            return FALSE;
        }
    // The rows are released while the ranges can still be reached. The pointer is then cleared
    // because the vector belongs to the caller and ends soon after.
    case WM_DESTROY:
        explb_free(GetDlgItem(dialog, GENERIC_IDC_LIST));
        openRanges() = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void gendevs_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, genericDevicesTemplate());
}

int32_t generic_runListDevices(HWND owner, int32_t index)
{
    OclTemplate<tagHDEVOS> records(64);
    // A generic without device-OS records shows no dialog.
    if (generic_HDevOSSet(index, records.getOclRef()) == 0)
        return 0;
    // records must stay in scope until DialogBoxParam returns, as the ranges point to its records
    // instead of copying them.
    GenericDevicesParams p{index, deviceRangesOf(records.toVector())};
    DialogBoxParam(main_getModule(), GENERIC_DEVICES_DIALOG, owner, genericDevicesProc, reinterpret_cast<LPARAM>(&p));
    return 0;
}
