#include "graf/diagram.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/wm.h>

#include "di/connshow.h"
#include "di/diagstat.h"
#include "di/diview.h"
#include "di/viswarn.h"
#include "graf/connx.h"
#include "graf/dirlayout.h"
#include "graf/drawtext.h"
#include "graf/extents.h"
#include "graf/graf.h"
#include "graf/laydump.h"
#include "graf/layparams.h"
#include "graf/lineys.h"
#include "graf/paint.h"
#include "graf/pgparams.h"
#include "graf/picture.h"
#include "graf/placer.h"
#include "graf/vert.h"
#include "graf/visibility.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/objtypes.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/utilwin.h"

namespace {

std::vector<std::string> g_buildSteps;
DiagramPhaseTimes g_phaseTimes;

// Adds the time of its scope to one phase.
class PhaseTimer {
public:
    explicit PhaseTimer(double& phase) : phase_(phase), start_(std::chrono::steady_clock::now()) {}
    ~PhaseTimer() { phase_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    double& phase_;
    std::chrono::steady_clock::time_point start_;
};

constexpr int32_t WAIT_CURSOR = 32514;
constexpr int32_t VIEWFLAG_CABINETS = 1003;
constexpr int32_t PREF_PAGE_BREAKS = 27;

// The font height of each text class after a build, both sets.
constexpr int32_t TEXT_CLASS_HEIGHTS[DRAWTEXT_CLASSES] = {8, 5, 5, 5, 5, 8, 3, 5, 8, 4, 8, 4, 5, 4, 8};

void clearCabinetRects()
{
    for (tagHEADER* record : op_recordsOf(TYPE_CABINET))
        reinterpret_cast<tagCABINET*>(record)->place.rc = RECT{0, 0, 0, 0};
}

// One attempt from the visibility pass to the cabinets; leaves the right
// edge in x and the placer for the lanes.
std::unique_ptr<IObjectPlacer> placeAttempt(int32_t crop, int32_t withStrings, int32_t& x)
{
    const PageParams& page = PageParams::getInstance();
    {
        PhaseTimer timer(g_phaseTimes.visibility);
        snk_computeVisibility(crop);
    }
    PhaseTimer timer(g_phaseTimes.placement);
    layparams_assign(snk_compressed() != FALSE);
    snk_sizeDirectors();
    gnStringFloor = 0;
    clearCabinetRects();

    std::unique_ptr<IObjectPlacer> placer = newObjectPlacer();
    placer->group(crop > 0, withStrings > 0);
    x = page.getLeftMargin();
    placer->placeObjects(x);
    snk_setExtents(x, page.getTopMargin());
    int32_t x2 = page.getLeftMargin();
    placer->placeProcessors(x2);
    if (x2 > x) {
        x = x2;
        snk_setExtents(x, page.getTopMargin());
    }
    // A report page wider than one column keeps its objects where they are.
    if (!(getGbReportDrawing() && getGPagesX() > 1))
        placer->centre();

    if (getViewFlag(VIEWFLAG_CABINETS) && op_countObjs(TYPE_CABINET) > 0) {
        const LayoutParams& p = layoutParams();
        if (x > page.getLeftMargin())
            x += p.gnWideColumnGap;
        const int32_t v = placeCabinets(x, crop > 0);
        if (v - p.gnColumnGap > x) {
            x = v - p.gnColumnGap;
            snk_setExtents(x, page.getTopMargin());
        }
    }
    return placer;
}

void buildSteps(int32_t crop, int32_t withStrings)
{
    const PageParams& page = PageParams::getInstance();
    int32_t x = 0;
    std::unique_ptr<IObjectPlacer> placer;
    for (;;) {
        const bool compressed = snk_compressed() != FALSE;
        // The placer of a too-wide attempt goes first: its end empties the
        // lane pair lists and the machine table that the next one fills.
        placer.reset();
        placer = placeAttempt(crop, withStrings, x);
        if (compressed)
            break;
        snk_checkWidth(getGlDiagramWidth());
        if (!snk_compressed())
            break;
    }

    // Without page margins the diagram is at least as wide as its title; one
    // without objects is one page.
    bool empty = false;
    std::optional<PhaseTimer> timer(g_phaseTimes.placement);
    if (!page.marginsInEffect()) {
        x = std::max(x, page.getLeftMargin() + snk_titleWidth());
        if (x == page.getLeftMargin()) {
            empty = true;
            x = page.getLeftMargin() + page.getPageWidth();
        }
        snk_setExtents(x, page.getTopMargin());
    }

    adjustConnectorXCoords();
    timer.emplace(g_phaseTimes.lanes);
    placer->finish();
    placer.reset();
    timer.emplace(g_phaseTimes.vertical);
    layoutVertical();
    if (empty) {
        const int32_t y =
            std::max(getGlDiagramHt() - page.getBottomMargin(), page.getTopMargin() + page.getPageHeight());
        snk_setExtents(x, y);
    }
    snk_shiftDirectors();
    timer.emplace(g_phaseTimes.lines);
    resolveLineYs();
    timer.reset();

    for (int32_t textClass = 0; textClass < DRAWTEXT_CLASSES; ++textClass)
        drawtext_setClassHeights(textClass, TEXT_CLASS_HEIGHTS[textClass], TEXT_CLASS_HEIGHTS[textClass]);

    setPositionDirty(0);
    setTextDirty(0);
    diagramStatus_refresh(false);
    viswarn_markForPaint();
    paint_WM_SIZE();
    HWND display = graf_getHWndDisplay();
    InvalidateRect(display, nullptr, TRUE);
    invalidateAnyPendingRect(display);
}

// Deletes the work collections on every way out of the build.
struct WorkCollections {
    WorkCollections() { placer_newWorkCollections(); }
    ~WorkCollections() { placer_deleteWorkCollections(); }
    WorkCollections(const WorkCollections&) = delete;
    WorkCollections& operator=(const WorkCollections&) = delete;
};

bool hasConnections(uint32_t type)
{
    switch (type) {
    case TYPE_CONNECTOR:
    case TYPE_CONTROLLER:
    case TYPE_CUINT:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_MACHINE:
    case TYPE_PATH:
    case TYPE_PORT:
        return true;
    default:
        return false;
    }
}

template <typename Change> int32_t forSelectedConnections(Change change)
{
    OCL selected = getOCLSelected();
    for (int32_t i = 0, n = ocl_size(selected); i < n; ++i) {
        auto* record = reinterpret_cast<tagHEADER*>(ocl_at(selected, i));
        if (record && hasConnections(record->type))
            change(record, 1);
    }
    return 1;
}

} // namespace

const std::vector<std::string>& diagram_lastBuildSteps()
{
    return g_buildSteps;
}

const DiagramPhaseTimes& diagram_lastPhaseTimes()
{
    return g_phaseTimes;
}

namespace {

void build(int32_t crop, int32_t withStrings)
{
    // The callers' log shows the build as one call; its steps go apart.
    CallLogDiversion steps(g_buildSteps);
    if ((!undo_inProgressIsEmpty() && !getGbPrinting()) || !getOKToPaint()) {
        setPositionDirty(1);
        return;
    }
    {
        g_phaseTimes = DiagramPhaseTimes{};
        WorkCollections collections;
        // Popped on every way out, an internal failure of a step included.
        ScopedCursor wait(WAIT_CURSOR);
        snk_storePageParams();
        buildSteps(crop, withStrings);
        // A print inside a unit with changes laid out a model the unit may
        // still back out: its marks and routes are not kept.
        if (!undo_inProgressIsEmpty())
            snake_clearCmInts();
    }
    dgmsort_build();
    laydump_afterBuild();
    picture_afterBuild();
}

} // namespace

void collectDiagramObjects(int32_t crop, int32_t withStrings)
{
    // Callers' tests follow the order of the steps after a command here.
    calllog_record("collectDiagramObjects(" + std::to_string(crop) + ", " + std::to_string(withStrings) + ")");
    build(crop, withStrings);
}

void diagram_build()
{
    calllog_record("diagram_build");
    build(0, 1);
}

void diagram_buildIfParamsHaveChanged()
{
    if (snk_pageParamsChanged() && !getShowHide())
        diagram_build();
}

void graf_setShowPageBreaks(int32_t on)
{
    setGlobalFlag(PREF_PAGE_BREAKS, on);
    PageParams::getInstance().recalculate();
    diagram_buildIfParamsHaveChanged();
}

void diagram_update()
{
    calllog_record("diagram_update");
    viswarn_markForPaint();
    HWND display = graf_getHWndDisplay();
    InvalidateRect(display, nullptr, FALSE);
    invalidateAnyPendingRect(display);
    UpdateWindow(display);
}

int32_t showHiddenConnections()
{
    return forSelectedConnections(connection_show);
}

int32_t hideSelectedConnections()
{
    return forSelectedConnections(connection_hide);
}
