// What the two fibre link dialogs share: the composition list (604), a row
// per object of the link from its upper end down and between each two the
// row of the cable that reaches the lower one, each row of a marker, a
// glyph and a text column, the item data of both rows the lower object.
#pragma once

#include <cstdint>

#include <plat/windows.h>

#include "main/windialog.h"
#include "objs/records.h"

// The row selected in the dialog's composition list: none (row -1), an
// object row or a cable row; an ellipsis row is a cable row whose object has
// no cable.
struct TamboLinkRow {
    int32_t row = -1;
    tagHEADER* object = nullptr;
    bool cable = false;
    bool ellipsis = false;
};
TamboLinkRow tambolink_selectedRow(HWND dialog);
TamboLinkRow tambolink_row(HWND list, int32_t row);

class BaseTamboLinkDialog : public WinDialog {
public:
    BaseTamboLinkDialog(int32_t helpId, tagTAMBOLINK* link) : WinDialog(helpId, 0), link_(link) {}

protected:
    // Measures the columns and the row height in the list's font.
    BOOL onInitDialog(HWND focusControl) override;
    void onMeasureItem(int controlId, int itemId, ULONG_PTR itemData, UINT& itemWidth, UINT& itemHeight) override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;

    // Refills the list from the link, the same object selected again in the
    // same kind of row and the first visible row kept.
    void fillComposition();
    // One composition row: the columns up to the text on the window colour,
    // the glyph in the window text colour (in the current one when grey),
    // the text in the current colour.
    void drawRow(HDC dc, const RECT& r, int row, ULONG_PTR itemData, bool grey) const;
    RECT markerRect(const RECT& r) const { return RECT{r.left, r.top, r.left + markerWidth_, r.bottom}; }

    tagTAMBOLINK* link_;
    HWND composition_ = nullptr;
    HFONT font_ = nullptr;
    int markerWidth_ = 0;
    int glyphWidth_ = 0;
    int textOffset_ = 0;
    int rowHeight_ = 0;
};
