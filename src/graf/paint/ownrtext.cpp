/*
 * Draws the text of owner-drawn items, plain, grayed or split into tab-separated columns.
 * OwnerText and OwnerTextExt share drawOwnerText, which reads the text routine from a global that
 * both set just before the call. The ownrtext_ functions all end in ownrtext_drawItemWithGray,
 * which paints the background and then calls a routine for the normal text, the gray text or both.
 * Each path puts the DC's colors back before returning, as the DC belongs to the caller.
 */
#include "graf/ownrtext.h"

#include <cstring>

#include <plat/gdi.h>
#include <plat/text.h>

#include "graf/draw.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

// The text routine of the last OwnerTextExt; null after OwnerText.
OWNERTEXTPROC g_textRoutine = nullptr;

struct Columns {
    LPCSTR text;
    const int32_t* offsets;
    int32_t count;
    int32_t checkColumn;
};

// What GrayString's output hands on to the caller's gray routine.
struct GrayCall {
    OWNRTEXTITEMPROC routine;
    LPARAM data;
};

// GrayString has this draw into a bitmap of its own and then copies the grayed result to the item,
// so the routine is given 0, 0 and not the item's position.
BOOL grayOutput(HDC dc, LPARAM data, int)
{
    const auto* call = reinterpret_cast<const GrayCall*>(data);
    call->routine(dc, 0, 0, call->data);
    return TRUE;
}

void writeData(HDC dc, int32_t x, int32_t y, LPARAM data)
{
    const auto* text = reinterpret_cast<LPCSTR>(data);
    TextOut(dc, x, y, text, lstrlen(text));
}

bool selected(const DRAWITEMSTRUCT* drawItem)
{
    return (drawItem->itemState & ODS_SELECTED) != 0;
}

void writeText(HDC dc, int32_t x, int32_t y, const char* text)
{
    TextOut(dc, x, y, text, lstrlen(text));
}

// Writes each column at its own offset. With "A\tY\tB", offsets 0, 50, 80 and check column 1, it
// writes A at x, puts a check mark at x + 50 and writes B at x + 80. Surplus offsets are ignored
// when the text ends early.
void columnRoutine(HDC dc, int32_t x, int32_t y, LPARAM data)
{
    const auto* columns = reinterpret_cast<const Columns*>(data);
    const char* p = columns->text;
    const bool reader = util_isScreenReaderActive() != 0;
    for (int32_t i = 0; i < columns->count && *p; ++i) {
        if (*p == '\t')
            ++p;
        const char* end = std::strchr(p, '\t');
        const int length = end ? static_cast<int>(end - p) : lstrlen(p);
        const int32_t at = x + columns->offsets[i];
        // This column is not written out: a first letter Y gives the mark and anything else leaves
        // it blank. With a screen reader active, words replace the mark, because a drawn shape
        // cannot be read aloud.
        if (i == columns->checkColumn) {
            if (*p == 'Y') {
                if (reader)
                    writeText(dc, at, y, "In. ");
                else
                    draw_checkMark(dc, at, y);
            } else if (reader) {
                writeText(dc, at, y, "Ex. ");
            }
        } else {
            TextOut(dc, at, y, p, length);
        }
        // Stops on the tab, if there is one, and the next round steps over it. Two tabs in a row
        // therefore give an empty column.
        p += length;
    }
}

void drawOwnerText(const DRAWITEMSTRUCT* drawItem, LPCSTR text, BOOL grayed)
{
    HDC dc = drawItem->hDC;
    const RECT& rc = drawItem->rcItem;
    const COLORREF background = GetSysColor(selected(drawItem) ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
    const COLORREF color = grayed ? gray : GetSysColor(selected(drawItem) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    const COLORREF oldBackground = SetBkColor(dc, background);
    const int32_t length = lstrlen(text);
    // GetSysColor gives 0 for gray text when the display has no solid gray, and gray can also
    // equal the background, as on some highlighted items. In both cases colored text would be
    // wrong or invisible, so GrayString dithers it.
    if (!grayed || (gray != 0 && gray != background)) {
        const COLORREF oldColor = SetTextColor(dc, color);
        if (g_textRoutine)
            g_textRoutine(drawItem, text, length);
        else
            ExtTextOut(dc, rc.left, rc.top, ETO_OPAQUE | ETO_CLIPPED, &rc, text, length, nullptr);
        SetTextColor(dc, oldColor);
    } else {
        // The zero count, width and height make GrayString measure the string itself.
        GrayString(dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), nullptr, reinterpret_cast<LPARAM>(text), 0,
                   rc.left, rc.top, 0, 0);
    }
    SetBkColor(dc, oldBackground);
}

} // namespace

void OwnerText(const DRAWITEMSTRUCT* drawItem, LPCSTR text, BOOL grayed)
{
    // Must be cleared before drawing, or the routine of an earlier OwnerTextExt would be used
    // again.
    g_textRoutine = nullptr;
    drawOwnerText(drawItem, text, grayed);
}

void OwnerTextExt(const DRAWITEMSTRUCT* drawItem, LPCSTR text, BOOL grayed, OWNERTEXTPROC textRoutine,
                  OWNRTEXTITEMPROC grayRoutine)
{
    LOCALASSERT(grayRoutine == nullptr);
    g_textRoutine = textRoutine;
    drawOwnerText(drawItem, text, grayed);
}

void ownrtext_drawItemWithGray(const DRAWITEMSTRUCT* drawItem, LPARAM data, BOOL drawNormal,
                               OWNRTEXTITEMPROC normalRoutine, BOOL drawGray, OWNRTEXTITEMPROC grayRoutine)
{
    HDC dc = drawItem->hDC;
    const RECT& rc = drawItem->rcItem;
    const bool isSelected = selected(drawItem);
    const COLORREF background = GetSysColor(isSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF normal = GetSysColor(isSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
    // The pen has the background's color, so the rectangle shows no outline. An unselected item is
    // filled with whatever brush the DC already holds.
    HPEN pen = CreatePen(PS_SOLID, 1, background);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HBRUSH brush = isSelected ? CreateSolidBrush(background) : nullptr;
    HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
    Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
    if (brush) {
        // The old brush goes back first, because GDI objects must not be deleted while selected
        // into a DC.
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);

    const COLORREF oldBackground = SetBkColor(dc, background);
    const COLORREF oldColor = GetTextColor(dc);
    if (drawNormal) {
        SetTextColor(dc, normal);
        (normalRoutine ? normalRoutine : writeData)(dc, rc.left, rc.top, data);
    }
    // Independent of the normal pass: if both are asked for, the gray text is drawn over the
    // normal text at the same position.
    if (drawGray) {
        if (gray != 0 && gray != background) {
            SetTextColor(dc, gray);
            (grayRoutine ? grayRoutine : writeData)(dc, rc.left, rc.top, data);
        } else {
            HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            const int width = rc.right - rc.left;
            const int height = rc.bottom - rc.top;
            if (grayRoutine) {
                // A local is enough, since GrayString calls grayOutput before it returns.
                GrayCall call{grayRoutine, data};
                GrayString(dc, black, grayOutput, reinterpret_cast<LPARAM>(&call), 0, rc.left, rc.top, width, height);
            } else {
                const auto* text = reinterpret_cast<LPCSTR>(data);
                GrayString(dc, black, nullptr, data, lstrlen(text), rc.left, rc.top, width, height);
            }
        }
    }
    SetTextColor(dc, oldColor);
    SetBkColor(dc, oldBackground);
}

void ownrtext_drawItem(const DRAWITEMSTRUCT* drawItem, LPARAM data, OWNRTEXTITEMPROC routine)
{
    ownrtext_drawItemWithGray(drawItem, data, TRUE, routine, FALSE, nullptr);
}

void ownrtext_drawTextInColumns(const DRAWITEMSTRUCT* drawItem, LPCSTR text, const int32_t* offsets, int32_t count,
                                int32_t checkColumn, BOOL grayed)
{
    Columns columns{text, offsets, count, checkColumn};
    // Exactly one of the two passes runs, both with the same column routine.
    ownrtext_drawItemWithGray(drawItem, reinterpret_cast<LPARAM>(&columns), !grayed, columnRoutine, grayed,
                              columnRoutine);
}
