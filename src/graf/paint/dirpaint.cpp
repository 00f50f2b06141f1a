// Directors: ellipse, crescent shadow, plugs with their lines, the
// associations inside the ellipse, the title and the port labels.
#include "graf/dirpaint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <plat/text.h>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/boxes.h"
#include "graf/cablabel.h"
#include "graf/dgmfield.h"
#include "graf/dirlayout.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/paintreach.h"
#include "graf/selmarks.h"
#include "graf/visibility.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr const char* DIR_PAINT_SOURCE = "dirpaint.cpp";
constexpr uint16_t DIRP_DISPLAY_DOTTED = 0x1;
constexpr int32_t DIRP_STUB_LENGTH = 4;
constexpr int32_t DIRP_LABEL_HEIGHT = 5;
constexpr int32_t DIRP_TITLE_HEIGHT = 8;
constexpr int32_t DIRP_TITLE_MULTI_CLASS = 7;
constexpr int32_t DIRP_TITLE_SINGLE_CLASS = 8;
constexpr int32_t DIRP_FIRST_LINE_OFFSET = 5;
constexpr int32_t DIRP_CABLE_DESCRIPTION_FLAG = 17;

// Shared by all directors: dirTitleHeight sets it while a title class is legible, and
// dirPaintTitle and dir_titleMode read it. When no class is legible the last value stays.
DirTitleMode g_dirTitleMode;

bool dirSelected(const DIAGPLACE& place)
{
    return (place.wMarks & SELMARK_SELECTED) != 0;
}

// The mark colours for selected directors, titles and labels all depend on this switch, so marks
// can be set on a record without being painted.
bool dirMarksShown()
{
    return getGbPrintingWYSIWYG(0) != 0;
}

// A director or link is in the clip when right + 2 passes the clip's left.
bool dirInClipWide(const RECT& box)
{
    const RECT clip = paint_getTrivClipRect();
    return box.right + 2 > clip.left && box.left <= clip.right;
}

// Leaves out the two units the wide test allows for the shadow: with the clip's left at 100, a box
// ending at 99 passes the wide test but fails this one.
bool dirInClip(const RECT& box)
{
    const RECT clip = paint_getTrivClipRect();
    return box.right > clip.left && box.left <= clip.right;
}

// Accepts a null socket, so callers may pass a pointer they have not tested.
bool dirSocketShown(const tagDIRSOC* socket)
{
    return socket && (socket->place.wMarks & VIS_SOCKET_SHOWN);
}

template <class Visit> void dirForEachSocket(tagDIR* director, Visit visit)
{
    graf_forEachOf<tagDIRSOC>(director->vlaDirSocs, TYPE_DIRSOC, DIR_PAINT_SOURCE, visit);
}

// Ports keep their place inside cm, links directly in the record. Whatever is not a port has to be
// a link, which the checked cast verifies.
const DIAGPLACE* dirPlugPlace(const tagHEADER* plug)
{
    if (plug->type == TYPE_DIRPORT)
        return &reinterpret_cast<const tagDIRPORT*>(plug)->cm.place;
    return &paint_checkedRecord(reinterpret_cast<const tagDIRLINK*>(plug), TYPE_DIRLINK)->place;
}

// A shown socket whose plug is marked as in a connection.
bool dirAssocEnd(const tagDIRSOC* socket)
{
    return dirSocketShown(socket) && socket->lpDirPL && (dirPlugPlace(socket->lpDirPL)->wMarks & SELMARK_DIRECTOR_PLUG);
}

// The selection mark wins over warnings. Null means no fill, and the caller then selects the null
// brush so that only the outline is drawn.
HBRUSH dirEllipseBrush(const tagDIR* director)
{
    if (dirSelected(director->place) && dirMarksShown())
        return paint_markBrush();
    if (!getGbPrintingWYSIWYG(1))
        return nullptr;
    uint32_t bits = director->place.wVisWarnings;
    // Warnings of the internal controller's first segment are added to the director's own bits, so
    // either source can colour the ellipse.
    if (const tagCONTROLLER* controller = dir_findInternalController(director)) {
        if (graf_countOf(controller->vlaSegments) > 0)
            bits |= graf_elementOf<tagSEGMENT>(controller->vlaSegments, 0, TYPE_SEGMENT, DIR_PAINT_SOURCE)
                        ->place.wVisWarnings;
    }
    return bits ? draw_warningBrush(visualWarningIndex(bits)) : nullptr;
}

// The shadow is the ellipse moved by (2, 2), seen only outside the
// director's own ellipse: a crescent.
void dirPaintShadow(HDC dc, const RECT& box)
{
    RECT clip{};
    GetClipBox(dc, &clip);
    POINT corners[4] = {{clip.left, clip.top}, {clip.right, clip.bottom}, {box.left, box.top}, {box.right, box.bottom}};
    // Clip regions are in device units while the painting uses logical ones, so the corners must
    // be converted before any region is made.
    LPtoDP(dc, corners, 4);
    // The mapping may turn an axis round and exchange the corners, hence the min and max for each
    // edge.
    HRGN outside = CreateRectRgn(std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                                 std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y));
    HRGN ellipse = CreateEllipticRgn(std::min(corners[2].x, corners[3].x), std::min(corners[2].y, corners[3].y),
                                     std::max(corners[2].x, corners[3].x), std::max(corners[2].y, corners[3].y));
    // A second copy of the clip rectangle is needed because CombineRgn overwrites the first; this
    // one becomes the clip again after the shadow is drawn.
    HRGN whole = CreateRectRgn(std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                               std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y));
    if (outside && ellipse && whole && CombineRgn(outside, outside, ellipse, RGN_DIFF) != RGN_ERROR) {
        SelectClipRgn(dc, outside);
        HGDIOBJ oldBrush = SelectObject(dc, paint_shadowBrush());
        Ellipse(dc, box.left + 2, box.top + 2, box.right + 2, box.bottom + 2);
        SelectObject(dc, oldBrush);
        SelectClipRgn(dc, whole);
    }
    // SelectClipRgn works on a copy of the region, so all three can be deleted here, also when one
    // of them could not be created and the shadow was skipped.
    for (HRGN region : {outside, ellipse, whole})
        if (region)
            DeleteObject(region);
}

// Static associations have a pen on and off the route. Others must be on the route, and the
// assertion fails if one is not.
HPEN dirAssociationPen(const tagDIRASSOC* assoc)
{
    if (assoc->wFlags & DIRASSOC_STATIC)
        return draw_pen((assoc->wFlags & DIRASSOC_ON_ROUTE) ? DRAWPEN_HIGHLIGHT : DRAWPEN_SERIAL);
    if (!(assoc->wFlags & DIRASSOC_ON_ROUTE))
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return draw_pen(DRAWPEN_MARKED_CONNECTION);
}

// A port to a link: straight, shortened at both ends by the label height.
void dirPaintStraight(HDC dc, POINT a, POINT b, int32_t s, HPEN pen)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Two ends at the same point would divide by zero; a length of 1 gives zero offsets instead.
    if (len == 0)
        len = 1;
    // From (0, 0) to (30, 40) the length is 50; with s 10 the factor is 0.2 and the offsets are 6
    // and 8, so the line runs from (6, 8) to (24, 32).
    const double f = s / len;
    const auto ox = int32_t(dx * f);
    const auto oy = int32_t(dy * f);
    draw_line(dc, a.x + ox, a.y + oy, b.x - ox, b.y - oy, pen);
}

// Two sockets on the same half: an arc between them away from the band
// centre, then a vertical line that makes up their height difference. The
// lower half is worked out mirrored and drawn mirrored back.
void dirPaintArc(HDC dc, const tagDIR* director, POINT a, POINT b, bool links, int32_t s, HPEN pen)
{
    // The left end has to come first, since x1 and x2 serve as the left and right edges of the
    // arc's box.
    if (a.x > b.x)
        std::swap(a, b);
    const int32_t sign = links ? -1 : 1;
    const int32_t x1 = a.x;
    const int32_t x2 = b.x;
    // Adding s after the sign moves a port's end down and, once mirrored back, a link's end up,
    // past the label in both cases.
    const int32_t Y1 = sign * a.y + s;
    const int32_t Y2 = sign * b.y + s;
    const int32_t ymin = std::min(Y1, Y2);
    const int32_t ymax = std::max(Y1, Y2);
    int32_t m = sign * gnSwitchBandY;
    // Reflects m about ymax, so the arc's box is centred on the height where the arc ends. With m
    // 100 and ymax 69, o is 38 and the box spans 38 to 100.
    int32_t o = 2 * ymax - m;
    // Equal values would give a box of no height. Moving m by a third of titleY opens it: with m
    // 100 and titleY 30, the box becomes 90 to 110.
    if (m == o) {
        m = dir_layout(director).titleY / 3 + sign * gnSwitchBandY;
        o = 2 * ymax - m;
    }
    // The vertical line belongs to the end with the smaller worked-out height, since the arc meets
    // both sides at ymax. With equal heights it has no length.
    const int32_t vx = Y1 <= Y2 ? x1 : x2;
    if (!links) {
        draw_arc(dc, x1, o, x2, m, x1, ymax, x2, ymax, pen);
        draw_line(dc, vx, ymax, vx, ymin, pen);
        return;
    }
    // Mirroring reverses the sweep, so the start and end points change places compared with the
    // call for ports.
    draw_arc(dc, x1, -o, x2, -m, x2, -ymax, x1, -ymax, pen);
    draw_line(dc, vx, -ymax, vx, -ymin, pen);
}

// Judges the target by the box it belongs to: a connector by its own, an interface by its
// controller, a port by its switch. A missing owner counts as not visible, and other types fail
// the assertion.
bool dirTargetVisible(const tagHEADER* target)
{
    switch (target->type) {
    case TYPE_CONNECTOR:
        return dgm_isPlaced(reinterpret_cast<const tagCONNECTOR*>(target)->cm.place);
    case TYPE_CUINT: {
        const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(target));
        return controller && dgm_isPlaced(controller->place);
    }
    case TYPE_PORT: {
        const tagSWITCH* crossbar = reinterpret_cast<const tagPORT*>(target)->lpSwitch;
        return crossbar && dgm_isPlaced(crossbar->place);
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Text colours, background and alignment of one label, put back at the end.
class DirLabelState {
public:
    // SetBkMode and SetTextAlign return the setting they replace, so they save and set in one
    // step. The colours are only read, because the label code changes them later and only in some
    // cases.
    DirLabelState(HDC dc, UINT align)
        : dc_(dc), text_(GetTextColor(dc)), back_(GetBkColor(dc)), mode_(SetBkMode(dc, OPAQUE)),
          align_(SetTextAlign(dc, align))
    {
    }
    ~DirLabelState()
    {
        SetTextAlign(dc_, align_);
        SetBkMode(dc_, mode_);
        SetBkColor(dc_, back_);
        SetTextColor(dc_, text_);
    }
    // A copy would put the same settings back a second time, at the end of its own life.
    DirLabelState(const DirLabelState&) = delete;
    DirLabelState& operator=(const DirLabelState&) = delete;

private:
    HDC dc_;
    COLORREF text_;
    COLORREF back_;
    int mode_;
    UINT align_;
};

UINT dirLabelAlign(const tagDIRSOC* socket, bool port)
{
    // A port label hangs below its attach point, a link label stands above it.
    const UINT vertical = port ? TA_TOP : TA_BOTTOM;
    if (socket->place.wMarks & DIRSOC_CENTRE_GROUP)
        return vertical | TA_CENTER;
    const RECT& box = socket->lpDir->place.rc;
    const int32_t middle = (box.left + box.right) / 2;
    const int32_t x = dirSoc_labelX(socket);
    // Labels run towards the director's middle: in a box from 100 to 200, x 120 is aligned left,
    // 180 right, and 150 centred.
    return vertical | (x < middle ? TA_LEFT : x > middle ? TA_RIGHT : TA_CENTER);
}

// A container mark takes precedence over a warning colour; without either, the background colour
// already set in the device context stays. The early return below still restores everything
// through the destructor.
void dirPaintLabel(HDC dc, const tagDIRSOC* socket, const DIAGPLACE& plug, bool port)
{
    DirLabelState state(dc, dirLabelAlign(socket, port));
    if ((plug.wMarks & SELMARK_CONTAINER) && dirMarksShown())
        SetBkColor(dc, paint_markColor());
    else if (plug.wVisWarnings)
        SetBkColor(dc, getVisWarnColorForIndex(visualWarningIndex(plug.wVisWarnings)));
    if (!drawtext_heightLegible(DIRP_LABEL_HEIGHT))
        return;
    const POINT at = dirSoc_attachPoint(socket);
    const char* text = dirSoc_viewAddressStr(socket->lPortNum);
    TextOut(dc, at.x, at.y, text, lstrlen(text));
    pagetest_markText(dc, text, at.x, at.y);
}

// The directors whose painting reaches into the clip, in pool order.
std::vector<tagHEADER*> dirInReach()
{
    return paintreach_walk<tagHEADER>(PAINTREACH_DIRECTORS, [] { return op_recordsOf(TYPE_DIR); });
}

int32_t dirPlacedCount()
{
    int32_t count = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_DIR))
        count += dgm_isPlaced(reinterpret_cast<tagDIR*>(record)->place) ? 1 : 0;
    return count;
}

bool dirInSelection(const tagHEADER* record)
{
    OCL list = getOCLSelected();
    return list && ocl_getIndex(list, reinterpret_cast<intptr_t>(record)) >= 0;
}

// The title's height; chooses the mode where a title class is legible.
int32_t dirTitleHeight(const tagDIR* director)
{
    // Both title classes give the same height but differ in mode, so the multi-line class must be
    // tried first.
    if (drawtext_classLegible(DIRP_TITLE_MULTI_CLASS)) {
        g_dirTitleMode = DirTitleMode{true, DIRP_FIRST_LINE_OFFSET};
        return DIRP_TITLE_HEIGHT;
    }
    if (drawtext_classLegible(DIRP_TITLE_SINGLE_CLASS)) {
        // The offset can keep its old value here, because dirPaintTitle ignores it while multiLine
        // is false.
        g_dirTitleMode.multiLine = false;
        return DIRP_TITLE_HEIGHT;
    }
    return cd_capTextHeight(dir_layout(director).titleY);
}

void dirPaintTitle(tagDIR* director, HDC dc, int32_t height)
{
    const RECT& box = director->place.rc;
    const DirLayout& layout = dir_layout(director);
    const int32_t tx = box.left + layout.titleX;
    const int32_t ty = box.top + layout.titleY;
    // In a report, a star at the upper right tells selected directors from the others; with a
    // single placed director none is drawn.
    if (getGbReportDrawing() && dirInSelection(&director->hdr) && dirPlacedCount() > 1) {
        HFONT font = drawtext_createFont(dc, gnUnit);
        HGDIOBJ old = SelectObject(dc, font);
        const UINT align = SetTextAlign(dc, TA_TOP | TA_LEFT);
        TextOut(dc, box.right + 2, box.top, "*", 1);
        SetTextAlign(dc, align);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    const COLORREF back = GetBkColor(dc);
    int mode = 0;
    if ((director->place.wMarks & SELMARK_CONTAINER) && dirMarksShown()) {
        SetBkColor(dc, paint_markColor());
        mode = SetBkMode(dc, TRANSPARENT);
    } else {
        mode = SetBkMode(dc, OPAQUE);
    }
    char title[24] = "";
    // The title is the switch number in upper-case hexadecimal, so 26 reads 1A. A director without
    // a switch gets an empty title.
    if (director->lpHSwitch)
        std::snprintf(title, sizeof title, "%lX", static_cast<unsigned long>(director->lpHSwitch->ulSwitchNum));
    HFONT font = drawtext_createFont(dc, height);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const UINT align = SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    // The text stands on y, so the offset lowers a multi-line title: ty 40 becomes 45.
    const int32_t y = g_dirTitleMode.multiLine ? ty + g_dirTitleMode.firstLineOffset : ty;
    TextOut(dc, tx, y, title, lstrlen(title));
    pagetest_markText(dc, title, tx, y);
    SetTextAlign(dc, align);
    // The old font must be back in the device context before the created one is deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SetBkMode(dc, mode);
    SetBkColor(dc, back);
}

} // namespace

void dir_paintGraphics(tagDIR* director, HDC dc)
{
    paint_checkedRecord(director, TYPE_DIR);
    const RECT& box = director->place.rc;
    if (dirInClipWide(box)) {
        pagetest_markBox(&director->place);
        HBRUSH brush = dirEllipseBrush(director);
        HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : SelectObject(dc, paint_nullBrush());
        HGDIOBJ oldPen = (director->wFlags & DIRP_DISPLAY_DOTTED) ? SelectObject(dc, paint_dottedPen()) : nullptr;
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        // The shadow can follow the ellipse without covering it, as the director's own area is cut
        // out of the clip while the shadow is drawn.
        if (!getGbSkipShadow())
            dirPaintShadow(dc, box);
        dir_paintAssociations(director, dc);
        if (oldPen)
            SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    }
    // Runs even when the ellipse is outside the clip, because the plugs' lines can reach further
    // than the box. Each plug makes its own tests.
    dirForEachSocket(director, [dc](tagDIRSOC* socket) {
        tagHEADER* plug = socket->lpDirPL;
        if (!plug)
            return;
        if (plug->type == TYPE_DIRPORT)
            dirPort_paintGraphics(reinterpret_cast<tagDIRPORT*>(plug), dc);
        else
            dirLink_paintGraphics(paint_checkedRecord(reinterpret_cast<tagDIRLINK*>(plug), TYPE_DIRLINK), dc);
    });
}

// The result tells whether the port's box meets the clip, not whether something was drawn: the
// line or stub is painted for any shown socket.
BOOL dirPort_paintGraphics(tagDIRPORT* port, HDC dc)
{
    paint_checkedRecord(&port->cm, TYPE_DIRPORT);
    if (!dirSocketShown(port->lpDirSoc))
        return FALSE;
    BOOL result = FALSE;
    if (dirInClip(port->cm.place.rc)) {
        pagetest_markBox(&port->cm.place);
        result = TRUE;
    }
    const int32_t y = dirSoc_attachPoint(port->lpDirSoc).y;
    // A hidden connection leaves a stub four units long above the attach point: with y 50 it runs
    // from 46 to 50, in the pen already selected.
    if (port->lConnHidden) {
        const int32_t x = cmInt_hotXSource(port);
        MoveToEx(dc, x, y - DIRP_STUB_LENGTH, nullptr);
        LineTo(dc, x, y);
    } else {
        cab_paintConnectionLine(dc, &port->cm, port->lpSuper, y);
    }
    return result;
}

void dirLink_paintGraphics(tagDIRLINK* link, HDC dc)
{
    paint_checkedRecord(link, TYPE_DIRLINK);
    const RECT& box = link->place.rc;
    const RECT clip = paint_getTrivClipRect();
    // This test serves the page test mark alone; the line below is judged by its own route.
    if (dirInClipWide(box) && box.top <= clip.bottom && box.bottom > clip.top)
        pagetest_markBox(&link->place);
    const int32_t points = std::min(link->line.lPointCount, 6);
    if (points <= 0 || !cab_routeMeetsClip(link->line) || graf_countOf(link->vlaSubs) == 0)
        return;
    // The first sub-object stands for the whole link: it decides whether the line is drawn and
    // which pen it gets.
    const tagHEADER* target = skipHiddenPatchportsDownwards(reinterpret_cast<const void*>(vla_get(link->vlaSubs, 0)));
    if (!target)
        return;
    // Comes before the cable end test, so a target of an unexpected type fails the assertion
    // rather than being passed over quietly.
    const bool visible = dirTargetVisible(target);
    if (!cmInt_isCableEnd(target))
        return;
    HPEN pen = paint_cableEndPen(reinterpret_cast<const tagCMINT*>(target),
                                 (link->place.wMarks & SELMARK_ON_CONNECTION) != 0, !visible);
    if (pen)
        draw_cablePolyline(dc, link->line.aPoints, points, pen, TRUE, TRUE);
}

void dir_paintAssociations(tagDIR* director, HDC dc)
{
    paint_checkedRecord(director, TYPE_DIR);
    HGDIOBJ oldPen = SelectObject(dc, draw_pen(DRAWPEN_MARKED_CONNECTION));
    // In this mode a second drawing of the same line erases the first, so each association must be
    // drawn exactly once per pass.
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    const int32_t s = dir_layout(director).portLabelHeight;
    dirForEachSocket(director, [&](tagDIRSOC* p) {
        if (!dirAssocEnd(p) || !p->lpAssocSet)
            return;
        for (int32_t i = 0; i < ocl_size(p->lpAssocSet); ++i) {
            const auto* assoc = reinterpret_cast<const tagDIRASSOC*>(ocl_at(p->lpAssocSet, i));
            // Either socket may be the one being visited, so the partner is whichever end is not
            // p.
            const tagDIRSOC* r = assoc->lpDirSoc1 == p ? assoc->lpDirSoc2 : assoc->lpDirSoc1;
            if (r == p || !dirSocketShown(r) || !r->lpDirPL)
                continue;
            // Both ends list the association: drawn twice in NOT-XOR it
            // would vanish, so only its first qualifying end draws it.
            if (p == assoc->lpDirSoc2 && dirAssocEnd(r))
                continue;
            HPEN pen = dirAssociationPen(assoc);
            const bool pIsPort = p->lpDirPL->type == TYPE_DIRPORT;
            const bool rIsPort = r->lpDirPL->type == TYPE_DIRPORT;
            const POINT a = dirSoc_attachPoint(p);
            const POINT b = dirSoc_attachPoint(r);
            if (pIsPort != rIsPort) {
                // The port's end is passed first whichever socket is being visited, so the line
                // and its rounding are the same from both sides.
                dirPaintStraight(dc, pIsPort ? a : b, pIsPort ? b : a, s, pen);
                continue;
            }
            dirPaintArc(dc, director, a, b, !pIsPort, s, pen);
        }
    });
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
}

void dir_paintText(tagDIR* director, HDC dc)
{
    paint_checkedRecord(director, TYPE_DIR);
    const RECT& box = director->place.rc;
    // A box of no height has not been laid out and gets no text.
    if (box.top == box.bottom)
        return;
    // Worked out before the clip test because it also sets the title mode, which is then up to
    // date even for a director outside the clip.
    const int32_t height = dirTitleHeight(director);
    if (!dirInClipWide(box))
        return;
    dirPaintTitle(director, dc, height);
    if (!drawtext_heightLegible(DIRP_LABEL_HEIGHT))
        return;
    // One font serves all port and link labels of the director. The label functions select none
    // themselves, so a direct caller has to do it first.
    HFONT font = drawtext_createFont(dc, DIRP_LABEL_HEIGHT);
    HGDIOBJ oldFont = SelectObject(dc, font);
    cab_setStaggerCounter(0);
    dirForEachSocket(director, [dc](tagDIRSOC* socket) {
        if (dirSocketShown(socket) && socket->lpDirPL && socket->lpDirPL->type == TYPE_DIRPORT)
            dirPort_paintText(reinterpret_cast<tagDIRPORT*>(socket->lpDirPL), dc);
    });
    // Ports and links are staggered separately; without this reset the first link text would start
    // on the row where the ports left off.
    cab_setStaggerCounter(0);
    dirForEachSocket(director, [dc](tagDIRSOC* socket) {
        // No visibility test is needed in this loop, as dirLink_paintText makes it itself.
        if (socket->lpDirPL && socket->lpDirPL->type == TYPE_DIRLINK)
            dirLink_paintText(reinterpret_cast<tagDIRLINK*>(socket->lpDirPL), dc);
    });
    cab_setStaggerCounter(0);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void dirPort_paintText(tagDIRPORT* port, HDC dc)
{
    paint_checkedRecord(&port->cm, TYPE_DIRPORT);
    const tagDIRSOC* socket = paint_checkedRecord(port->lpDirSoc, TYPE_DIRSOC);
    dirPaintLabel(dc, socket, port->cm.place, true);
    // The cable text is placed from the director's top edge, so the texts of all its ports share
    // one reference height.
    cab_paintStringCableText(dc, &port->cm, socket->lpDir->place.rc.top);
}

void dirLink_paintText(tagDIRLINK* link, HDC dc)
{
    paint_checkedRecord(link, TYPE_DIRLINK);
    const tagDIRSOC* socket = paint_checkedRecord(link->lpDirSoc, TYPE_DIRSOC);
    if (!dirSocketShown(socket))
        return;
    dirPaintLabel(dc, socket, link->place, false);
    // Returning here leaves the stagger counter alone, so a link without a description takes up no
    // row.
    if (!getGlobalFlag(DIRP_CABLE_DESCRIPTION_FLAG) || graf_countOf(link->vlaSubs) == 0)
        return;
    const tagHEADER* first = reinterpret_cast<const tagHEADER*>(vla_get(link->vlaSubs, 0));
    if (!first || !cmInt_isCableEnd(first))
        return;
    // The lower cable text is written a quarter into its box: a box of no
    // width puts it at the link's left edge. The links sit closer than a
    // label is wide, so their texts are staggered as the ports' are.
    const RECT at{link->place.rc.left, 0, link->place.rc.left, 0};
    // With the counter at 2, the text goes two row steps below the director's bottom edge.
    const int32_t row = socket->lpDir->place.rc.bottom + cab_staggerCounter() * CAB_TEXT_ROW_STEP;
    cab_paintLowerCableText(dc, reinterpret_cast<const tagCMINT*>(first), at, row);
    cab_advanceStagger();
}

// The data argument has to point to an HDC, not be one. Directors without a place are passed over,
// and the result is 1 in either case.
int32_t dirPkg_paintListTextThis(tagHEADER* director, void* data)
{
    auto* dir = paint_checkedRecord(reinterpret_cast<tagDIR*>(director), TYPE_DIR);
    if (dgm_isPlaced(dir->place))
        dir_paintText(dir, *static_cast<HDC*>(data));
    return 1;
}

void dir_paintAllGraphics(HDC dc)
{
    for (tagHEADER* record : dirInReach()) {
        auto* director = reinterpret_cast<tagDIR*>(record);
        // A director without a place is skipped together with its plugs, so none of their lines
        // are drawn either.
        if (dgm_isPlaced(director->place))
            dir_paintGraphics(director, dc);
    }
}

void dir_paintAllText(HDC dc)
{
    // The address of the parameter is enough, as the callee uses it only during the call.
    for (tagHEADER* record : dirInReach())
        dirPkg_paintListTextThis(record, &dc);
}

// Hands out a copy, which reflects the last director whose title height was worked out with a
// legible class.
DirTitleMode dir_titleMode()
{
    return g_dirTitleMode;
}

// Returns to the default mode, so a choice made in an earlier paint does not carry over.
void dir_resetTitleMode()
{
    g_dirTitleMode = DirTitleMode{};
}
