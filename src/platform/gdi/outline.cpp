// Outline fonts through FreeType: one face file per family and style, sizes
// measured once and glyphs rendered on first use, grey-scale with the
// faces' own hinting, so that one set of packages gives the same pixels on
// every run.
#include "outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>
#include <tuple>

#include "plat/codepage.h"

namespace plat {

namespace {

constexpr char kFontFolder[] = "/usr/share/fonts/truetype/liberation2/";
// The stock and dialog fonts: 8 points at 96 pixels an inch.
constexpr int kStockEm = PLAT_FONT_EM;
// Glyphs above this size are measured but not rendered: one would take
// more memory than any surface shows of it.
constexpr int kLargestDrawnEm = 2048;
// Sizes kept at once; beyond it the cache starts afresh (a size in use
// stays alive with its user).
constexpr size_t kSizesKept = 64;

// A face and its metrics in font units, not pixels; a null `face` means it has not been opened
// yet.
struct FaceFile {
    FT_Face face = nullptr;
    int winAscent = 0;
    int winDescent = 0;
    int avgWidth = 0;
    int unitsPerEm = 2048;
};

using SizeKey = std::tuple<int, bool, bool, int>; // family, bold, italic, em

// One lock guards the library, the faces and the sizes. It also covers glyph loading, since every
// size of a face shares that face's current size and glyph slot.
struct OutlineCache {
    std::mutex lock;
    FT_Library library = nullptr;
    FaceFile faces[3][2][2] = {}; // family, bold, italic
    std::map<SizeKey, std::shared_ptr<OutlineSize>> sizes;
    ~OutlineCache()
    {
        // The faces must be released before the library that made them.
        sizes.clear();
        for (auto& family : faces)
            for (auto& weight : family)
                for (FaceFile& f : weight)
                    if (f.face)
                        FT_Done_Face(f.face);
        if (library)
            FT_Done_FreeType(library);
    }
};

OutlineCache& outlineCache()
{
    static OutlineCache f;
    return f;
}

// Does not return, so callers of `faceFile` can rely on an open face.
[[noreturn]] void missingFont(const std::string& path)
{
    std::fprintf(stderr, "kwbplat: the font file %s cannot be read (the package fonts-liberation2 holds it)\n",
                 path.c_str());
    std::abort();
}

// The caller must hold the cache's lock. A face is opened on first request and stays open until
// the cache is destroyed, so the raw pointers kept in sizes outlast a clearing of the size map.
FaceFile& faceFile(OutlineCache& f, PlatFontFamily family, bool bold, bool italic)
{
    FaceFile& file = f.faces[family][bold][italic];
    if (file.face)
        return file;
    static const char* const kNames[3] = {"LiberationSans", "LiberationSerif", "LiberationMono"};
    static const char* const kStyles[2][2] = {{"Regular", "Italic"}, {"Bold", "BoldItalic"}};
    std::string path = std::string(kFontFolder) + kNames[family] + "-" + kStyles[bold][italic] + ".ttf";
    if (!f.library && FT_Init_FreeType(&f.library) != 0)
        missingFont(path);
    if (FT_New_Face(f.library, path.c_str(), 0, &file.face) != 0)
        missingFont(path);
    file.unitsPerEm = file.face->units_per_EM > 0 ? file.face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(file.face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        file.winAscent = os2->usWinAscent;
        file.winDescent = os2->usWinDescent;
        file.avgWidth = os2->xAvgCharWidth;
    } else {
        // Without usable Windows metrics the face's general ones serve. FreeType gives the
        // descender as negative below the baseline, so its sign is turned. `avgWidth` stays 0,
        // which `outline_size` raises to 1.
        file.winAscent = file.face->ascender;
        file.winDescent = -file.face->descender;
    }
    return file;
}

// ceil(a x b / c) for positive values.
int outlineMulDivUp(int a, int b, int c)
{
    // Adding c - 1 before dividing rounds up: 11 x 434 / 2048 is 2.33 and gives 3.
    return static_cast<int>((static_cast<int64_t>(a) * b + c - 1) / c);
}

bool faceHasWord(const char* face, const char* word)
{
    size_t n = std::strlen(word);
    // The word may begin anywhere in the name and case is ignored. The comparison stops at the
    // name's NUL, so a short remainder is not read past.
    for (const char* p = face; *p; ++p)
        if (strncasecmp(p, word, n) == 0)
            return true;
    return false;
}

// Sets the face to a size for loading glyphs. cairo draws the PDF with the
// same faces and leaves its own size and transform on them, so each load
// sets both anew.
bool atSize(FT_Face face, int em)
{
    FT_Set_Transform(face, nullptr, nullptr);
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) == 0;
}

} // namespace

PlatFontFamily outline_family(const char* face, BYTE pitchAndFamily)
{
    face = face ? face : "";
    // The fixed names are tried first, so that a "Sans Mono" face is mono; the pitch is asked only
    // when no such name matches.
    for (const char* fixed : {"Courier", "Mono", "Fixedsys", "Terminal", "Console", "Typewriter"})
        if (faceHasWord(face, fixed))
            return PLAT_FONT_MONO;
    if ((pitchAndFamily & 3) == FIXED_PITCH)
        return PLAT_FONT_MONO;
    // This must precede the serif names, or "Sans Serif" would match "Serif".
    if (faceHasWord(face, "Sans"))
        return PLAT_FONT_SANS;
    for (const char* serif : {"Times", "Roman", "Serif", "Georgia", "Garamond", "Century"})
        if (faceHasWord(face, serif))
            return PLAT_FONT_SERIF;
    return PLAT_FONT_SANS;
}

void outline_resolve(PlatFontState& font, int height, bool emHeight)
{
    OutlineCache& f = outlineCache();
    std::lock_guard<std::mutex> hold(f.lock);
    // The bold limit of 600 must be the same as in `outline_size`, or the cell would be worked out
    // from a different face than the one measured and drawn.
    const FaceFile& file = faceFile(f, font.family, font.weight >= 600, font.italic);
    int cellUnits = file.winAscent + file.winDescent;
    if (height <= 0) {
        height = kStockEm;
        emHeight = true;
    }
    if (emHeight) {
        font.em = height;
        // For a face with 1854 units up, 434 down and 2048 per em, an em of 11 gives an ascent of
        // 10 and a descent of 3, so a cell of 13.
        font.ascent = outlineMulDivUp(height, file.winAscent, file.unitsPerEm);
        font.height = font.ascent + outlineMulDivUp(height, file.winDescent, file.unitsPerEm);
    } else {
        font.height = height;
        // The other way round, a cell of 16 in the same face (2288 units) gives an ascent of 13
        // and an em of 14.
        font.ascent = plat_mulDivRound(height, file.winAscent, cellUnits);
        font.em = std::max(1, plat_mulDivRound(height, file.unitsPerEm, cellUnits));
    }
}

std::shared_ptr<OutlineSize> outline_size(const PlatFontState& font)
{
    OutlineCache& f = outlineCache();
    std::lock_guard<std::mutex> hold(f.lock);
    bool bold = font.weight >= 600;
    int em = std::max(1, font.em);
    SizeKey key{font.family, bold, font.italic, em};
    auto found = f.sizes.find(key);
    if (found != f.sizes.end())
        return found->second;
    // Dropping the map's shares leaves sizes still held elsewhere alive; asking for such a font
    // again builds a second copy.
    if (f.sizes.size() >= kSizesKept)
        f.sizes.clear();
    const FaceFile& file = faceFile(f, font.family, bold, font.italic);
    auto size = std::make_shared<OutlineSize>();
    size->face_ = file.face;
    size->em = em;
    size->aveWidth = std::max(1, plat_mulDivRound(file.avgWidth, em, file.unitsPerEm));
    atSize(file.face, em);
    for (int ch = 0; ch < 256; ++ch) {
        uint32_t code = plat_codePageToUnicode(static_cast<unsigned char>(ch));
        // Control codes, and characters the face lacks, get glyph 0, the missing-character glyph,
        // whose advance still counts in widths.
        unsigned index = code >= 0x20 ? FT_Get_Char_Index(file.face, code) : 0;
        size->indexes_[ch] = index;
        int advance = 0;
        // FreeType's advances are in 64ths of a pixel; adding 32 rounds to the nearest: 480 (7.5
        // pixels) gives 8. A glyph that fails to load has no advance.
        if (FT_Load_Glyph(file.face, index, FT_LOAD_DEFAULT) == 0)
            advance = static_cast<int>((file.face->glyph->advance.x + 32) >> 6);
        size->advances_[ch] = advance;
        size->maxWidth = std::max(size->maxWidth, advance);
    }
    f.sizes.emplace(key, size);
    return size;
}

const PlatFontState& outline_stockFont()
{
    static const PlatFontState font = [] {
        PlatFontState f;
        // `outline_resolve` takes the cache's lock, which is not recursive, so this function must
        // not be called with the lock held.
        outline_resolve(f, 0, true);
        return f;
    }();
    return font;
}

int outline_stockWidth(const std::string& text)
{
    return outline_size(outline_stockFont())->width(text);
}

const std::string& outline_averageLetters()
{
    static const std::string letters = [] {
        std::string l;
        // The letters come in pairs, "AaBb" up to "Zz".
        for (char ch = 'A'; ch <= 'Z'; ++ch)
            l += {ch, static_cast<char>(ch - 'A' + 'a')};
        return l;
    }();
    return letters;
}

int outline_averageFromLetters(int lettersWidth)
{
    // Halving the 26-pair average with 1 added rounds it to the nearest: a width of 350 gives 350
    // / 26 = 13, then 14 / 2 = 7.
    return (lettersWidth / 26 + 1) / 2;
}

SIZE outline_dialogBaseUnits()
{
    static const SIZE units =
        SIZE{outline_averageFromLetters(outline_stockWidth(outline_averageLetters())), outline_stockFont().height};
    return units;
}

int OutlineSize::width(const std::string& text) const
{
    int w = 0;
    // Taking the bytes as unsigned keeps those above 0x7F from becoming negative indexes.
    for (unsigned char ch : text)
        w += advances_[ch];
    return w;
}

const OutlineGlyph& OutlineSize::glyph(unsigned char ch)
{
    OutlineCache& f = outlineCache();
    std::lock_guard<std::mutex> hold(f.lock);
    // A stored glyph is not replaced, so the returned reference holds as long as this OutlineSize
    // lives.
    if (glyphs_[ch])
        return *glyphs_[ch];
    auto g = std::make_unique<OutlineGlyph>();
    // The size is set anew because other sizes share the face. If any step fails, or the em is too
    // large, the empty glyph is stored all the same and the work is not repeated.
    if (em <= kLargestDrawnEm && atSize(face_, em) && FT_Load_Glyph(face_, indexes_[ch], FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& b = slot->bitmap;
        g->left = slot->bitmap_left;
        g->top = slot->bitmap_top;
        g->width = static_cast<int>(b.width);
        g->rows = static_cast<int>(b.rows);
        g->coverage.resize(static_cast<size_t>(g->width) * static_cast<size_t>(g->rows));
        // Rows are copied one by one because FreeType's pitch, the signed distance between rows,
        // may differ from the width; `coverage` is packed without padding.
        for (int y = 0; y < g->rows; ++y)
            std::memcpy(&g->coverage[static_cast<size_t>(y) * g->width], b.buffer + static_cast<ptrdiff_t>(y) * b.pitch,
                        static_cast<size_t>(g->width));
    }
    glyphs_[ch] = std::move(g);
    return *glyphs_[ch];
}

} // namespace plat
