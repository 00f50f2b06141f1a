/*
 * Runs modal dialogs as C++ objects. run hands the object to DialogBoxParam, dialogProc gets it
 * back at WM_INITDIALOG and binds it to the window handle in a map, and later messages look it up
 * there and go to handleMessage. An exception must not pass through the system's dialog code, so
 * windialog_failed keeps its reason by window and ends the dialog. At WM_DESTROY unbind moves that
 * reason into the object and drops the binding, and run throws it again once DialogBoxParam has
 * returned.
 */
#include "main/windialog.h"

#include "di/dierror.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/genwin.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "wingeom.h"

namespace {

// Holds an entry from WM_INITDIALOG to WM_DESTROY. The map does not own the objects; it lets the
// static dialogProc find the one a message is for.
std::map<HWND, WinDialog*>& boundDialogs()
{
    static std::map<HWND, WinDialog*> map;
    return map;
}

std::map<HWND, std::string>& dialogFailures()
{
    static std::map<HWND, std::string> map;
    return map;
}

constexpr int WINDOW_TEXT_MAX = 2048;

UINT checkMarkHeight()
{
    return HIWORD(GetMenuCheckMarkDimensions());
}

// What the grey-string service draws: the greyed pass at the origin.
struct GrayedPass {
    WinDialog* dialog;
    // Points into the message being handled, so a pass is good only for the GrayString call that
    // uses it.
    const DRAWITEMSTRUCT* item;
};

} // namespace

INT_PTR windialog_failed(HWND dialog, const DialogException& e, std::map<HWND, std::string>& failures)
{
    if (getInHouse()) {
        char title[WINDOW_TEXT_MAX] = "";
        GetWindowText(dialog, title, sizeof title);
        const std::string text = "Dialog \"" + std::string(title) +
                                 "\" is coming down because of an unrecoverable error.\r\n\r\nReason: " + e.getReason();
        gen_messageWarning(text.c_str());
    }
    // EndDialog does not destroy the window at once. WM_DESTROY comes later, and the unbinding
    // done there finds the reason under this handle.
    failures[dialog] = e.getReason();
    EndDialog(dialog, 0);
    return 1;
}

WinDialog::WinDialog(int32_t helpId, int32_t accessKind) : helpId(helpId), accessKind(accessKind) {}

BOOL WinDialog::onInitDialog(HWND)
{
    return TRUE;
}

LRESULT WinDialog::onCommand(int, HWND, int)
{
    return 0;
}

// onOK and onCancel end with the same member, so the value left in result, not the button, decides
// what doModal returns.
LRESULT WinDialog::onOK()
{
    EndDialog(hwnd, result);
    return 1;
}

LRESULT WinDialog::onCancel()
{
    EndDialog(hwnd, result);
    return 1;
}

void WinDialog::onMeasureItem(int, int, ULONG_PTR, UINT&, UINT& itemHeight)
{
    itemHeight = checkMarkHeight();
}

void WinDialog::drawItem(HDC, const RECT&, int, int, ULONG_PTR) {}

void WinDialog::drawItemGrayed(HDC, const RECT&, int, int, ULONG_PTR) {}

int WinDialog::onCompareItem(int controlId, int itemId1, ULONG_PTR itemData1, int itemId2, ULONG_PTR itemData2)
{
    const HWND list = GetDlgItem(hwnd, controlId);
    if (GetWindowLong(list, GWL_STYLE) & LBS_HASSTRINGS) {
        LPSTR text1 = RingString(0);
        LPSTR text2 = RingString(0);
        // A text that is not fetched then compares as an empty string.
        text1[0] = text2[0] = '\0';
        // The texts are the list's own; a longer one than the scratch
        // string is not fetched whole.
        if (SendMessage(list, LB_GETTEXTLEN, itemId1, 0) < RINGSTRING_SIZE)
            SendMessage(list, LB_GETTEXT, itemId1, reinterpret_cast<LPARAM>(text1));
        // The length leaves out the terminating null, so a text of RINGSTRING_SIZE - 1 characters
        // is still fetched.
        if (SendMessage(list, LB_GETTEXTLEN, itemId2, 0) < RINGSTRING_SIZE)
            SendMessage(list, LB_GETTEXT, itemId2, reinterpret_cast<LPARAM>(text2));
        return lstrcmpA(text1, text2);
    }
    // Item data are pointer-sized: a difference would not fit the result.
    return itemData1 < itemData2 ? -1 : itemData1 > itemData2 ? 1 : 0;
}

// Blocks until the dialog has closed. An end value of 0, or the -1 of a dialog that could not be
// created, gives false, and IDOK (1) gives true; a recorded failure is thrown instead.
bool WinDialog::run(HWND parent, LPCSTR templateName)
{
    // A reason left from an earlier run of this object must not be taken for this one's.
    failure_.reset();
    const INT_PTR ended =
        DialogBoxParam(main_getModule(), templateName, parent, dialogProc, reinterpret_cast<LPARAM>(this));
    if (failure_) {
        const std::string reason = *failure_;
        failure_.reset();
        throw DialogException(reason);
    }
    return ended != 0 && ended != -1;
}

bool WinDialog::doModal(HWND parent, LPCSTR templateName)
{
    return run(parent, templateName);
}

bool WinDialog::doModal(HWND parent, int templateId)
{
    return run(parent, MAKEINTRESOURCE(templateId));
}

bool WinDialog::doModalWithHelp(HWND parent, LPCSTR templateName, int32_t helpId)
{
    this->helpId = helpId;
    return run(parent, templateName);
}

// Screen coordinates, used at the next WM_INITDIALOG. recentre stays set and keepCentre updates
// the point at WM_DESTROY, so a later run opens where the last one closed.
void WinDialog::setCentre(int x, int y)
{
    centreX = x;
    centreY = y;
    recentre = true;
}

void WinDialog::cancelToClose()
{
    if (cancelledOnce_)
        return;
    // With the inherited onCancel, closing by Cancel now also makes doModal return true.
    result = 1;
    gen_cancelToClose(hwnd, &cancelledOnce_);
}

RECT WinDialog::getWindowRect() const
{
    return wingeom_windowRect(hwnd);
}

RECT WinDialog::getDlgItemRect(int id) const
{
    return wingeom_dlgItemRect(hwnd, id);
}

RECT WinDialog::getChildRect(HWND control) const
{
    return wingeom_childRect(hwnd, control);
}

void WinDialog::moveWindow(int x, int y, int width, int height)
{
    wingeom_move(hwnd, x, y, width, height);
}

void WinDialog::moveTo(int x, int y)
{
    wingeom_moveTo(hwnd, x, y);
}

void WinDialog::setSize(int width, int height)
{
    wingeom_setSize(hwnd, width, height);
}

// hwnd is cleared last because the steps before it all look things up by it.
void WinDialog::unbind(std::map<HWND, std::string>& failures)
{
    dlg_closed(hwnd);
    boundDialogs().erase(hwnd);
    if (const auto failed = failures.find(hwnd); failed != failures.end()) {
        failure_ = failed->second;
        // The system may reuse a window handle, and a leftover reason would then be blamed on a
        // later dialog.
        failures.erase(failed);
    }
    hwnd = nullptr;
}

// For left 100 and right 500 centreX is 300. At the next opening dialogProc takes off half the
// width, 300 - 200, and is back at 100.
void WinDialog::keepCentre()
{
    const RECT r = wingeom_windowRect(hwnd);
    centreX = (r.left + r.right) / 2;
    centreY = (r.top + r.bottom) / 2;
}

void WinDialog::openHelpTopic() const
{
    kwbHelp(main_getMainHwnd(), getGszHelpFileName(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(helpId));
    setGbHelpCalled(1);
}

LRESULT WinDialog::showHelp(const HELPINFO& info) const
{
    if (info.dwContextId) {
        // HTML Help reads pairs of control ID and context ID up to a pair of zeros; here there is
        // one pair, for the control asked about.
        const DWORD ids[4] = {static_cast<DWORD>(info.iCtrlId), static_cast<DWORD>(info.dwContextId), 0, 0};
        kwbHelp(static_cast<HWND>(info.hItemHandle), getGszHelpFileName(), HH_TP_HELP_WM_HELP,
                reinterpret_cast<DWORD_PTR>(ids));
        setGbHelpCalled(1);
    } else {
        openHelpTopic();
    }
    return 1;
}

// Draws the frame, then drawItemGrayed, then drawItem over it. Both hooks are called for an item
// that is drawn, so an override decides for itself whether the item concerns it.
LRESULT WinDialog::drawOwnerItem(const DRAWITEMSTRUCT& item)
{
    if (item.itemAction & ODA_FOCUS)
        return 1;
    const HDC dc = item.hDC;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Created only after the early return above, which therefore has nothing to free.
    const HPEN windowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
    const HPEN highlightPen = CreatePen(PS_SOLID, 1, highlight);
    const HBRUSH highlightBrush = CreateSolidBrush(highlight);
    HGDIOBJ oldPen;
    HGDIOBJ oldBrush = nullptr;
    if (item.itemState & ODS_SELECTED) {
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkMode(dc, TRANSPARENT);
        oldPen = SelectObject(dc, highlightPen);
        oldBrush = SelectObject(dc, highlightBrush);
    } else {
        // The brush already in the device context stays, so oldBrush remains null and is not put
        // back below.
        oldPen = SelectObject(dc, windowPen);
    }
    const RECT& r = item.rcItem;
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    const int controlId = static_cast<int>(item.CtlID);
    const int itemId = static_cast<int>(item.itemID);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    // COLOR_GRAYTEXT is 0 on a display without a solid grey, and a grey equal to the highlight
    // would vanish on a selected item. In both cases GrayString does the dimming.
    if (grey != highlight && grey != 0) {
        const COLORREF previous = SetTextColor(dc, grey);
        drawItemGrayed(dc, r, controlId, itemId, item.itemData);
        SetTextColor(dc, previous);
    } else {
        GrayedPass pass{this, &item};
        GrayString(
            dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
            [](HDC passDc, LPARAM data, int) -> BOOL {
                const auto* p = reinterpret_cast<const GrayedPass*>(data);
                const RECT& full = p->item->rcItem;
                // GrayString has the callback draw into a bitmap of its own and then copies that
                // to the item's place. An item from (10, 40) to (110, 56) is drawn here as (0, 0)
                // to (100, 16).
                const RECT origin{0, 0, full.right - full.left, full.bottom - full.top};
                p->dialog->drawItemGrayed(passDc, origin, static_cast<int>(p->item->CtlID),
                                          static_cast<int>(p->item->itemID), p->item->itemData);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&pass), 0, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    drawItem(dc, r, controlId, itemId, item.itemData);
    // A pen or brush must not be deleted while it is selected, so the old ones go back first.
    SelectObject(dc, oldPen);
    if (oldBrush)
        SelectObject(dc, oldBrush);
    DeleteObject(windowPen);
    DeleteObject(highlightPen);
    DeleteObject(highlightBrush);
    return 1;
}

// The result becomes the dialog procedure's answer: 0 leaves the message to the dialog manager's
// default handling.
LRESULT WinDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // The window still has its rectangle here, and hwnd is still set, as unbind runs only
        // after this method.
        keepCentre();
        return onDestroy();
    case WM_DRAWITEM:
        return drawOwnerItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The override works on copies that start with the system's values, so a size it does not
        // touch goes back unchanged.
        UINT width = item->itemWidth;
        UINT height = item->itemHeight;
        onMeasureItem(static_cast<int>(item->CtlID), static_cast<int>(item->itemID), item->itemData, width, height);
        item->itemWidth = width;
        item->itemHeight = height;
        return 1;
    }
    case WM_COMPAREITEM: {
        const auto* item = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return onCompareItem(static_cast<int>(item->CtlID), static_cast<int>(item->itemID1), item->itemData1,
                             static_cast<int>(item->itemID2), item->itemData2);
    }
    case WM_HELP:
        return showHelp(*reinterpret_cast<const HELPINFO*>(lParam));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            return onOK();
        case IDCANCEL:
            return onCancel();
        case IDC_DIALOG_HELP:
            openHelpTopic();
            return 1;
        default:
            return onCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        }
    case WM_SHOWHIERROR:
        // wParam 0 means that lParam is an error code. Otherwise wParam is the control to select
        // and lParam points to the text, which must stay valid until the message is handled.
        if (wParam == 0) {
            diDisplayHIError(hwnd, static_cast<uint32_t>(lParam));
        } else {
            gen_messageWarning(reinterpret_cast<const char*>(lParam));
            gen_selectField(hwnd, static_cast<int32_t>(wParam));
        }
        return 1;
    default:
        return 0;
    }
}

INT_PTR WinDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& dialogs = boundDialogs();
    auto& failures = dialogFailures();
    WinDialog* self = nullptr;
    try {
        if (message == WM_INITDIALOG) {
            self = reinterpret_cast<WinDialog*>(lParam);
            self->hwnd = dialog;
            // Bound before the access check and onInitDialog, so that messages these cause, and
            // the WM_DESTROY after a refusal, find the object.
            dialogs[dialog] = self;
            if (self->recentre) {
                const RECT r = wingeom_windowRect(dialog);
                const int width = r.right - r.left;
                const int height = r.bottom - r.top;
                gen_moveWindowNormal(dialog, self->centreX - width / 2, self->centreY - height / 2, width, height);
            }
            bool allowed = true;
            // Kinds 1 and 2 ask for leave to open; with another value the dialog opens unasked.
            if (self->accessKind == 1) {
                allowed = dlg_mayOpen(dialog) != 0;
            } else if (self->accessKind == 2) {
                allowed = dlg_mayOpenForUpdate(dialog) != 0;
                // A dialog opened while another is current leaves that one in place.
                if (allowed && !dlg_getCurrentDialog())
                    dlg_setCurrentDialog(dialog);
            }
            if (!allowed) {
                EndDialog(dialog, 0);
                return 0;
            }
            return self->onInitDialog(reinterpret_cast<HWND>(wParam));
        }
        const auto found = dialogs.find(dialog);
        if (found == dialogs.end()) {
            // Owner-drawn controls can be measured while the dialog is being created, before
            // WM_INITDIALOG has bound an object whose onMeasureItem could be asked.
            if (message != WM_MEASUREITEM)
                return 0;
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = checkMarkHeight();
            return 1;
        }
        self = found->second;
        const LRESULT result = self->handleMessage(message, wParam, lParam);
        if (message == WM_DESTROY)
            self->unbind(failures);
        return result;
    } catch (const DialogException& e) {
        // At WM_DESTROY there is no dialog left to end and no later message to collect the reason,
        // so it is stored and unbound in one go.
        if (message != WM_DESTROY)
            return windialog_failed(dialog, e, failures);
        // The window is going: the caller of doModal hears of it.
        failures[dialog] = e.getReason();
        if (self)
            self->unbind(failures);
        return 0;
    }
}
