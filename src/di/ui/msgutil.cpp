/*
 * Helpers for message windows: control geometry, text copies, the message font, the list of
 * message texts and the closing of simple dialogs.
 */
#include "msgutil.h"

#include <cstring>

#include <plat/dlg.h>

#include "di/msgtexts.h"

#include "objs/op.h"

RECT msgutil_childRect(HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // A RECT is laid out as two points, hence the count of 2.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

char* msgutil_poolCopy(LPCSTR text)
{
    const size_t length = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(op_allocMemNZ(static_cast<uint32_t>(length)));
    std::memcpy(copy, text, length);
    return copy;
}

HFONT msgutil_createTextFont()
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // A positive height asks for the cell height, which is what tmHeight measures.
    return CreateFont(tm.tmHeight, 0, 0, 0, FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
}

MessageTexts::MessageTexts(int32_t copy, int32_t capacity) : copy_(copy), texts_(ocl_new(capacity)) {}

MessageTexts::~MessageTexts()
{
    ocl_del(texts_);
}

void MessageTexts::add(LPCSTR text)
{
    // The list stores bare addresses. Copied strings must therefore never move within space_ as it
    // grows; without copying, the caller's text must outlive its use through the list.
    if (copy_) {
        space_.emplace_back(text);
        text = space_.back().c_str();
    }
    texts_ = ocl_add(texts_, reinterpret_cast<intptr_t>(text));
}

bool msgutil_endOnOkCancel(HWND dialog, WPARAM wParam)
{
    // Esc and the close box also arrive as IDCANCEL, even in a dialog without a Cancel button.
    if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
        return false;
    EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
    return true;
}
