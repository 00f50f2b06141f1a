/*
 * Draws one path's column in the processor box together with the start of its cable, in two
 * separate passes: path_paintGraphics for fills, marks and lines, path_paintText for numbers and
 * labels. In the vertical view a single column stands for all instances of a spanned CHPID, so
 * partitions are gathered along with the path that serves each CSS. Neither pass computes a
 * layout: both read placement rectangles, line points, processorBottom and the bottom of the
 * partition area, which must be set beforehand.
 */
#include "graf/pathpaint.h"

#include <algorithm>
#include <string>

#include <plat/text.h>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/view.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/cablabel.h"
#include "graf/dgmfield.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/visibility.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "procband.h"

namespace {

constexpr uint16_t PATH_MARKS_SELECTOR = 240;
constexpr uint16_t PATH_MARK_ON_CONNECTION = 0x2;
constexpr uint16_t PATH_MARK_ON_SELECTED_CONNECTION = 0x100;
// Has the same value as PATH_MARK_ON_SELECTED_CONNECTION but is tested in wFlags, while the marks
// are bits of place.wMarks; the two must not be interchanged.
constexpr uint16_t PATH_NO_CABLE_TEXT = 0x100;
constexpr uint16_t CABLE_TEXT_TO_OWNER = 0x200;
constexpr int32_t PATCHPORT_STUB_DEPTH = 44;
constexpr uint32_t PCHID_NONE = 0xFFFF;

// All values are 0 or above, which leaves accessShape free to return -1 for no mark.
enum AccessShape : int32_t { SHAPE_SQUARE, SHAPE_INSET_SQUARE, SHAPE_CIRCLE, SHAPE_CLUSTER_BITMAP, SHAPE_DIAMOND };
// Starts at 1 because path_paintSpanMarker uses 0 for a direction not yet decided.
enum SpanArrow : int32_t { ARROW_DOWN = 1, ARROW_LEFT, ARROW_RIGHT, ARROW_DASH };

const tagPATH* checkedPath(const tagPATH* path)
{
    if (!path || path->hdr.type != TYPE_PATH)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return path;
}

int32_t centreOf(const RECT& box)
{
    return (box.left + box.right) / 2;
}

// Null when the path has no connection. lpSubs[0] is read only once the count shows it is there,
// so callers test the result instead of the count.
tagHEADER* firstConnection(const tagPATH* path)
{
    return path->lConnCount > 0 ? path->lpSubs[0] : nullptr;
}

bool hasType(const tagHEADER* record, OBJTYPEID type)
{
    return record && record->type == type;
}

bool spanned(const tagHCHPID* chpid)
{
    return chpid && chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// Bits count from the top of the byte: CSS 0 is 0x80 and CSS 3 is 0x80 >> 3 = 0x10. The CHPID must
// not be null; callers establish that first.
bool inMask(const tagHCHPID* chpid, int32_t css)
{
    return (chpid->bCssMask & (0x80u >> css)) != 0;
}

// Null both when the CHPID has no instance in that CSS and when the instance has no path, so one
// test covers either.
tagPATH* instancePath(tagHCHPID* chpid, int32_t css)
{
    tagHCHPID* instance = HChpid_instanceInCSS(chpid, uint32_t(css));
    return instance ? instance->lpPath : nullptr;
}

// Whether the path is drawn: placed, and in the vertical view a spanned
// CHPID only by the path of its first instance, which stands for all.
bool drawnHere(const tagPATH* path)
{
    if (!dgm_isPlaced(path->place))
        return false;
    if (!isVerticalViewMode())
        return true;
    tagHCHPID* chpid = path_findHChpid(path);
    return !chpid || pnt_representativeHChpid(chpid)->lpPath == path;
}

// The shape of a partition's access mark by the CHPID's mode; -1 for a
// mode the diagram has no mark for.
int32_t accessShape(const tagHCHPID* chpid)
{
    // A cluster name replaces the shape by the bitmap for modes 1, 3 and spanned; mode 2 keeps its
    // inset square with or without a cluster.
    const bool cluster = chpid->szIOCluster[0] != '\0';
    switch (chpid->ulAccessMode) {
    case 1:
        return cluster ? SHAPE_CLUSTER_BITMAP : SHAPE_SQUARE;
    case 2:
        return SHAPE_INSET_SQUARE;
    case 3:
        return cluster ? SHAPE_CLUSTER_BITMAP : SHAPE_CIRCLE;
    case CHPID_ACCESS_SPAN:
        return cluster ? SHAPE_CLUSTER_BITMAP : SHAPE_DIAMOND;
    default:
        return -1;
    }
}

// Selection wins over warnings: a selected path with warning bits gets the mark fill alone. With
// marks switched off, the same path falls through to the warning fill.
void paintCellFill(tagPATH* path, HDC dc)
{
    const RECT& box = path->place.rc;
    if (procband_selected(path->place) && procband_marksShown())
        FillRect(dc, &box, paint_markBrush());
    else if (path->place.wVisWarnings && getGbPrintingWYSIWYG(1))
        FillRect(dc, &box, draw_warningBrush(visualWarningIndex(path->place.wVisWarnings)));
}

// Draws one vertical line from the bottom of the partition area up to the middle of the highest
// partition that qualifies. If the path is selected or on a marked route, each placed partition
// using it qualifies, otherwise only selected ones.
void paintHighlight(tagPATH* path, HDC dc, bool routeRelated)
{
    const int32_t p = procband_partitionAreaBottom(path->lpMachine);
    // Starting at p also tells whether anything qualified. With p at 200 and partitions at 100 to
    // 120 and 140 to 160, ymin becomes 110 and the line runs from 110 to 200; if it is still 200,
    // no line is drawn.
    int32_t ymin = p;
    const bool pathSelected = procband_selected(path->place);
    OclTemplate<tagLPAR> lpars(16);
    path_lparSet(path, lpars.getOclRef(), PROCBAND_PATH_USES_SELECTOR);
    for (int32_t i = 0; i < lpars.size(); ++i) {
        const tagLPAR* lpar = lpars.at(i);
        if (dgm_isPlaced(lpar->place) && (procband_selected(lpar->place) || pathSelected || routeRelated))
            ymin = std::min(ymin, int32_t((lpar->place.rc.top + lpar->place.rc.bottom) / 2));
    }
    if (ymin != p) {
        const int32_t x = centreOf(path->place.rc);
        draw_line(dc, x, ymin, x, p, draw_pen(DRAWPEN_HIGHLIGHT));
    }
}

void paintAccessMarks(tagPATH* path, HDC dc)
{
    tagMACHINE* machine = path->lpMachine;
    const bool vertical = isVerticalViewMode();
    OclTemplate<tagLPAR> lpars(16);
    tagPATH* instances[PATHPAINT_CSS_SLOTS] = {};
    if (vertical)
        path_collectInstancePartitions(path, lpars.getOclRef(), PATH_MARKS_SELECTOR, instances);
    else
        path_lparSet(path, lpars.getOclRef(), PATH_MARKS_SELECTOR);
    const bool highlighted = procband_selected(machine->place) && procband_marksShown();
    const RECT& box = path->place.rc;
    for (int32_t i = 0; i < lpars.size(); ++i) {
        const tagLPAR* lpar = lpars.at(i);
        if (!dgm_isPlaced(lpar->place))
            continue;
        // In the vertical view access kind, mode and cluster must come from the instance in the
        // partition's own CSS; the remainder keeps the index inside the array.
        const tagPATH* instance = vertical ? instances[procband_lparCss(lpar) % PATHPAINT_CSS_SLOTS] : path;
        if (!instance)
            continue;
        const int16_t kind = path_PATypeToLpar(instance, lpar);
        const tagHCHPID* chpid = path_findHChpidForHProc(instance, lpar_findHProc(lpar));
        if (kind == PATYPE_NONE || !chpid)
            continue;
        const int32_t shape = accessShape(chpid);
        if (shape < 0)
            continue;
        // Width comes from the path and height from the partition, so the mark sits where column
        // and row cross.
        const RECT cell = {box.left, lpar->place.rc.top, box.right, lpar->place.rc.bottom};
        draw_accessMark(dc, cell, shape, kind == PATYPE_ACCESS, highlighted);
    }
}

void paintCells(tagPATH* path, HDC dc, bool routeRelated)
{
    tagMACHINE* machine = path->lpMachine;
    pagetest_markBox(&path->place);
    // The fill comes first because the highlight, the span marker and the access marks are drawn
    // over it.
    paintCellFill(path, dc);
    if (getGbSelectCables())
        paintHighlight(path, dc, routeRelated);
    // The marker points from one instance's column to another's, so it has no use in the vertical
    // view, where the instances share a column.
    if (!isVerticalViewMode() && machine_isXMP(machine) && drawtext_classLegible(PROCBAND_NUMBER_FONT_CLASS) &&
        !path_isNAPath(path)) {
        const tagHCHPID* chpid = path_findHChpid(path);
        if (chpid && chpid->ulSpannedCount != 0)
            path_paintSpanMarker(path, dc);
    }
    // With MDF the marks stand in for the texts path_paintText writes into the partitions when the
    // font is legible. Both test the same font class and must stay in step, or a size would show
    // both or neither.
    if (machine_CorvellActive(machine) ||
        (machine_MDFActive(machine) && !drawtext_classLegible(PROCBAND_NUMBER_FONT_CLASS)))
        paintAccessMarks(path, dc);
}

// The connection's target counts as visible when what it belongs to is
// placed; a linkage controller's interface always does.
bool targetVisible(const tagHEADER* target)
{
    // Each case finds the record whose placement decides; a null on the way there, or a type not
    // listed, counts as not visible.
    switch (target->type) {
    case TYPE_CONNECTOR:
        return dgm_isPlaced(reinterpret_cast<const tagCONNECTOR*>(target)->cm.place);
    case TYPE_CUINT: {
        const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(target));
        return controller && (controller_isLinkage(controller) || dgm_isPlaced(controller->place));
    }
    case TYPE_DIRPORT: {
        const tagDIRSOC* socket = reinterpret_cast<const tagDIRPORT*>(target)->lpDirSoc;
        return socket && socket->lpDir && dgm_isPlaced(socket->lpDir->place);
    }
    case TYPE_PORT: {
        const tagSWITCH* box = reinterpret_cast<const tagPORT*>(target)->lpSwitch;
        return box && dgm_isPlaced(box->place);
    }
    default:
        return false;
    }
}

// Chooses between three drawings: a stub in the serial pen when VIS_PATH_LINE is not set, the
// cable polyline plus stub when the line has points, and otherwise a stub alone in the interface's
// pen.
void paintConnection(tagPATH* path, HDC dc)
{
    tagHEADER* first = firstConnection(path);
    // Comes before the clip and hidden-processor tests, so this stub is drawn whatever they would
    // say.
    if (!(path->place.wMarks & VIS_PATH_LINE) && first) {
        path_paintStub(path, dc, draw_pen(DRAWPEN_SERIAL));
        return;
    }
    const RECT clip = paint_getTrivClipRect();
    // Tests the horizontal extent of the whole cable and not of the column, because a cable can
    // cross the clip while its path lies outside.
    if (path->place.lRightX < clip.left || path->place.lLeftX > clip.right || procband_processorsHidden() || !first)
        return;
    const BOOL onSelected = (path->place.wMarks & PATH_MARK_ON_CONNECTION) ? TRUE : FALSE;
    if (path->line.lPointCount > 0) {
        const tagHEADER* target = skipHiddenPatchportsDownwards(first);
        // Only a cable end has a line pen.
        if (!target || !cmInt_isCableEnd(target))
            return;
        HPEN pen = paint_cableEndPen(reinterpret_cast<const tagCMINT*>(target), onSelected,
                                     targetVisible(target) ? FALSE : TRUE);
        if (!pen)
            return;
        // At most six points are drawn, even if lPointCount is larger. The stub reuses the cable's
        // pen so that both look like one line.
        draw_cablePolyline(dc, path->line.aPoints, std::min(path->line.lPointCount, 6), pen, TRUE, TRUE);
        path_paintStub(path, dc, pen);
        return;
    }
    if (!cmInt_isCableEnd(first))
        return;
    HPEN pen = paint_interfacePen(reinterpret_cast<const tagCMINT*>(first), onSelected, FALSE);
    if (!pen)
        return;
    // A linkage cable owned by another path is left to that path if it is placed; with an unplaced
    // owner this path draws the stub itself.
    const tagPATH* owner = path_getLinkageCableOwningPath(path);
    if (owner && owner != path && dgm_isPlaced(owner->place))
        return;
    path_paintStub(path, dc, pen);
}

std::string numberText(const tagPATH* path, bool starred)
{
    std::string text = path_szPhysicalNumber(path);
    if (starred)
        text += '*';
    return text;
}

// The CSS ids of the processor's host processor, in its list order.
std::vector<uint32_t> cssIdsOf(const tagMACHINE* machine)
{
    std::vector<uint32_t> ids;
    tagHPROC* proc = machine_firstCurrentHProc(machine);
    // The empty list is a valid answer: callers loop over nothing, and path_paintText counts zero
    // CSS rows.
    if (!proc)
        return ids;
    OclTemplate<tagHCS> list(8);
    HProc_HCSSet(proc, list.getOclRef());
    for (int32_t i = 0; i < list.size(); ++i)
        ids.push_back(list.at(i)->ulCssId);
    return ids;
}

void paintCableText(tagPATH* path, HDC dc)
{
    tagHEADER* first = firstConnection(path);
    if (!first || !cmInt_isCableEnd(first) || hasType(first, TYPE_HOSINT))
        return;
    const auto* end = reinterpret_cast<const tagCMINT*>(first);
    const tagPATH* owner = path_getLinkageCableOwningPath(path);
    // With no line of its own, or with the text handed to the owner, the path shows the label of
    // the owning path's cable end, placed by its own rectangle. If the owner yields no cable end,
    // nothing is written; the path's own label is not a substitute.
    if ((path->line.lPointCount == 0 || (end->wDrawFlags & CABLE_TEXT_TO_OWNER)) && owner && owner != path &&
        dgm_isPlaced(owner->place)) {
        const tagHEADER* ownerEnd = owner->lConnCount > 0 ? cmInt_logSub(owner->lpSubs[0]) : nullptr;
        if (ownerEnd && cmInt_isCableEnd(ownerEnd))
            cab_paintCableLabel(dc, reinterpret_cast<const tagCMINT*>(ownerEnd), path->place.rc, processorBottom);
        return;
    }
    // The flag suppresses only the path's own label; one taken from the owner above is written
    // regardless.
    if (!(path->wFlags & PATH_NO_CABLE_TEXT))
        cab_paintCableLabel(dc, end, path->place.rc, processorBottom);
}

} // namespace

// Passes null through, so the result of path_findHChpid can be handed over untested.
tagHCHPID* pnt_representativeHChpid(tagHCHPID* chpid)
{
    return chpid ? HChpid_firstSpannedInstance(chpid) : nullptr;
}

void path_paintGraphics(tagPATH* path, HDC dc)
{
    checkedPath(path);
    if (!drawnHere(path))
        return;
    bool routeRelated = (path->place.wMarks & PATH_MARK_ON_SELECTED_CONNECTION) != 0;
    // In the vertical view the mark bit is only a first filter: path_isOnMarkedRoute can turn it
    // off but not on. A path without a CHPID keeps its bit, since that test would answer false for
    // it.
    if (routeRelated && isVerticalViewMode() && path_findHChpid(path))
        routeRelated = path_isOnMarkedRoute(path, nullptr);
    // Cells need the path inside the clip; the connection is painted in any case because
    // paintConnection tests the cable's own reach.
    if (!getGbSkipInteriors() && !procband_processorsHidden() && procband_inClip(path->place))
        paintCells(path, dc, routeRelated);
    paintConnection(path, dc);
}

// Draws the first gnUnit of cable below the box and, for a connector with nothing below it while
// patchports are displayed, a continuation to PATCHPORT_STUB_DEPTH. With gnUnit at 10 the pieces
// cover 0 to 10 and 10 to 44 below processorBottom.
void path_paintStub(tagPATH* path, HDC dc, HPEN pen)
{
    checkedPath(path);
    const int32_t x = centreOf(path->place.rc);
    const tagHEADER* first = firstConnection(path);
    const tagCONNECTOR* connector =
        hasType(first, TYPE_CONNECTOR) ? reinterpret_cast<const tagCONNECTOR*>(first) : nullptr;
    // A second connector below overrides the caller's pen.
    if (connector && hasType(connector->lpLower, TYPE_CONNECTOR))
        pen = paint_outlinePen();
    draw_line(dc, x, processorBottom, x, processorBottom + gnUnit, pen);
    // The hidden-connection flag drops this piece only while getShowHide() is on.
    if (getViewFlag(VIEWFLAG_PATCHPORTS) && connector && !connector->lpLower &&
        !((connector->cm.wDrawFlags & CAB_DISPLAY_HIDDEN_CONNECTION) && getShowHide()))
        draw_line(dc, x, processorBottom + PATCHPORT_STUB_DEPTH, x, processorBottom + gnUnit, pen);
}

// Draws an arrow telling in which column the CHPID's cable is found: down for this one, left or
// right for another, a dash when that other column is not placed.
void path_paintSpanMarker(tagPATH* path, HDC dc)
{
    checkedPath(path);
    tagHCHPID* chpid = path_findHChpid(path);
    if (!chpid)
        return;
    const RECT& box = path->place.rc;
    int32_t arrow = 0;
    if (path->lConnCount > 0) {
        arrow = ARROW_DOWN;
    } else {
        // The cabled instance decides; without one the lowest-numbered.
        const tagPATH* lowest = path;
        int32_t lowestCss = int32_t(chpid->ulCssId);
        for (const uint32_t css : cssIdsOf(path->lpMachine)) {
            // The mask has one bit per slot, so the CSS id is reduced to a slot number before the
            // test. The path's own id is skipped: the loop runs only when this path has no
            // connection.
            const int32_t o = int32_t(css % PATHPAINT_CSS_SLOTS);
            if (css == chpid->ulCssId || !inMask(chpid, o))
                continue;
            const tagPATH* instance = instancePath(chpid, o);
            if (!instance)
                continue;
            if (instance->lConnCount > 0) {
                // Right edges are compared: with this column at 100 to 120, an instance at 40 to
                // 60 gives 60 < 120 and an arrow to the left.
                arrow = !dgm_isPlaced(instance->place)         ? ARROW_DASH
                        : instance->place.rc.right < box.right ? ARROW_LEFT
                                                               : ARROW_RIGHT;
                break;
            }
            // If the path is in CSS 2 and uncabled instances are in 1 and 3, the one in 1 takes
            // over and the one in 3 does not.
            if (o < lowestCss) {
                lowest = instance;
                lowestCss = o;
            }
        }
        // When the path itself is the lowest, its right edge is not less than itself, so the
        // choice falls through to the identity test and the arrow points down.
        if (arrow == 0)
            arrow = !dgm_isPlaced(lowest->place)         ? ARROW_DASH
                    : lowest->place.rc.right < box.right ? ARROW_LEFT
                    : lowest == path                     ? ARROW_DOWN
                                                         : ARROW_RIGHT;
    }
    const int32_t p = procband_partitionAreaBottom(path->lpMachine);
    draw_arrow(dc, box.left, p + gnUnit, box.right, p + 2 * gnUnit, arrow);
}

// Notes in instances which path serves each CSS while gathering the partitions, so a caller can go
// from a partition's CSS to the path whose data apply. Slots without an instance stay null, and
// paintAccessMarks skips partitions that fall on them.
int32_t path_collectInstancePartitions(const tagPATH* path, OCL* list, uint16_t selector,
                                       tagPATH* instances[PATHPAINT_CSS_SLOTS])
{
    checkedPath(path);
    std::fill(instances, instances + PATHPAINT_CSS_SLOTS, nullptr);
    tagHCHPID* chpid = path_findHChpid(path);
    // A CHPID that is not spanned, or none at all, fills a single slot, taken from the CHPID's CSS
    // or else from the path's lCssId.
    if (!spanned(chpid)) {
        const uint32_t css = chpid ? chpid->ulCssId : uint32_t(path->lCssId);
        instances[css % PATHPAINT_CSS_SLOTS] = const_cast<tagPATH*>(path);
        return path_lparSet(path, list, selector);
    }
    for (int32_t css = 0; css < PATHPAINT_CSS_SLOTS; ++css) {
        if (!inMask(chpid, css))
            continue;
        if (tagPATH* instance = instancePath(chpid, css)) {
            instances[css] = instance;
            path_lparSet(instance, list, selector);
        }
    }
    return ocl_size(*list);
}

void path_paintText(tagPATH* path, HDC dc)
{
    checkedPath(path);
    const RECT& box = path->place.rc;
    const RECT clip = paint_getTrivClipRect();
    if (box.right <= clip.left || box.left > clip.right)
        return;
    tagMACHINE* machine = path->lpMachine;
    const tagHCHPID* chpid = path_findHChpid(path);
    const bool na = path_isNAPath(path);
    // The star marks an NA path or a path without a CHPID; path_paintCssNumbers follows the same
    // rule.
    const std::string number = numberText(path, na || !chpid);
    const int32_t x = path->place.lTextX;
    if (machine_isXMP(machine)) {
        const int32_t p = procband_partitionAreaBottom(machine);
        const bool vertical = isVerticalViewMode();
        if (vertical)
            path_paintCssNumbers(path, dc);
        else
            procband_textOut(dc, x, p + gnUnit, number.c_str());
        if (!na && chpid && chpid->ePCHIDPresent == 'Y') {
            char pchid[16] = "*";
            // Writes at least three hexadecimal digits, so 0x1A becomes 01A; PCHID_NONE leaves the
            // preset star.
            if (chpid->ulPCHID != PCHID_NONE)
                wsprintf(pchid, "%03lX", chpid->ulPCHID);
            // In the vertical view the PCHID goes below the CSS rows: ids 0, 1 and 3 take rows 1
            // to 3 and the PCHID row 4. Otherwise the number is at row 1 and the PCHID at row 3,
            // with the span marker's band between them.
            const int32_t rows = vertical ? int32_t(cssIdsOf(machine).size()) + 1 : 3;
            procband_textOut(dc, x, p + gnUnit * rows, pchid);
        }
    } else {
        procband_textOut(dc, x, processorBottom, number.c_str());
    }
    if (machine_MDFActive(machine) && drawtext_classLegible(PROCBAND_NUMBER_FONT_CLASS)) {
        HGDIOBJ oldFont = drawtext_selectClassFont(PROCBAND_NUMBER_FONT_CLASS, dc);
        OclTemplate<tagLPAR> lpars(16);
        path_lparSet(path, lpars.getOclRef(), PATH_MARKS_SELECTOR);
        for (int32_t i = 0; i < lpars.size(); ++i)
            if (dgm_isPlaced(lpars.at(i)->place))
                procband_textOut(dc, x, lpars.at(i)->place.rc.bottom, path_szRUSKCHPIDForLpar(path, lpars.at(i)));
        SelectObject(dc, oldFont);
    }
    paintCableText(path, dc);
}

// Writes one line for each CSS the CHPID is in, at the row that CSS takes among those the
// processor has, so equal CSS numbers line up across columns.
void path_paintCssNumbers(tagPATH* path, HDC dc)
{
    checkedPath(path);
    // missing[c]: how many CSS numbers at or below c the processor lacks.
    bool exists[PATHPAINT_CSS_SLOTS] = {};
    // Ids beyond the slots are dropped, as they would index past the array.
    for (const uint32_t css : cssIdsOf(path->lpMachine))
        if (css < uint32_t(PATHPAINT_CSS_SLOTS))
            exists[css] = true;
    int32_t missing[PATHPAINT_CSS_SLOTS] = {};
    // For ids 0, 1 and 3 the counts begin 0, 0, 1, 1, so CSS 3 lands on row 3 - 1 + 1 = 3,
    // directly below CSS 1 on row 2.
    for (int32_t c = 0, before = 0; c < PATHPAINT_CSS_SLOTS; ++c) {
        if (!exists[c])
            ++before;
        missing[c] = before;
    }
    const int32_t p = procband_partitionAreaBottom(path->lpMachine);
    const tagHCHPID* chpid = path_findHChpid(path);
    const bool na = path_isNAPath(path);
    const std::string number = path_szPhysicalNumber(path);
    auto write = [&](int32_t css, bool starred) {
        char text[32];
        // CSS 1 with number 4A and a star gives 1.4A*.
        wsprintf(text, "%d.%s%s", css, number.c_str(), starred ? "*" : "");
        procband_textOut(dc, path->place.lTextX, p + gnUnit * (css - missing[css] + 1), text);
    };
    if (!spanned(chpid)) {
        const uint32_t css = chpid ? chpid->ulCssId : uint32_t(path->lCssId);
        write(int32_t(css % PATHPAINT_CSS_SLOTS), na || !chpid);
        return;
    }
    for (int32_t css = 0; css < PATHPAINT_CSS_SLOTS; ++css)
        if (inMask(chpid, css))
            write(css, na);
}
