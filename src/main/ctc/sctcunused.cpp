// The CTC objects no connection uses ("UNUSED_SCTC"): CTC control units
// with their device groups, CTC devices without a control unit, and links
// of CTC control units that carry no connection; each kind deleted by
// selection, or all of them at once, each deletion a unit of its own.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/hcuchpidapply.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/objname.h"
#include "di/sctc.h"
#include "di/sctcremove.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"
#include "sctcshared.h"

namespace {

// Runs the modal dialog that lists unused CTC control units, devices and links and deletes them,
// by selection or all together. Opening it publishes a state on the caller's stack through one
// module pointer, which the dialog procedure reads for each message. Each list row carries its
// record's pointer as item data; a delete collects those pointers, changes the model inside a unit
// of work, and touches the rows only after the unit has ended. Control unit rows are drawn by the
// dialog itself, so their text, height and painting must agree on the same line layout.
constexpr uint32_t SCTCUNUSED_NO_CU_ADDRESS = 255;
constexpr INT SCTCUNUSED_DEVICE_TAB = 32;
// Tab stops are in dialog units from the list's left edge and belong to the headings in the
// template: list left 12 plus stop 32 plus 1 is the Device heading's 45, and 12 + 232 + 1 is
// CUADD's 245. Move a heading and its stop together. Seven stops part the eight fields of a link
// row.
constexpr INT SCTCUNUSED_LINK_TABS[] = {32, 76, 124, 148, 169, 200, 232};

// Lives for one run of the dialog. cu and device only say what to preselect and may be null;
// cancelled is an optional output for the caller. changed becomes the dialog's result,
// devicesColumn is a pixel offset within the control unit list, and the pens and brush are made at
// initialization and freed on WM_DESTROY.
struct UnusedState {
    tagHCU* cu = nullptr;
    tagHDEV* device = nullptr;
    int32_t* cancelled = nullptr;
    bool changed = false;
    int32_t closeOnce = 0;
    int devicesColumn = 0;
    HPEN windowPen = nullptr;
    HPEN highlightPen = nullptr;
    HBRUSH highlightBrush = nullptr;
};
// Null except while the dialog runs; the dialog procedure handles nothing without it.
UnusedState* g_unused = nullptr;

PlatDialog sctcunused_template()
{
    // LBS_HASSTRINGS matters for the owner-drawn list too: measuring and drawing read the row text
    // back from the control. LBS_SORT means a new row need not land at the end, so its position
    // must be taken from LB_ADDSTRING's result. LBS_EXTENDEDSEL is what the multiple-selection
    // messages below rely on.
    constexpr DWORD common = LBS_EXTENDEDSEL | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                             WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return PlatDialog{SCTCDLGS_UNUSED_DIALOG,
                      0,
                      "View Unused CTC Control Units, Devices, and CHPID Connections",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      420,
                      276,
                      {
                          DlgGroupBox("Control Units", -1, 7, 4, 150, 150),
                          DlgLText("Number", 3029, 13, 14, 34, 8),
                          DlgLText("Devices", SCTCUNUSED_IDC_DEVICES_COLUMN, 52, 14, 60, 8),
                          DlgListBox(SCTCUNUSED_IDC_CUS, 12, 24, 140, 106, common | LBS_OWNERDRAWVARIABLE),
                          DlgPushButton("&Delete", SCTCUNUSED_IDC_DELETE_CUS, 57, 134, 50, 14, WS_TABSTOP),
                          DlgGroupBox("Devices", -1, 163, 4, 110, 150),
                          DlgLText("Device", 3038, 169, 14, 30, 8),
                          DlgLText("Type", 3039, 201, 14, 40, 8),
                          DlgListBox(SCTCUNUSED_IDC_DEVICES, 168, 24, 100, 106, common | LBS_USETABSTOPS),
                          DlgPushButton("De&lete", SCTCUNUSED_IDC_DELETE_DEVICES, 193, 134, 50, 14, WS_TABSTOP),
                          DlgGroupBox("CHPID Connections", -1, 7, 158, 406, 112),
                          DlgLText("Control Unit", 3040, 13, 168, 30, 8),
                          DlgLText("Device", 3041, 45, 168, 40, 8),
                          DlgLText("Proc./CSS", 3042, 89, 168, 46, 8),
                          DlgLText("CHPID", 3043, 137, 168, 24, 8),
                          DlgLText("Type", 3044, 161, 168, 20, 8),
                          DlgLText("Dyn. Sw.", 3045, 182, 168, 30, 8),
                          DlgLText("Link Addr.", 3046, 213, 168, 32, 8),
                          DlgLText("CUADD", 3047, 245, 168, 30, 8),
                          DlgListBox(SCTCUNUSED_IDC_LINKS, 12, 178, 396, 70, common | LBS_USETABSTOPS),
                          DlgPushButton("Dele&te", SCTCUNUSED_IDC_DELETE_LINKS, 185, 252, 50, 14, WS_TABSTOP),
                          DlgPushButton("Delete &All", SCTCUNUSED_IDC_DELETE_ALL, 300, 14, 60, 14, WS_TABSTOP),
                          DlgDefPushButton("OK", IDOK, 300, 36, 60, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 300, 54, 60, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 300, 72, 60, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

uint32_t sctcunused_number(const tagHDEV* device)
{
    // The device number is the upper half of the id: 0x0E400001 gives 0x0E40.
    return device->ulDevId >> 16;
}

// The devices from start on that follow each other in number with the
// first one's type and model.
size_t listsctc_deviceGroupSize(const std::vector<tagHDEV*>& devices, size_t start)
{
    // Needs a valid start and devices sorted by number. Each number is compared with the one
    // before it, but type and model with the first: 0500, 0501, 0502, 0504 of one type and model
    // give 3 from the first and 1 from the last. The result is at least 1, so a caller stepping by
    // it always moves on.
    size_t end = start + 1;
    while (end < devices.size() && sctcunused_number(devices[end]) == sctcunused_number(devices[end - 1]) + 1 &&
           std::strcmp(devices[end]->szDevUnit, devices[start]->szDevUnit) == 0 &&
           std::strcmp(devices[end]->szDevModel, devices[start]->szDevModel) == 0)
        ++end;
    return end - start;
}

std::string listsctc_unusedCuText(const tagHCU* cu)
{
    // Line one is the unit's number and each further line a device group, as in "0500\n0E40,8
    // (B)\n0E50,4\n". The row height and the drawing count on this order and on the closing line
    // feed. Four zero-padded digits make the list's text sort follow the unit numbers.
    std::string text = sctcdlgs_hex("%04.4lX", cu->ulCuNumber) + "\n";
    OclTemplate<tagHDEV> sorted(16);
    HCu_sortedHDevSet(cu, sorted.getOclRef());
    const std::vector<tagHDEV*> devices = sorted.toVector();
    for (size_t i = 0; i < devices.size();) {
        const size_t count = listsctc_deviceGroupSize(devices, i);
        text += sctcdlgs_hex("%04.4lX", sctcunused_number(devices[i])) + "," + std::to_string(count) +
                (std::strcmp(devices[i]->szDevUnit, "BCTC") == 0 ? " (B)" : "") + "\n";
        i += count;
    }
    return text;
}

std::string listsctc_unusedLinkText(const tagHCUCHPID* link)
{
    const tagHCU* cu = link->lpHCu;
    tagHCHPID* chpid = link->lpHChpid;
    OclTemplate<tagHDEV> devices(16);
    HCu_sortedHDevSet(cu, devices.getOclRef());
    tagHCP* container = HChpid_getHCP(chpid);
    const tagHCUPROC* definition = HCuProc_find(cu, container);
    // Fields that don't apply are left empty but keep their tab, or the later values would slide
    // under the wrong headings. The device shown is the first in sorted order. CUADD comes from
    // the unit's definition for the processor or CSS owning the CHPID and stays blank without a
    // definition or with 255; an address of 0 is shown as "0".
    return sctcdlgs_hex("%04.4lX", cu->ulCuNumber) + "\t" +
           (devices.size() > 0 ? sctcdlgs_hex("%04.4lX", sctcunused_number(devices.at(0))) : "") + "\t" +
           HCP_getId(container) + "\t" + sctcdlgs_hex("%2.2lX", chpid->ulChpid) + "\t" + HChpid_szType(chpid) + "\t" +
           (chpid->eDynamicSwIdPresent == 'Y' ? sctcdlgs_hex("%2.2lX", chpid->ulDynamicSwId) : "") + "\t" +
           (link->eDLAFlg == 'Y' ? sctcdlgs_hex("%2.2lX", link->ulDLA) : "") + "\t" +
           (definition != nullptr && definition->ulCuAddr != SCTCUNUSED_NO_CU_ADDRESS
                ? sctcdlgs_hex("%1.1lX", definition->ulCuAddr)
                : "");
}

// Empties the list and adds the rows with their records, selecting those
// the predicate picks and scrolling the first of them to the top.
template <class T, class Text, class Pick>
void sctcunused_fill(HWND dialog, int id, int32_t (*collect)(OCL*), Text text, Pick pick)
{
    ScopedCursor wait(SCTCDLGS_WAIT_CURSOR);
    HWND list = GetDlgItem(dialog, id);
    // Redrawing is held back until the list is complete, which avoids flicker; it has to be
    // switched on again at the end or the list would stop painting.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    OclTemplate<T> records(16);
    collect(records.getOclRef());
    for (T* record : records.toVector()) {
        // The temporary string lives until SendMessage returns, which is enough because the list
        // keeps its own copy. For the owner-drawn list WM_MEASUREITEM arrives during this call,
        // before the item data is set, so the height must come from the text.
        const LRESULT index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(record).c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(record));
    }
    int first = -1;
    const auto rows = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // Selecting waits until all rows are in, as sorting can still shift earlier ones. The records
    // come from the item data because row order need not match the order of collection.
    for (int row = 0; row < rows; ++row) {
        if (!pick(reinterpret_cast<T*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0))))
            continue;
        SendMessage(list, LB_SETSEL, TRUE, row);
        if (first < 0)
            first = row;
    }
    if (first >= 0)
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(first), 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
}

void sctcunused_fillCus(HWND dialog, const tagHCU* preselected)
{
    // The predicate compares pointers, so the preselected unit must be the same object the
    // collection returns; null selects nothing.
    sctcunused_fill<tagHCU>(dialog, SCTCUNUSED_IDC_CUS, SCTC_unusedHCuSet, listsctc_unusedCuText,
                            [&](const tagHCU* cu) { return preselected != nullptr && cu == preselected; });
}

void sctcunused_fillDevices(HWND dialog, const tagHDEV* preselected)
{
    sctcunused_fill<tagHDEV>(
        dialog, SCTCUNUSED_IDC_DEVICES, SCTC_unusedHDevSet,
        [](const tagHDEV* device) {
            return sctcdlgs_hex("%04.4lX", sctcunused_number(device)) + "\t" + device->szDevUnit;
        },
        [&](const tagHDEV* device) { return preselected != nullptr && device == preselected; });
}

void sctcunused_fillLinks(HWND dialog, const tagHCU* preselected)
{
    // Matches by control unit rather than by link, so several rows can be selected when the unit
    // has several unused links.
    sctcunused_fill<tagHCUCHPID>(
        dialog, SCTCUNUSED_IDC_LINKS, SCTC_unusedHCuChpidSet, listsctc_unusedLinkText,
        [&](const tagHCUCHPID* link) { return preselected != nullptr && link->lpHCu == preselected; });
}

// The selected rows' records, first to last.
std::vector<int> sctcunused_selectedRows(HWND list)
{
    // A count of zero or LB_ERR gives an empty result. LB_GETSELITEMS fills in the row indexes in
    // ascending order, which the backward removal in sctcunused_deleteSelected depends on.
    const auto count = static_cast<int>(SendMessage(list, LB_GETSELCOUNT, 0, 0));
    std::vector<int> rows(count > 0 ? static_cast<size_t>(count) : 0);
    if (count > 0)
        SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

void sctcunused_changed(HWND dialog, UnusedState& s)
{
    // Called only after a unit has ended successfully. The flag is never reset, so the dialog
    // reports a change even if it is later left through Cancel.
    s.changed = true;
    gen_cancelToClose(dialog, &s.closeOnce);
}

// One kind's delete of the selected rows in a unit of its own; true when
// the unit ended, and then the rows are gone.
bool sctcunused_deleteSelected(HWND dialog, UnusedState& s, int id, int32_t nameId, int32_t undoId,
                               const std::function<bool(OCL)>& remove)
{
    HWND list = GetDlgItem(dialog, id);
    const std::vector<int> rows = sctcunused_selectedRows(list);
    if (rows.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return false;
    }
    if (gen_confirmDelete(dialog, RingString(nameId)) != 1)
        return false;
    // The records are fetched while the row indexes still hold, and before the unit starts, so
    // that nothing but the removal itself runs inside it.
    OclTemplate<void> records(static_cast<int32_t>(rows.size()) + 1);
    for (int row : rows)
        records.add(reinterpret_cast<void*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
    if (uow_start(__FILE_NAME__, __LINE__) == 0)
        return false;
    // A failed removal is backed out and the rows stay as they were, still matching the model.
    if (!remove(records.getOcl())) {
        uow_backout();
        return false;
    }
    if (uow_end(RingString(undoId)) != 1)
        return false;
    // Rows go from last to first because each deletion moves the later ones up: with rows 2, 5 and
    // 7, removing 2 first would turn 5 into 4 and 7 into 6.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(*row), 0);
    sctcunused_changed(dialog, s);
    return true;
}

void listsctc_deleteUnusedCus(HWND dialog, UnusedState& s)
{
    // Deleting a control unit also takes its links, so the link list is filled again; otherwise
    // its rows would keep pointers to links that are gone. Nothing is refilled when the delete was
    // declined or failed.
    if (sctcunused_deleteSelected(dialog, s, SCTCUNUSED_IDC_CUS, MSGID_CTC_CONTROL_UNITS,
                                  MSGID_DELETION_OF_CTC_CONTROL_UNITS,
                                  [&](OCL cus) { return SCTC_deleteHCus(cus, dialog) == 1; }))
        sctcunused_fillLinks(dialog, nullptr);
}

void listsctc_deleteUnusedDevices(HWND dialog, UnusedState& s)
{
    sctcunused_deleteSelected(dialog, s, SCTCUNUSED_IDC_DEVICES, MSGID_CTC_DEVICES, MSGID_DELETION_OF_CTC_DEVICES,
                              [&](OCL devices) { return SCTC_deleteHDevs(devices, dialog) == 1; });
}

void listsctc_disconnectUnusedLinks(HWND dialog, UnusedState& s)
{
    // Only the connection is removed here, through the same confirm, unit and row removal as the
    // other kinds.
    sctcunused_deleteSelected(dialog, s, SCTCUNUSED_IDC_LINKS, MSGID_CONNECTION_S_TO_CTC_CONTROL,
                              MSGID_DISCONNECT_CTC_CONTROL_UNITS,
                              [&](OCL links) { return HCuChpidSet_disconnect(links, dialog); });
}

// Deleting units takes some links and devices with them: what is left of
// each kind is collected again before it goes.
bool sctcunused_deleteAll(HWND dialog, bool links, bool devices)
{
    OclTemplate<tagHCU> cus(16);
    // Control units go first. An empty collection counts as success and skips the call; any
    // failure returns false at once and leaves the backout of the whole unit to the caller.
    if (SCTC_unusedHCuSet(cus.getOclRef()) > 0 && SCTC_deleteHCus(cus.getOcl(), dialog) != 1)
        return false;
    OclTemplate<tagHCUCHPID> leftLinks(16);
    if (links && SCTC_unusedHCuChpidSet(leftLinks.getOclRef()) > 0 &&
        !HCuChpidSet_disconnect(leftLinks.getOcl(), dialog))
        return false;
    OclTemplate<tagHDEV> leftDevices(16);
    // True when devices were not asked for, when none are left after the earlier steps, or when
    // deleting the rest succeeded; the order of the tests keeps the delete from running on an
    // empty set.
    return !devices || SCTC_unusedHDevSet(leftDevices.getOclRef()) == 0 ||
           SCTC_deleteHDevs(leftDevices.getOcl(), dialog) == 1;
}

void listsctc_deleteAllUnused(HWND dialog, UnusedState& s)
{
    if (gen_confirmDelete(dialog, RingString(MSGID_ALL_UNUSED_CTC_OBJECTS)) != 1)
        return;
    OclTemplate<void> cus(16);
    OclTemplate<void> devices(16);
    OclTemplate<void> links(16);
    // These collections only tell which kinds have anything to delete; sctcunused_deleteAll
    // collects its own. With all three empty the function returns before a unit is opened, so no
    // empty step is recorded.
    const bool anyCus = SCTC_unusedHCuSet(cus.getOclRef()) > 0;
    const bool anyDevices = SCTC_unusedHDevSet(devices.getOclRef()) > 0;
    const bool anyLinks = SCTC_unusedHCuChpidSet(links.getOclRef()) > 0;
    if (!anyCus && !anyDevices && !anyLinks)
        return;
    if (uow_start(__FILE_NAME__, __LINE__) == 0)
        return;
    if (!sctcunused_deleteAll(dialog, anyLinks, anyDevices)) {
        uow_backout();
        return;
    }
    if (uow_end(RingString(MSGID_DELETION_OF_ALL_UNUSED_CTC)) != 1)
        return;
    // All three lists are rebuilt from the model instead of removing rows, since the deletion can
    // have reached every kind.
    sctcunused_changed(dialog, s);
    sctcunused_fillCus(dialog, nullptr);
    sctcunused_fillDevices(dialog, nullptr);
    sctcunused_fillLinks(dialog, nullptr);
}

UINT sctcunused_rowHeight(const std::string& text)
{
    // The number shares its line with the first device group, so it isn't counted: a number and
    // three groups are four lines of text but three of height. With a mark of 15 pixels that is 45
    // + 180 / 100 = 46. A unit without devices still gets one line, 16 pixels.
    const auto lines = static_cast<UINT>(sctcdlgs_lines(text).size() > 1 ? sctcdlgs_lines(text).size() - 1 : 1);
    const UINT mark = sctcdlgs_checkMarkHeight();
    return mark * lines + mark * 12 / 100;
}

void listsctc_drawUnusedCu(const DRAWITEMSTRUCT& item, const UnusedState& s)
{
    // A change of focus alone needs no repaint here, and an empty list box sends an item id of -1,
    // for which there is no text to read.
    if (item.itemAction == ODA_FOCUS || static_cast<int>(item.itemID) < 0)
        return;
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The background color is set along with the text color because TextOut fills the cells behind
    // the characters with it in opaque mode.
    const COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    HGDIOBJ oldPen = SelectObject(dc, selected ? s.highlightPen : s.windowPen);
    HGDIOBJ oldBrush = selected ? SelectObject(dc, s.highlightBrush) : SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const RECT& r = item.rcItem;
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    const std::vector<std::string> lines =
        sctcdlgs_lines(sctcdlgs_itemText(item.hwndItem, static_cast<int>(item.itemID)));
    const int step = static_cast<int>(sctcdlgs_checkMarkHeight());
    for (size_t i = 0; i < lines.size(); ++i) {
        const int x = i == 0 ? r.left : r.left + s.devicesColumn;
        const int y = i == 0 ? r.top : r.top + static_cast<int>(i - 1) * step;
        TextOut(dc, x, y, lines[i].c_str(), static_cast<int>(lines[i].size()));
    }
    // The device context is not ours to keep, and the pens and brush must not be selected in it
    // when WM_DESTROY deletes them.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

void sctcunused_init(HWND dialog, UnusedState& s)
{
    const int devicesHeading[] = {SCTCUNUSED_IDC_DEVICES_COLUMN};
    // Measured from the heading control rather than from the template's numbers, which are dialog
    // units, while drawing needs pixels.
    s.devicesColumn =
        sctcdlgs_columns(dialog, GetDlgItem(dialog, SCTCUNUSED_IDC_CUS), devicesHeading, std::size(devicesHeading))
            .at(0);
    SendDlgItemMessage(dialog, SCTCUNUSED_IDC_DEVICES, LB_SETTABSTOPS, 1,
                       reinterpret_cast<LPARAM>(&SCTCUNUSED_DEVICE_TAB));
    SendDlgItemMessage(dialog, SCTCUNUSED_IDC_LINKS, LB_SETTABSTOPS, std::size(SCTCUNUSED_LINK_TABS),
                       reinterpret_cast<LPARAM>(SCTCUNUSED_LINK_TABS));
    // Filling the control unit list sends WM_MEASUREITEM back to the dialog procedure, so g_unused
    // must already be set; measuring needs neither the pens nor the brush made below.
    sctcunused_fillCus(dialog, s.cu);
    sctcunused_fillDevices(dialog, s.device);
    sctcunused_fillLinks(dialog, s.cu);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    s.windowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
    s.highlightPen = CreatePen(PS_SOLID, 1, highlight);
    s.highlightBrush = CreateSolidBrush(highlight);
}

void sctcunused_end(HWND dialog, const UnusedState& s, bool ok)
{
    // The two results are separate: cancelled tells which way the dialog was left, the return
    // value whether anything was deleted. Deleting a device and then pressing Cancel gives 1 for
    // both, as the finished unit is not undone.
    if (s.cancelled != nullptr)
        *s.cancelled = ok ? 0 : 1;
    EndDialog(dialog, s.changed ? 1 : 0);
}

INT_PTR CALLBACK listsctc_unusedDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_unused == nullptr)
        return FALSE;
    UnusedState& s = *g_unused;
    switch (message) {
    case WM_INITDIALOG:
        sctcunused_init(dialog, s);
        return TRUE;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // No control id is checked, since the control unit list is the only owner-drawn control in
        // the template.
        item->itemHeight = sctcunused_rowHeight(
            sctcdlgs_itemText(GetDlgItem(dialog, SCTCUNUSED_IDC_CUS), static_cast<int>(item->itemID)));
        return TRUE;
    }
    case WM_DRAWITEM:
        listsctc_drawUnusedCu(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), s);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case SCTCUNUSED_IDC_DELETE_CUS:
            listsctc_deleteUnusedCus(dialog, s);
            return TRUE;
        case SCTCUNUSED_IDC_DELETE_DEVICES:
            listsctc_deleteUnusedDevices(dialog, s);
            return TRUE;
        case SCTCUNUSED_IDC_DELETE_LINKS:
            listsctc_disconnectUnusedLinks(dialog, s);
            return TRUE;
        case SCTCUNUSED_IDC_DELETE_ALL:
            listsctc_deleteAllUnused(dialog, s);
            return TRUE;
        case IDOK:
            sctcunused_end(dialog, s, true);
            return TRUE;
        case IDCANCEL:
            sctcunused_end(dialog, s, false);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_UNUSED_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_UNUSED_HELP);
        return TRUE;
    case WM_DESTROY:
        // Arrives before DialogBoxParam returns, so the state is still valid. Handles are null if
        // initialization never made them, and are cleared so that none is deleted twice.
        for (HGDIOBJ object : {static_cast<HGDIOBJ>(s.windowPen), static_cast<HGDIOBJ>(s.highlightPen),
                               static_cast<HGDIOBJ>(s.highlightBrush)})
            if (object != nullptr)
                DeleteObject(object);
        s.windowPen = nullptr;
        s.highlightPen = nullptr;
        s.highlightBrush = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void sctcunused_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, sctcunused_template());
}

bool listsctc_showUnused(HWND owner, tagHCU* cu, tagHDEV* device, int32_t* cancelled)
{
    UnusedState s;
    s.cu = cu;
    s.device = device;
    s.cancelled = cancelled;
    // Must be declared after the state and before the dialog opens: messages sent while the dialog
    // is being created already find it, and the pointer is cleared before the state itself goes
    // away.
    const SctcDialogState<UnusedState> running(g_unused, s);
    // Zero means closed without a change and -1 that the dialog could not be made; both give
    // false, and in the second case cancelled may not have been written.
    return DialogBoxParam(main_getModule(), SCTCDLGS_UNUSED_DIALOG, owner, listsctc_unusedDlgProc, 0) > 0;
}
