// The edit of a serial CTC connection ("EDIT_SCTC_CONNECTION"): the image
// control units of both sides next to each other, a row per image of the
// other side, with their edit, addition and removal; before it, when the
// model proposes units, their acceptance ("EDIT_SCTC_CONNECTION_P").
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "di/find.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/sctcimage.h"
#include "di/sctcpropose.h"
#include "di/sctcremove.h"
#include "di/sort.h"
#include "graf/draw.h"
#include "graf/ownrtext.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hproc.h"
#include "main/connect/linkaddress.h"
#include "main/ctc/sctcdlgs.h"
#include "main/ctrl/cudialogs.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/devcre1.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"
#include "objs/vla.h"
#include "sctcshared.h"

namespace {

// Parts the destination from the partition number within a row's first line. edsctc_drawImageRow
// splits at the first one it finds, so a destination text must not contain it.
constexpr char EDSCTC_SEPARATOR = '\xA7';
constexpr char EDSCTC_ROUTED_TITLE[] = "CTC connection routed via %s";
constexpr char EDSCTC_CASCADING_SWITCHES[] = "cascading switches";
constexpr char EDSCTC_PROPOSED_NOTE[] =
    "The control units appearing in gray are those proposed by KWB to help complete this "
    "CTC connection.  Accept or Reject these changes before continuing the Edit session.";
// The headings of each side: Control Unit, Devices, UA, OS, Destination,
// CSID/Part. Nr.; the right side's are laid out like the left's.
constexpr int EDSCTC_CTC_HEADINGS[] = {3013, 3014, 3015, 3016, EDSCTC_IDC_CTC_DESTINATION, 3038};
constexpr int EDSCTC_CNC_HEADINGS[] = {3026, 3027, 3028, 3029, EDSCTC_IDC_CNC_DESTINATION, 3039};
// These index both heading arrays and the column offsets measured from them, so the arrays and
// these constants have to keep the same order.
constexpr size_t EDSCTC_COLUMN_CU = 0;
constexpr size_t EDSCTC_COLUMN_DEVICES = 1;
constexpr size_t EDSCTC_COLUMN_UA = 2;
constexpr size_t EDSCTC_COLUMN_OS = 3;
constexpr size_t EDSCTC_COLUMN_DESTINATION = 4;
constexpr size_t EDSCTC_COLUMN_PART = 5;
// A button's index within its side is also what runSideButton switches on, so the texts must stay
// in the order of the EDSCTC_BUTTON_ values, and a side's control ids must run on from its first
// button.
constexpr int EDSCTC_SIDE_BUTTONS = 6;
// The buttons' texts, left side then right side.
constexpr const char* EDSCTC_BUTTON_TEXTS[2][EDSCTC_SIDE_BUTTONS] = {
    {"&Edit...", "&CU<>Proc...", "&I/O Devices...", "Add &New...", "Add E&xisting...", "&Remove"},
    {"E&dit...", "C&U<>Proc...", "I/O &Devices...", "Add Ne&w...", "Add Exis&ting...", "Re&move"},
};

// The state of one running dialog, either the acceptance of proposed units or the edit itself.
// runEditDialog keeps it on its stack, and the dialog procedure and drawing callbacks reach it
// through g_edit.
struct EditConnectionState {
    tagSCTCCPINFO* connection = nullptr;
    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    bool proposed = false;
    // Becomes the dialog's result on Cancel. It starts true when something was already changed
    // before the dialog opened, so that earlier change is still reported if the user does nothing
    // more.
    bool changed = false;
    // Handed by address to gen_cancelToClose, both at the start and after each change, so it has
    // to live as long as the dialog.
    int32_t closeOnce = 0;
    // Offsets from a row's left edge, indexed by EDSCTC_COLUMN_*. They are measured on the left
    // side only and serve both lists, which works because addEditSide lays both sides out alike.
    std::vector<INT> columns;
    // The text of the row being drawn.
    std::string drawing;
};
// Null while no dialog runs; the dialog procedure and the drawing callbacks then do nothing.
EditConnectionState* g_edit = nullptr;

// What differs between the two halves of the dialog: the list's id, the id of the first of its
// buttons and the CHPID whose units the list shows.
struct EditSide {
    int list;
    int firstButton;
    tagHCHPID* chpid;
};

void addEditSide(std::vector<PlatDialogItem>& items, int side, bool proposed)
{
    // Each side is 240 units wide with a gap of 7: the left one spans 7 to 247, the right one 254
    // to 494, which is the dialog's width.
    const int x = 7 + side * 247;
    const int* headings = side == 0 ? EDSCTC_CTC_HEADINGS : EDSCTC_CNC_HEADINGS;
    const int listId = side == 0 ? EDSCTC_IDC_CTC_LIST : EDSCTC_IDC_CNC_LIST;
    // The proposal's lists are only for looking at, so they are single-selection lists, which
    // onEditCommand can clear with LB_SETCURSEL. The edit's lists take several rows for one button
    // press.
    const DWORD selection = proposed ? 0 : LBS_EXTENDEDSEL;
    items.push_back(
        DlgGroupBox("Control units on %s", side == 0 ? EDSCTC_IDC_CTC_GROUP : EDSCTC_IDC_CNC_GROUP, x, 20, 240, 186));
    items.push_back(DlgLText("Control Unit", headings[EDSCTC_COLUMN_CU], x + 5, 32, 30, 16));
    items.push_back(DlgLText(side == 0 ? "Device&s" : "Devi&ces", headings[EDSCTC_COLUMN_DEVICES], x + 37, 40, 36, 8));
    items.push_back(DlgLText("UA", headings[EDSCTC_COLUMN_UA], x + 75, 40, 14, 8));
    items.push_back(DlgLText("OS", headings[EDSCTC_COLUMN_OS], x + 91, 40, 14, 8));
    items.push_back(
        DlgLText("Destination on %s", headings[EDSCTC_COLUMN_DESTINATION], x + 107, 32, 88, 16, SS_NOPREFIX));
    items.push_back(DlgLText("CSID/ Part. Nr.", headings[EDSCTC_COLUMN_PART], x + 197, 32, 38, 16));
    items.push_back(DlgListBox(listId, x + 5, 50, 230, proposed ? 150 : 114,
                               LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | selection |
                                   WS_VSCROLL | WS_BORDER | WS_TABSTOP));
    // Without buttons the proposal's list takes up their room, hence its height of 150 instead of
    // 114.
    if (proposed)
        return;
    const int first = side == 0 ? EDSCTC_IDC_CTC_BUTTON : EDSCTC_IDC_CNC_BUTTON;
    // Two rows of three buttons. On the left side b = 4, "Add E&xisting...", lands at x = 7 + 5 +
    // 1 * 77 = 89 and y = 168 + 1 * 18 = 186.
    for (int b = 0; b < EDSCTC_SIDE_BUTTONS; ++b)
        items.push_back(DlgPushButton(EDSCTC_BUTTON_TEXTS[side][b], first + b, x + 5 + (b % 3) * 77, 168 + (b / 3) * 18,
                                      74, 14, WS_TABSTOP));
}

PlatDialog editConnectionTemplate(bool proposed)
{
    // Both titles occupy the same place, and initEditConnection shows the one that fits the
    // connection. SS_NOPREFIX keeps an ampersand in a filled-in name from being taken as an access
    // key mark.
    std::vector<PlatDialogItem> items{
        DlgLText(EDSCTC_ROUTED_TITLE, EDSCTC_IDC_ROUTED, 7, 7, 480, 9, SS_NOPREFIX),
        DlgLText("Point-to-point CTC connection", EDSCTC_IDC_POINT_TO_POINT, 7, 7, 480, 9, 0, WS_VISIBLE),
    };
    addEditSide(items, 0, proposed);
    addEditSide(items, 1, proposed);
    if (proposed) {
        items.push_back(DlgLText(EDSCTC_PROPOSED_NOTE, EDSCTC_IDC_PROPOSED_NOTE, 7, 212, 480, 18));
        items.push_back(DlgDefPushButton("&Accept", IDOK, 164, 234, 50, 14, WS_TABSTOP));
        items.push_back(DlgPushButton("&Reject", IDCANCEL, 220, 234, 50, 14, WS_TABSTOP));
        items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, 276, 234, 50, 14, WS_TABSTOP));
    } else {
        items.push_back(DlgPushButton("Cancel", IDCANCEL, 192, 212, 50, 14, WS_TABSTOP));
        items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, 248, 212, 50, 14, WS_TABSTOP));
    }
    PlatDialog d{proposed ? SCTCDLGS_EDIT_PROPOSED_DIALOG : SCTCDLGS_EDIT_DIALOG,
                 0,
                 proposed ? "Accept Proposed CTC Control Units" : "Edit CTC Connection",
                 DLGTEMPLATE_STYLE,
                 0,
                 0,
                 494,
                 static_cast<short>(proposed ? 254 : 232),
                 std::move(items),
                 DLGTEMPLATE_FONT,
                 DLGTEMPLATE_FONT_SIZE};
    return d;
}

// The first partition in the order HChpid_HPartSet delivers the access list, or null when that
// list is empty.
tagHPART* firstAccessingPartition(const tagHCHPID* chpid)
{
    OclTemplate<tagHPART> parts(8);
    HChpid_HPartSet(chpid, parts.getOclRef(), HCHPIDPART_ACCESS);
    return parts.size() > 0 ? parts.at(0) : nullptr;
}

// The separator and the CSS/partition number of the image as the other
// CHPID's processor numbers it, or only the line's end.
std::string imagePartColumn(const tagHEADER* image, const tagHCHPID* other)
{
    const tagHPART* part = image->type == TYPE_HPART ? reinterpret_cast<const tagHPART*>(image) : nullptr;
    const bool numbered = part != nullptr && part->eImageNumPresent == 'Y';
    char text[32] = {};
    // On an XMP processor the number carries the channel subsystem in front: CSS 1 with image
    // number 10 gives "1A" after the separator. A channel subsystem as image has no number of its
    // own and borrows that of the first partition accessing the other CHPID.
    if (HProc_isXMP(other->lpChpidProc)) {
        if (numbered) {
            wsprintf(text, "%c%d%1X\n", EDSCTC_SEPARATOR, part->ulCssId, part->ulImageNum);
        } else if (image->type == TYPE_HCS) {
            const tagHPART* first = firstAccessingPartition(other);
            if (first == nullptr)
                return "\n";
            wsprintf(text, "%c%d%X\n", EDSCTC_SEPARATOR, first->ulCssId, first->ulImageNum);
        } else {
            return "\n";
        }
        return text;
    }
    // Elsewhere only the image number is shown. A whole processor as image stands for the first
    // partition that accesses the other CHPID; any other image needs its own number, or the column
    // stays empty.
    if (image->type == TYPE_HPROC)
        part = firstAccessingPartition(other);
    else if (!numbered)
        part = nullptr;
    if (part == nullptr || part->eImageNumPresent != 'Y')
        return "\n";
    wsprintf(text, "%c%X\n", EDSCTC_SEPARATOR, part->ulImageNum);
    return text;
}

// The first processor or channel subsystem of the unit's attachments in
// id order; null without one.
tagHCP* edsctc_firstCuProcessor(const tagHCU* cu)
{
    OclTemplate<tagHCP> containers(4);
    // A unit without attachments can have a null array here; the set then stays empty and the
    // result is null.
    for (int32_t i = 0; cu->vlaHCuProcs != nullptr && i < vla_size(cu->vlaHCuProcs); ++i)
        containers.add(HCuProc_getHCP(reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i))));
    sort_HCPSetByIdEBCDIC(containers.getOcl());
    return containers.size() > 0 ? containers.at(0) : nullptr;
}

// The device's unit address in the container; without one the position
// stands for it.
uint32_t edsctc_deviceUnitAddress(const tagHDEV* device, tagHCP* container, size_t position)
{
    return container != nullptr ? SCTC_unitAddrIn(device, container) : static_cast<uint32_t>(position);
}

// Devices from the position on that follow one another in number and unit
// address and share type and model.
size_t edsctc_deviceGroupSize(const std::vector<tagHDEV*>& devices, size_t first, tagHCP* container)
{
    // Number and unit address are compared with the device just before, type and model with the
    // group's head. With a container, devices 0100, 0101, 0102 at addresses 00, 01, 02 and of one
    // type form a group of 3; a following 0110 starts the next.
    const tagHDEV* head = devices[first];
    size_t n = 1;
    while (first + n < devices.size()) {
        const tagHDEV* previous = devices[first + n - 1];
        const tagHDEV* next = devices[first + n];
        if ((next->ulDevId >> 16) != (previous->ulDevId >> 16) + 1 || lstrcmp(next->szDevUnit, head->szDevUnit) != 0 ||
            lstrcmp(next->szDevModel, head->szDevModel) != 0 ||
            edsctc_deviceUnitAddress(next, container, first) !=
                edsctc_deviceUnitAddress(previous, container, first) + 1)
            break;
        ++n;
    }
    return n;
}

// The unit's devices the container addresses, by number; one it does not
// is traced and left out.
std::vector<tagHDEV*> shownImageCuDevices(const tagHCU* cu, tagHCP* container)
{
    OclTemplate<tagHDEV> sorted(8);
    HCu_sortedHDevSet(cu, sorted.getOclRef());
    std::vector<tagHDEV*> devices;
    for (tagHDEV* device : sorted.toVector()) {
        // Without a container nothing can be checked, so every device is kept. With one, the
        // filter has to come before the grouping, which asks for each device's unit address in
        // that container.
        if (container != nullptr && HDevProc_find(device, container) == nullptr) {
            SCTC_traceBadDevice(cu, "has a device not attached to the image's processor:", device->ulDevId >> 16);
            continue;
        }
        devices.push_back(device);
    }
    return devices;
}

std::string imageCuDeviceLines(const tagHCU* cu, tagHCP* container)
{
    const std::vector<tagHDEV*> devices = shownImageCuDevices(cu, container);
    std::string text;
    for (size_t i = 0; i < devices.size();) {
        // At least 1, so the loop moves on with each pass.
        const size_t n = edsctc_deviceGroupSize(devices, i, container);
        const tagHDEV* head = devices[i];
        char line[64] = {};
        // One line per group: OS flag, first device number, count, "(B)" for BCTC, then a tab and
        // the first unit address. Four BCTC devices from 0100 at address 00 with operating system
        // links give "Y0100,4 (B)", a tab and "00". The flag is that of the group's first device.
        wsprintf(line, "%c%04.4lX,%d%s\t%2.2lX\n", vla_size(head->vlaDevOpsysLinks) > 0 ? 'Y' : 'N',
                 head->ulDevId >> 16, static_cast<int>(n), lstrcmp(head->szDevUnit, "BCTC") == 0 ? " (B)" : "",
                 edsctc_deviceUnitAddress(head, container, i));
        text += line;
        i += n;
    }
    return text;
}

// The row of the image on the side of the CHPID: its destination and
// number, its unit (proposed ones when asked) and the unit's device groups.
std::string edsctc_imageRowText(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagHEADER* image, bool withProposed)
{
    // The images in a side's list belong to the other side, so they are named and numbered from
    // the other CHPID's point of view, while the unit is looked up for this side's CHPID.
    tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    std::string text = sctcdlgs_imageText(image, other);
    text += imagePartColumn(image, other);
    tagHCU* cu = SCTCCPInfo_getImageHCu(connection, chpid, image);
    bool proposed = false;
    // An existing unit takes precedence; a proposed one is looked up only where the image has
    // none.
    if (cu == nullptr && withProposed) {
        cu = SCTCCPInfo_getProposedImageHCu(connection, chpid, image);
        proposed = cu != nullptr;
    }
    text +=
        std::string(1, proposed ? 'Y' : 'N') + (cu != nullptr ? sctcdlgs_hex("%04.4lX", cu->ulCuNumber) : "") + "\n";
    if (cu == nullptr)
        return text;
    // The unit addresses of an existing unit are those in the CHPID's own processor or channel
    // subsystem. For a proposed unit they come from the first container the unit itself is
    // attached to, which may be null.
    return text + imageCuDeviceLines(cu, proposed ? edsctc_firstCuProcessor(cu) : HChpid_getHCP(chpid));
}

EditSide editSideOf(const EditConnectionState& e, int right)
{
    return right == 0 ? EditSide{EDSCTC_IDC_CTC_LIST, EDSCTC_IDC_CTC_BUTTON, e.ctc}
                      : EditSide{EDSCTC_IDC_CNC_LIST, EDSCTC_IDC_CNC_BUTTON, e.cnc};
}

void edsctc_fillImageList(HWND dialog, const EditConnectionState& e, const EditSide& side, bool selectAll)
{
    // Scroll position and selection are read before the list is emptied, because LB_RESETCONTENT
    // loses both.
    HWND list = GetDlgItem(dialog, side.list);
    const auto top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    // The extra element keeps the buffer from being empty when the list has no rows yet.
    std::vector<INT> selected(static_cast<size_t>(SendMessage(list, LB_GETCOUNT, 0, 0)) + 1);
    // LB_GETSELITEMS returns LB_ERR, a negative value, for the proposal's single-selection lists;
    // that counts as nothing selected.
    const auto nSelected =
        static_cast<size_t>(std::max<LRESULT>(0, SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(selected.size()),
                                                             reinterpret_cast<LPARAM>(selected.data()))));
    selected.resize(std::min(nSelected, selected.size()));
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    OclTemplate<tagHEADER> images(8);
    SCTCCPInfo_getImageSet(e.connection, side.chpid, images.getOclRef());
    for (tagHEADER* image : images.toVector()) {
        const std::string row = edsctc_imageRowText(e.connection, side.chpid, image, e.proposed);
        const LRESULT index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        // The image pointer is the link from a row back to the model, and edsctc_selectedImages
        // reads it again. The images must therefore outlive the list's content.
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(image));
    }
    // The edit opens with all rows selected, so a button can be used on the whole side at once.
    // Later fills put back the old state by row index, which relies on SCTCCPInfo_getImageSet
    // keeping the order of the images. The proposal's lists get no selection.
    if (selectAll) {
        SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, images.size() - 1));
    } else if (!e.proposed) {
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        for (INT index : selected)
            SendMessage(list, LB_SETSEL, TRUE, index);
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void refillImageLists(HWND dialog, const EditConnectionState& e)
{
    // Both sides are filled again even after a change on one, and neither selects all, so the
    // user's selection stays.
    for (int right : {0, 1})
        edsctc_fillImageList(dialog, e, editSideOf(e, right), false);
}

void initEditConnection(HWND dialog, EditConnectionState& e)
{
    ScopedCursor wait(SCTCDLGS_WAIT_CURSOR);
    // With changes already made before the dialog opened, leaving it no longer cancels them, so
    // the button's change is due at once and not only after the next edit.
    if (e.changed)
        gen_cancelToClose(dialog, &e.closeOnce);
    // A port at either end means the path runs through a switch. The title then names the dynamic
    // switch, or speaks of cascading switches when there is none with a directory entry to name.
    if (SCTCCPInfo_getEntryPort(e.connection) != nullptr || SCTCCPInfo_getExitPort(e.connection) != nullptr) {
        const tagHSWITCH* dynamic = SCTCCPInfo_getDynSwitch(e.connection);
        std::string via = EDSCTC_CASCADING_SWITCHES;
        if (dynamic != nullptr && dynamic->lpDir != nullptr) {
            char name[RINGSTRING_SIZE] = {};
            shortNameObjectBarText(dynamic->lpDir, name, sizeof name);
            via = name;
        }
        sctcdlgs_fillTitle(dialog, EDSCTC_IDC_ROUTED, via);
    } else {
        ShowWindow(GetDlgItem(dialog, EDSCTC_IDC_ROUTED), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, EDSCTC_IDC_POINT_TO_POINT), SW_SHOW);
    }
    const uint16_t chpidText = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES;
    sctcdlgs_fillTitle(dialog, EDSCTC_IDC_CTC_GROUP, sctcdlgs_objectText(e.ctc, chpidText));
    sctcdlgs_fillTitle(dialog, EDSCTC_IDC_CNC_GROUP, sctcdlgs_objectText(e.cnc, chpidText));
    // Each side's rows are the images of the opposite side, so the left heading names the CNC
    // side's processor and the right heading the CTC side's.
    sctcdlgs_fillTitle(dialog, EDSCTC_IDC_CTC_DESTINATION, sctcdlgs_objectText(e.cnc->lpChpidProc, OBJBAR_QUALIFIED));
    sctcdlgs_fillTitle(dialog, EDSCTC_IDC_CNC_DESTINATION, sctcdlgs_objectText(e.ctc->lpChpidProc, OBJBAR_QUALIFIED));
    // Has to be done before any row is drawn, as the drawing functions index the offsets without
    // checking their number.
    e.columns = sctcdlgs_columns(dialog, GetDlgItem(dialog, EDSCTC_IDC_CTC_LIST), EDSCTC_CTC_HEADINGS,
                                 std::size(EDSCTC_CTC_HEADINGS));
    for (int right : {0, 1})
        edsctc_fillImageList(dialog, e, editSideOf(e, right), !e.proposed);
    if (e.proposed)
        MessageBeep(MB_OK);
}

void edsctcTextAt(HDC dc, int x, int y, const std::string& text)
{
    TabbedTextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()), 0, nullptr, x);
}

bool imageRowIsProposed(const std::vector<std::string>& lines)
{
    return lines.size() > 1 && !lines[1].empty() && lines[1][0] == 'Y';
}

// The unit's number at its column, then a line per device group, each a
// check-mark height lower, the check mark at the OS column for "Y".
void edsctc_drawCuLines(HDC dc, int32_t x, int32_t y, const std::vector<std::string>& lines)
{
    // A flag alone, without a number behind it, means the image has no unit, so there is nothing
    // to draw.
    if (lines.size() < 2 || lines[1].size() < 2)
        return;
    const std::vector<INT>& columns = g_edit->columns;
    edsctcTextAt(dc, x + columns[EDSCTC_COLUMN_CU], y, lines[1].substr(1));
    const int step = static_cast<int>(sctcdlgs_checkMarkHeight());
    // A single tab stop puts the unit address under its heading. Tab positions are counted from
    // the last argument, the row's left edge x, and not from where the text starts.
    const INT ua[] = {columns[EDSCTC_COLUMN_UA]};
    for (size_t i = 2; i < lines.size(); ++i) {
        // The first group, i = 2, shares the line of the unit number. With y = 40 and a step of 10
        // the groups stand at 40, 50 and 60.
        const int lineY = y + static_cast<int>(i - 2) * step;
        // Drops the flag character, which is drawn as a check mark and not as text. It needs a
        // line that is not empty.
        const std::string device = lines[i].substr(1);
        TabbedTextOut(dc, x + columns[EDSCTC_COLUMN_DEVICES], lineY, device.c_str(), static_cast<int>(device.size()), 1,
                      ua, x);
        if (lines[i][0] == 'Y')
            draw_checkMark(dc, x + columns[EDSCTC_COLUMN_OS], lineY);
    }
}

void edsctc_drawImageRow(HDC dc, int32_t x, int32_t y, LPARAM)
{
    if (g_edit == nullptr)
        return;
    // The callback's LPARAM is not used; the text comes from g_edit->drawing, which drawEditItem
    // sets just before.
    const std::vector<std::string> lines = sctcdlgs_lines(g_edit->drawing);
    if (lines.empty())
        return;
    const size_t separator = lines[0].find(EDSCTC_SEPARATOR);
    edsctcTextAt(dc, x + g_edit->columns[EDSCTC_COLUMN_DESTINATION], y, lines[0].substr(0, separator));
    if (separator != std::string::npos)
        edsctcTextAt(dc, x + g_edit->columns[EDSCTC_COLUMN_PART], y, lines[0].substr(separator + 1));
    // For a proposed row only the destination and the number are drawn here. Its unit and devices
    // are left to edsctc_drawProposedCuLines, so that they alone appear in gray.
    if (!imageRowIsProposed(lines))
        edsctc_drawCuLines(dc, x, y, lines);
}

void edsctc_drawProposedCuLines(HDC dc, int32_t x, int32_t y, LPARAM)
{
    if (g_edit != nullptr)
        edsctc_drawCuLines(dc, x, y, sctcdlgs_lines(g_edit->drawing));
}

void drawEditItem(const DRAWITEMSTRUCT& item, EditConnectionState& e)
{
    // Nothing is drawn for a mere change of focus, nor for an empty list, for which Windows sends
    // the item id -1.
    if (item.itemAction == ODA_FOCUS || static_cast<int>(item.itemID) < 0)
        return;
    // Must be set before the drawing call, since both callbacks take the row's text from it.
    e.drawing = sctcdlgs_itemText(item.hwndItem, static_cast<int>(item.itemID));
    const bool grey = e.proposed && imageRowIsProposed(sctcdlgs_lines(e.drawing));
    ownrtext_drawItemWithGray(&item, static_cast<LPARAM>(item.itemData), TRUE, edsctc_drawImageRow, grey ? TRUE : FALSE,
                              edsctc_drawProposedCuLines);
}

UINT measureEditItem(HWND dialog, const MEASUREITEMSTRUCT& item)
{
    // Windows asks for the height while the row is being added, before edsctc_fillImageList has
    // set its item data, so the height is worked out from the row's text.
    const std::vector<std::string> lines = sctcdlgs_lines(
        sctcdlgs_itemText(GetDlgItem(dialog, static_cast<int>(item.CtlID)), static_cast<int>(item.itemID)));
    // The destination line and the unit line are not counted, which leaves the number of device
    // groups, 0 for a row without a unit or devices.
    return sctcdlgs_rowHeight(static_cast<int32_t>(lines.size()) - 2);
}

std::vector<tagHEADER*> edsctc_selectedImages(HWND dialog, const EditSide& side)
{
    HWND list = GetDlgItem(dialog, side.list);
    std::vector<INT> selected(static_cast<size_t>(SendMessage(list, LB_GETCOUNT, 0, 0)) + 1);
    const LRESULT n = SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(selected.size()),
                                  reinterpret_cast<LPARAM>(selected.data()));
    std::vector<tagHEADER*> images;
    // A return of LB_ERR is negative, so the loop does not run and the result is empty.
    for (LRESULT i = 0; i < n && static_cast<size_t>(i) < selected.size(); ++i)
        images.push_back(reinterpret_cast<tagHEADER*>(
            SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(selected[static_cast<size_t>(i)]), 0)));
    return images;
}

// Images without a unit are left out, so the result can be shorter than the selection, and its
// positions do not match those of the images.
std::vector<tagHCU*> edsctc_imageCus(const EditConnectionState& e, const EditSide& side,
                                     const std::vector<tagHEADER*>& images)
{
    std::vector<tagHCU*> cus;
    for (tagHEADER* image : images)
        if (tagHCU* cu = SCTCCPInfo_getImageHCu(e.connection, side.chpid, image))
            cus.push_back(cu);
    return cus;
}

// The images without an image control unit.
std::vector<tagHEADER*> edsctc_imagesWithCu(const EditConnectionState& e, const EditSide& side,
                                            const std::vector<tagHEADER*>& images)
{
    std::vector<tagHEADER*> without;
    for (tagHEADER* image : images)
        if (SCTCCPInfo_getImageHCu(e.connection, side.chpid, image) == nullptr)
            without.push_back(image);
    return without;
}

// Each unit in turn until one asks to stop; true when any changed.
bool eachImageCu(const std::vector<tagHCU*>& cus, const std::function<int32_t(tagHCU*, int32_t*)>& run)
{
    bool changed = false;
    for (tagHCU* cu : cus) {
        int32_t stop = 0;
        // run stands first in the condition on purpose: the other way round, the first change
        // would keep the remaining units from being run at all. A change made by the unit that
        // asks to stop still counts.
        changed = run(cu, &stop) != 0 || changed;
        if (stop != 0)
            break;
    }
    return changed;
}

bool editImageCus(HWND dialog, const std::vector<tagHCU*>& cus)
{
    return eachImageCu(cus, [&](tagHCU* cu, int32_t* stop) {
        // A unit may belong to no segment; the controller and the subsystem are then passed as
        // null.
        tagSEGMENT* segment = HCu_findSegment(cu);
        return pcuhcu_editControlUnit(dialog, cu, segment, segment != nullptr ? segment->lpController : nullptr,
                                      segment != nullptr ? segment_findSubsystem(segment) : nullptr, stop);
    });
}

bool addNewImageCus(HWND dialog, const EditConnectionState& e, const EditSide& side,
                    const std::vector<tagHEADER*>& without)
{
    OclTemplate<tagHEADER> images(static_cast<int32_t>(without.size()));
    for (tagHEADER* image : without)
        images.add(image);
    return cresctc_runCreateCus(e.connection, side.chpid, images.getOcl(), dialog);
}

bool removeImageCus(HWND dialog, const EditConnectionState& e, const EditSide& side,
                    const std::vector<tagHEADER*>& images)
{
    // The confirmation comes before any work on the model; anything but 1 leaves everything as it
    // was and reports no change.
    if (gen_confirmCancel(dialog, RingString(MSGID_REMOVE_CTC_CONTROL_UNIT_S)) != 1)
        return false;
    // Selected images without a unit are skipped silently; runSideButton has already seen to it
    // that at least one has a unit.
    OclTemplate<tagHEADER> removed(static_cast<int32_t>(images.size()));
    for (tagHEADER* image : images)
        if (SCTCCPInfo_getImageHCu(e.connection, side.chpid, image) != nullptr)
            removed.add(image);
    // The disconnection runs inside sctcdlgs_changeInUnit under its undo text, and only a result
    // of 1 counts as success.
    return sctcdlgs_changeInUnit(EDSCTC_REMOVE_UNDO, [&] {
        return SCTCCPInfo_disconnectImageCus(e.connection, side.chpid, removed.getOcl(), dialog) == 1;
    });
}

// The button's work on the selected images of its side; true when it
// changed something.
bool runSideButton(HWND dialog, EditConnectionState& e, const EditSide& side, int button)
{
    const std::vector<tagHEADER*> images = edsctc_selectedImages(dialog, side);
    if (images.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return false;
    }
    // The selection is split in two: edit, processors, devices and remove work on the images with
    // a unit, the two additions on those without. With five images selected, three of them with
    // units, Edit runs for three units and Add New gets two images. A message appears only when
    // the button's part is empty.
    const std::vector<tagHCU*> cus = edsctc_imageCus(e, side, images);
    const std::vector<tagHEADER*> without = edsctc_imagesWithCu(e, side, images);
    switch (button) {
    case EDSCTC_BUTTON_EDIT:
        if (cus.empty())
            gen_messageInfo(RingString(MSGID_EDIT));
        return !cus.empty() && editImageCus(dialog, cus);
    case EDSCTC_BUTTON_CU_PROC:
        if (cus.empty())
            gen_messageInfo(RingString(MSGID_CU_PROC));
        return !cus.empty() && eachImageCu(cus, [&](tagHCU* cu, int32_t* stop) {
            return pcuhcu_showCuProcessorDefinitions(dialog, cu, 0, true, stop);
        });
    case EDSCTC_BUTTON_DEVICES:
        if (cus.empty())
            gen_messageInfo(RingString(MSGID_I_O_DEVICES));
        return !cus.empty() && eachImageCu(cus, [&](tagHCU* cu, int32_t* stop) {
            return devcre1_runSctcDeviceList(dialog, e.connection, cu, stop);
        });
    case EDSCTC_BUTTON_ADD_NEW:
        if (without.empty())
            gen_messageInfo(RingString(MSGID_ADD_NEW));
        return !without.empty() && addNewImageCus(dialog, e, side, without);
    case EDSCTC_BUTTON_ADD_EXISTING: {
        if (without.empty())
            gen_messageInfo(RingString(MSGID_ADD_EXISTING));
        // The images are offered one after the other, and the first refusal ends the round. Units
        // chosen before it stay connected, so the result is still true.
        bool added = false;
        for (tagHEADER* image : without) {
            if (!listsctc_selectExistingCu(e.connection, side.chpid, image, dialog))
                break;
            added = true;
        }
        return added;
    }
    case EDSCTC_BUTTON_REMOVE:
        if (cus.empty())
            gen_messageInfo(RingString(MSGID_REMOVE_IS_NOT_VALID_OPERATION));
        return !cus.empty() && removeImageCus(dialog, e, side, images);
    default:
        LOCALASSERT(false);
        return false;
    }
}

void afterSideChange(HWND dialog, EditConnectionState& e, bool changed)
{
    if (!changed)
        return;
    e.changed = true;
    // The changes are already in the model at this point and leaving the dialog does not undo
    // them, hence the change of the Cancel button.
    gen_cancelToClose(dialog, &e.closeOnce);
    refillImageLists(dialog, e);
}

void onImageDoubleClick(HWND dialog, EditConnectionState& e, const EditSide& side)
{
    const std::vector<tagHEADER*> images = edsctc_selectedImages(dialog, side);
    if (images.empty())
        return;
    // Selecting several rows remains possible in these lists, but a double click is meant for one
    // image only, so it is turned down with a message.
    if (images.size() > 1) {
        MessageBeep(MB_OK);
        gen_messageInfo(RingString(MSGID_MULTIPLE_ITEMS_ARE_SELECTED));
        return;
    }
    // The double click does what the fitting button would: edit an existing unit, or add a new one
    // where the image has none.
    const bool hasCu = SCTCCPInfo_getImageHCu(e.connection, side.chpid, images[0]) != nullptr;
    afterSideChange(dialog, e, runSideButton(dialog, e, side, hasCu ? EDSCTC_BUTTON_EDIT : EDSCTC_BUTTON_ADD_NEW));
}

void onAcceptProposed(HWND dialog, EditConnectionState& e)
{
    // Either side, both or neither may need the change of link address format; the user is asked
    // once for all of them. A refusal leaves the proposal dialog open with nothing accepted.
    OclTemplate<tagHCHPID> changing(2);
    for (tagHCHPID* chpid : {e.ctc, e.cnc})
        if (SCTCCPInfo_imageCuRequiresLAFormatChange(e.connection, chpid))
            changing.add(chpid);
    if (!pcuhcu_confirmTwoByteLinkAddresses(changing.getOcl(), dialog))
        return;
    const bool accepted = sctcdlgs_changeInUnit(
        EDSCTC_ACCEPT_UNDO, [&] { return SCTCCPInfo_acceptProposedHCus(e.connection, dialog) == 1; });
    // If the acceptance fails, the dialog stays open, and the user can still reject.
    if (accepted)
        EndDialog(dialog, IDOK);
}

BOOL onEditCommand(HWND dialog, EditConnectionState& e, int id, int code)
{
    if (id == IDCANCEL) {
        // The result is 1 or 0 and never the value of IDCANCEL, so callers can test for greater
        // than 0. In the proposal dialog changed starts false and nothing there sets it, so Reject
        // returns 0.
        EndDialog(dialog, e.changed ? 1 : 0);
        return TRUE;
    }
    if (id == IDC_DIALOG_HELP) {
        main_showHelp(MAIN_HELP_TOPIC, e.proposed ? SCTCDLGS_EDIT_PROPOSED_HELP : SCTCDLGS_EDIT_HELP);
        return TRUE;
    }
    // Ends the handling for the proposal dialog, so the side buttons' code below is reached only
    // in the edit. Its rows cannot stay selected: each selection is taken back at once, and
    // LB_SETCURSEL does not send another LBN_SELCHANGE.
    if (e.proposed) {
        if (id == IDOK)
            onAcceptProposed(dialog, e);
        else if ((id == EDSCTC_IDC_CTC_LIST || id == EDSCTC_IDC_CNC_LIST) && code == LBN_SELCHANGE)
            SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return TRUE;
    }
    for (int right : {0, 1}) {
        const EditSide side = editSideOf(e, right);
        if (id == side.list && code == LBN_DBLCLK)
            onImageDoubleClick(dialog, e, side);
        // The distance from the side's first button is the button's index, the same for both
        // sides, so one function serves them.
        if (id >= side.firstButton && id < side.firstButton + EDSCTC_SIDE_BUTTONS)
            afterSideChange(dialog, e, runSideButton(dialog, e, side, id - side.firstButton));
    }
    return TRUE;
}

INT_PTR CALLBACK edsctc_editDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive while no state is set are left to the default handling.
    if (g_edit == nullptr)
        return FALSE;
    EditConnectionState& e = *g_edit;
    switch (message) {
    case WM_INITDIALOG:
        initEditConnection(dialog, e);
        return TRUE;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        item->itemHeight = measureEditItem(dialog, *item);
        return TRUE;
    }
    case WM_DRAWITEM:
        drawEditItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), e);
        return TRUE;
    case WM_COMMAND:
        return onEditCommand(dialog, e, LOWORD(wParam), HIWORD(wParam));
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, e.proposed ? SCTCDLGS_EDIT_PROPOSED_HELP : SCTCDLGS_EDIT_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR runEditDialog(tagSCTCCPINFO* connection, bool proposed, bool changed, HWND owner)
{
    EditConnectionState e;
    e.connection = connection;
    e.ctc = SCTCCPInfo_getCTCChpid(connection);
    e.cnc = SCTCCPInfo_getCNCChpid(connection);
    e.proposed = proposed;
    e.changed = changed;
    // Ties g_edit to e for the dialog's run. It must be in place before DialogBoxParam, which
    // sends WM_INITDIALOG before it returns, and must last until the modal dialog has ended.
    const SctcDialogState<EditConnectionState> running(g_edit, e);
    return DialogBoxParam(main_getModule(), proposed ? SCTCDLGS_EDIT_PROPOSED_DIALOG : SCTCDLGS_EDIT_DIALOG, owner,
                          edsctc_editDlgProc, 0);
}

} // namespace

void edsctc_registerTemplates(HINSTANCE module)
{
    // Both templates have to be registered before edsctc_editConnection runs, as runEditDialog
    // opens the dialogs by their ids alone.
    plat_registerDialog(module, editConnectionTemplate(false));
    plat_registerDialog(module, editConnectionTemplate(true));
}

bool edsctc_editConnection(tagSCTCCPINFO* connection, bool changed, HWND owner)
{
    LOCALASSERT(connection != nullptr);
    bool ended = false;
    // The proposal comes first, and the edit follows whether it was accepted or rejected.
    if (SCTCCPInfo_hasProposedHCus(connection)) {
        const INT_PTR accepted = runEditDialog(connection, true, false, owner);
        ended = accepted > 0;
        // An acceptance has already changed the model, so the edit opens as changed and closing it
        // returns 1 even without further work.
        changed = changed || accepted == IDOK;
    }
    // DialogBoxParam returns -1 when the dialog cannot be created, which does not count as a
    // change. An accepted proposal is still reported then, through ended.
    return runEditDialog(connection, false, changed, owner) > 0 || ended;
}
