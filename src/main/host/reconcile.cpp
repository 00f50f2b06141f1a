// The reconciliation dialogs: one procedure over six templates, the rows of
// a discrepancy list shown as many as the list box takes, the choice of
// each row, and every batch applied in a unit of work of its own. Only one
// such dialog is open at a time, so its state is the module's.
#include "main/host/reconcile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/disclst.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/volser.h"
#include "main/connect/phscroll.h"
#include "main/filmain_files.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "objs/utilwin.h"
#include "reconciledraw.h"

namespace {

constexpr int32_t RECONCILE_VOLSERS_HELP = 5580;
constexpr char RECONCILE_BATCHES_TEXT[] =
    "The operating system imposes a limit on how many items may appear in a list box.  Since the number of items "
    "to display exceeds that limit, the data will be displayed to you in batches.  Use the OK button to accept "
    "each batch in turn.";

struct ReconcileParams {
    DiscrepancyList* list = nullptr;
    int32_t helpId = 0;
    int32_t* processed = nullptr;
};

// The one open dialog.
struct ReconcileState {
    ReconcileParams params;
    int32_t firstRow = 0;
    int32_t nextBatch = 0; // 0: the batch reaches the end of the list
    bool hasCancel = false;
    bool applied = false; // a batch went to the host
    bool grown = false;   // made taller for the column scroll bars
    ReconcileLayout layout;
    ReconcilePens pens;
    // Every row's text widths, measured once per dialog.
    std::vector<ReconcileWidths> widths;
};

ReconcileState g_reconcile;

HWND recListBox(HWND dialog)
{
    return GetDlgItem(dialog, RECONCILE_IDC_LIST);
}

// A control's left edge in the list box's client area.
int recLeftInList(HWND dialog, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT p{r.left, r.top};
    ScreenToClient(recListBox(dialog), &p);
    return p.x;
}

int recTextWidth(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void recCenterOverParent(HWND dialog)
{
    HWND parent = GetParent(dialog);
    if (parent == nullptr) {
        util_centerWindow(dialog);
        return;
    }
    RECT own, over;
    GetWindowRect(dialog, &own);
    GetWindowRect(parent, &over);
    const int x = (over.left + over.right - (own.right - own.left)) / 2;
    const int y = (over.top + over.bottom - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, std::max(0, x), std::max(0, y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every row's pieces measured in the list box's font.
void recMeasureRows(HWND dialog)
{
    DiscrepancyList* list = g_reconcile.params.list;
    const int32_t rows = disclst_countObjects(list);
    HWND box = recListBox(dialog);
    HDC dc = GetDC(box);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(box, WM_GETFONT, 0, 0)));
    g_reconcile.widths.assign(static_cast<size_t>(rows), ReconcileWidths{});
    for (int32_t row = 0; row < rows; ++row) {
        ReconcileWidths& w = g_reconcile.widths[static_cast<size_t>(row)];
        const std::vector<std::string> pieces = reconcile_objectPieces(disclst_getObjectText(list, row));
        for (size_t k = 0; k < pieces.size() && k < RECONCILE_MAX_OBJECT_COLUMNS; ++k)
            w[k] = recTextWidth(dc, pieces[k]);
        for (int32_t column = 0; column < 2; ++column) {
            const char* value = disclst_getColumnText(list, row, column);
            w[RECONCILE_MAX_OBJECT_COLUMNS + column] = recTextWidth(dc, value != nullptr ? value : "");
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
}

// The columns from the headers: the object columns, the proposed value up
// to the arrow, the UPKO's value to the list box's right edge.
void recLayColumns(HWND dialog, int32_t firstRow, ReconcileLayout& layout)
{
    HWND box = recListBox(dialog);
    RECT client;
    GetClientRect(box, &client);
    HDC dc = GetDC(box);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(box, WM_GETFONT, 0, 0)));
    const int blank = recTextWidth(dc, " ");
    layout.arrowWidth = recTextWidth(dc, RECONCILE_ARROW_LEFT);
    SelectObject(dc, previous);
    ReleaseDC(box, dc);

    const int leftX = recLeftInList(dialog, RECONCILE_IDC_LEFT_HEADER);
    const int upkoX = recLeftInList(dialog, RECONCILE_IDC_UPKO_HEADER);
    layout.arrowX = upkoX - layout.arrowWidth;
    layout.objectColumns = 0;
    std::array<int, RECONCILE_MAX_OBJECT_COLUMNS + 1> starts{};
    while (layout.objectColumns < RECONCILE_MAX_OBJECT_COLUMNS &&
           GetDlgItem(dialog, RECONCILE_IDC_OBJECT_HEADER + layout.objectColumns) != nullptr) {
        starts[static_cast<size_t>(layout.objectColumns)] =
            layout.objectColumns == 0 ? 0 : recLeftInList(dialog, RECONCILE_IDC_OBJECT_HEADER + layout.objectColumns);
        ++layout.objectColumns;
    }
    starts[static_cast<size_t>(layout.objectColumns)] = leftX;
    for (int k = 0; k < layout.objectColumns; ++k) {
        layout.x[static_cast<size_t>(k)] = starts[static_cast<size_t>(k)];
        layout.width[static_cast<size_t>(k)] =
            std::max(0, starts[static_cast<size_t>(k) + 1] - blank - starts[static_cast<size_t>(k)]);
    }
    const size_t left = RECONCILE_MAX_OBJECT_COLUMNS, upko = left + 1;
    layout.x[left] = leftX;
    layout.width[left] = std::max(0, layout.arrowX - leftX);
    layout.x[upko] = upkoX;
    int upkoWidth = static_cast<int>(client.right) - upkoX;
    const int rowHeight = std::max(1, static_cast<int>(HIWORD(GetMenuCheckMarkDimensions())));
    const int32_t shown = disclst_countObjects(g_reconcile.params.list) - firstRow;
    if (static_cast<int64_t>(shown) * rowHeight > client.bottom - client.top)
        upkoWidth -= GetSystemMetrics(SM_CXVSCROLL);
    layout.width[upko] = std::max(0, upkoWidth);
}

// The first time a column overflows the dialog grows by a scroll bar, the
// arrow buttons moving down with it.
void recGrowForScrollBars(HWND dialog)
{
    if (g_reconcile.grown)
        return;
    g_reconcile.grown = true;
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    RECT window;
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + height,
                 SWP_NOMOVE | SWP_NOZORDER);
    for (int id : {RECONCILE_IDC_LEFT, RECONCILE_IDC_RIGHT}) {
        HWND button = GetDlgItem(dialog, id);
        RECT r;
        GetWindowRect(button, &r);
        POINT p{r.left, r.top};
        ScreenToClient(dialog, &p);
        SetWindowPos(button, nullptr, p.x, p.y + height, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    InvalidateRect(dialog, nullptr, TRUE);
}

void reconcile_fillList(HWND dialog, int32_t firstRow)
{
    DiscrepancyList* list = g_reconcile.params.list;
    g_reconcile.nextBatch = 0;
    HWND box = recListBox(dialog);
    SendMessage(box, WM_SETREDRAW, FALSE, 0);
    SendMessage(box, LB_RESETCONTENT, 0, 0);
    ReconcileLayout& layout = g_reconcile.layout;
    recLayColumns(dialog, firstRow, layout);

    const int32_t rows = disclst_countObjects(list);
    std::array<int, RECONCILE_COLUMNS> widest{};
    for (int32_t row = firstRow; row < rows; ++row) {
        const ReconcileWidths& w = g_reconcile.widths[static_cast<size_t>(row)];
        for (size_t k = 0; k < RECONCILE_COLUMNS; ++k)
            widest[k] = std::max(widest[k], w[k]);
    }
    bool overflow = false;
    for (size_t k = 0; k < RECONCILE_COLUMNS; ++k) {
        const bool used = k >= RECONCILE_MAX_OBJECT_COLUMNS || static_cast<int>(k) < layout.objectColumns;
        overflow = overflow || (used && widest[k] > layout.width[k]);
    }
    if (overflow)
        recGrowForScrollBars(dialog);
    for (size_t k = 0; k < RECONCILE_COLUMNS; ++k) {
        if (k < RECONCILE_MAX_OBJECT_COLUMNS && static_cast<int>(k) >= layout.objectColumns)
            continue;
        PhScroller& s = layout.scrollers[k];
        if (s.dialog == nullptr)
            phscroll_init(&s, dialog, RECONCILE_IDC_LIST, layout.x[k], layout.width[k], widest[k]);
        else
            phscroll_layout(&s, layout.x[k], layout.width[k], widest[k]);
    }

    int32_t added = 0;
    for (int32_t row = firstRow; row < rows; ++row) {
        const LRESULT at = SendMessage(box, LB_ADDSTRING, 0, static_cast<LPARAM>(row));
        if (at == LB_ERRSPACE) {
            g_reconcile.nextBatch = row;
            if (getInHouse()) {
                char text[160];
                std::snprintf(text, sizeof text, "INHOUSE MESSAGE: Only %lu of %lu unprocessed items fit in list box.",
                              static_cast<unsigned long>(added), static_cast<unsigned long>(rows - firstRow));
                gen_messageWarning(text);
            }
            break;
        }
        LOCALASSERT(at >= 0);
        if (at < 0)
            break;
        SendMessage(box, LB_SETSEL, TRUE, at);
        ++added;
    }
    SendMessage(box, LB_SETTOPINDEX, 0, 0);
    recCenterOverParent(dialog);
    SendMessage(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
}

// The list box's selected rows as discrepancy-list indices.
std::vector<int32_t> recSelectedRows(HWND dialog)
{
    HWND box = recListBox(dialog);
    const LRESULT count = SendMessage(box, LB_GETSELCOUNT, 0, 0);
    std::vector<int> items(static_cast<size_t>(std::max<LRESULT>(count, 0)));
    if (!items.empty())
        SendMessage(box, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    std::vector<int32_t> rows;
    for (int item : items)
        rows.push_back(static_cast<int32_t>(SendMessage(box, LB_GETITEMDATA, static_cast<WPARAM>(item), 0)));
    return rows;
}

void recChoose(HWND dialog, int command)
{
    const std::vector<int32_t> rows = recSelectedRows(dialog);
    if (rows.empty()) {
        MessageBeep(MB_ICONHAND);
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    DiscrepancyList* list = g_reconcile.params.list;
    const int32_t count = static_cast<int32_t>(rows.size());
    if (command == RECONCILE_IDC_RESET)
        disclst_resetAccepted(list, rows.data(), count);
    else
        disclst_setAcceptedColumn(list, rows.data(), count, command == RECONCILE_IDC_LEFT ? 0 : 1);
    InvalidateRect(recListBox(dialog), nullptr, TRUE);
}

void recSelectAll(HWND dialog)
{
    HWND box = recListBox(dialog);
    const LRESULT top = SendMessage(box, LB_GETTOPINDEX, 0, 0);
    SendMessage(box, WM_SETREDRAW, FALSE, 0);
    SendMessage(box, LB_SETSEL, TRUE, -1);
    SendMessage(box, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessage(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
}

void recApplyBatch(HWND dialog)
{
    DiscrepancyList* list = g_reconcile.params.list;
    const int32_t end = g_reconcile.nextBatch != 0 ? g_reconcile.nextBatch : disclst_countObjects(list);
    for (int32_t row = g_reconcile.firstRow; row < end; ++row)
        if (disclst_getAcceptedColumn(list, row) == -1) {
            di_beepMessage(dialog, MSGID_SOME_OF_ITEMS_IN_LIST);
            return;
        }
    uow_start(__FILE_NAME__, __LINE__);
    if (!disclst_resolveDiscrepancies(list, dialog)) {
        uow_backout();
        return;
    }
    uow_end("");
    g_reconcile.applied = true;
    if (g_reconcile.params.processed != nullptr)
        *g_reconcile.params.processed += end - g_reconcile.firstRow;
    if (g_reconcile.nextBatch == 0) {
        EndDialog(dialog, 1);
        return;
    }
    g_reconcile.firstRow = g_reconcile.nextBatch;
    reconcile_fillList(dialog, g_reconcile.firstRow);
}

void recCancel(HWND dialog)
{
    if (!g_reconcile.hasCancel) {
        di_beepMessage(dialog, MSGID_THIS_DIALOG_MAY_NOT_BE);
        return;
    }
    if (g_reconcile.applied) {
        MessageBeep(MB_ICONEXCLAMATION);
        if (MessageBox(dialog, RingString(MSGID_VOLSER_RECONCILIATIONS_ALREADY_PERFORMED_CANNOT), main_getCaption(),
                       MB_ICONEXCLAMATION | MB_YESNO) != IDYES)
            return;
    }
    EndDialog(dialog, 0);
}

// In the save header and the process alike, as a device edit clears both.
void markVOLSERSafe()
{
    savehdr_setVOLSERSafe(TRUE);
    objs_setVOLSERSafe(1);
}

INT_PTR recOnInitDialog(HWND dialog, const ReconcileParams* params)
{
    g_reconcile = ReconcileState{};
    g_reconcile.params = *params;
    g_reconcile.hasCancel = GetDlgItem(dialog, IDCANCEL) != nullptr;
    LOCALASSERT(g_reconcile.hasCancel == (params->helpId == RECONCILE_VOLSERS_HELP));
    recMeasureRows(dialog);
    reconcile_fillList(dialog, 0);
    if (g_reconcile.nextBatch != 0)
        PostMessage(dialog, RECONCILE_WM_INFORMATION, 0, reinterpret_cast<LPARAM>(RECONCILE_BATCHES_TEXT));
    g_reconcile.pens = reconcile_createPens();
    return TRUE;
}

INT_PTR CALLBACK reconcile_dlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return recOnInitDialog(dialog, reinterpret_cast<const ReconcileParams*>(lParam));
    case RECONCILE_WM_INFORMATION:
        MessageBeep(MB_ICONASTERISK);
        MessageBox(GetLastActivePopup(main_getMainHwnd()), reinterpret_cast<LPCSTR>(lParam), main_getCaption(),
                   MB_ICONINFORMATION | MB_OK);
        return TRUE;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            std::max(1, static_cast<int>(HIWORD(GetMenuCheckMarkDimensions())));
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID == RECONCILE_IDC_LIST)
            reconcile_drawItem(*item, g_reconcile.params.list, g_reconcile.layout, g_reconcile.pens);
        return TRUE;
    }
    case WM_HSCROLL:
        for (PhScroller& s : g_reconcile.layout.scrollers)
            if (s.dialog != nullptr)
                phscroll_onHScroll(&s, wParam, reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case RECONCILE_IDC_LEFT:
        case RECONCILE_IDC_RIGHT:
        case RECONCILE_IDC_RESET:
            recChoose(dialog, LOWORD(wParam));
            return TRUE;
        case RECONCILE_IDC_SELECT_ALL:
            recSelectAll(dialog);
            return TRUE;
        case IDC_DIALOG_HELP:
            kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(g_reconcile.params.helpId));
            setGbHelpCalled(1);
            return TRUE;
        case IDOK:
            recApplyBatch(dialog);
            return TRUE;
        case IDCANCEL:
            recCancel(dialog);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY:
        reconcile_deletePens(g_reconcile.pens);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR reconcile_runDialog(HWND parent, DiscrepancyList* list, LPCSTR templateName, int32_t helpId, int32_t* processed)
{
    // The count the caller keeps must take every row.
    if (processed != nullptr && disclst_countObjects(list) > INT32_MAX - *processed)
        return 0;
    ReconcileParams params;
    params.list = list;
    params.helpId = helpId;
    params.processed = processed;
    pushCurrentCursor();
    const INT_PTR result =
        DialogBoxParam(main_getModule(), templateName, parent, reconcile_dlgProc, reinterpret_cast<LPARAM>(&params));
    popCursor();
    g_reconcile.widths.clear();
    g_reconcile.widths.shrink_to_fit();
    return result;
}

INT_PTR reconcile_descriptions(HWND parent, DiscrepancyList* list)
{
    return reconcile_runDialog(parent, list, RECONCILE_DESCRIPTIONS_DIALOG, 5581, nullptr);
}

INT_PTR reconcile_serialNumbers(HWND parent, DiscrepancyList* list)
{
    return reconcile_runDialog(parent, list, RECONCILE_SERIAL_NUMBERS_DIALOG, 5582, nullptr);
}

INT_PTR reconcile_importedVOLSERs(HWND parent, DiscrepancyList* list)
{
    return reconcile_runDialog(parent, list, RECONCILE_IMPORTED_VOLSERS_DIALOG, 5583, nullptr);
}

INT_PTR reconcile_portLabels(HWND parent, DiscrepancyList* list)
{
    return reconcile_runDialog(parent, list, RECONCILE_PORT_LABELS_DIALOG, 5584, nullptr);
}

INT_PTR reconcile_portLinks(HWND parent, DiscrepancyList* list)
{
    return reconcile_runDialog(parent, list, RECONCILE_PORT_LINKS_DIALOG, 5585, nullptr);
}

bool reconcile_VOLSERs(HWND parent, int32_t* processed)
{
    LOCALASSERT(processed != nullptr);
    DiscrepancyList* list = diVOLSER_newReconciliationDiscLst();
    const int32_t rows = disclst_countObjects(list);
    bool usable = rows == 0;
    // Nothing differs: the file's VOLSERs are the UPKO's, and the file is
    // as safe as after a reconciliation (else an import would refuse it
    // after every open).
    if (usable && !getConfigIsProd())
        markVOLSERSafe();
    if (!usable)
        usable = [&] {
            if (getConfigIsProd()) {
                LOCALASSERT(!getInHouse());
                return false;
            }
            if (getTreatPWSAsReadOnly()) {
                MessageBeep(MB_ICONASTERISK);
                if (MessageBox(parent, RingString(MSGID_YOU_HAVE_REQUESTED_THAT_CONFIGURATION), main_getCaption(),
                               MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
                    return false;
                setTreatPWSAsReadOnly(0);
            }
            if (filmain_reopenCFGFileForUpdate() != 1) {
                MessageBeep(MB_ICONHAND);
                MessageBox(parent, RingString(MSGID_VOLSER_RECONCILIATION_IS_REQUIRED_BUT), main_getCaption(),
                           MB_ICONSTOP | MB_OK);
                return false;
            }
            const int32_t before = *processed;
            if (reconcile_runDialog(parent, list, RECONCILE_VOLSERS_DIALOG, RECONCILE_VOLSERS_HELP, processed) != 1)
                return false;
            LOCALASSERT(*processed - before == rows);
            markVOLSERSafe();
            return true;
        }();
    disclst_delete(list);
    return usable;
}
