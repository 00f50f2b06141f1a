// Outline fonts: the faces metric-compatible with those the system names
// (Liberation Sans, Serif and Mono), measured and drawn through FreeType, so
// that what is measured is what the screen, the pictures and the PDF show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plat/gdi.h"

struct FT_FaceRec_;

namespace plat {

// A glyph's grey coverage (0 .. 255), placed from the pen position on the
// baseline: its left column at pen + left, its top row `top` rows above.
struct OutlineGlyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

// One face at one pixel size. Advances are whole pixels, without kerning,
// as GDI lays text out.
class OutlineSize {
public:
    int em = 0; // pixels per em
    int aveWidth = 0;
    int maxWidth = 0;

    int advance(unsigned char ch) const { return advances_[ch]; }
    int width(const std::string& text) const;
    unsigned glyphIndex(unsigned char ch) const { return indexes_[ch]; }
    // Rendered on first use; an empty glyph above the largest size drawn.
    const OutlineGlyph& glyph(unsigned char ch);
    FT_FaceRec_* face() const { return face_; }

private:
    friend std::shared_ptr<OutlineSize> outline_size(const PlatFontState& font);
    FT_FaceRec_* face_ = nullptr;
    int advances_[256] = {};
    unsigned indexes_[256] = {};
    std::unique_ptr<OutlineGlyph> glyphs_[256];
};

// The face a font name and pitch stand for: the fixed faces ("Courier",
// "...Mono", "Fixedsys", "Terminal", a fixed pitch) in Liberation Mono, the
// serif ones ("Times...", "...Roman", "...Serif" but not "Sans Serif") in
// Liberation Serif, every other in Liberation Sans.
PlatFontFamily outline_family(const char* face, BYTE pitchAndFamily);
// Fills in a font's em, cell height and ascent from a height in device
// pixels: a cell height (the face's Windows ascent and descent fill it), or
// the character (em) height when `emHeight` (the cell then holds both,
// each rounded up); 0 means the stock fonts' size.
void outline_resolve(PlatFontState& font, int height, bool emHeight);
// The font at its size; shared with whoever draws with it now.
std::shared_ptr<OutlineSize> outline_size(const PlatFontState& font);
// The stock fonts' sans face as drawn, and a text's width in it (pixels).
const PlatFontState& outline_stockFont();
int outline_stockWidth(const std::string& text);
// The dialog font's base units: the average advance of the 52 letters,
// rounded, and the cell height.
SIZE outline_dialogBaseUnits();
// The 52 letters the average advance is taken over, and that average from
// their whole width (any font: a list box's tab stops use its own).
const std::string& outline_averageLetters();
int outline_averageFromLetters(int lettersWidth);

} // namespace plat
