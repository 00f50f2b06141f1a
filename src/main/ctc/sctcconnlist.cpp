// The list of serial CTC connections ("SCTC_CONNECTIONS", and its locate
// form "SCTC_GOTO"): a row per connection and per physical-only linkage,
// with create, edit, details, delete, the fibre link and the unused CTC
// objects. The connection list the model hands out is given back before
// every change and fetched again at the next fill.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/sctcremove.h"
#include "graf/zoom.h"
#include "hi/hsctc.h"
#include "main/connect/disconncmds.h"
#include "main/connect/rchpids.h"
#include "main/connect/tambolink.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "sctcshared.h"

namespace {

// Stops in dialog units for the ten tabs of a switched row with its eleven fields. Field 0 starts
// at the left edge, field n at entry n - 1. Headings and rows share the table, so both move
// together when it changes.
constexpr int SCTCLIST_TAB_STOPS[] = {67, 99, 111, 131, 149, 167, 189, 201, 219, 288};
constexpr char SCTCLIST_PHYSICAL_ONLY_LEGEND[] = "*Physical connection with no logical definition";
constexpr char SCTCLIST_BAD_ROUTE_LEGEND[] =
    "**Physical route is nonexistent or incomplete for this logical definition";

// The process's sort order: by the right side when set.
bool g_sctclistByRight = false;

// A row: a connection record of the held list, or a physical-only path.
struct ConnectionListItem {
    // Exactly one of record and path is set, and the code tells the two kinds of row apart by
    // which one is null. The record belongs to the held list and is gone after sctclist_release.
    // The two texts are kept for sorting.
    tagSCTCCPINFO* record = nullptr;
    tagPATH* path = nullptr;
    std::string left;
    std::string right;
};

// State of one run of either dialog form. connections and physOnly are held from sctclist_hold to
// sctclist_release, and items points into them. cu and path only steer the first selection.
// changed is set but not cleared again during a run, and becomes the dialog's result.
struct ConnectionListState {
    bool locate = false;
    tagHCU* cu = nullptr;
    tagPATH* path = nullptr;
    bool showOK = false;
    int32_t* cancelled = nullptr;
    OCL connections = nullptr;
    OCL physOnly = nullptr;
    std::vector<ConnectionListItem> items;
    bool changed = false;
    int32_t closeOnce = 0;
};
ConnectionListState* g_sctclist = nullptr;

void sctclist_addControls(std::vector<PlatDialogItem>& items)
{
    constexpr int left = 7;
    constexpr int edge = left + 3;
    // Each heading over its first field, as wide as the room up to the
    // next heading, in two lines where it needs them.
    const struct {
        const char* text;
        int column;
    } headings[] = {{"CTC or FC CH&PID", 0},    {"Type", 1}, {"Entry Port", 2}, {"Dynamic switch", 4}, {"Exit Port", 7},
                    {"CNC/FCV or FC CHPID", 9}, {"Type", 10}};
    // Example: Type, at column 1, starts at 10 + 67 = 77 and may run to two units before Entry
    // Port at 10 + 99 = 109, so its width is 107 - 77 = 30. The last heading has no neighbour and
    // ends at the list's right edge, 7 + 326 = 333.
    const auto x = [&](int column) { return edge + (column == 0 ? 0 : SCTCLIST_TAB_STOPS[column - 1]); };
    int id = SCTCLIST_IDC_HEADING;
    for (size_t i = 0; i < std::size(headings); ++i) {
        const int start = x(headings[i].column);
        const int end = i + 1 < std::size(headings) ? x(headings[i + 1].column) - 2 : left + 326;
        items.push_back(DlgLText(headings[i].text, id++, start, 7, end - start, 16));
    }
    items.push_back(DlgListBox(SCTCLIST_IDC_LIST, left, 25, 326, 130,
                               LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL |
                                   WS_BORDER | WS_TABSTOP));
    items.push_back(DlgLText(SCTCLIST_PHYSICAL_ONLY_LEGEND, SCTCLIST_IDC_PHYSICAL_ONLY_LEGEND, left, 159, 326, 9));
    items.push_back(DlgLText(SCTCLIST_BAD_ROUTE_LEGEND, SCTCLIST_IDC_BAD_ROUTE_LEGEND, left, 169, 326, 9));
    items.push_back(DlgGroupBox("Sort by", -1, left, 181, 210, 26));
    items.push_back(
        DlgAutoRadioButton("C&TC or FC (left)", SCTCLIST_IDC_SORT_LEFT, left + 6, 192, 90, 10, WS_TABSTOP | WS_GROUP));
    items.push_back(DlgAutoRadioButton("C&NC/FCV or FC (right)", SCTCLIST_IDC_SORT_RIGHT, left + 100, 192, 104, 10));
}

// The locate form ends after the shared controls. The list form adds six buttons from y 79 in
// steps of 18, which carries on the spacing of the button row that starts at 25 (25 + 3 * 18 =
// 79).
PlatDialog sctclist_template(bool locate)
{
    std::vector<PlatDialogItem> items;
    sctclist_addControls(items);
    if (locate)
        return dlgtemplate_standard(SCTCDLGS_GOTO_DIALOG, "Select a CTC Connection", 400, 214, std::move(items),
                                    DlgButtonRow{343, 25, 18, false});
    const struct {
        const char* text;
        int id;
    } buttons[] = {{"Detai&ls...", SCTCLIST_IDC_DETAILS},       {"&Edit...", SCTCLIST_IDC_EDIT},
                   {"&Create...", SCTCLIST_IDC_CREATE},         {"&Delete", SCTCLIST_IDC_DELETE},
                   {"Fiber &Link...", SCTCLIST_IDC_FIBER_LINK}, {"&Unused...", SCTCLIST_IDC_UNUSED}};
    int y = 79;
    for (const auto& b : buttons) {
        items.push_back(DlgPushButton(b.text, b.id, 343, y, 50, 14, WS_TABSTOP));
        y += 18;
    }
    return dlgtemplate_standard(SCTCDLGS_LIST_DIALOG, "CTC Connections", 400, 214, std::move(items),
                                DlgButtonRow{343, 25, 18, false});
}

// Starts with a tab in each case, so the row keeps its columns when there is no path or no CHPID.
// Of several CHPIDs on the path, the first one's type is shown.
std::string sctclist_chpidType(const tagPATH* path)
{
    if (path == nullptr)
        return "\t";
    OclTemplate<tagHCHPID> chpids(4);
    path_HChpidSet(path, chpids.getOclRef());
    return chpids.size() > 0 ? std::string("\t") + HChpid_szType(chpids.at(0)) : std::string("\t");
}

// Takes two columns: switch 0x0A and port 0xC1 give "0A." and "C1", each after a tab. A missing
// port still returns both tabs; a port without a switch shows 00 as the switch.
std::string sctclist_port(const tagHPORT* port)
{
    if (port == nullptr)
        return "\t\t";
    return "\t" + sctcdlgs_hex("%2.2lX", port->lpHSwitch != nullptr ? port->lpHSwitch->ulSwitchNum : 0) + ".\t" +
           sctcdlgs_hex("%2.2lX", port->ulPortNum);
}

bool sctclist_cabledToSwitch(const tagPATH* path)
{
    const ConnectionInterface target = ConnectionInterface(const_cast<tagPATH*>(path)).getLogicalConnection();
    return !target.isNull() && (target.getObjectType() == TYPE_DIRSOC || target.getObjectType() == TYPE_PORT);
}

bool sctclist_hasConnections(const tagPATH* path)
{
    return path != nullptr && ConnectionInterface(const_cast<tagPATH*>(path)).isConnected();
}

// A switched connection whose route is missing, unless its first
// instances' connection or their cables carry it.
bool sctclist_badRoute(const ConnectionListState& s, const tagSCTCCPINFO* r)
{
    if (SCTCCPInfo_isPointToPoint(r) || SCTCCPInfo_hasGoodPhysicalRoute(r))
        return false;
    tagHCHPID* a1 = rchpids_firstSpannedInstance(r->lpCTCChpid);
    tagHCHPID* b1 = rchpids_firstSpannedInstance(r->lpCNCChpid);
    // Searches the whole held list, including the records whose dummy flag keeps them out of the
    // rows, since such a record may carry the route for a spanned pair. The lists must be held at
    // this point.
    for (const tagSCTCCPINFO* other : ocl_records<tagSCTCCPINFO>(s.connections)) {
        if (other != r && other->lpCTCChpid == a1 && other->lpCNCChpid == b1 && SCTCCPInfo_hasGoodPhysicalRoute(other))
            return false;
    }
    // With cables on both first instances, the route counts as good only if both lead to a socket
    // or port. A missing cable, or one that leads elsewhere, makes it bad.
    if (sctclist_hasConnections(a1->lpPath) && sctclist_hasConnections(b1->lpPath))
        return !(sctclist_cabledToSwitch(a1->lpPath) && sctclist_cabledToSwitch(b1->lpPath));
    return true;
}

// edsctc_fillConnectionList recognises a bad route by the ** at the start of the row, so the
// prefix has to stay in front.
std::string sctclist_recordRow(const ConnectionListState& s, const ConnectionListItem& item)
{
    const tagSCTCCPINFO* r = item.record;
    std::string row = sctclist_badRoute(s, r) ? "**" : "";
    row += item.left + "\t" + HChpid_szType(r->lpCTCChpid);
    if (SCTCCPInfo_isPointToPoint(r)) {
        // The text starts at stop 131 and covers stops behind it, so fewer tabs follow than in a
        // switched row. The three tabs up to the right side go by 189 and 201 to 219, provided the
        // text ends between 167 and 189.
        row += std::string("\t\t\t") + RingString(MSGID_POINT_TO_POINT) + "\t\t";
    } else {
        const tagHSWITCH* d = SCTCCPInfo_getDynSwitch(r);
        const tagHPORT* toCtc = d != nullptr ? SCTCCPInfo_getDynPortToCTC(r) : nullptr;
        const tagHPORT* toCnc = SCTCCPInfo_getDynPortToCNC(r);
        const tagHPORT* entry = SCTCCPInfo_getEntryPort(r);
        const tagHPORT* exit = SCTCCPInfo_getExitPort(r);
        // An entry port on the dynamic switch itself is not repeated here, as the dynamic switch
        // columns already stand for it. The two tabs remain, so the next field keeps its place.
        row += d != nullptr && entry != nullptr && entry->lpHSwitch == d ? "\t\t" : sctclist_port(entry);
        row += "\t" + (toCtc != nullptr ? sctcdlgs_hex("%2.2lX", toCtc->ulPortNum) : std::string());
        row += "\t" + (d != nullptr ? sctcdlgs_hex("%2.2lX", d->ulSwitchNum) : std::string());
        row += "\t" + (toCnc != nullptr ? sctcdlgs_hex("%2.2lX", toCnc->ulPortNum) : std::string());
        row += d != nullptr && exit != nullptr && exit == toCnc ? "\t\t" : sctclist_port(exit);
    }
    return row + "\t" + item.right + "\t" + HChpid_szType(r->lpCNCChpid);
}

// The single * refers to the physical-only legend. It stands behind the text, so this row is not
// taken for one with a bad route.
std::string sctclist_physicalRow(const ConnectionListItem& item)
{
    return item.left + sctclist_chpidType(item.path) + "\t\t\t" + RingString(MSGID_POINT_TO_POINT) + "*\t\t\t" +
           item.right + sctclist_chpidType(path_otherSCTCPath(item.path));
}

// Compares the chosen side first and the other side on a tie. lstrcmpA follows the user's locale
// rather than the byte values.
bool sctclist_less(const ConnectionListItem& a, const ConnectionListItem& b)
{
    const std::string& a1 = g_sctclistByRight ? a.right : a.left;
    const std::string& b1 = g_sctclistByRight ? b.right : b.left;
    const int first = lstrcmpA(a1.c_str(), b1.c_str());
    if (first != 0)
        return first < 0;
    const std::string& a2 = g_sctclistByRight ? a.left : a.right;
    const std::string& b2 = g_sctclistByRight ? b.left : b.right;
    return lstrcmpA(a2.c_str(), b2.c_str()) < 0;
}

void sctclist_hold(ConnectionListState& s)
{
    // Already held: a change of the sort order reuses the records and only sorts them anew.
    if (s.connections != nullptr)
        return;
    SCTC_getAllConnections(&s.connections);
    s.physOnly = ocl_new(8);
    SCTC_physOnlyPathSet(&s.physOnly);
    s.items.clear();
    for (tagSCTCCPINFO* r : ocl_records<tagSCTCCPINFO>(s.connections)) {
        // Flagged records stay in s.connections, where sctclist_badRoute and
        // sctclist_partnerInList still see them, but they get no row.
        if (bGetDummyFlag(r) == 0)
            s.items.push_back({r, nullptr, sctcdlgs_objectText(r->lpCTCChpid, OBJBAR_QUALIFIED),
                               sctcdlgs_objectText(r->lpCNCChpid, OBJBAR_QUALIFIED)});
    }
    for (tagPATH* path : ocl_records<tagPATH>(s.physOnly)) {
        const tagPATH* partner = path_otherSCTCPath(path);
        s.items.push_back({nullptr, path, sctcdlgs_objectText(path, OBJBAR_QUALIFIED),
                           partner != nullptr ? sctcdlgs_objectText(partner, OBJBAR_QUALIFIED) : std::string()});
    }
}

// Before a change: the records and paths are the model's no more.
void sctclist_release(ConnectionListState& s)
{
    // The items go first, as they point into the lists given back below. A null s.connections is
    // what makes sctclist_hold fetch again.
    s.items.clear();
    if (s.connections != nullptr)
        SCTC_releaseAll(&s.connections);
    if (s.physOnly != nullptr)
        s.physOnly = ocl_del(s.physOnly);
}

// Rebuilds the list box from s.items, fetching the model's lists if they are not held. The
// selection is found again by the row's text, because indexes change with sorting and with changes
// of the model; a row whose text has changed loses it.
void edsctc_fillConnectionList(HWND dialog, ConnectionListState& s)
{
    HWND list = GetDlgItem(dialog, SCTCLIST_IDC_LIST);
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    const auto selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    const std::string selectedText = selected >= 0 ? sctcdlgs_itemText(list, selected) : std::string();
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    sctclist_hold(s);
    std::stable_sort(s.items.begin(), s.items.end(), sctclist_less);
    bool physicalOnly = false;
    bool badRoute = false;
    for (size_t i = 0; i < s.items.size(); ++i) {
        const ConnectionListItem& item = s.items[i];
        const std::string row = item.record != nullptr ? sctclist_recordRow(s, item) : sctclist_physicalRow(item);
        physicalOnly = physicalOnly || item.path != nullptr;
        badRoute = badRoute || row.rfind("**", 0) == 0;
        const LRESULT index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        // The item data is the index into s.items, not a pointer. The list box has no LBS_SORT, so
        // the sort above fixes the order.
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(i));
        if (!selectedText.empty() && row == selectedText)
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    // Comes after the loop, since LB_SETCURSEL may have scrolled the list.
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    ShowWindow(GetDlgItem(dialog, SCTCLIST_IDC_PHYSICAL_ONLY_LEGEND), physicalOnly ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog, SCTCLIST_IDC_BAD_ROUTE_LEGEND), badRoute ? SW_SHOW : SW_HIDE);
}

// The selected row's item; null without one (or while the list is given
// back).
const ConnectionListItem* sctclist_selected(HWND dialog, const ConnectionListState& s)
{
    LPARAM data = 0;
    if (gen_listboxGetCurSelData(dialog, SCTCLIST_IDC_LIST, &data) == 0)
        return nullptr;
    const auto index = static_cast<size_t>(data);
    // After a release the items are empty, so an old index yields null instead of a dangling
    // pointer.
    return index < s.items.size() ? &s.items[index] : nullptr;
}

// The result points into s.items: it is dead once sctclist_release or a sort has run, so the
// callers take what they need from it first.
const ConnectionListItem* sctclist_requireSelected(HWND dialog, const ConnectionListState& s)
{
    const ConnectionListItem* item = sctclist_selected(dialog, s);
    if (item == nullptr)
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    return item;
}

bool sctclist_somethingUnused()
{
    for (int32_t (*collect)(OCL*) : {SCTC_unusedHCuSet, SCTC_unusedHDevSet, SCTC_unusedHCuChpidSet}) {
        OclTemplate<void> set(8);
        if (collect(set.getOclRef()) > 0)
            return true;
    }
    return false;
}

void edsctc_updateUnusedButton(HWND dialog)
{
    // The locate form has no such button, and GetDlgItem then returns null.
    if (HWND button = GetDlgItem(dialog, SCTCLIST_IDC_UNUSED))
        ShowWindow(button, sctclist_somethingUnused() ? SW_SHOW : SW_HIDE);
}

// A physical-only row matches from either of its ends. A connection matches if it uses s.cu, or if
// its CNC path is s.path or the partner of s.path; the partner test finds the row when the dialog
// was started from the CTC side.
bool edsctc_matchesPreselection(const ConnectionListState& s, const ConnectionListItem& item)
{
    const tagPATH* partner = s.path != nullptr ? path_otherSCTCPath(s.path) : nullptr;
    if (item.path != nullptr)
        return s.path != nullptr && (item.path == s.path || path_otherSCTCPath(item.path) == s.path);
    if (s.cu != nullptr && edsctc_connectionUsesCu(item.record, s.cu))
        return true;
    const tagPATH* cncPath = item.record->lpCNCChpid->lpPath;
    return s.path != nullptr && cncPath != nullptr && (cncPath == s.path || cncPath == partner);
}

// Selects the first match in the current sort order and scrolls it to the top; without a match the
// list stays as it was filled.
void edsctc_preselect(HWND dialog, const ConnectionListState& s)
{
    HWND list = GetDlgItem(dialog, SCTCLIST_IDC_LIST);
    const auto rows = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        const auto index = static_cast<size_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
        if (index < s.items.size() && edsctc_matchesPreselection(s, s.items[index])) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
            return;
        }
    }
}

// A later action that changes nothing returns early and leaves changed set, so the result covers
// the whole run.
void sctclist_noteChange(HWND dialog, ConnectionListState& s, bool changed)
{
    if (!changed)
        return;
    s.changed = true;
    gen_cancelToClose(dialog, &s.closeOnce);
}

// After a change: the rows and the Unused button from the model.
void sctclist_refresh(HWND dialog, ConnectionListState& s)
{
    edsctc_fillConnectionList(dialog, s);
    edsctc_updateUnusedButton(dialog);
}

void sctclist_details(HWND dialog, const ConnectionListState& s)
{
    const ConnectionListItem* item = sctclist_requireSelected(dialog, s);
    if (item == nullptr)
        return;
    if (item->record == nullptr) {
        gen_messageInfo(RingString(MSGID_THIS_ITEM_MAY_NOT_BE));
        return;
    }
    listsctc_showDetails(item->record, dialog);
}

using SctcRecordCopy = std::unique_ptr<tagSCTCCPINFO, void (*)(tagSCTCCPINFO*)>;
// The copy outlives sctclist_release, and the deleter frees it through SCTCCPInfo_destroy. A null
// record gives an empty pointer, for which no deleter runs.
SctcRecordCopy sctclist_copy(const tagSCTCCPINFO* record)
{
    return SctcRecordCopy(record != nullptr ? SCTCCPInfo_copy(record) : nullptr, SCTCCPInfo_destroy);
}

void sctclist_edit(HWND dialog, ConnectionListState& s)
{
    const ConnectionListItem* item = sctclist_requireSelected(dialog, s);
    if (item == nullptr)
        return;
    if (item->record == nullptr) {
        gen_messageInfo(RingString(MSGID_THIS_ITEM_MAY_NOT_BE_2890));
        return;
    }
    // The order is fixed: copy while the record is held, give the list back, edit the copy,
    // refresh. item is dead after the release. The refresh runs even if nothing was changed,
    // because the rows have to be fetched again.
    const SctcRecordCopy copy = sctclist_copy(item->record);
    sctclist_release(s);
    sctclist_noteChange(dialog, s, edsctc_editConnection(copy.get(), false, dialog));
    sctclist_refresh(dialog, s);
}

void sctclist_create(HWND dialog, ConnectionListState& s)
{
    sctclist_release(s);
    sctclist_noteChange(dialog, s, edsctc_createConnection(dialog));
    sctclist_refresh(dialog, s);
}

void sctclist_unused(HWND dialog, ConnectionListState& s)
{
    sctclist_release(s);
    sctclist_noteChange(dialog, s, listsctc_showUnused(dialog, nullptr, nullptr, nullptr));
    sctclist_refresh(dialog, s);
}

// What the deletion of a row takes: the record (a copy), the cable of the
// path to disconnect, and the dummy of the first instances left over.
struct SctcDeletion {
    SctcRecordCopy record{nullptr, SCTCCPInfo_destroy};
    SctcRecordCopy dummy{nullptr, SCTCCPInfo_destroy};
    tagPATH* disconnect = nullptr;
};

// Must run while the list is held, as it reads the item's record. It only works out what has to
// go; sctclist_delete carries it out.
SctcDeletion sctclist_deletionOf(const ConnectionListItem& item)
{
    SctcDeletion d;
    if (item.record == nullptr) {
        d.disconnect = item.path;
        return d;
    }
    const tagSCTCCPINFO* r = item.record;
    tagHCHPID* a = r->lpCTCChpid;
    tagHCHPID* b = r->lpCNCChpid;
    d.record = sctclist_copy(r);
    const tagSCTCCPINFO* other = getSCTCCPINFO_NotInvolved(a, b);
    const bool otherIsDummy = other != nullptr && bGetDummyFlag(other) != 0;
    const bool ownInstances = a == rchpids_firstSpannedInstance(a) && b == rchpids_firstSpannedInstance(b);
    // Only a point-to-point connection has a cable to take away here; with a switch, disconnect
    // stays null. Example: for later instances of spanned CHPIDs, another record that is a dummy
    // gives its path to disconnect and is deleted too. Another record that is real leaves both
    // empty, so the selected record goes alone.
    if (SCTCCPInfo_isPointToPoint(r) != 0) {
        // Another instance pair still using the cable keeps it.
        if (ownInstances && other == nullptr)
            d.disconnect = a->lpPath;
        else if (!ownInstances && (other == nullptr || otherIsDummy))
            d.disconnect = otherIsDummy ? other->lpCTCChpid->lpPath : a->lpPath;
    }
    if (otherIsDummy)
        d.dummy = sctclist_copy(other);
    return d;
}

// Everything after the confirmation lies in one unit of work, so that cable, record and dummy go
// together or the unit is backed out.
void sctclist_delete(HWND dialog, ConnectionListState& s)
{
    const ConnectionListItem* item = sctclist_requireSelected(dialog, s);
    if (item == nullptr || gen_confirmDelete(dialog, RingString(MSGID_CTC_CONNECTION)) != 1)
        return;
    // Nothing has been released yet, so a plain return leaves the list usable.
    if (uow_start(__FILE_NAME__, __LINE__) == 0)
        return;
    SctcDeletion d = sctclist_deletionOf(*item);
    sctclist_release(s);
    // The cable goes first, then the record, then the dummy. A step runs only if the ones before
    // it succeeded, and the first failure leads to uow_backout.
    bool ok = d.disconnect == nullptr || main_disconnectPhysObj(dialog, &d.disconnect->hdr);
    ok = ok && (d.record == nullptr || SCTCCPInfo_deleteConnection(d.record.get(), dialog) == 1);
    ok = ok && (d.dummy == nullptr || SCTCCPInfo_deleteConnection(d.dummy.get(), dialog) == 1);
    if (ok) {
        uow_markForBuild();
        sctclist_noteChange(dialog, s, uow_end(RingString(MSGID_DELETION_OF_CTC_CONNECTION)) == 1);
    } else {
        uow_backout();
    }
    // Runs after a failure as well, because the release has left the list box without its records.
    sctclist_refresh(dialog, s);
}

void sctclist_fiberLink(HWND dialog, ConnectionListState& s)
{
    const ConnectionListItem* item = sctclist_requireSelected(dialog, s);
    if (item == nullptr)
        return;
    const tagPATH* owning = nullptr;
    if (item->record == nullptr) {
        owning = path_getLinkageCableOwningPath(item->path);
    } else {
        const tagSCTCCPINFO* r = item->record;
        tagHCHPID* a1 = rchpids_firstSpannedInstance(r->lpCTCChpid);
        tagHCHPID* b1 = rchpids_firstSpannedInstance(r->lpCNCChpid);
        // For other instances of spanned CHPIDs the record of the first instances takes over, as
        // their path is the one to ask for the cable. It may be null, which ends in the message
        // below.
        if ((a1 != r->lpCTCChpid || b1 != r->lpCNCChpid) && SCTCCPInfo_isPointToPoint(r) != 0)
            r = ChpidInstancePtPConnected(a1, b1);
        // The cable is looked up only for a connection without an entry or exit port, that is,
        // with no switch port in between.
        if (r != nullptr && r->lpEntryPort == nullptr && r->lpExitPort == nullptr)
            owning = path_getLinkageCableOwningPath(r->lpCTCChpid->lpPath);
    }
    // The first connection of the owning path leads to the object that may hold the link. There
    // may be no owning path, no connection on it, or an object of another type at its end; these
    // cases all end in the message.
    tagHEADER* below = owning != nullptr && owning->lConnCount > 0 ? cmInt_logSub(owning->lpSubs[0]) : nullptr;
    if (below == nullptr || below->type != TYPE_CUINT ||
        reinterpret_cast<tagCUINT*>(below)->cm.lpTamboLink == nullptr) {
        gen_messageInfo(RingString(MSGID_FIBER_LINK_ON_THIS_ITEM));
        return;
    }
    sctclist_release(s);
    sctclist_noteChange(dialog, s, eslink_runEsLinkDialog(dialog, reinterpret_cast<tagCUINT*>(below)->cm.lpTamboLink));
    // Only the rows are filled again here; the Unused button stays as it was.
    edsctc_fillConnectionList(dialog, s);
}

// The partner of a physical-only path in the connection list: the other
// side of a record whose first instances have this path.
tagPATH* sctclist_partnerInList(const ConnectionListState& s, const tagPATH* path)
{
    for (const tagSCTCCPINFO* r : ocl_records<tagSCTCCPINFO>(s.connections)) {
        const tagHCHPID* a1 = rchpids_firstSpannedInstance(r->lpCTCChpid);
        const tagHCHPID* b1 = rchpids_firstSpannedInstance(r->lpCNCChpid);
        if (a1->lpPath == path)
            return b1->lpPath;
        if (b1->lpPath == path)
            return a1->lpPath;
    }
    return nullptr;
}

// cancelled tells how the dialog was closed, the result whether something was changed. The two are
// independent: cancel after a successful create gives cancelled 1 and result 1.
void sctclist_end(HWND dialog, ConnectionListState& s, bool ok)
{
    if (s.cancelled != nullptr)
        *s.cancelled = ok ? 0 : 1;
    EndDialog(dialog, s.changed ? 1 : 0);
}

void sctclist_locate(HWND dialog, ConnectionListState& s)
{
    const ConnectionListItem* item = sctclist_requireSelected(dialog, s);
    if (item == nullptr)
        return;
    tagPATH* first = item->record != nullptr ? item->record->lpCTCChpid->lpPath : item->path;
    tagPATH* second = item->record != nullptr ? item->record->lpCNCChpid->lpPath : sctclist_partnerInList(s, first);
    // The CTC class is switched on before the zoom; the OR keeps the other classes as they are.
    if ((getWControllerClasses() & CTRLCLASS_CTC) == 0)
        setWControllerClasses(static_cast<uint16_t>(getWControllerClasses() | CTRLCLASS_CTC));
    // The view goes to the second path and then to the first, so the CTC side of a connection
    // comes last. Either path may be missing.
    if (second != nullptr)
        paint_zoomToObj(&second->hdr);
    if (first != nullptr)
        paint_zoomToObj(&first->hdr);
    sctclist_end(dialog, s, true);
}

void sctclist_init(HWND dialog, ConnectionListState& s)
{
    ScopedCursor wait(SCTCDLGS_WAIT_CURSOR);
    std::vector<INT> stops(std::begin(SCTCLIST_TAB_STOPS), std::end(SCTCLIST_TAB_STOPS));
    SendDlgItemMessage(dialog, SCTCLIST_IDC_LIST, LB_SETTABSTOPS, static_cast<WPARAM>(stops.size()),
                       reinterpret_cast<LPARAM>(stops.data()));
    if (!s.showOK)
        ShowWindow(GetDlgItem(dialog, IDOK), SW_HIDE);
    // Help answers the list form only.
    if (s.locate)
        ShowWindow(GetDlgItem(dialog, IDC_DIALOG_HELP), SW_HIDE);
    CheckRadioButton(dialog, SCTCLIST_IDC_SORT_LEFT, SCTCLIST_IDC_SORT_RIGHT,
                     g_sctclistByRight ? SCTCLIST_IDC_SORT_RIGHT : SCTCLIST_IDC_SORT_LEFT);
    edsctc_fillConnectionList(dialog, s);
    edsctc_updateUnusedButton(dialog);
    if (s.cu != nullptr || s.path != nullptr)
        edsctc_preselect(dialog, s);
}

// Handles first what both forms share, then returns false for the locate form, so the ids of the
// six extra buttons reach their handlers only from the list form.
bool sctclist_command(HWND dialog, ConnectionListState& s, int id, int code)
{
    switch (id) {
    case SCTCLIST_IDC_SORT_LEFT:
    case SCTCLIST_IDC_SORT_RIGHT:
        // The order is kept for the process, so the next dialog opens with it.
        g_sctclistByRight = id == SCTCLIST_IDC_SORT_RIGHT;
        edsctc_fillConnectionList(dialog, s);
        return true;
    case SCTCLIST_IDC_LIST:
        if (code == LBN_DBLCLK) {
            if (s.locate)
                sctclist_locate(dialog, s);
            else
                sctclist_edit(dialog, s);
        }
        return true;
    case IDOK:
        if (s.locate)
            sctclist_locate(dialog, s);
        else
            sctclist_end(dialog, s, true);
        return true;
    case IDCANCEL:
        sctclist_end(dialog, s, false);
        return true;
    case IDC_DIALOG_HELP:
        if (!s.locate)
            main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_LIST_HELP);
        return true;
    default:
        break;
    }
    if (s.locate)
        return false;
    switch (id) {
    case SCTCLIST_IDC_DETAILS:
        sctclist_details(dialog, s);
        return true;
    case SCTCLIST_IDC_EDIT:
        sctclist_edit(dialog, s);
        return true;
    case SCTCLIST_IDC_CREATE:
        sctclist_create(dialog, s);
        return true;
    case SCTCLIST_IDC_DELETE:
        sctclist_delete(dialog, s);
        return true;
    case SCTCLIST_IDC_FIBER_LINK:
        sctclist_fiberLink(dialog, s);
        return true;
    case SCTCLIST_IDC_UNUSED:
        sctclist_unused(dialog, s);
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK edsctc_listDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (g_sctclist == nullptr)
        return FALSE;
    ConnectionListState& s = *g_sctclist;
    switch (message) {
    case WM_INITDIALOG:
        sctclist_init(dialog, s);
        return TRUE;
    case WM_COMMAND:
        return sctclist_command(dialog, s, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP:
        if (!s.locate)
            main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_LIST_HELP);
        return TRUE;
    case WM_DESTROY:
        sctclist_release(s);
        return FALSE;
    default:
        return FALSE;
    }
}

// The caller must have set locate, as it picks the template. The result is 1 after a change and 0
// without one; a dialog that could not open gives -1, or 0 for an invalid owner.
INT_PTR sctclist_run(HWND owner, ConnectionListState& s)
{
    const SctcDialogState<ConnectionListState> running(g_sctclist, s);
    const INT_PTR result = DialogBoxParam(main_getModule(), s.locate ? SCTCDLGS_GOTO_DIALOG : SCTCDLGS_LIST_DIALOG,
                                          owner, edsctc_listDlgProc, 0);
    // A dialog that could not open holds nothing either.
    sctclist_release(s);
    return result;
}

} // namespace

void sctclist_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, sctclist_template(false));
    plat_registerDialog(module, sctclist_template(true));
}

bool edsctc_connectionUsesCu(const tagSCTCCPINFO* connection, const tagHCU* cu)
{
    for (const tagHCHPID* side : {connection->lpCTCChpid, connection->lpCNCChpid}) {
        if (side != nullptr && SCTCCPInfo_isImageHCu(connection, side, cu))
            return true;
    }
    return false;
}

bool edsctc_runListDialog(HWND owner, tagHCU* cu, tagPATH* path, bool showOK, int32_t* cancelled)
{
    ConnectionListState s;
    s.cu = cu;
    s.path = path;
    s.showOK = showOK;
    s.cancelled = cancelled;
    // Tests for more than zero, so the -1 of a dialog that failed to open does not count as a
    // change.
    return sctclist_run(owner, s) > 0;
}

bool edsctc_listForPath(HWND owner, tagPATH* path, int32_t* cancelled)
{
    return edsctc_runListDialog(owner, nullptr, path, true, cancelled);
}

// Opens the connection list with the unit's row selected if a connection uses it, otherwise the
// dialog of unused objects for that unit.
bool edsctc_listForCu(HWND owner, tagHCU* cu, int32_t* cancelled)
{
    LOCALASSERT(cu != nullptr && HCu_isCTC(cu));
    bool used = false;
    OCL connections = nullptr;
    SCTC_getAllConnections(&connections);
    for (const tagSCTCCPINFO* r : ocl_records<tagSCTCCPINFO>(connections))
        used = used || edsctc_connectionUsesCu(r, cu);
    // Given back before a dialog opens, since the list dialog fetches its own; only the flag is
    // carried over.
    SCTC_releaseAll(&connections);
    if (used)
        return edsctc_runListDialog(owner, cu, nullptr, true, cancelled);
    return listsctc_showUnused(owner, cu, nullptr, cancelled);
}

// full gives the list form without OK, otherwise the locate form with OK. Neither cu nor path is
// set, so nothing is preselected. The dialog's result is returned unchanged, so a failed start can
// come back as -1.
int32_t edsctc_listCommand(HWND owner, bool full)
{
    // The view flag is cleared for the run and put back afterwards; an early return in between
    // would leave it cleared.
    const int32_t saved = getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS);
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 0);
    setPositionDirty(1);
    ConnectionListState s;
    s.locate = !full;
    s.showOK = !full;
    const INT_PTR result = sctclist_run(owner, s);
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, saved);
    return static_cast<int32_t>(result);
}
