// The composition list the fibre link dialogs share.
#include "main/connect/tambobase.h"

#include <string>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "main/connect/tambolink.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

// Measures with whatever font is selected into dc, so the caller selects the list's font first.
int textWidth(HDC dc, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::char_traits<char>::length(text)), &size);
    return static_cast<int>(size.cx);
}

int textHeight(HDC dc, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::char_traits<char>::length(text)), &size);
    return static_cast<int>(size.cy);
}

tagHEADER* member(const tagTAMBOLINK* link, int32_t index)
{
    return reinterpret_cast<tagHEADER*>(vla_get(link->vlaMembers, index));
}

// The row keeps its text too, for the readers of the list.
void addRow(HWND list, const tagHEADER* object, const std::string& text)
{
    const LRESULT row = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (row >= 0)
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(object));
}

} // namespace

// Rows alternate between objects and the cables joining them: with three members, rows 0, 2 and 4
// are the objects and rows 1 and 3 the cables. A number outside the list gives a default
// TamboLinkRow.
TamboLinkRow tambolink_row(HWND list, int32_t row)
{
    TamboLinkRow r;
    if (row < 0 || row >= static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0)))
        return r;
    r.row = row;
    r.object = reinterpret_cast<tagHEADER*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    r.cable = row % 2 == 1;
    // An ellipsis row is a cable row whose cable end has no cable. The item data of a cable row is
    // the cable end below it, which makes the cast valid there.
    r.ellipsis = r.cable && reinterpret_cast<const tagCMINT*>(r.object)->lpCable == nullptr;
    return r;
}

// Without a selection LB_GETCURSEL gives -1, which tambolink_row turns into the default row.
TamboLinkRow tambolink_selectedRow(HWND dialog)
{
    HWND list = GetDlgItem(dialog, TAMBOLINK_IDC_COMPOSITION);
    return tambolink_row(list, static_cast<int32_t>(SendMessage(list, LB_GETCURSEL, 0, 0)));
}

BOOL BaseTamboLinkDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    composition_ = GetDlgItem(hwnd, TAMBOLINK_IDC_COMPOSITION);
    font_ = reinterpret_cast<HFONT>(SendMessage(composition_, WM_GETFONT, 0, 0));
    // The column widths must be measured in the list's own font, so it is selected into the DC for
    // the measuring and put back before the DC is released.
    const HDC dc = GetDC(hwnd);
    const HGDIOBJ old = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
    markerWidth_ = textWidth(dc, "<<");
    rowHeight_ = textHeight(dc, "Xy");
    glyphWidth_ = textWidth(dc, "XX");
    textOffset_ = markerWidth_ + glyphWidth_ + textWidth(dc, " ");
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // Windows asks for the item height while the list is being created, before this handler runs,
    // so the measured height is set here explicitly.
    SendMessage(composition_, LB_SETITEMHEIGHT, 0, rowHeight_);
    return TRUE;
}

// Until onInitDialog has measured the font there is no row height to give, and the base class
// answers instead.
void BaseTamboLinkDialog::onMeasureItem(int controlId, int itemId, ULONG_PTR itemData, UINT& itemWidth,
                                        UINT& itemHeight)
{
    if (controlId == TAMBOLINK_IDC_COMPOSITION && rowHeight_ > 0)
        itemHeight = static_cast<UINT>(rowHeight_);
    else
        WinDialog::onMeasureItem(controlId, itemId, itemData, itemWidth, itemHeight);
}

void BaseTamboLinkDialog::drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData)
{
    if (controlId == TAMBOLINK_IDC_COMPOSITION)
        drawRow(dc, itemRect, itemId, itemData, false);
}

// Rebuilds the rows from the link's members while keeping scroll position and selection, both of
// which are read before the reset wipes them out.
void BaseTamboLinkDialog::fillComposition()
{
    SendMessage(composition_, WM_SETREDRAW, FALSE, 0);
    const LRESULT top = SendMessage(composition_, LB_GETTOPINDEX, 0, 0);
    const TamboLinkRow selected = tambolink_selectedRow(hwnd);
    SendMessage(composition_, LB_RESETCONTENT, 0, 0);
    const int32_t count = vla_size(link_->vlaMembers);
    for (int32_t i = 0; i < count; ++i) {
        const tagHEADER* object = member(link_, i);
        // From the second member on, each one is preceded by a cable row carrying the same object
        // pointer, so n members give 2n - 1 rows.
        if (i > 0) {
            LOCALASSERT(cmInt_isCableEnd(object));
            addRow(composition_, object, tambolink_cableRowText(reinterpret_cast<const tagCMINT*>(object)));
        }
        // Names a linkage's CU interface by its second path, which notes it.
        addRow(composition_, object, tambolink_objectRowText(object));
    }
    // A cable row and the object row under it share their pointer, so the row kind has to match as
    // well. If the selected object has left the link, nothing is selected afterwards.
    if (selected.object != nullptr)
        for (int32_t row = 0; row < 2 * count - 1; ++row) {
            const TamboLinkRow r = tambolink_row(composition_, row);
            if (r.object == selected.object && r.cable == selected.cable) {
                SendMessage(composition_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                break;
            }
        }
    // Comes after LB_SETCURSEL, which may scroll the selected row into view and so move the top
    // row.
    SendMessage(composition_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessage(composition_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(composition_, nullptr, TRUE);
}

// Draws the glyph and text of a row, taking the kind from the row number's parity. With grey set,
// the DC's current text colour is used throughout.
void BaseTamboLinkDialog::drawRow(HDC dc, const RECT& r, int row, ULONG_PTR itemData, bool grey) const
{
    const auto* object = reinterpret_cast<const tagHEADER*>(itemData);
    if (object == nullptr)
        return;
    // The columns left of the text get the window background, so a selected row is highlighted
    // from its text onwards.
    const RECT columns{r.left, r.top, r.left + textOffset_, r.bottom};
    FillRect(dc, &columns, GetSysColorBrush(COLOR_WINDOW));
    const RECT glyph{r.left + markerWidth_, r.top, r.left + markerWidth_ + glyphWidth_, r.bottom};
    const COLORREF previous = grey ? GetTextColor(dc) : SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const bool cable = row % 2 == 1;
    if (cable)
        tambolink_drawCableGlyph(dc, glyph, reinterpret_cast<const tagCMINT*>(object));
    else if (physObj_isPatchport(object))
        tambolink_drawPatchportGlyph(dc, glyph,
                                     (reinterpret_cast<const tagCONNECTOR*>(object)->wOrientation & SUB_IS_BACK) != 0);
    else if (physObj_isConverter(object))
        tambolink_drawConverterGlyph(dc, glyph);
    else if (row == 0)
        tambolink_drawUpperEndGlyph(dc, glyph);
    else
        tambolink_drawLowerEndGlyph(dc, glyph);
    // A selected row keeps the highlight's text colour, which the list's DC
    // would otherwise carry on into the rows drawn after it.
    const bool selected = SendMessage(composition_, LB_GETCURSEL, 0, 0) == row;
    SetTextColor(dc, grey || selected ? previous : GetSysColor(COLOR_WINDOWTEXT));
    const std::string text =
        cable ? tambolink_cableRowText(reinterpret_cast<const tagCMINT*>(object)) : tambolink_objectRowText(object);
    const HGDIOBJ old = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
    // Transparent mode lets the text sit on the background already painted, highlight included.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOut(dc, r.left + textOffset_, r.top, text.c_str(), static_cast<int>(text.size()));
    SetBkMode(dc, oldMode);
    SetTextColor(dc, previous);
    if (old != nullptr)
        SelectObject(dc, old);
}
