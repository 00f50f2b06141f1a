// The patchport matrix: the chains of each patchport, the common cell size
// of a cabinet's panels, the order of the selection and the painting of a
// cell. One measure pass keeps the chains it walked for the painting that
// follows, so that a cabinet of many panels is walked once per pass.
#include "main/cabinet/ppmatrix.h"

#include <algorithm>

#include <plat/gdi.h>
#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/panel.h"
#include "main/connect/tambolink.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

constexpr COLORREF kPpmatrixPaleYellow = RGB(255, 255, 224);
constexpr int32_t kPpmatrixWaitCursor = 32514;
constexpr int kPpmatrixBoldWeight = 700;
constexpr int kPpmatrixNormalWeight = 400;

// Both are created by registerClass() and shared by every matrix, so the destructor leaves them
// alone.
HBRUSH g_ppmatrixBrush = nullptr;
HPEN g_ppmatrixPen = nullptr;

HFONT ppmatrixFont(int weight)
{
    // A tenth taller than a menu check mark, in whole pixels: 15 gives 165 / 10 = 16. The caller
    // owns the font and must delete it.
    const int height = GetSystemMetrics(SM_CYMENUCHECK) * 11 / 10;
    HFONT font = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    LOCALASSERT(font != nullptr);
    return font;
}

SIZE ppmatrixTextSize(HDC dc, HFONT font, const std::string& text)
{
    // The font is selected only for the measurement, so callers can measure in any font without
    // losing the one they draw with.
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size;
}

bool ppmatrixReversed(const tagCONNECTOR* patchport)
{
    return (patchport->wOrientation & SUB_IS_BACK) != 0;
}

// Up from the patchport to its logical upper end: cable, object, cable, ...
PatchportChain ppmatrixUpperChain(const tagCONNECTOR* patchport)
{
    // Entries come in pairs, nearest first: at even indexes the object whose cable leads up, at
    // odd ones the object above it. A patchport that is its own upper end, or has none, gives an
    // empty chain.
    PatchportChain chain;
    const tagHEADER* top = cmInt_logSuperOrPatchport(patchport);
    if (top == nullptr || top == &patchport->cm.hdr)
        return chain;
    CmIntWalk walk("PatchportMatrix upper chain");
    tagHEADER* at = const_cast<tagHEADER*>(&patchport->cm.hdr);
    while (at != top) {
        walk.step();
        tagHEADER* above = cmInt_superObj(at);
        // Both entries are added only once the upper object is known, so the chain never ends in
        // half a pair.
        if (above == nullptr)
            break;
        chain.push_back(at);
        chain.push_back(above);
        at = above;
    }
    return chain;
}

// Down from the patchport's lower neighbour to its logical lower end.
PatchportChain ppmatrixLowerChain(const tagCONNECTOR* patchport)
{
    // Built in the same pairs as the upper chain. The cable between two objects belongs to the
    // lower one, so going down the same object is entered twice, first for its cable and then for
    // itself.
    PatchportChain chain;
    tagHEADER* at = patchport->lpLower;
    const tagHEADER* bottom = at != nullptr ? cmInt_logSubOrPatchport(at) : nullptr;
    CmIntWalk walk("PatchportMatrix lower chain");
    while (at != nullptr && bottom != nullptr) {
        walk.step();
        chain.push_back(at);
        chain.push_back(at);
        // Tested after the object is added, so the lower end is part of the chain. Only a
        // connector has an lpLower to follow, so any other type ends the walk even short of the
        // bottom.
        if (at == bottom || at->type != TYPE_CONNECTOR)
            break;
        at = reinterpret_cast<tagCONNECTOR*>(at)->lpLower;
    }
    return chain;
}

void ppmatrixObjectGlyph(HDC dc, const RECT& r, const tagHEADER* object, const tagCONNECTOR* cellPatchport, bool upper)
{
    // A patchport's symbol depends on whether it faces the same way as the cell's own. The flag
    // upper is the direction of drawing, not of the link, because getChains() swaps the chains of
    // a reversed patchport.
    if (physObj_isPatchport(object)) {
        const bool bothOrNeither =
            ppmatrixReversed(reinterpret_cast<const tagCONNECTOR*>(object)) == ppmatrixReversed(cellPatchport);
        tambolink_drawPatchportGlyph(dc, r, !bothOrNeither);
    } else if (physObj_isConverter(object)) {
        tambolink_drawConverterGlyph(dc, r);
    } else if (upper) {
        tambolink_drawLowerEndGlyph(dc, r);
    } else {
        tambolink_drawUpperEndGlyph(dc, r);
    }
}

} // namespace

PatchportMatrix::Settings& PatchportMatrix::settings()
{
    // One set for all matrices. A changed setting alters how much is drawn at once, but the cell
    // size follows only at the next measure().
    static Settings shared;
    return shared;
}

PatchportMatrix::PatchportMatrix(HWND hwnd) : MatrixList(hwnd)
{
    focusPen_ = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    framePen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    dottedPen_ = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    LOCALASSERT(focusPen_ != nullptr && framePen_ != nullptr && dottedPen_ != nullptr);
    boldFont_ = ppmatrixFont(kPpmatrixBoldWeight);
    normalFont_ = ppmatrixFont(kPpmatrixNormalWeight);
    chainFont_ = ppmatrixFont(kPpmatrixNormalWeight);
    HDC dc = GetDC(hwnd);
    // These widths and heights need the fonts created above. The symbol column is as wide as "XX",
    // and a hidden cable takes a third of a line: 16 pixels give a gap of 5.
    symbolWidth_ = ppmatrixTextSize(dc, chainFont_, "XX").cx;
    cableGap_ = ppmatrixTextSize(dc, chainFont_, "X").cy / 3;
    labelPadding_ = ppmatrixTextSize(dc, boldFont_, " ").cx + symbolWidth_;
    ReleaseDC(hwnd, dc);
    margin_ = GetSystemMetrics(SM_CXMENUCHECK) / 2;
}

PatchportMatrix::~PatchportMatrix()
{
    // The fonts and pens may only be deleted while no device context holds them, which is why the
    // drawing methods put the old objects back.
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(focusPen_), static_cast<HGDIOBJ>(framePen_), static_cast<HGDIOBJ>(dottedPen_),
          static_cast<HGDIOBJ>(boldFont_), static_cast<HGDIOBJ>(normalFont_), static_cast<HGDIOBJ>(chainFont_)})
        DeleteObject(object);
}

WinControl* PatchportMatrix::create(HWND hwnd)
{
    // The new control is handed to the caller, which becomes its owner; registerClass() passes
    // this function on as the class's factory.
    return new PatchportMatrix(hwnd);
}

void PatchportMatrix::registerClass()
{
    // Created once and kept, so a repeated call makes no second brush or pen. The window class
    // paints its background with the brush, and paintCell() uses the pen of the same colour.
    if (g_ppmatrixBrush == nullptr) {
        g_ppmatrixBrush = CreateSolidBrush(kPpmatrixPaleYellow);
        LOCALASSERT(g_ppmatrixBrush != nullptr);
    }
    if (g_ppmatrixPen == nullptr) {
        g_ppmatrixPen = CreatePen(PS_SOLID, 1, kPpmatrixPaleYellow);
        LOCALASSERT(g_ppmatrixPen != nullptr);
    }
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WinControl::windowProc;
    wc.hInstance = main_getModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = g_ppmatrixBrush;
    wc.lpszClassName = PPMATRIX_CLASS;
    WinControl::registerClassFactory(wc, &PatchportMatrix::create);
}

void PatchportMatrix::setPanel(tagPANEL* panel)
{
    // Drawing is off while dimensions, cell size and contents change, because paintCell() expects
    // a patchport in each cell. Dimensions come first, since fillCells() runs over them. A null
    // panel gives an empty matrix.
    SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
    panel_ = panel;
    setDimensions(panel != nullptr ? panel_getRowCount(panel) : 0, panel != nullptr ? panel_getColumnCount(panel) : 0);
    measure();
    fillCells();
    SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void PatchportMatrix::getChains(const tagCONNECTOR* patchport, PatchportChain& upper, PatchportChain& lower)
{
    upper = ppmatrixUpperChain(patchport);
    lower = ppmatrixLowerChain(patchport);
    // After the swap, upper holds the chain on the back of the patchport and lower the one on the
    // front, whichever way it is mounted. Measuring and painting rely on this when they choose by
    // view.
    if (ppmatrixReversed(patchport))
        std::swap(upper, lower);
}

const PatchportMatrix::Chains& PatchportMatrix::chainsOf(const tagCONNECTOR* patchport)
{
    if (settings().cacheChains) {
        if (const auto found = chains_.find(patchport); found != chains_.end())
            return found->second;
    }
    // Without caching, the entry is walked again and overwritten on each call. With it, a chain
    // changed elsewhere is seen only after measure() has emptied the map.
    Chains& chains = chains_[patchport];
    getChains(patchport, chains.upper, chains.lower);
    return chains;
}

bool PatchportMatrix::entryShown(size_t i)
{
    // The first pair is the nearest cable and object. For a chain of six entries, entries 0 and 1
    // are shown, and 2 to 5 only with showEntireLink.
    return i < 2 || settings().showEntireLink;
}

std::string PatchportMatrix::entryText(const PatchportChain& chain, size_t i)
{
    return i % 2 == 1 ? tambolink_objectRowText(chain[i])
                      : tambolink_cableRowText(reinterpret_cast<const tagCMINT*>(chain[i]));
}

// The height of the chain's shown lines, the widest of them into *width and
// the last one's text into *last.
int PatchportMatrix::stackHeight(HDC dc, const PatchportChain& chain, std::string* last, int* width)
{
    // Must add up lines and gaps just as drawChain() moves down them, or the drawn chain would not
    // fit its cell. A hidden cable counts as cableGap_ and leaves the width and last text alone;
    // the width only ever grows.
    int height = 0;
    for (size_t i = 0; i < chain.size() && entryShown(i); ++i) {
        if (i % 2 == 0 && !settings().showCables) {
            height += cableGap_;
            continue;
        }
        const std::string text = entryText(chain, i);
        const SIZE size = ppmatrixTextSize(dc, entryFont(i), text);
        *width = std::max(*width, static_cast<int>(size.cx));
        height += size.cy;
        *last = text;
    }
    return height;
}

PatchportExtent PatchportMatrix::measurePatchport(HDC dc, const tagCONNECTOR* patchport)
{
    // The lambda returns the height of one side and widens extent.width as it goes. The side
    // turned away counts as nothing unless showOtherSide is set.
    PatchportExtent extent;
    const Chains& chains = chainsOf(patchport);
    const bool front = frontView();
    const auto side = [&](const PatchportChain& chain, bool viewed, const char* mark) {
        if (!viewed && !settings().showOtherSide)
            return 0;
        std::string last;
        int height = stackHeight(dc, chain, &last, &extent.width);
        // Leaves room for the "F" or "B" in the cell's right corner behind the outermost text,
        // with two blanks between them.
        if (!last.empty())
            extent.width =
                std::max(extent.width, static_cast<int>(ppmatrixTextSize(dc, normalFont_, last + "  " + mark).cx));
        // An empty chain on the viewed side still gets one line, so that the mark has a place.
        if (viewed && chain.empty())
            height = ppmatrixTextSize(dc, normalFont_, mark).cy;
        return height;
    };
    extent.upperHeight = side(chains.upper, !front, "B");
    // The label is centred, so the symbol's width and a blank are needed on both sides, once here
    // and once through labelPadding_. With label 60, blank 4, symbol 20 and margin 7 the cell is
    // 60 + 24 + 24 + 14 = 122 wide, leaving 31 on either side: 7 + 20 + 4.
    extent.width = std::max(
        extent.width,
        static_cast<int>(ppmatrixTextSize(dc, boldFont_, tambolink_objectRowText(patchport) + " ").cx) + symbolWidth_);
    extent.lowerHeight = side(chains.lower, front, "F");
    extent.width += labelPadding_;
    return extent;
}

void PatchportMatrix::measure()
{
    if (panel_ == nullptr)
        return;
    ScopedCursor wait(kPpmatrixWaitCursor);
    chains_.clear();
    HDC dc = GetDC(hwnd);
    labelHeight_ = ppmatrixTextSize(dc, boldFont_, "Xy").cy;
    PatchportExtent most;
    const tagCABINET* cabinet = panel_->lpCabinet;
    // All panels of the cabinet are measured, not just the shown one, so the cell size stays the
    // same when the user goes from panel to panel.
    for (int32_t p = 0; p < cabinet_getPanelCount(cabinet); ++p) {
        const tagPANEL* panel = cabinet_getPanel(cabinet, p);
        for (int32_t n = 0; n < panel_getPatchportCount(panel); ++n) {
            const PatchportExtent e = measurePatchport(dc, panel_getPatchportByIndex(panel, n));
            most.width = std::max(most.width, e.width);
            most.upperHeight = std::max(most.upperHeight, e.upperHeight);
            most.lowerHeight = std::max(most.lowerHeight, e.lowerHeight);
        }
    }
    ReleaseDC(hwnd, dc);
    // The largest value of each dimension is taken separately, perhaps from different patchports.
    // Upper parts of 20 and 32 with lower parts of 40 and 16 give 32 + 40 besides label and
    // margins. The upper maximum is kept because it places the label.
    upperHeight_ = most.upperHeight;
    setCellSize(most.width + 2 * margin_, most.upperHeight + labelHeight_ + most.lowerHeight + 2 * margin_, true);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void PatchportMatrix::fillCells()
{
    if (panel_ == nullptr)
        return;
    // Mirrored, the columns run the other way: of four, cell 0 holds panel column 3 and cell 3
    // holds column 0.
    const int columns = getColumnCount();
    for (int r = 0; r < getRowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            setCellObject(
                r, c, reinterpret_cast<intptr_t>(panel_getPatchport(panel_, r, isMirrored() ? columns - 1 - c : c)));
}

void PatchportMatrix::getSelectedPatchports(std::vector<tagCONNECTOR*>& selected) const
{
    selected.clear();
    if (panel_ == nullptr)
        return;
    const int rows = getRowCount();
    const int columns = getColumnCount();
    const auto take = [&](int r, int displayed) {
        // Undoes the mirroring of fillCells(), so the loops below run over the panel's own
        // columns. The selection thus comes out in the panel's sequence, rows or columns first,
        // and is the same in front and back view.
        const int c = isMirrored() ? columns - 1 - displayed : displayed;
        if (isCellSelected(r, c))
            selected.push_back(reinterpret_cast<tagCONNECTOR*>(getCellObject(r, c)));
    };
    if (panel_isSequencedRowFirst(panel_)) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                take(r, c);
    } else {
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                take(r, c);
    }
}

// Draws the shown entries outward from the label, starting at its top edge when going up and at
// its bottom edge when going down.
void PatchportMatrix::drawChain(HDC dc, const RECT& cell, const tagCONNECTOR* patchport, const PatchportChain& chain,
                                int from, bool upward, COLORREF color)
{
    SetTextColor(dc, color);
    const int x = cell.left + labelPadding_ + margin_;
    int y = from;
    for (size_t i = 0; i < chain.size() && entryShown(i); ++i) {
        const bool cable = i % 2 == 0;
        if (cable && !settings().showCables) {
            y += upward ? -cableGap_ : cableGap_;
            continue;
        }
        const std::string text = entryText(chain, i);
        const HGDIOBJ old = SelectObject(dc, entryFont(i));
        const int height = ppmatrixTextSize(dc, entryFont(i), text).cy;
        // Going up, y is the lower edge of the next line. From 100, two lines of 16 have their
        // tops at 84 and 68; with the cable hidden and a gap of 5, the object's top is at 79.
        const int top = upward ? y - height : y;
        // A long chain text is clipped to its cell.
        RECT line{x, top, cell.right - margin_, top + height};
        ExtTextOut(dc, x, top, ETO_CLIPPED, &line, text.c_str(), static_cast<UINT>(text.size()), nullptr);
        SelectObject(dc, old);
        const RECT symbol{cell.left + margin_, top, cell.left + margin_ + symbolWidth_, top + height};
        if (cable)
            tambolink_drawCableGlyph(dc, symbol, reinterpret_cast<const tagCMINT*>(chain[i]));
        else
            ppmatrixObjectGlyph(dc, symbol, chain[i], patchport, upward);
        y += upward ? -height : height;
    }
}

void PatchportMatrix::paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused)
{
    // An empty matrix has no patchport to draw, so only the focus is shown, as a dotted frame.
    if (getRowCount() == 0 || getColumnCount() == 0) {
        if (focused) {
            const HGDIOBJ oldPen = SelectObject(dc, dottedPen_);
            const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
            SelectObject(dc, oldBrush);
            SelectObject(dc, oldPen);
        }
        return;
    }
    const auto* patchport = reinterpret_cast<const tagCONNECTOR*>(getCellObject(row, column));
    LOCALASSERT(patchport != nullptr && physObj_isPatchport(patchport));
    const COLORREF primary = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The far side is toned down in grey text, but on a selected cell, whose fill is itself grey,
    // it is black to stay readable.
    const COLORREF secondary = selected ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    const HGDIOBJ oldPen = SelectObject(dc, g_ppmatrixPen != nullptr ? g_ppmatrixPen : framePen_);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The same outline as the dotted focus frame further down, in the background colour, so that a
    // cell that has lost the focus also loses its dots.
    Rectangle(dc, cell.left, cell.top, cell.right - 1, cell.bottom - 1);
    SelectObject(dc, focused ? focusPen_ : framePen_);
    SelectObject(dc, GetStockObject(selected ? GRAY_BRUSH : LTGRAY_BRUSH));
    Rectangle(dc, cell.left + 1, cell.top + 1, cell.right, cell.bottom);
    if (focused) {
        SelectObject(dc, dottedPen_);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, cell.left, cell.top, cell.right - 1, cell.bottom - 1);
    }
    SetBkMode(dc, TRANSPARENT);
    // The label with the patchport's symbol left of it.
    const std::string label = tambolink_objectRowText(patchport);
    // Uses the tallest upper part in the cabinet rather than this patchport's own, so the labels
    // of a row stand on one line.
    const int labelTop = cell.top + margin_ + upperHeight_;
    SetTextColor(dc, primary);
    const HGDIOBJ oldFont = SelectObject(dc, boldFont_);
    const int labelWidth = ppmatrixTextSize(dc, boldFont_, label).cx;
    TextOut(dc, cell.left + (cell.right - cell.left - labelWidth) / 2, labelTop, label.c_str(),
            static_cast<int>(label.size()));
    const RECT symbol{cell.left + margin_, labelTop, cell.left + margin_ + symbolWidth_, labelTop + labelHeight_};
    tambolink_drawPatchportGlyph(dc, symbol, false);
    const Chains& chains = chainsOf(patchport);
    const bool front = frontView();
    // The viewed side is always drawn, in the primary colour: the upper part in back view, the
    // lower one in front view. This must match the sides measurePatchport() counts.
    if (!front || settings().showOtherSide)
        drawChain(dc, cell, patchport, chains.upper, labelTop, true, front ? secondary : primary);
    if (front || settings().showOtherSide)
        drawChain(dc, cell, patchport, chains.lower, labelTop + labelHeight_, false, front ? primary : secondary);
    SetTextColor(dc, primary);
    SelectObject(dc, normalFont_);
    const char* mark = front ? "F" : "B";
    const SIZE markSize = ppmatrixTextSize(dc, normalFont_, mark);
    // The mark stands at the outer end of the viewed side, bottom right for the front and top
    // right for the back, where measurePatchport() has kept room for it.
    TextOut(dc, cell.right - margin_ - markSize.cx, front ? cell.bottom - margin_ - markSize.cy : cell.top + margin_,
            mark, 1);
    // A patchport that is not installed is crossed out, last of all so that the lines lie over the
    // texts.
    if ((patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0) {
        SelectObject(dc, dottedPen_);
        MoveToEx(dc, cell.left + 4, cell.top + 4, nullptr);
        LineTo(dc, cell.right - 5, cell.bottom - 5);
        MoveToEx(dc, cell.right - 5, cell.top + 4, nullptr);
        LineTo(dc, cell.left + 5, cell.bottom - 5);
    }
    // Puts back what the context held before the first selection of each kind; the pens and
    // brushes selected in between need no restoring of their own.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}
