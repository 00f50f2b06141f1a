// Print jobs as PDF files, drawn by cairo: the records of each page replayed
// in device pixels, scaled to points by the printer's resolution. The
// platform loads this module when a job's first page is drawn.
#include "print/printpdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "gdi/outline.h"
#include "gdi/raster.h"
#include "kernel/kernel_internal.h"
#include "plat/codepage.h"
#include "plat/driver.h"
#include "print/printjob.h"

namespace plat {

namespace {

constexpr double kPdfPi = 3.141592653589793;

cairo_status_t pdfAppend(void* closure, const unsigned char* data, unsigned int length)
{
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                    : CAIRO_STATUS_WRITE_ERROR;
}

// The failure cairo reports, as the last error and in the driver's log.
bool pdfFailed(cairo_status_t status)
{
    if (status == CAIRO_STATUS_SUCCESS)
        return false;
    plat_logUser(PlatLogKind::Gdi, std::string("job.pdf: ") + cairo_status_to_string(status));
    SetLastError(status == CAIRO_STATUS_NO_MEMORY ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
    return true;
}

// A grayed drawing (GrayString) shows at half strength.
void pdfColor(cairo_t* cr, COLORREF c, bool gray)
{
    cairo_set_source_rgba(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                          gray ? 0.5 : 1.0);
}

bool hasPenOf(const PlatDrawRecord& r)
{
    return r.pen.style != PS_NULL;
}

// A pen drawing that combines with what lies under it shows as a copy in the
// colour it gives on the white paper.
COLORREF onPaper(COLORREF color, int rop2)
{
    switch (rop2) {
    case R2_XORPEN:
        return (color ^ 0xFFFFFFu) & 0xFFFFFFu;
    case R2_NOT:
        return 0;
    default: // R2_NOTXORPEN gives the pen's own colour
        return color;
    }
}

// The pen's width and pattern, as the raster draws them.
void pdfPen(cairo_t* cr, const PlatDrawRecord& r)
{
    double width = std::max(r.pen.width, 1);
    cairo_set_line_width(cr, width);
    const int* lengths = nullptr;
    int count = raster_penPattern(r.pen.style, lengths);
    double dashes[4];
    for (int i = 0; i < count; ++i)
        dashes[i] = lengths[i] * width;
    cairo_set_dash(cr, dashes, count, 0);
    cairo_set_line_cap(cr, count > 0 || width <= 1 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    pdfColor(cr, onPaper(r.pen.color, r.rop2), r.gray);
}

// Fills the path with the brush (when asked and there is one) and strokes it
// with the pen (when there is one).
void pdfPaintPath(cairo_t* cr, const PlatDrawRecord& r, bool fill)
{
    if (fill && !r.brush.null) {
        pdfColor(cr, onPaper(r.brush.color, r.rop2), r.gray);
        cairo_fill_preserve(cr);
    }
    if (hasPenOf(r)) {
        pdfPen(cr, r);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void pdfFillBox(cairo_t* cr, const RECT& b, COLORREF color, bool gray)
{
    pdfColor(cr, color, gray);
    cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
    cairo_fill(cr);
}

// Through the centres of the pixels.
void pdfPolyPath(cairo_t* cr, const std::vector<POINT>& points, bool close)
{
    cairo_new_path(cr);
    for (const POINT& p : points)
        cairo_line_to(cr, p.x + 0.5, p.y + 0.5);
    if (close)
        cairo_close_path(cr);
}

// The ellipse through the centres of the box's edge pixels; an arc runs
// counter-clockwise from the ray through the record's third point to the
// ray through its fourth.
void pdfEllipsePath(cairo_t* cr, const PlatDrawRecord& r, bool arc)
{
    const RECT& b = r.deviceRect;
    double cx = (b.left + b.right) / 2.0;
    double cy = (b.top + b.bottom) / 2.0;
    double rx = std::max((b.right - b.left - 1) / 2.0, 0.25);
    double ry = std::max((b.bottom - b.top - 1) / 2.0, 0.25);
    double from = 0;
    double to = -2 * kPdfPi;
    if (arc) {
        from = std::atan2((r.device[2].y - cy) / ry, (r.device[2].x - cx) / rx);
        to = std::atan2((r.device[3].y - cy) / ry, (r.device[3].x - cx) / rx);
        if (to == from)
            to -= 2 * kPdfPi;
    }
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, from, to);
    if (!arc)
        cairo_close_path(cr);
    cairo_restore(cr);
}

// cairo's face over one of the outline fonts' FreeType faces, made once:
// the FreeType faces live as long as the process.
cairo_font_face_t* pdfFaceOf(FT_FaceRec_* face)
{
    static std::map<FT_FaceRec_*, cairo_font_face_t*> faces;
    cairo_font_face_t*& f = faces[face];
    if (!f)
        f = cairo_ft_font_face_create_for_ft_face(face, 0);
    return f;
}

// The text in its box, each glyph where the raster draws it: the same face,
// size and advances.
void pdfText(cairo_t* cr, const PlatDrawRecord& r)
{
    const RECT& b = r.deviceRect;
    if (r.bkMode == OPAQUE)
        pdfFillBox(cr, b, r.bkColor, r.gray);
    if (r.text.empty())
        return;
    std::shared_ptr<OutlineSize> size = outline_size(r.font);
    std::vector<cairo_glyph_t> glyphs;
    int pen = 0;
    for (unsigned char ch : r.text) {
        glyphs.push_back(cairo_glyph_t{size->glyphIndex(ch), static_cast<double>(pen), 0});
        pen += size->advance(ch);
    }
    cairo_save(cr);
    if (r.font.escapement == 2700) {
        // Turned a quarter clockwise, the text runs down its box.
        cairo_translate(cr, b.right, b.top);
        cairo_rotate(cr, kPdfPi / 2);
    } else {
        cairo_translate(cr, b.left, b.top);
    }
    cairo_translate(cr, 0, r.font.ascent);
    cairo_set_font_face(cr, pdfFaceOf(size->face()));
    cairo_set_font_size(cr, size->em);
    pdfColor(cr, r.color, r.gray);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cr);
}

// The blit's source pixels as an embedded image, left sharp when scaled.
void pdfImage(cairo_t* cr, const PlatDrawRecord& r, const Surface& part)
{
    if (part.width <= 0 || part.height <= 0)
        return;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.width, part.height);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        unsigned char* data = cairo_image_surface_get_data(image);
        int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < part.height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < part.width; ++x) {
                uint32_t p = part.at(x, y);
                // Premultiplied ARGB; a pixel the source lacks stays clear.
                row[x] = p ? kOpaque | (p & 0xFFu) << 16 | (p & 0xFF00u) | ((p >> 16) & 0xFFu) : 0;
            }
        }
        cairo_surface_mark_dirty(image);
        cairo_set_source_surface(cr, image, r.deviceRect.left, r.deviceRect.top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, r.gray ? 0.5 : 1.0);
    }
    cairo_surface_destroy(image);
}

void pdfClip(cairo_t* cr, const PlatDrawRecord& r, const PageExtras& extras)
{
    cairo_rectangle(cr, r.clip.left, r.clip.top, r.clip.right - r.clip.left, r.clip.bottom - r.clip.top);
    cairo_clip(cr);
    auto region = extras.clips.find(&r);
    if (region == extras.clips.end())
        return;
    for (const Band& band : region->second.bands)
        for (const Span& span : band.spans)
            cairo_rectangle(cr, span.x0, band.y0, span.x1 - span.x0, band.y1 - band.y0);
    cairo_clip(cr);
}

void pdfRecord(cairo_t* cr, const PlatDrawRecord& r, const PageExtras& extras)
{
    if (r.clip.left >= r.clip.right || r.clip.top >= r.clip.bottom)
        return;
    cairo_save(cr);
    pdfClip(cr, r, extras);
    switch (r.op) {
    case PLAT_DRAW_TEXT:
        pdfText(cr, r);
        break;
    case PLAT_DRAW_FILL:
        pdfFillBox(cr, r.deviceRect, r.brush.color, r.gray);
        break;
    case PLAT_DRAW_LINE:
    case PLAT_DRAW_POLYLINE:
        if (hasPenOf(r)) {
            pdfPolyPath(cr, r.device, false);
            pdfPaintPath(cr, r, false);
        }
        break;
    case PLAT_DRAW_POLYGON:
        pdfPolyPath(cr, r.device, true);
        pdfPaintPath(cr, r, true);
        break;
    case PLAT_DRAW_RECTANGLE: {
        const RECT& b = r.deviceRect;
        if (b.left < b.right && b.top < b.bottom) {
            cairo_rectangle(cr, b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1);
            pdfPaintPath(cr, r, true);
        }
        break;
    }
    case PLAT_DRAW_ELLIPSE:
    case PLAT_DRAW_ARC: {
        const RECT& b = r.deviceRect;
        bool arc = r.op == PLAT_DRAW_ARC;
        if (b.left < b.right && b.top < b.bottom) {
            pdfEllipsePath(cr, r, arc);
            pdfPaintPath(cr, r, !arc);
        }
        break;
    }
    case PLAT_DRAW_PIXEL:
        pdfFillBox(cr, RECT{r.device[0].x, r.device[0].y, r.device[0].x + 1, r.device[0].y + 1}, r.color, r.gray);
        break;
    case PLAT_DRAW_BLIT: {
        auto image = extras.images.find(&r);
        if (image != extras.images.end())
            pdfImage(cr, r, image->second);
        break;
    }
    }
    cairo_restore(cr);
}

// Drawings whose second copy undoes the first on the raster.
bool selfUndoing(const PlatDrawRecord& r)
{
    bool pen = r.op != PLAT_DRAW_TEXT && r.op != PLAT_DRAW_FILL && r.op != PLAT_DRAW_PIXEL && r.op != PLAT_DRAW_BLIT;
    return pen && (r.rop2 == R2_XORPEN || r.rop2 == R2_NOTXORPEN || r.rop2 == R2_NOT);
}

// Which records the PDF leaves out: such drawings are drawn as copies (in
// their colour on the paper), and two identical ones cancel, as they do on
// the raster; of an odd number of them the first stays.
std::vector<bool> pdfCancelled(const std::vector<const PlatDrawRecord*>& records)
{
    std::vector<bool> out(records.size(), false);
    std::unordered_map<std::string, int> copies;
    std::vector<std::string> keys(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        if (selfUndoing(*records[i])) {
            keys[i] = print_recordLine(*records[i]);
            ++copies[keys[i]];
        }
    for (size_t i = 0; i < records.size(); ++i) {
        if (keys[i].empty())
            continue;
        int& left = copies[keys[i]];
        out[i] = left % 2 == 0;
        left = 0;
    }
    return out;
}

// The file being written is the PDF's path with ".part" added; a document
// that never ended leaves no file.
class CairoDocument final : public PdfDocument {
public:
    CairoDocument(const PdfPaper& paper, std::string partPath, std::FILE* file, const std::string& title)
        : paper_(paper), partPath_(std::move(partPath)), file_(file),
          surface_(cairo_pdf_surface_create_for_stream(pdfAppend, file_, paper.width, paper.height))
    {
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, plat_codePageToUtf8(title, true).c_str());
    }
    ~CairoDocument() override
    {
        cairo_surface_destroy(surface_);
        if (file_) {
            std::fclose(file_);
            std::remove(partPath_.c_str());
        }
    }
    CairoDocument(const CairoDocument&) = delete;
    CairoDocument& operator=(const CairoDocument&) = delete;

    bool addPage(const std::vector<const PlatDrawRecord*>& records, const PageExtras& extras) override
    {
        cairo_t* cr = cairo_create(surface_);
        cairo_translate(cr, paper_.offsetX, paper_.offsetY);
        cairo_scale(cr, paper_.scaleX, paper_.scaleY);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        std::vector<bool> cancelled = pdfCancelled(records);
        for (size_t i = 0; i < records.size(); ++i)
            if (!cancelled[i])
                pdfRecord(cr, *records[i], extras);
        cairo_show_page(cr);
        cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        return !pdfFailed(status) && !pdfFailed(cairo_surface_status(surface_));
    }

    bool finish(const std::string& hostPath) override
    {
        cairo_surface_finish(surface_);
        if (pdfFailed(cairo_surface_status(surface_)))
            return false;
        std::FILE* file = std::exchange(file_, nullptr);
        if (std::fclose(file) != 0 || std::rename(partPath_.c_str(), hostPath.c_str()) != 0) {
            plat::setErrorFromErrno(errno, hostPath);
            std::remove(partPath_.c_str());
            return false;
        }
        return true;
    }

private:
    const PdfPaper paper_;
    const std::string partPath_;
    std::FILE* file_;
    cairo_surface_t* const surface_;
};

} // namespace

} // namespace plat

extern "C" plat::PdfDocument* kwbpdf_open(const plat::PdfPaper* paper, const std::string* title,
                                          const std::string* hostPath)
{
    std::string partPath = *hostPath + ".part";
    std::FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) {
        plat::setErrorFromErrno(errno, partPath);
        return nullptr;
    }
    return new plat::CairoDocument(*paper, std::move(partPath), file, *title);
}
static_assert(std::is_same_v<decltype(&kwbpdf_open), plat::PdfOpenEntry>);
