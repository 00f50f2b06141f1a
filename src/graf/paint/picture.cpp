/*
 * Renders the current diagram into an off-screen bitmap and saves it as a PNG when an environment
 * variable names a path. The zoom starts from the one that keeps unit texts legible and falls
 * until the bitmap fits the surface limits. Painting goes through the display's own
 * paint_drawView, so the shared view is swapped for the duration and then put back.
 */
#include "graf/picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <plat/driver.h>
#include <plat/gdi.h>

#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/paint.h"
#include "graf/zoom.h"

namespace {

// The units' texts and volume serials are written in this class.
constexpr int32_t UNIT_TEXT_CLASS = 6;
// Five pixels at actual size, in diagram units times the resolution.
constexpr int64_t MARGIN_NUMERATOR = 1270;

int64_t pixels(int64_t units, int64_t zoom, int64_t resolution)
{
    // The division by 1000 truncates before the resolution is applied, so small zooms lose
    // fractions: 150 units at zoom 500 and resolution 960 give 75, then 72000 / 254 = 283 pixels.
    return units * zoom / 1000 * resolution / 254;
}

bool withinSurfaceBound(int64_t width, int64_t height)
{
    // Four bytes are counted per pixel. The sides are tested first, so the product is formed only
    // from bounded values.
    return width >= 1 && height >= 1 && width <= PLAT_SURFACE_MAX_SIDE && height <= PLAT_SURFACE_MAX_SIDE &&
           width * height * 4 <= int64_t(PLAT_SURFACE_MAX_BYTES);
}

// The view the picture is painted at, the display's own put back on every
// way out.
class PictureView {
public:
    explicit PictureView(const DiagramPng& size) : kept_(paint_getView())
    {
        paint_setView(PaintView{size.zoom, POINT{0, 0}, POINT{size.marginX, size.marginY}});
    }
    ~PictureView() { paint_setView(kept_); }
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;

private:
    PaintView kept_;
};

} // namespace

bool graf_diagramPngSize(int32_t width, int32_t height, int32_t dx, int32_t dy, DiagramPng* size, int32_t wanted)
{
    *size = DiagramPng{0, 0, 0, 0, 0};
    if (dx <= 0 || dy <= 0 || width < 0 || height < 0)
        return false;
    // Rounded up so the margin never falls below five pixels at zoom 1000: with dx 960 it is 2
    // units, which is 7 pixels.
    const int64_t mx = (MARGIN_NUMERATOR + dx - 1) / dx;
    const int64_t my = (MARGIN_NUMERATOR + dy - 1) / dy;
    // The first zoom that fits is the largest one not above the wanted zoom. A wanted zoom below 1
    // fails without a try.
    for (int32_t zoom = wanted; zoom >= 1; --zoom) {
        const int64_t w = pixels(width + mx, zoom, dx);
        const int64_t h = pixels(height + my, zoom, dy);
        if (withinSurfaceBound(w, h)) {
            *size = DiagramPng{zoom, int32_t(mx), int32_t(my), int32_t(w), int32_t(h)};
            return true;
        }
    }
    return false;
}

int32_t graf_diagramPngZoom()
{
    // The probe is asked only once a build has given the class a height.
    const int32_t height = drawtext_classHeight(UNIT_TEXT_CLASS, TRUE);
    if (height <= 0)
        return ZOOM_ACTUAL;
    return std::max(ZOOM_ACTUAL, drawtext_legibleZoom(height));
}

bool graf_writeDiagramPng(const char* path, DiagramPng* written)
{
    DiagramPng size;
    const bool sized = graf_diagramPngSize(getGlDiagramWidth(), getGlDiagramHt(), getGlcxInchX10(), getGlcyInchX10(),
                                           &size, graf_diagramPngZoom());
    // Copied before the check, so a caller gets zeros when no size fits, but the computed size
    // when a later step fails.
    if (written)
        *written = size;
    if (!sized)
        return false;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, size.width, size.height);
    if (!bitmap) {
        DeleteDC(memory);
        return false;
    }
    HGDIOBJ kept = SelectObject(memory, bitmap);
    {
        // The inner block ends the view's life right after painting, before the file is written.
        PictureView view(size);
        paint_drawView(memory, RECT{0, 0, size.width, size.height});
    }
    const bool saved = plat_writePng(memory, path) != FALSE;
    // A bitmap must not be selected into a DC when it is deleted, so the old one goes back first.
    SelectObject(memory, kept);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return saved;
}

void picture_afterBuild()
{
    const char* path = std::getenv("KWB_DIAGRAM_PNG");
    // An unset or empty variable turns the picture off, as does printing.
    if (!path || !*path || getGbPrinting())
        return;
    DiagramPng size;
    std::string note = std::string("picture: ") + path;
    if (graf_writeDiagramPng(path, &size)) {
        char pixels[64];
        std::snprintf(pixels, sizeof pixels, ", %d x %d pixels", int(size.width), int(size.height));
        note += pixels;
    } else {
        note += " not written";
    }
    plat_transcriptNote(note.c_str());
}
