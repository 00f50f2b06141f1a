#include "di/msglist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/msgdetail.h"
#include "di/msgsave.h"
#include "hi/rhcalls.h"
#include "msgutil.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kListCapacity = 256;
constexpr int32_t kTextStart = 9;

// Only the tag's length is looked at: a sorted list compares its texts two
// million times at four times the large installation.
LPCSTR textOf(LPCSTR tagged)
{
    return strnlen(tagged, kTextStart + 1) > static_cast<size_t>(kTextStart) ? tagged + kTextStart : "";
}

char severityOf(LPCSTR tagged)
{
    return strnlen(tagged, 9) > 8 ? tagged[8] : ' ';
}

void moveChild(HWND dialog, int id, int32_t x, int32_t y)
{
    const RECT r = msgutil_childRect(dialog, id);
    MoveWindow(GetDlgItem(dialog, id), x, y, r.right - r.left, r.bottom - r.top, TRUE);
}

// The one MESSAGE_LIST open at a time and its drawing objects.
struct ListDialog {
    MessageList* list = nullptr;
    HPEN windowPen = nullptr;
    HPEN highlightPen = nullptr;
    HBRUSH highlightBrush = nullptr;
    int32_t itemWidth = 0;
    bool full = false;
};
ListDialog g_listDialog;

MessageList* g_oneMessage = nullptr;

int32_t selectedData(HWND dialog)
{
    const LRESULT at = SendDlgItemMessage(dialog, IDC_MSG_LIST, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return -1;
    return static_cast<int32_t>(SendDlgItemMessage(dialog, IDC_MSG_LIST, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

void setButtons(HWND dialog)
{
    const int32_t data = selectedData(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_MSG_DELETE), data >= 0);
    EnableWindow(GetDlgItem(dialog, IDC_MSG_EXPLAIN), data >= 0 && g_listDialog.list->hasDetails(data));
}

void explainSelected(HWND dialog)
{
    const int32_t data = selectedData(dialog);
    if (data < 0)
        return;
    HWND listBox = GetDlgItem(dialog, IDC_MSG_LIST);
    RECT box{};
    GetWindowRect(listBox, &box);
    RECT item{};
    SendMessage(listBox, LB_GETITEMRECT, static_cast<WPARAM>(SendMessage(listBox, LB_GETCURSEL, 0, 0)),
                reinterpret_cast<LPARAM>(&item));
    g_listDialog.list->showDetails(data, box.left, box.top + item.bottom, dialog);
}

void deleteSelected(HWND dialog)
{
    const LRESULT at = SendDlgItemMessage(dialog, IDC_MSG_LIST, LB_GETCURSEL, 0, 0);
    if (at != LB_ERR)
        SendDlgItemMessage(dialog, IDC_MSG_LIST, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    setButtons(dialog);
}

void drawListItem(const DRAWITEMSTRUCT& dis)
{
    if (dis.itemAction == ODA_FOCUS || static_cast<int>(dis.itemID) < 0)
        return;
    HDC dc = dis.hDC;
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    COLORREF oldColour = GetTextColor(dc);
    int oldMode = GetBkMode(dc);
    HGDIOBJ oldBrush = nullptr;
    HGDIOBJ oldPen = nullptr;
    if (selected) {
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkMode(dc, TRANSPARENT);
        oldPen = SelectObject(dc, g_listDialog.highlightPen);
        oldBrush = SelectObject(dc, g_listDialog.highlightBrush);
    } else {
        oldPen = SelectObject(dc, g_listDialog.windowPen);
    }
    RECT r = dis.rcItem;
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    r.right = r.left + g_listDialog.itemWidth;
    g_listDialog.list->drawItem(static_cast<int32_t>(dis.itemData), dc, r);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    if (oldBrush != nullptr)
        SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// Said once: the rest can still be saved.
void reportFull(HWND dialog)
{
    if (g_listDialog.full)
        return;
    char text[256];
    std::snprintf(text, sizeof text,
                  "Only %d out of %ld messages can be displayed.  To see the additional messages, save the messages "
                  "to a file.",
                  static_cast<int>(SendDlgItemMessage(dialog, IDC_MSG_LIST, LB_GETCOUNT, 0, 0)),
                  static_cast<long>(g_listDialog.list->count()));
    gen_messageInfo(text);
    g_listDialog.full = true;
}

int32_t listItemWidth(HWND dialog)
{
    RECT client{};
    GetClientRect(GetDlgItem(dialog, IDC_MSG_LIST), &client);
    return client.right - GetSystemMetrics(SM_CXVSCROLL);
}

INT_PTR initListDialog(HWND dialog, MessageList* list)
{
    ListDialog& d = g_listDialog;
    d.list = list;
    const INT_PTR result = list->initDialog(dialog);
    d.windowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
    d.highlightPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
    d.highlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    setButtons(dialog);
    d.itemWidth = listItemWidth(dialog);
    SendDlgItemMessage(dialog, IDC_MSG_LIST, LB_RESETCONTENT, 0, 0);
    d.full = false;
    for (int32_t i = 0; i < list->count() && !d.full; ++i)
        SendDlgItemMessage(dialog, IDC_MSG_LIST, LB_ADDSTRING, 0, i);
    MessageBeep(0);
    return result;
}

INT_PTR CALLBACK messageListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListDialog& d = g_listDialog;
    switch (message) {
    case WM_INITDIALOG:
        return initListDialog(dialog, reinterpret_cast<MessageList*>(lParam));
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        HWND listBox = GetDlgItem(dialog, IDC_MSG_LIST);
        HDC dc = GetDC(listBox);
        mis->itemHeight =
            static_cast<UINT>(d.list->measureItem(static_cast<int32_t>(mis->itemData), dc, listItemWidth(dialog)));
        ReleaseDC(listBox, dc);
        return TRUE;
    }
    case WM_DRAWITEM:
        drawListItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMPAREITEM: {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        return d.list->compare(static_cast<int32_t>(cis->itemData1), static_cast<int32_t>(cis->itemData2));
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_MSG_LIST:
            if (HIWORD(wParam) == static_cast<WORD>(LBN_ERRSPACE))
                reportFull(dialog);
            else if (HIWORD(wParam) == LBN_DBLCLK)
                explainSelected(dialog);
            else if (HIWORD(wParam) == LBN_SELCHANGE)
                setButtons(dialog);
            return TRUE;
        case IDC_MSG_EXPLAIN:
            explainSelected(dialog);
            return TRUE;
        case IDC_MSG_DELETE:
            deleteSelected(dialog);
            return TRUE;
        case IDC_MSG_SAVE: {
            SavedMessageListFromDialog saved;
            saved.saveMessages(dialog, d.list);
            return TRUE;
        }
        case IDC_MSG_HELP:
            setGbHelpCalled(1);
            kwbHelp(di_getMainWindow(), getGszHelpFileName(), HH_HELP_CONTEXT, DI_HELP_MESSAGE_LIST);
            return TRUE;
        }
        return msgutil_endOnOkCancel(dialog, wParam);
    case WM_DESTROY:
        DeleteObject(d.windowPen);
        DeleteObject(d.highlightPen);
        DeleteObject(d.highlightBrush);
        d = ListDialog{};
        return FALSE;
    }
    return FALSE;
}

INT_PTR initOneMessage(HWND dialog, TaggedMessageList* list)
{
    LOCALASSERT(list->count() == 1);
    g_oneMessage = list;
    HFONT font = list->getFont(dialog);
    LPCSTR tagged = list->at(0);
    const char severity[2] = {severityOf(tagged), '\0'};
    SetDlgItemText(dialog, IDC_MSG_SEV_TEXT, severity);
    char id[9] = {};
    std::strncpy(id, tagged, 8);
    SetDlgItemText(dialog, IDC_MSG_ID_TEXT, id);

    const RECT sev = msgutil_childRect(dialog, IDC_MSG_SEV);
    const RECT msgId = msgutil_childRect(dialog, IDC_MSG_ID);
    RECT client{};
    GetClientRect(dialog, &client);
    RECT text{sev.left, msgId.top + (msgId.top - sev.top), client.right - sev.left, 0};
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    RECT measured{0, 0, text.right - text.left, 0};
    DrawText(dc, textOf(tagged), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    text.bottom = text.top + measured.bottom;

    const int32_t buttonTop = text.bottom + sev.top;
    const RECT explain = msgutil_childRect(dialog, IDC_MSG_EXPLAIN);
    const RECT ok = msgutil_childRect(dialog, IDOK);
    moveChild(dialog, IDC_MSG_EXPLAIN, explain.left, buttonTop);
    moveChild(dialog, IDOK, ok.left, buttonTop);
    RECT window{};
    GetWindowRect(dialog, &window);
    const int32_t frame = (window.bottom - window.top) - client.bottom;
    const int32_t clientHeight = buttonTop + (ok.bottom - ok.top) + sev.top;
    gen_moveWindowNormal(dialog, window.left, window.top, window.right - window.left, clientHeight + frame);

    HWND control = GetDlgItem(dialog, IDC_MSG_ONE_TEXT);
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(control, text.left, text.top, text.right - text.left, text.bottom - text.top, TRUE);
    SetWindowText(control, textOf(tagged));
    MessageBeep(0);
    SetFocus(GetDlgItem(dialog, IDOK));
    return FALSE;
}

INT_PTR CALLBACK oneMessageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return initOneMessage(dialog, reinterpret_cast<TaggedMessageList*>(lParam));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_MSG_EXPLAIN: {
            RECT sev{};
            GetWindowRect(GetDlgItem(dialog, IDC_MSG_SEV), &sev);
            RECT ok{};
            GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
            g_oneMessage->showDetails(0, sev.left, ok.top, dialog);
            EndDialog(dialog, 1);
            return TRUE;
        }
        }
        return msgutil_endOnOkCancel(dialog, wParam);
    case WM_DESTROY:
        g_oneMessage = nullptr;
        return FALSE;
    }
    return FALSE;
}

// A details window with the single line of message 3081.
void showNoDetails(int32_t x, int32_t y, HWND owner)
{
    HOMMessageDetailsWindow window(1);
    window.add(RingString(3081));
    window.show(owner, x, y);
}

} // namespace

MessageList::MessageList(int32_t copy) : texts_(copy, kListCapacity) {}

MessageList::~MessageList() = default;

INT_PTR MessageList::show(HWND owner)
{
    ScopedCursor cursor;
    return DialogBoxParam(di_moduleHandle(), DI_DLG_MESSAGE_LIST, owner, messageListProc,
                          reinterpret_cast<LPARAM>(this));
}

int32_t MessageList::initDialog(HWND)
{
    return 1;
}

int32_t MessageList::count()
{
    return texts_.count();
}

LPCSTR MessageList::at(int32_t index)
{
    return texts_.at(index);
}

int32_t MessageList::compare(int32_t index1, int32_t index2)
{
    return index1 < index2 ? -1 : (index1 > index2 ? 1 : 0);
}

int32_t MessageList::hasDetails(int32_t)
{
    return 1;
}

void MessageList::add(LPCSTR text)
{
    texts_.add(text);
}

int32_t MessageList::addAll(OCL texts)
{
    const int32_t n = ocl_size(texts);
    for (int32_t i = 0; i < n; ++i)
        add(reinterpret_cast<LPCSTR>(ocl_at(texts, i)));
    return n;
}

TaggedMessageList::~TaggedMessageList()
{
    if (textFont_ != nullptr)
        DeleteObject(textFont_);
}

HFONT TaggedMessageList::getFont(HWND)
{
    if (tagFont_ == nullptr)
        tagFont_ = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    if (textFont_ == nullptr)
        textFont_ = msgutil_createTextFont();
    return textFont_;
}

int32_t TaggedMessageList::initDialog(HWND dialog)
{
    getFont(dialog);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, tagFont_);
    SIZE size{};
    GetTextExtentPoint32(dc, " X X", 4, &size);
    severityWidth_ = size.cx;
    GetTextExtentPoint32(dc, "XXXXXXXXX", 9, &size);
    idWidth_ = size.cx;
    GetTextExtentPoint32(dc, "Xy", 2, &size);
    spacing_ = size.cy / 2;
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);

    const RECT list = msgutil_childRect(dialog, IDC_MSG_LIST);
    const int32_t x = list.left + 2;
    moveChild(dialog, IDC_MSG_SEV, x, msgutil_childRect(dialog, IDC_MSG_SEV).top);
    moveChild(dialog, IDC_MSG_ID, x + severityWidth_, msgutil_childRect(dialog, IDC_MSG_ID).top);
    moveChild(dialog, IDC_MSG_TEXT_HEADER, x + severityWidth_ + idWidth_,
              msgutil_childRect(dialog, IDC_MSG_TEXT_HEADER).top);
    return 1;
}

int32_t TaggedMessageList::textHeight(LPCSTR text, HDC dc, int32_t width)
{
    LOCALASSERT(textFont_ != nullptr);
    HGDIOBJ old = SelectObject(dc, textFont_);
    RECT r{0, 0, width, 0};
    DrawText(dc, textOf(text), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    return r.bottom - r.top;
}

int32_t TaggedMessageList::measureItem(int32_t index, HDC dc, int32_t width)
{
    return textHeight(at(index), dc, width - severityWidth_ - idWidth_) + spacing_;
}

void TaggedMessageList::drawItem(int32_t index, HDC dc, const RECT& rect)
{
    LPCSTR tagged = at(index);
    HGDIOBJ old = SelectObject(dc, tagFont_);
    const char severity[4] = {' ', ' ', severityOf(tagged), '\0'};
    RECT r = rect;
    DrawText(dc, severity, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    r = rect;
    r.left += severityWidth_;
    DrawText(dc, tagged, static_cast<int>(std::min<size_t>(std::strlen(tagged), 8)), &r, DT_NOPREFIX);
    SelectObject(dc, textFont_);
    r = rect;
    r.left += severityWidth_ + idWidth_;
    DrawText(dc, textOf(tagged), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
}

HOMMessageList::HOMMessageList(int32_t copy) : TaggedMessageList(copy), keys_(ocl_new(kListCapacity)) {}

HOMMessageList::~HOMMessageList()
{
    ocl_deepDelete(keys_);
}

INT_PTR HOMMessageList::show(HWND owner)
{
    if (count() != 1)
        return MessageList::show(owner);
    ScopedCursor cursor;
    return DialogBoxParam(di_moduleHandle(), DI_DLG_ONE_MESSAGE, owner, oneMessageProc,
                          reinterpret_cast<LPARAM>(static_cast<TaggedMessageList*>(this)));
}

void HOMMessageList::add(LPCSTR text)
{
    TaggedMessageList::add(text);
    keys_ = ocl_add(keys_, 0);
}

void HOMMessageList::setDetailKey(int32_t index, LPCSTR key)
{
    LOCALASSERT(index >= 0 && index < ocl_size(keys_));
    op_freeMem(reinterpret_cast<void*>(ocl_at(keys_, index)));
    ocl_put(keys_, index, reinterpret_cast<intptr_t>(msgutil_poolCopy(key)));
}

void HOMMessageList::setLastDetailKey(LPCSTR key)
{
    setDetailKey(ocl_size(keys_) - 1, key);
}

LPCSTR HOMMessageList::getDetailKey(int32_t index)
{
    LOCALASSERT(index >= 0 && index < ocl_size(keys_));
    return reinterpret_cast<LPCSTR>(ocl_at(keys_, index));
}

void HOMMessageList::showDetails(int32_t index, int32_t x, int32_t y, HWND owner)
{
    LPCSTR key = getDetailKey(index);
    // Without a key the whole text asks for help; a host text can be longer
    // than a help key may be, so it is cut (the host then has no help).
    char cut[DI_HELP_KEY_MAX + 1];
    std::snprintf(cut, sizeof cut, "%s", key != nullptr ? key : at(index));
    OCL lines = ocl_new(32);
    if (rh_failed(errmess_getHelpLines(cut, &lines))) {
        showNoDetails(x, y, owner);
    } else {
        HOMMessageDetailsWindow window(0);
        window.addAll(lines);
        window.show(owner, x, y);
    }
    ocl_deepDelete(lines);
}

StoredDetailMessageList::StoredDetailMessageList(int32_t copy)
    : TaggedMessageList(copy), details_(ocl_new(kListCapacity)), detailSpace_(copy, kListCapacity)
{
}

StoredDetailMessageList::~StoredDetailMessageList()
{
    for (int32_t i = 0; i < ocl_size(details_); ++i)
        if (OCL lines = reinterpret_cast<OCL>(ocl_at(details_, i)))
            ocl_del(lines);
    ocl_del(details_);
}

int32_t StoredDetailMessageList::initDialog(HWND dialog)
{
    const int32_t result = TaggedMessageList::initDialog(dialog);
    util_centerWindow(dialog);
    return result;
}

int32_t StoredDetailMessageList::compare(int32_t index1, int32_t index2)
{
    const int c = lstrcmp(textOf(at(index1)), textOf(at(index2)));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t StoredDetailMessageList::hasDetails(int32_t index)
{
    LOCALASSERT(index >= 0 && index < ocl_size(details_));
    return ocl_at(details_, index) != 0;
}

void StoredDetailMessageList::add(LPCSTR text)
{
    TaggedMessageList::add(text);
    details_ = ocl_add(details_, 0);
}

void StoredDetailMessageList::addDetails(int32_t index, OCL lines)
{
    LOCALASSERT(index >= 0 && index < ocl_size(details_));
    const int32_t n = ocl_size(lines);
    OCL stored = ocl_new(n + 1);
    for (int32_t i = 0; i < n; ++i) {
        detailSpace_.add(reinterpret_cast<LPCSTR>(ocl_at(lines, i)));
        stored = ocl_add(stored, reinterpret_cast<intptr_t>(detailSpace_.at(detailSpace_.count() - 1)));
    }
    if (OCL old = reinterpret_cast<OCL>(ocl_at(details_, index)))
        ocl_del(old);
    ocl_put(details_, index, reinterpret_cast<intptr_t>(stored));
}

void StoredDetailMessageList::addDetailsToLast(OCL lines)
{
    addDetails(ocl_size(details_) - 1, lines);
}

int32_t StoredDetailMessageList::getDetails(int32_t index, OCL* lines)
{
    LOCALASSERT(index >= 0 && index < ocl_size(details_));
    if (OCL stored = reinterpret_cast<OCL>(ocl_at(details_, index)))
        ocl_addOcl(lines, stored);
    return ocl_size(*lines);
}

void StoredDetailMessageList::showDetails(int32_t index, int32_t x, int32_t y, HWND owner)
{
    OCL lines = ocl_new(32);
    if (getDetails(index, &lines) > 0) {
        HOMMessageDetailsWindow window(0);
        window.addAll(lines);
        window.show(owner, x, y);
    } else {
        showNoDetails(x, y, owner);
    }
    ocl_del(lines);
}
