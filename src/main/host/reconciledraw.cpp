// A row of a reconciliation list: the object's pieces, the proposed value,
// the arrow of the choice and the UPKO's value, each clipped to its column
// and shifted by its scroller; a row already chosen in grey.
#include "reconciledraw.h"

#include <plat/wm.h>

#include "di/disclst.h"

namespace {

// Carries the text and scroll offset through GrayString's single LPARAM. The text is borrowed, so
// the string and this struct must both outlive the GrayString call, which runs the callback before
// it returns.
struct ReconcileGrayText {
    const std::string* text;
    int offset;
};

BOOL CALLBACK reconcileDrawGray(HDC dc, LPARAM data, int length)
{
    const auto* gray = reinterpret_cast<const ReconcileGrayText*>(data);
    // GrayString has the callback draw into a bitmap of its own, whose origin is the cell's
    // corner. The column's place therefore plays no part here, and an offset of 12 starts the text
    // at -12.
    return TextOut(dc, -gray->offset, 0, gray->text->c_str(), length);
}

struct ReconcileRowPaint {
    HDC dc;
    RECT row;
    bool grayString;
};

// Here x is relative to the row's left edge and offset is how far the column is scrolled. The text
// moves left by the offset while the cell itself stays in place.
void reconcileDrawIn(const ReconcileRowPaint& p, int x, int width, int offset, const std::string& text)
{
    // An empty text must not reach GrayString: it takes a length of 0 as a request to measure the
    // data as a string, and the data here is a struct.
    if (text.empty() || width <= 0)
        return;
    if (p.grayString) {
        ReconcileGrayText gray{&text, offset};
        GrayString(p.dc, nullptr, reconcileDrawGray, reinterpret_cast<LPARAM>(&gray), static_cast<int>(text.size()),
                   p.row.left + x, p.row.top, width, p.row.bottom - p.row.top);
        return;
    }
    // With the row at 0, x 100, width 50 and offset 20, the text starts at 80 but shows only
    // between 100 and 150.
    const RECT clip{p.row.left + x, p.row.top, p.row.left + x + width, p.row.bottom};
    ExtTextOut(p.dc, p.row.left + x - offset, p.row.top, ETO_CLIPPED, &clip, text.c_str(),
               static_cast<UINT>(text.size()), nullptr);
}

void reconcileRule(const ReconcileRowPaint& p, int x)
{
    MoveToEx(p.dc, p.row.left + x, p.row.top, nullptr);
    LineTo(p.dc, p.row.left + x, p.row.bottom);
}

std::string reconcileTextOf(const char* text)
{
    // Building a std::string from a null pointer is undefined, so a missing text becomes an empty
    // one, which reconcileDrawIn then skips.
    return text != nullptr ? text : "";
}

} // namespace

// The colours are read once, so a later change of the system colours shows only after the pens are
// made again. The caller owns the handles until reconcile_deletePens.
ReconcilePens reconcile_createPens()
{
    ReconcilePens pens;
    pens.window = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
    pens.highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
    pens.highlightText = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHTTEXT));
    pens.windowText = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    pens.grayText = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
    pens.highlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    return pens;
}

void reconcile_deletePens(ReconcilePens& pens)
{
    for (HPEN pen : {pens.window, pens.highlight, pens.highlightText, pens.windowText, pens.grayText})
        if (pen != nullptr)
            DeleteObject(pen);
    if (pens.highlightBrush != nullptr)
        DeleteObject(pens.highlightBrush);
    // Clearing the handles makes a second call harmless, since null handles are skipped.
    pens = ReconcilePens{};
}

std::vector<std::string> reconcile_objectPieces(const char* text)
{
    std::vector<std::string> pieces;
    if (text == nullptr)
        return pieces;
    const std::string all(text);
    size_t from = 0;
    // Empty pieces are kept so that later ones stay in their columns: "a", two tabs and "b" give
    // "a", "" and "b". An empty text gives one empty piece.
    for (size_t tab = all.find('\t'); tab != std::string::npos; tab = all.find('\t', from)) {
        pieces.push_back(all.substr(from, tab - from));
        from = tab + 1;
    }
    pieces.push_back(all.substr(from));
    return pieces;
}

void reconcile_drawItem(const DRAWITEMSTRUCT& item, DiscrepancyList* list, const ReconcileLayout& layout,
                        const ReconcilePens& pens)
{
    // An item number of -1 is what an empty list box sends when it gets the focus; there is no row
    // to draw then.
    if (item.itemID == static_cast<UINT>(-1) || item.itemAction == ODA_FOCUS)
        return;
    // The row comes from the item's data, not from its position in the list box, and is checked
    // against the list before it is used as an index.
    const auto row = static_cast<int32_t>(item.itemData);
    if (row < 0 || row >= disclst_countObjects(list))
        return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const int32_t choice = disclst_getAcceptedColumn(list, row);
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    HPEN rulePen = selected ? pens.highlightText : pens.windowText;
    bool grayString = false;
    // A choice of -1 means none has been made. Any other value greys the text and the rules, even
    // on a selected row, whose background stays highlighted.
    if (choice != -1) {
        text = GetSysColor(COLOR_GRAYTEXT);
        rulePen = pens.grayText;
        // A grey that cannot be told from the background: the system's own.
        grayString = text == back;
    }
    HDC dc = item.hDC;
    // The matching RestoreDC takes the pens and brush out of the DC again; a pen still selected
    // there could not be deleted properly.
    const int savedDc = SaveDC(dc);
    // Rectangle outlines with the pen and fills with the brush, so using one colour for both wipes
    // the whole row without a visible frame.
    SelectObject(dc, selected ? pens.highlight : pens.window);
    SelectObject(dc, selected ? pens.highlightBrush : GetSysColorBrush(COLOR_WINDOW));
    const RECT& r = item.rcItem;
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    const ReconcileRowPaint paint{dc, r, grayString};

    const std::vector<std::string> pieces = reconcile_objectPieces(disclst_getObjectText(list, row));
    // The shorter of the two counts ends the loop: surplus pieces are not drawn, and columns
    // without a piece stay blank.
    for (int k = 0; k < layout.objectColumns && static_cast<size_t>(k) < pieces.size(); ++k) {
        const auto c = static_cast<size_t>(k);
        reconcileDrawIn(paint, layout.x[c], layout.width[c], phscroll_getOffset(&layout.scrollers[c]), pieces[c]);
    }
    for (size_t c : {RECONCILE_LEFT_COLUMN, RECONCILE_UPKO_COLUMN})
        reconcileDrawIn(
            paint, layout.x[c], layout.width[c], phscroll_getOffset(&layout.scrollers[c]),
            reconcileTextOf(disclst_getColumnText(list, row, static_cast<int32_t>(c - RECONCILE_LEFT_COLUMN))));
    if (choice == 0 || choice == 1)
        reconcileDrawIn(paint, layout.arrowX, layout.arrowWidth, 0,
                        choice == 0 ? RECONCILE_ARROW_LEFT : RECONCILE_ARROW_RIGHT);

    // The rule pen is selected only now because Rectangle above needed the pen in the background
    // colour.
    SelectObject(dc, rulePen);
    for (size_t c = 0; c < RECONCILE_COLUMNS; ++c) {
        // Unused object columns are passed over; the proposed and UPKO columns lie past the
        // maximum and are not affected by this test.
        if (c < RECONCILE_MAX_OBJECT_COLUMNS && static_cast<int>(c) >= layout.objectColumns)
            continue;
        const PhScroller& s = layout.scrollers[c];
        if (!phscroll_hasBar(&s))
            continue;
        // A column with a scroll bar gets a rule at its right edge, except the last. Once scrolled
        // it also gets one at its left edge, except the first.
        if (c != RECONCILE_UPKO_COLUMN)
            reconcileRule(paint, layout.x[c] + layout.width[c]);
        if (phscroll_getOffset(&s) > 0 && c != 0)
            reconcileRule(paint, layout.x[c]);
    }
    RestoreDC(dc, savedDc);
}
