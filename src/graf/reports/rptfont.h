// A report font selected into the device context for one scope, the
// previous font put back at its end; an unknown or missing font selects
// nothing.
#pragma once

#include <string_view>

#include <plat/gdi.h>

#include "graf/rptmain.h"

class RptFontScope {
public:
    RptFontScope(HDC dc, int32_t font) : dc_(dc), old_(select(dc, font)) {}
    ~RptFontScope()
    {
        if (old_)
            SelectObject(dc_, old_);
    }
    RptFontScope(const RptFontScope&) = delete;
    RptFontScope& operator=(const RptFontScope&) = delete;

private:
    static HGDIOBJ select(HDC dc, int32_t font)
    {
        const bool known = font >= 0 && font < RPT_FONT_COUNT && rpt_page().fonts[font];
        return known ? SelectObject(dc, rpt_page().fonts[font]) : nullptr;
    }

    HDC dc_;
    HGDIOBJ old_;
};

// The width of a text in a report font.
inline int32_t rptFontWidth(HDC dc, int32_t font, std::string_view text)
{
    RptFontScope scope(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}
