// The ranges, the selection and the device view that the device lists of
// an OS configuration and of an esoteric group share.
#include "osdevdlg.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genwin.h"
#include "di/hdevosocl.h"
#include "hi/hopsys.h"
#include "main/explb.h"
#include "main/mainlib.h"
#include "main/opsys/osdevlst.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_host.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;
// Must equal the number of OsDevKind enumerators, because a kind is cast straight to an index into
// openRanges, kChildren and views; a new kind needs an entry in each.
constexpr size_t KINDS = 4;

// The ranges each open dialog shows; the list boxes' callbacks read them.
std::array<const DeviceRangeList*, KINDS>& openRanges()
{
    // A slot is null except while a dialog of that kind has its list registered: registerList sets
    // it and onDestroy clears it.
    static std::array<const DeviceRangeList*, KINDS> ranges{};
    return ranges;
}

// The list box calls back with an object and a level only, so the kind is bound as a template
// argument to find the right slot, which must be set by then. A level below 0 asks for the top
// rows, one head per range; level 0 asks for the devices under a head; deeper levels add nothing.
template <OsDevKind Kind> int32_t rangeChildren(ExplbObject object, int32_t level, OCL* children)
{
    const DeviceRangeList& ranges = *openRanges()[static_cast<size_t>(Kind)];
    int32_t added = 0;
    if (level < 0) {
        for (int32_t r = 0; r < ranges.rangeCount(); ++r, ++added)
            *children = ocl_add(*children, reinterpret_cast<ExplbObject>(ranges.getHDev(r, 0)));
    } else if (level == 0) {
        const int32_t range = ranges.findRangeIndex(reinterpret_cast<const tagHDEV*>(object));
        const int32_t count = range < 0 ? 0 : ranges.countHDevsInRange(range);
        // A range of one device gets no children, as its head already shows that device. For a
        // range of three, places 0, 1 and 2 are added, so the first device stands both at level 0
        // and at level 1.
        for (int32_t p = 0; count > 1 && p < count; ++p, ++added)
            *children = ocl_add(*children, reinterpret_cast<ExplbObject>(ranges.getHDev(range, p)));
    }
    return added;
}

// The owner-drawn lists' rows have no text of their own.
void noText(ExplbObject, int32_t, LPSTR buffer, int32_t size)
{
    if (size > 0)
        buffer[0] = '\0';
}

void esotericText(ExplbObject object, int32_t level, LPSTR buffer, int32_t size)
{
    // Null while no list dialog has published its definitions; the text routine then leaves the
    // generic columns empty.
    const OsDefinitions* definitions = osdevdlg_openDefinitions();
    osdevlst_esotericDeviceText(*openRanges()[static_cast<size_t>(OsDevKind::listEsoteric)],
                                definitions != nullptr ? definitions->get() : nullptr, osdevdlg_genericsOpen(),
                                reinterpret_cast<const tagHDEV*>(object), level, buffer, size);
}

// Indexed by OsDevKind, so the order has to follow the enumerators.
constexpr ExplbEnumChildren kChildren[KINDS] = {rangeChildren<OsDevKind::listOs>, rangeChildren<OsDevKind::addOs>,
                                                rangeChildren<OsDevKind::listEsoteric>,
                                                rangeChildren<OsDevKind::addEsoteric>};

std::array<OsDevView, KINDS>& views()
{
    static std::array<OsDevView, KINDS> all{};
    return all;
}

} // namespace

OsDefinitions::~OsDefinitions()
{
    if (definitions_ != nullptr)
        ocl_del(definitions_);
}

// The old list is deleted first, so an OCL taken from get() before this call must not be used
// after it.
void OsDefinitions::load(const tagHOPSYS* opsys)
{
    if (definitions_ != nullptr)
        ocl_del(definitions_);
    opsys_ = opsys;
    definitions_ = ocl_new(64);
    hiHOpsys_HDevOSSet(opsys, &definitions_);
    // Lookups by HDevOSOcl_findPred follow, here in of() and in the esoteric list's row text, so
    // the sort comes once the set is complete.
    HDevOSOcl_sort(definitions_);
}

// The lookup takes the upper 16 bits of the id as the device number, so an id of 0x01A00000 is
// sought as 0x01A0. Call it after load(); index counts only when found is set.
const tagHDEVOS* OsDefinitions::of(const tagHDEV* device) const
{
    int32_t index = -1;
    int32_t found = 0;
    HDevOSOcl_findPred(definitions_, device->ulDevId >> 16, device, &index, &found);
    return found != 0 ? reinterpret_cast<const tagHDEVOS*>(ocl_at(definitions_, index)) : nullptr;
}

// Returned by reference so that the list dialog can both publish its definitions and withdraw them
// through the same call.
const OsDefinitions*& osdevdlg_openDefinitions()
{
    static const OsDefinitions* open = nullptr;
    return open;
}

bool& osdevdlg_genericsOpen()
{
    static bool open = false;
    return open;
}

// The extra one keeps the size passed at 1 or more, even for an empty vector.
DeviceSet::DeviceSet(const std::vector<tagHDEV*>& devices) : set_(static_cast<int32_t>(devices.size()) + 1)
{
    for (tagHDEV* device : devices)
        set_.add(device);
}

bool osdevdlg_confirmed(HWND dialog, int32_t question)
{
    // Starts as No, so a message box that stores no answer does not count as consent.
    int pressed = IDNO;
    gen_messageBox(&pressed, dialog, RingString(question), main_getCaption(), MB_YESNO);
    return pressed == IDYES;
}

HWND DeviceRangeDialog::list() const
{
    return GetDlgItem(hwnd, OSDEVLST_IDC_LIST);
}

// Text mode brings in esotericText, which reads the listEsoteric slot whatever kind_ is, so only a
// dialog of that kind can use it.
void DeviceRangeDialog::registerList(bool textMode, const int* tabs, int tabCount)
{
    if (tabCount > 0)
        SendMessage(list(), LB_SETTABSTOPS, static_cast<WPARAM>(tabCount), reinterpret_cast<LPARAM>(tabs));
    gen_prepareCustomizedListbox(list());
    // Set before explb_init, since the callbacks handed over there dereference this slot. It
    // points to the member itself, so refill can change the ranges without registering again.
    openRanges()[static_cast<size_t>(kind_)] = &ranges_;
    registered_ = true;
    explb_init(list(), textMode ? 1 : 0, kChildren[static_cast<size_t>(kind_)], textMode ? esotericText : noText);
}

// May run before registerList, as both startView and the esoteric dialog do; then just the ranges
// and the item limit are prepared. The limit is never lowered here: 10 devices in 3 ranges ask for
// 14, and a higher limit stays.
void DeviceRangeDialog::refill(const OclTemplate<tagHDEV>& devices)
{
    ranges_.collectRanges(devices, nullptr);
    // Every device may be shown, each range's head twice.
    explb_setMaxItems(std::max(explb_maxItems(), devices.size() + ranges_.rangeCount() + 1));
    if (registered_)
        explb_refill(list(), -1);
}

std::vector<tagHDEV*> DeviceRangeDialog::selected() const
{
    return osdevlst_selectedDevices(list(), ranges_);
}

std::vector<tagHDEV*> DeviceRangeDialog::selectedOrTell() const
{
    std::vector<tagHDEV*> devices = selected();
    if (devices.empty())
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    return devices;
}

int32_t DeviceRangeDialog::rangeCount(const ExplbItem& row) const
{
    if (row.level != 0)
        return 0;
    const int32_t range = ranges_.findRangeIndex(reinterpret_cast<const tagHDEV*>(row.object));
    const int32_t count = range < 0 ? 0 : ranges_.countHDevsInRange(range);
    return count > 1 ? count : 0;
}

LRESULT DeviceRangeDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The row is kept in keyRow_ between the two messages: key-down hands over its address, key-up
    // passes the value back.
    if (message == EXPLB_KEYDOWN)
        return keyAnswer(explb_canExpandKey(list(), wParam, &keyRow_));
    if (message == EXPLB_KEYUP)
        return keyAnswer(explb_onExpandKey(list(), wParam, keyRow_));
    return WinDialog::handleMessage(message, wParam, lParam);
}

LRESULT DeviceRangeDialog::onDestroy()
{
    // The list is released while the slot and ranges_ are still filled, so a callback made during
    // the release would find them. A dialog destroyed before registerList skips the release.
    if (registered_)
        explb_free(list());
    registered_ = false;
    openRanges()[static_cast<size_t>(kind_)] = nullptr;
    ranges_ = DeviceRangeList();
    return 0;
}

// The return value of a dialog procedure only says that the message was handled; the sender reads
// the actual answer from DWLP_MSGRESULT.
LRESULT DeviceRangeDialog::keyAnswer(LRESULT value)
{
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, value);
    return TRUE;
}

OsDevView& osdevdlg_view(OsDevKind kind)
{
    return views()[static_cast<size_t>(kind)];
}

// The elements are overwritten in place, so a reference from osdevdlg_view stays bound. With
// opened false again, the next startView initialises the filter as on a first opening.
void osdevlst_forget()
{
    views() = {};
}

DeviceViewDialog::DeviceViewDialog(OsDevKind kind, int32_t helpId, tagHOPSYS* opsys)
    : DeviceRangeDialog(kind, helpId), state_(osdevdlg_view(kind)), opsys_(opsys)
{
}

namespace {

// The view buttons and the mode each shows.
struct ModeButton {
    int id;
    int32_t mode;
};
// Read in both directions: startView goes from mode to button, viewCommand from button to mode.
constexpr ModeButton kModeButtons[] = {
    {OSDEVLST_IDC_PARAMETERS, DEVVIEW_MODE_PARAMETERS},
    {OSDEVLST_IDC_CONTROL_UNITS, DEVVIEW_MODE_CONTROL_UNITS},
    {OSDEVLST_IDC_SERIAL, DEVVIEW_MODE_SERIAL},
    {OSDEVLST_IDC_DESCRIPTION, DEVVIEW_MODE_DESCRIPTION},
};

} // namespace

// The order matters: the filter is initialised before the view is laid out with it, and both are
// ready before the virtual rebuild() uses them. Registering comes last, so this first rebuild only
// forms the ranges and leaves the list box alone.
void DeviceViewDialog::startView(int32_t initialMode, bool osColumn, bool parameterFilter, bool osDefinitionFilter)
{
    const bool first = !state_.opened;
    if (first)
        devview_initAttributes(&state_.filter, parameterFilter ? 1 : 0, osDefinitionFilter ? 1 : 0);
    state_.opened = true;
    const int32_t delta =
        devview_resize(&state_.view, hwnd, initialMode, 1, osColumn ? 1 : 0, &state_.filter, opsys_, first ? 1 : 0);
    osdevlst_widenDialog(hwnd, delta);
    EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_COLUMNS), state_.view.mode == DEVVIEW_MODE_PARAMETERS);
    for (const ModeButton& b : kModeButtons)
        if (b.mode == state_.view.mode)
            CheckDlgButton(hwnd, b.id, BST_CHECKED);
    CheckDlgButton(hwnd, OSDEVLST_IDC_USE_FILTER, devfltr_getValue(&state_.filter) ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_FILTER), devfltr_getValue(&state_.filter) != 0);
    rebuild();
    registerList(false, nullptr, 0);
}

// The set of devices does not depend on the mode, so the ranges stay and a repaint is enough; each
// visible row then comes back as WM_DRAWITEM and goes to paintRow.
void DeviceViewDialog::changeMode(int32_t mode)
{
    EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_COLUMNS), mode == DEVVIEW_MODE_PARAMETERS);
    osdevlst_widenDialog(hwnd, devview_build(&state_.view, mode, &state_.filter, opsys_));
    InvalidateRect(list(), nullptr, TRUE);
}

bool DeviceViewDialog::viewCommand(int id)
{
    for (const ModeButton& b : kModeButtons)
        if (b.id == id) {
            changeMode(b.mode);
            return true;
        }
    switch (id) {
    case OSDEVLST_IDC_COLUMNS:
        // Runs the mode change even when the parameters are already shown, because the view has to
        // be built again with the edited columns.
        if (devfltr_editColumns(hwnd, opsys_, &state_.filter))
            changeMode(DEVVIEW_MODE_PARAMETERS);
        return true;
    case OSDEVLST_IDC_FILTER:
        // Only the parameter filter asks for the configuration's columns.
        devfltr_editFilter(hwnd, &state_.filter, state_.filter.parameterMode ? opsys_ : nullptr);
        rebuild();
        return true;
    case OSDEVLST_IDC_USE_FILTER: {
        const bool on = IsDlgButtonChecked(hwnd, OSDEVLST_IDC_USE_FILTER) == BST_CHECKED;
        EnableWindow(GetDlgItem(hwnd, OSDEVLST_IDC_FILTER), on);
        // Stored before rebuild(), which picks the candidates by the filter's current state.
        devfltr_setValue(&state_.filter, on ? 1 : 0);
        rebuild();
        return true;
    }
    default:
        return false;
    }
}

// Each call needs its filterPassEnd, which frees what the filter holds for the pass and restores
// the cursor; filtered() keeps the two together.
void DeviceViewDialog::filterPassStart()
{
    pushAndReplaceCursor(WAIT_CURSOR);
    devfltr_revalidate(&state_.filter);
}

void DeviceViewDialog::filterPassEnd()
{
    devfltr_free(&state_.filter);
    popCursor();
}

LRESULT DeviceViewDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(OSDEVLST_IDC_LIST)) {
        // itemID is unsigned and an empty list box sends -1 in it, hence the cast to int in the
        // test below. itemData must be the row's ExplbItem.
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // A focus change alone changes nothing drawn.
        if (item.itemAction == ODA_FOCUS || static_cast<int>(item.itemID) < 0 || item.itemData == 0)
            return TRUE;
        const auto* row = reinterpret_cast<const ExplbItem*>(item.itemData);
        char prefix[32] = {};
        explb_itemText(list(), row, prefix, sizeof prefix);
        paintRow(item, *row, prefix);
        return TRUE;
    }
    return DeviceRangeDialog::handleMessage(message, wParam, lParam);
}

// Widens the dialog and shifts the controls on its right by the same amount; a negative delta
// narrows it. With a delta of 40, a frame of 500 becomes 540 and a button at 420 moves to 460, its
// size unchanged. Ids that a dialog lacks are skipped, so one set of ids serves several dialogs.
void osdevlst_widenDialog(HWND dialog, int32_t delta)
{
    if (delta == 0)
        return;
    RECT frame{};
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + delta, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const int id : {OSDEVLST_IDC_PARAMETER_GROUP, OSDEVLST_IDC_EDIT, OSDEVLST_IDC_GROUP_EDIT, OSDEVLST_IDC_ADD,
                         OSDEVLST_IDC_REMOVE, IDCANCEL, IDC_DIALOG_HELP}) {
        HWND control = GetDlgItem(dialog, id);
        if (control == nullptr)
            continue;
        RECT r{};
        GetWindowRect(control, &r);
        // GetWindowRect gives screen coordinates, while MoveWindow places a child in its parent's
        // client coordinates.
        gen_rcScreenToClient(dialog, &r);
        MoveWindow(control, r.left + delta, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

// A selected head stands for its whole range, expanded or not, and seen keeps each device to one
// entry in order of first appearance. With the range A, B, C expanded and the head and B selected,
// the head yields A, B and C, and the later row of B adds nothing.
std::vector<tagHDEV*> osdevlst_selectedDevices(HWND listBox, const DeviceRangeList& ranges)
{
    std::vector<tagHDEV*> devices;
    std::unordered_set<const tagHDEV*> seen;
    const auto add = [&](tagHDEV* device) {
        if (seen.insert(device).second)
            devices.push_back(device);
    };
    for (int32_t row = 0, n = static_cast<int32_t>(SendMessage(listBox, LB_GETCOUNT, 0, 0)); row < n; ++row) {
        // LB_GETSEL gives 0 for an unselected row and a negative value on error; both are passed
        // over.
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
