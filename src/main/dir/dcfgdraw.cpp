#include "main/dir/dcfgdraw.h"

#include <algorithm>

#include "objs/fatal.h"

namespace {

constexpr char DCFG_FACE[] = "MS Sans Serif";
// The gap around a cell's letter, and the letter's own margin.
constexpr int32_t DCFG_CELL_MARGIN = 10;
constexpr int32_t DCFG_LETTER_MARGIN = 2;
constexpr double DCFG_SMALL_FONT_SCALE = 0.4;
// A light grey made of dots, rows top first.
constexpr WORD DCFG_PATTERN[8] = {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF};

struct DrawingResources {
    HFONT cellFont = nullptr;
    HFONT attributeFont = nullptr;
    HFONT legendFont = nullptr;
    HBRUSH patternBrush = nullptr;
    int32_t minimumColumnWidth = 0;
    int32_t minimumRowHeight = 0;
    int32_t letterWidth = 0;
    int32_t columnWidth = 0;
    int32_t rowHeight = 0;
    HGDIOBJ rememberedFont = nullptr;
};

DrawingResources& resources()
{
    static DrawingResources r;
    return r;
}

HFONT makeMatrixFont(int height, int weight)
{
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, DCFG_FACE);
}

template <typename Handle> void deleteHandle(Handle& handle)
{
    if (handle)
        DeleteObject(handle);
    handle = nullptr;
}

void selectRemembering(HDC dc, HFONT font)
{
    resources().rememberedFont = SelectObject(dc, font);
}

} // namespace

void dcfg_createDrawingResources(HDC dc)
{
    dcfg_releaseDrawingResources();
    DrawingResources& r = resources();
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    const int height = metrics.tmHeight;
    const int smallHeight = static_cast<int>(height * DCFG_SMALL_FONT_SCALE);
    r.cellFont = makeMatrixFont(height, FW_BOLD);
    r.attributeFont = makeMatrixFont(smallHeight, FW_NORMAL);
    r.legendFont = makeMatrixFont(smallHeight, FW_NORMAL);

    SIZE letter{};
    const HGDIOBJ previous = SelectObject(dc, r.cellFont);
    GetTextExtentPoint32(dc, "A", 1, &letter);
    SelectObject(dc, previous);
    r.minimumColumnWidth = letter.cx + DCFG_CELL_MARGIN;
    r.minimumRowHeight = letter.cx + DCFG_CELL_MARGIN;
    r.letterWidth = letter.cx + DCFG_LETTER_MARGIN;
    r.columnWidth = r.minimumColumnWidth;
    r.rowHeight = r.minimumRowHeight;

    const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, DCFG_PATTERN);
    LOCALASSERT(pattern != nullptr);
    r.patternBrush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    LOCALASSERT(r.patternBrush != nullptr);
}

void dcfg_releaseDrawingResources()
{
    DrawingResources& r = resources();
    deleteHandle(r.cellFont);
    deleteHandle(r.attributeFont);
    deleteHandle(r.legendFont);
    deleteHandle(r.patternBrush);
}

void dcfg_selectCellFont(HDC dc)
{
    selectRemembering(dc, resources().cellFont);
}

void dcfg_selectAttributeFont(HDC dc)
{
    selectRemembering(dc, resources().attributeFont);
}

void dcfg_selectLegendFont(HDC dc)
{
    selectRemembering(dc, resources().legendFont);
}

void dcfg_restoreFont(HDC dc)
{
    SelectObject(dc, resources().rememberedFont);
}

int32_t dcfg_getMetric(int32_t number)
{
    const DrawingResources& r = resources();
    switch (number) {
    case DCFG_METRIC_COLUMN_WIDTH:
        return r.columnWidth;
    case DCFG_METRIC_ROW_HEIGHT:
        return r.rowHeight;
    case DCFG_METRIC_LETTER_WIDTH:
    case DCFG_METRIC_LETTER_WIDTH_2:
        return r.letterWidth;
    default:
        return -1;
    }
}

void dcfg_setColumnWidth(int32_t width)
{
    DrawingResources& r = resources();
    r.columnWidth = std::max(width, r.minimumColumnWidth);
}

int32_t dcfg_setRowHeight(int32_t height)
{
    DrawingResources& r = resources();
    r.rowHeight = std::max(height, r.minimumRowHeight);
    return r.rowHeight;
}

HBRUSH dcfg_getPatternBrush()
{
    return resources().patternBrush;
}
