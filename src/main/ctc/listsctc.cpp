// An existing CTC control unit joined to a side of a serial CTC connection
// as the image control unit of one image ("SELECT_SCTC_CU"): every CTC
// control unit with its CHPID links, those standing for another image grey.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/find.h"
#include "di/gen.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/sctc.h"
#include "di/sctcimage.h"
#include "graf/ownrtext.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"
#include "sctcshared.h"

namespace {

constexpr uint32_t LISTSCTC_NO_CU_ADDRESS = 255;
// Control ids of the column headings, in the order of the fields in a row. A heading added or
// moved here needs the same change in listsctc_cuRowText, since the tab positions are taken from
// these controls.
constexpr int LISTSCTC_HEADINGS[] = {3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008};
constexpr size_t LISTSCTC_FIRST_LINE_COLUMNS = 2;

// Lives on the stack of listsctc_selectExistingCu for one run of the dialog and owns none of the
// objects it points to. other is the partner of side; excluded holds the units that are drawn
// grey.
struct SelectCuState {
    tagSCTCCPINFO* connection = nullptr;
    tagHCHPID* side = nullptr;
    tagHCHPID* other = nullptr;
    tagHEADER* image = nullptr;
    std::vector<tagHCU*> excluded;
    // Tab positions, counted from the row's left edge; listsctc_fillCuList sets them before it
    // adds a row.
    std::vector<INT> columns;
    // The text of the row being drawn.
    std::string drawing;
};
SelectCuState* g_select = nullptr;

PlatDialog selectCuTemplate()
{
    // LBS_OWNERDRAWVARIABLE gives each row its own height, as units differ in their number of
    // CHPID links. LBS_HASSTRINGS makes the list keep the row text, which measuring and drawing
    // read back, and lets LBS_SORT compare it.
    constexpr DWORD list = LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                           WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(SCTCDLGS_SELECT_CU_DIALOG, "Select CTC Control Unit", 390, 196,
                                {
                                    DlgLText("Select CTC Control Unit that will be connected to %s to represent %s",
                                             LISTSCTC_IDC_TITLE, 7, 7, 376, 18, SS_NOPREFIX),
                                    DlgLText("Control &Unit", LISTSCTC_HEADINGS[0], 9, 30, 36, 16),
                                    DlgLText("First Device Number", LISTSCTC_HEADINGS[1], 48, 30, 48, 16),
                                    DlgLText("Processor", LISTSCTC_HEADINGS[2], 100, 38, 46, 8),
                                    DlgLText("CHPID", LISTSCTC_HEADINGS[3], 150, 38, 26, 8),
                                    DlgLText("Type", LISTSCTC_HEADINGS[4], 178, 38, 26, 8),
                                    DlgLText("Dynamic switch", LISTSCTC_HEADINGS[5], 208, 30, 38, 16),
                                    DlgLText("Link Address", LISTSCTC_HEADINGS[6], 250, 30, 38, 16),
                                    DlgLText("Logical Address", LISTSCTC_HEADINGS[7], 292, 30, 44, 16),
                                    DlgListBox(LISTSCTC_IDC_CUS, 7, 48, 376, 122, list),
                                },
                                DlgButtonRow{114, 176, 56, true});
}

bool isExcludedCu(const SelectCuState& s, const tagHCU* cu)
{
    return std::find(s.excluded.begin(), s.excluded.end(), cu) != s.excluded.end();
}

// The units that a side of the connection has for another image, or for
// this image through another partner.
void addExcludedCus(SelectCuState& s, const tagSCTCCPINFO* connection)
{
    for (tagHCHPID* x : {connection->lpCTCChpid, connection->lpCNCChpid}) {
        if (x == nullptr)
            continue;
        OclTemplate<tagHEADER> images(8);
        SCTCCPInfo_getImageSet(connection, x, images.getOclRef());
        for (tagHEADER* j : images.toVector()) {
            tagHCU* cu = SCTCCPInfo_getImageHCu(connection, x, j);
            if (cu == nullptr)
                continue;
            // A link leaves its unit selectable only if it stands for s.image through s.other.
            // With image A and partner P, a link for A through P adds nothing, while one for A
            // through Q or for B through P adds its unit. The last test avoids duplicates.
            if ((j != s.image || SCTCCPInfo_getOtherChpid(connection, x) != s.other) && !isExcludedCu(s, cu))
                s.excluded.push_back(cu);
        }
    }
}

// Goes through the model's connections and then through s.connection, so that a link only the
// caller's record has counts as well. It has to run before the list is filled, since the first
// selection and the drawing both ask isExcludedCu.
void listsctc_excludedCus(SelectCuState& s)
{
    OCL all = nullptr;
    SCTC_getAllConnections(&all);
    for (tagSCTCCPINFO* connection : ocl_records<tagSCTCCPINFO>(all))
        addExcludedCus(s, connection);
    SCTC_releaseAll(&all);
    addExcludedCus(s, s.connection);
}

// The unit's number and first device, then a line per CHPID: processor,
// number, type, dynamic switch, link address and logical address.
std::string listsctc_cuRowText(tagHCU* cu)
{
    OclTemplate<tagHDEV> devices(8);
    HCu_sortedHDevSet(cu, devices.getOclRef());
    // The device number is the upper half of ulDevId: 0x09000003 >> 16 gives 0900. A unit without
    // devices leaves that field empty. Four digits with leading zeros make the list's text sort
    // follow the unit number.
    std::string text = "\t" + sctcdlgs_hex("%04.4lX", cu->ulCuNumber) + "\t" +
                       (devices.size() > 0 ? sctcdlgs_hex("%04.4lX", devices.at(0)->ulDevId >> 16) : "") + "\n";
    OclTemplate<tagHCHPID> chpids(8);
    HCu_HChpidSet(cu, chpids.getOclRef());
    for (tagHCHPID* k : chpids.toVector()) {
        tagHCP* container = HChpid_getHCP(k);
        const tagHCUCHPID* link = HCuChpid_find(cu, k);
        const tagHCUPROC* definition = HCuProc_find(cu, container);
        std::string linkAddress;
        // Shown only if flagged as present, with four digits for a two-byte address and two
        // otherwise: ulDLA 0x1A gives 001A or 1A.
        if (link != nullptr && link->eDLAFlg == 'Y')
            linkAddress = sctcdlgs_hex(link->eDLA2ByteFlg == 'Y' ? "%4.4lX" : "%2.2lX", link->ulDLA);
        // An empty field still gets its tab; without it the fields behind would move a column to
        // the left. A logical address of 0 is shown, only 255 stays blank.
        text += std::string(HCP_getId(container)) + "\t" + sctcdlgs_hex("%2.2lX", k->ulChpid) + "\t" +
                HChpid_szType(k) + "\t" +
                (k->eDynamicSwIdPresent == 'Y' ? sctcdlgs_hex("%2.2lX", k->ulDynamicSwId) : "") + "\t" + linkAddress +
                "\t" +
                (definition != nullptr && definition->ulCuAddr != LISTSCTC_NO_CU_ADDRESS
                     ? sctcdlgs_hex("%1.1lX", definition->ulCuAddr)
                     : "") +
                "\n";
    }
    return text;
}

// The unit line and the first CHPID line are drawn at the same height, so a text of four lines
// takes the height of three.
int32_t listsctc_cuRowLineCount(const std::string& text)
{
    return static_cast<int32_t>(sctcdlgs_lines(text).size()) - 1;
}

// Measures the columns, adds a row per unit and selects the first one in sorted order that is not
// excluded. If all are excluded nothing gets selected, and OK then answers with a message.
void listsctc_fillCuList(HWND dialog, SelectCuState& s)
{
    HWND list = GetDlgItem(dialog, LISTSCTC_IDC_CUS);
    s.columns = sctcdlgs_columns(dialog, list, LISTSCTC_HEADINGS, std::size(LISTSCTC_HEADINGS));
    OclTemplate<tagHCU> cus(16);
    SCTC_HCuSet(cus.getOclRef());
    for (tagHCU* cu : cus.toVector()) {
        // LBS_SORT decides the place, so the unit is attached at the index the list returns. Later
        // rows may shift it, but the item data moves with its row.
        const LRESULT index =
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(listsctc_cuRowText(cu).c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(cu));
    }
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto* cu = reinterpret_cast<const tagHCU*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (isExcludedCu(s, cu))
            continue;
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
        break;
    }
}

void initSelectCu(HWND dialog, SelectCuState& s)
{
    ScopedCursor wait(SCTCDLGS_WAIT_CURSOR);
    listsctc_excludedCus(s);
    sctcdlgs_fillTitle(dialog, LISTSCTC_IDC_TITLE, sctcdlgs_objectText(s.side, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES),
                       sctcdlgs_imageText(s.image, s.other));
    listsctc_fillCuList(dialog, s);
}

// Called back by ownrtext_drawItemWithGray. The text comes from s.drawing, which drawSelectCuItem
// has to set just before; the LPARAM is not used.
void listsctc_drawCuRow(HDC dc, int32_t x, int32_t y, LPARAM)
{
    if (g_select == nullptr)
        return;
    const SelectCuState& s = *g_select;
    const std::vector<std::string> lines = sctcdlgs_lines(s.drawing);
    if (lines.empty())
        return;
    const INT* columns = s.columns.data();
    TabbedTextOut(dc, x, y, lines[0].c_str(), static_cast<int>(lines[0].size()), LISTSCTC_FIRST_LINE_COLUMNS, columns,
                  x);
    const int step = static_cast<int>(sctcdlgs_checkMarkHeight());
    for (size_t i = 1; i < lines.size(); ++i)
        TabbedTextOut(dc, x + columns[LISTSCTC_FIRST_LINE_COLUMNS], y + static_cast<int>(i - 1) * step,
                      lines[i].c_str(), static_cast<int>(lines[i].size()),
                      static_cast<int>(s.columns.size() - LISTSCTC_FIRST_LINE_COLUMNS - 1),
                      columns + LISTSCTC_FIRST_LINE_COLUMNS + 1, x);
}

void drawSelectCuItem(const DRAWITEMSTRUCT& item, SelectCuState& s)
{
    // A focus change alone needs no new text, and an item id of -1 comes from an empty list, which
    // has no row to read.
    if (item.itemAction == ODA_FOCUS || static_cast<int>(item.itemID) < 0)
        return;
    s.drawing = sctcdlgs_itemText(item.hwndItem, static_cast<int>(item.itemID));
    const bool grey = isExcludedCu(s, reinterpret_cast<const tagHCU*>(item.itemData));
    ownrtext_drawItemWithGray(&item, static_cast<LPARAM>(item.itemData), grey ? FALSE : TRUE, listsctc_drawCuRow,
                              grey ? TRUE : FALSE, listsctc_drawCuRow);
}

// Serves OK and a double-click. The dialog closes only after a successful join; otherwise it stays
// open for another choice.
void onSelectCuOK(HWND dialog, SelectCuState& s)
{
    LPARAM data = 0;
    if (gen_listboxGetCurSelData(dialog, LISTSCTC_IDC_CUS, &data) == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    auto* cu = reinterpret_cast<tagHCU*>(data);
    if (!sctcdlgs_prepareSide(dialog, s.connection, s.side))
        return;
    const bool joined = sctcdlgs_changeInUnit(LISTSCTC_ADD_EXISTING_UNDO, [&] {
        return SCTCCPInfo_connectImageCu(s.connection, s.side, s.image, cu, dialog) == 1;
    });
    if (joined)
        EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK listsctc_selectCuDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_select == nullptr)
        return FALSE;
    SelectCuState& s = *g_select;
    switch (message) {
    case WM_INITDIALOG:
        initSelectCu(dialog, s);
        return TRUE;
    // Sent for a row while it is being added, before its item data is set, so the height comes
    // from the text and not from the unit.
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        item->itemHeight = sctcdlgs_rowHeight(listsctc_cuRowLineCount(
            sctcdlgs_itemText(GetDlgItem(dialog, LISTSCTC_IDC_CUS), static_cast<int>(item->itemID))));
        return TRUE;
    }
    case WM_DRAWITEM:
        drawSelectCuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), s);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case LISTSCTC_IDC_CUS:
            if (HIWORD(wParam) == LBN_DBLCLK)
                onSelectCuOK(dialog, s);
            return TRUE;
        case IDOK:
            onSelectCuOK(dialog, s);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_SELECT_CU_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_SELECT_CU_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void listsctc_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, selectCuTemplate());
}

// Runs the dialog modally and returns true only if a unit was joined; cancel and a dialog that
// could not open both give false. The connection, CHPID and image must stay valid for the whole
// run.
bool listsctc_selectExistingCu(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagHEADER* image, HWND owner)
{
    LOCALASSERT(connection != nullptr && image != nullptr);
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LOCALASSERT(image->type == TYPE_HPART || image->type == TYPE_HPROC || image->type == TYPE_HCS);
    SelectCuState s;
    s.connection = connection;
    s.side = chpid;
    s.other = SCTCCPInfo_getOtherChpid(connection, chpid);
    s.image = image;
    // Has to be in place before DialogBoxParam, which sends WM_INITDIALOG before it returns; s
    // outlives the run because the call is modal.
    const SctcDialogState<SelectCuState> running(g_select, s);
    return DialogBoxParam(main_getModule(), SCTCDLGS_SELECT_CU_DIALOG, owner, listsctc_selectCuDlgProc, 0) == IDOK;
}
